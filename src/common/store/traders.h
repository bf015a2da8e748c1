#pragma once

#include <optional>

#include "platform/db/query.h"

namespace common {

struct Trader {
    int T_CD = 0;
    QString T_NAME03;  ///< The short name.
    int KU_G_KETA = 0;
};

/// The row of `MAS_SIIRE`.
std::optional<db::Row> find_trader(db::Connection& shared, int code);
/// Its `T_NAME03`; empty when there is no such trader.
QString trader_short_name(db::Connection& shared, int code);
bool has_traders(db::Connection& shared);

struct TraderSearch {
    QString text;  ///< With a text, the work type does not count.
    QString work_type;
    bool from_start = false;
};

/// A work type that no trader has lists them all.
void search_traders(db::Dataset& list, const TraderSearch& search, const QString& order);
/// For a click on a title. It goes by other rules than the search: a work type also finds the traders who have been
/// given such work, and a text is taken as typed.
void sort_traders(db::Dataset& list, const TraderSearch& search, const db::SortOrder& order);

/// Gives the trader what its row lacks. NULL leaves a column as it is.
void complete_trader(db::Connection& shared, int code, const db::Value& short_name, const db::Value& work_type);

}  // namespace common
