#pragma once

#include <optional>

#include "estimating/rules/amounts.h"
#include "estimating/rules/cover.h"
#include "estimating/store/progress.h"
#include "platform/db/connection.h"

// The estimate being edited, as a whole: its cover in `M_1` and its lines in `M_2W`.
namespace estimating {

/// The columns of `M_1`, which a registered header has too.
db::Values cover_values(const Cover& cover);
Cover cover_of(const db::Row& header);

std::optional<Cover> saved_cover(db::Connection& local);
void save_cover(db::Connection& local, const Cover& cover);

bool has_lines(db::Connection& local);
/// Of the summary lines.
Amounts estimate_total(db::Connection& local);
double non_taxable_total(db::Connection& local);

/// The clipboard stays, so rows can go from one estimate to the next. Is told the lines written.
void replace_lines(db::Connection& local, const Lines& lines, const Progress& progress = {});

/// Gives the lines their estimate's number, and adds a copy of them to this PC's history. Is told the lines copied.
void keep_history(db::Connection& local, int number, const Progress& progress = {});

}  // namespace estimating
