#include "ordering/store/slips/slip_texts.h"

#include "common/store/code_table.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace ordering {
namespace {

// Two runs of rows in `LOOK_KIHON`, which count downwards.
constexpr int first_approval = -1016;
constexpr int first_statutory_figure = -19001;

common::CodeTable settings(db::Connection& shared) {
    return {shared, "LOOK_KIHON"};
}

}  // namespace

QStringList approval_captions(db::Connection& shared) {
    QStringList captions;
    for (int box = 0; box < 5; ++box) captions << settings(shared).name_of(first_approval - box);
    return captions;
}

StatutoryFigures statutory_figures(db::Connection& shared) {
    StatutoryFigures figures;
    for (int i = 0; i < std::ssize(figures); ++i) {
        figures[i] = settings(shared).find(first_statutory_figure - i).value_or(db::Row{})["JOUHOU"].text();
    }
    return figures;
}

FigureVersions statutory_figure_versions(db::Connection& shared) {
    FigureVersions versions;
    for (int i = 0; i < std::ssize(versions); ++i) versions[i] = settings(shared).version(first_statutory_figure - i);
    return versions;
}

void store_statutory_figures(db::Connection& shared, const ReadFigures& read, const StatutoryFigures& shown,
                             const StatutoryFigures& typed) {
    db::Transaction tx{shared};
    common::CodeTable rows = settings(shared);
    for (int i = 0; i < std::ssize(typed); ++i) {
        const int code = first_statutory_figure - i;
        const db::Values values{{"JOUHOU", db::null_if_empty(typed[i])}};
        if (typed[i] == read.figures[i]) continue;
        if (typed[i] != shown[i]) {
            rows.replace(code, values, read.versions[i],
                         "法令発注書の条件は、他のパソコンで変更されています。\n"
                         "このパソコンで変えた条件は保存していません。法令発注書設定を開き直してから入力し直して"
                         "ください。");
        } else if (rows.version(code) == read.versions[i]) {
            rows.replace(code, values);
        }
    }
    tx.commit();
}

std::optional<QStringList> own_text(const QString& file) {
    return sys::file_length(file) > 0 ? sys::read_lines(file) : std::nullopt;
}

}  // namespace ordering
