#pragma once

#include <QDate>
#include <unordered_map>

#include "platform/db/dataset.h"

// The open board: a month of every negotiation that is under way, built in the work table `OPENBORD`.
namespace salesassist {

inline constexpr int board_days = 31;

/// The columns of a day's highest done step, and of its highest planned one.
QString done_column(int day);
QString planned_column(int day);

/// Those columns with their marks, by customer.
using DayMarks = std::unordered_map<int, db::Values>;

DayMarks day_marks(db::Connection& shared, QDate first_of_month);
void build_board(db::Connection& shared, db::Connection& local, const DayMarks& marks);

/// Once, before the first `open_board`: the formats, and the field `サイン`.
void declare_board_fields(db::Dataset& board);
/// Those nearest to a contract come first. A salesperson of 0 is any.
void open_board(db::Dataset& board, int salesperson);

}  // namespace salesassist
