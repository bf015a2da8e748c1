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

void store_statutory_figures(db::Connection& shared, const StatutoryFigures& figures) {
    db::Transaction tx{shared};
    for (int i = 0; i < std::ssize(figures); ++i) {
        settings(shared).replace(first_statutory_figure - i, {{"JOUHOU", db::null_if_empty(figures[i])}});
    }
    tx.commit();
}

std::optional<QStringList> own_text(const QString& file) {
    return sys::file_length(file) > 0 ? sys::read_lines(file) : std::nullopt;
}

}  // namespace ordering
