#include <QTemporaryDir>

#include "platform/report/painting.h"
#include "platform/text/kana.h"
#include "support/desktop.h"
#include "support/field_sweep_parts.h"

namespace test::sweep {
namespace {

using namespace Qt::StringLiterals;

/// Full-width digits print as the half-width ones that they are.
QString without_spaces(const QString& text) {
    return text::to_half_width(text).remove(QRegularExpression{u"\\s+"_s});
}

qsizetype occurrences(const QString& paper, const QString& text) {
    qsizetype count = 0;
    for (qsizetype at = paper.indexOf(text); at >= 0; at = paper.indexOf(text, at + text.size())) ++count;
    return count;
}

}  // namespace

QString Round::papers_since(std::size_t printed) const {
    const QTemporaryDir folder;
    QString texts;
    const auto& jobs = office_.printer.jobs;
    for (std::size_t job = printed; job < jobs.size(); ++job) {
        if (!screen_.paper.isEmpty() && !jobs[job].document.name.contains(screen_.paper)) continue;
        const QString path = folder.filePath(QString::number(job) + u".pdf"_s);
        report::write_pdf(jobs[job].document, path);
        texts += without_spaces(pdf_text(path));
    }
    return texts;
}

void Round::check_paper(std::size_t printed) {
    if (screen_.paper.isEmpty()) return;
    const QString paper = papers_since(printed);
    if (paper.isEmpty()) {
        fail(nullptr, "went through, and no paper " + screen_.paper + " was made");
        return;
    }
    const QString on_paper = "on the paper " + screen_.paper;
    // What each field gives the paper. Where several fields give it one text, the paper shows it as many times: a
    // text shown by one of them alone tells nothing of the others.
    std::map<QString, qsizetype> printing;
    std::vector<std::pair<const Field*, QString>> printed_fields;
    for (const Field& field : fields_) {
        if (!typed_.contains(field.found.name) || skipped(field)) continue;
        const FieldRule& own = rule(field);
        const QString left = shown_[field.found.name];
        const QString printed_text = own.printed ? own.printed(shown_, left) : left;
        if (without_spaces(printed_text).isEmpty()) continue;
        ++printing[without_spaces(printed_text)];
        printed_fields.emplace_back(&field, printed_text);
    }
    for (const auto& [field, printed_text] : printed_fields) {
        const QString left = shown_[field->found.name];
        const QString text = without_spaces(printed_text);
        // A paper that shows the value otherwise than the field did tells the customer what the user never saw.
        if (occurrences(paper, text) < printing[text]) {
            fail(field, "the paper does not show it as the field did: " + printed_text, {}, Failure::brief(paper),
                 left);
            continue;
        }
        // What the paper shows holds to the field's caption as what is kept does.
        check_sense(*field, rule(*field), left, printed_text, on_paper);
    }
}

void Round::check_tool(const std::vector<Driver::Message>& messages) {
    if (!screen_.stores) return;
    const QStringList expected = screen_.stores(shown_, opening_rows_);
    const QStringList now = stored_rows();
    if (now != expected)
        fail(nullptr, u"the tool stored otherwise than its screen showed"_s, messages, changed_rows(expected, now));
}

}  // namespace test::sweep
