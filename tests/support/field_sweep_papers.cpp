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

/// A line of a page without the spaces that lay it out, and where they stood.
struct PaperLine {
    QString text;
    /// Before each character of the text, and after the last: whether a space or the line's end stood there.
    std::vector<bool> spaced;
};
using PaperPage = std::vector<PaperLine>;

PaperLine line_of(const QString& shown) {
    PaperLine line;
    bool space = true;
    for (const QChar c : shown) {
        if (c.isSpace()) {
            space = true;
            continue;
        }
        for (const QChar half : text::to_half_width(QString{c})) {
            line.text += half;
            line.spaced.push_back(std::exchange(space, false));
        }
    }
    line.spaced.push_back(true);
    return line;
}

/// The pages of the papers, each a page of the PDF.
std::vector<PaperPage> pages_of(const QStringList& papers) {
    std::vector<PaperPage> pages;
    for (const QString& paper : papers) {
        for (const QString& page : paper.split(u'\f', Qt::SkipEmptyParts)) {
            PaperPage lines;
            for (const QString& line : page.split(u'\n')) lines.push_back(line_of(line));
            pages.push_back(std::move(lines));
        }
    }
    return pages;
}

/// How often the line shows the text whole: a figure that runs on into the paper's next one, as the 12 of "120年" or
/// the 16.9 of "16.90", shows another number.
qsizetype whole_occurrences(const PaperLine& line, const QString& text) {
    const QString& paper = line.text;
    const auto digit = [&](qsizetype at) { return at >= 0 && at < paper.size() && paper[at].isDigit(); };
    const auto point = [&](qsizetype at) {
        return at >= 0 && at < paper.size() && (paper[at] == u'.' || paper[at] == u',');
    };
    const bool starts_figure = text.front().isDigit(), ends_figure = text.back().isDigit();
    qsizetype count = 0;
    for (qsizetype at = paper.indexOf(text); at >= 0; at = paper.indexOf(text, at + 1)) {
        const qsizetype end = at + text.size();
        const bool runs_before = starts_figure && !line.spaced[at] &&
                                 (digit(at - 1) || (point(at - 1) && !line.spaced[at - 1] && digit(at - 2)));
        const bool runs_after =
            ends_figure && !line.spaced[end] && (digit(end) || (point(end) && !line.spaced[end + 1] && digit(end + 1)));
        if (!runs_before && !runs_after) ++count;
    }
    return count;
}

/// The most times that one page shows the text whole: the fields of a screen fill one sheet, and a text that
/// another sheet or another copy shows too tells nothing of the field that gave it to this one.
qsizetype most_on_a_page(const std::vector<PaperPage>& pages, const QString& text) {
    qsizetype most = 0;
    for (const PaperPage& page : pages) {
        qsizetype count = 0;
        for (const PaperLine& line : page) count += whole_occurrences(line, text);
        most = std::max(most, count);
    }
    return most;
}

/// The lines that differ from those at the same place of the other paper, the others left empty: where a field's
/// value changed it.
std::vector<PaperPage> changed_lines(const std::vector<PaperPage>& pages, const std::vector<PaperPage>& other) {
    std::vector<PaperPage> changed = pages;
    for (std::size_t page = 0; page < changed.size(); ++page) {
        for (std::size_t line = 0; line < changed[page].size(); ++line) {
            const bool same =
                page < other.size() && line < other[page].size() && other[page][line].text == changed[page][line].text;
            if (same) changed[page][line] = line_of({});
        }
    }
    return changed;
}

}  // namespace

QStringList Round::papers_printed(std::size_t printed) const {
    const QTemporaryDir folder;
    QStringList texts;
    const auto& jobs = office_.printer.jobs;
    for (std::size_t job = printed; job < jobs.size(); ++job) {
        if (!screen_.paper.isEmpty() && !jobs[job].document.name.contains(screen_.paper)) continue;
        const QString path = folder.filePath(QString::number(job) + u".pdf"_s);
        report::write_pdf(jobs[job].document, path);
        texts << pdf_text(path);
    }
    return texts;
}

QString Round::papers_since(std::size_t printed) const {
    return without_spaces(papers_printed(printed).join(QString{}));
}

void Round::check_paper(std::size_t printed) {
    if (screen_.paper.isEmpty()) return;
    const QStringList papers = papers_printed(printed);
    const std::vector<PaperPage> pages = pages_of(papers);
    if (without_spaces(papers.join(QString{})).isEmpty()) {
        fail(nullptr, "went through, and no paper " + screen_.paper + " was made");
        return;
    }
    const QString on_paper = "on the paper " + screen_.paper;
    // What each field gives the paper. Where several fields give it one text, a page shows it as many times: a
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
        // A paper that shows the value otherwise than the field did tells the customer what the user never saw; so
        // does one that shows more of it, as a figure that runs on.
        if (most_on_a_page(pages, text) < printing[text]) {
            // Of several fields that give it, the rounds of each alone tell which one the paper lacks.
            holding_ = alone_.isEmpty() && printing[text] > 1;
            fail(field, "the paper does not show it as the field did: " + printed_text, {},
                 Failure::brief(without_spaces(papers.join(QString{}))), left);
            holding_ = false;
            continue;
        }
        // What the paper shows holds to the field's caption as what is kept does.
        check_sense(*field, rule(*field), left, printed_text, on_paper);
        if (field == alone_field()) check_paper_changed(*field, text, papers);
    }
}

void Round::check_paper_changed(const Field& field, const QString& printed_text, const QStringList& papers) {
    if (!memory_) return;
    const auto [earlier, added] = memory_->papers_alone.try_emplace(field.found.name, printed_text, papers);
    const auto& [earlier_text, earlier_papers] = earlier->second;
    // A figure that prints as it did before changes nothing where it stands.
    if (added || earlier_text == printed_text) return;
    if (most_on_a_page(changed_lines(pages_of(papers), pages_of(earlier_papers)), printed_text) > 0) return;
    fail(&field,
         "the paper shows it only where the field's value does not change it, as from another field: " + printed_text,
         {}, Failure::brief(without_spaces(papers.join(QString{}))), shown_[field.found.name]);
}

void Round::check_tool(const std::vector<Driver::Message>& messages) {
    if (!screen_.stores) return;
    const QStringList expected = screen_.stores(shown_, opening_rows_);
    const QStringList now = stored_rows();
    if (now == expected) return;
    // Of several fields typed, the rounds of each alone tell which one the tool stored otherwise.
    holding_ = alone_.isEmpty() && typed_.size() > 1;
    fail(alone_field(), u"the tool stored otherwise than its screen showed"_s, messages, changed_rows(expected, now));
    holding_ = false;
}

}  // namespace test::sweep
