#include "estimating/store/lookups.h"

#include <algorithm>
#include <optional>

#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "platform/text/kana.h"

namespace estimating {
namespace {

/// What fits into the name of an order line; a longer key breaks at its last blank.
QString first_line(const QString& key) {
    constexpr int name_bytes = 40;
    const QString kept = text::cut_bytes(key, name_bytes);
    const auto blank = kept.lastIndexOf(' ');
    return kept.size() < key.size() && blank > 0 ? kept.left(blank) : kept;
}

void match_any_width(db::Query& query, const QString& column, const QString& key, bool cut) {
    if (key.isEmpty()) return;
    // A "%" or "_" typed is a character of the text, not every text.
    const auto pattern = [cut](const QString& form) {
        return db::containing(db::literally(cut ? first_line(form) : form));
    };
    query.where(
        QString{"%1 like :%1_AS_TYPED%2 or %1 like :%1_HALF%2 or %1 like :%1_FULL%2"}.arg(column, db::like_escape),
        {{column + "_AS_TYPED", pattern(key)},
         {column + "_HALF", pattern(text::to_half_width(key))},
         {column + "_FULL", pattern(text::to_full_width(key))}});
}

/// Where the lines of one search lie, and which column dates them: an index serves it newest first.
struct PastLines {
    QString table;
    QString date;
};

constexpr int lines_listed = 100;

db::Query past_lines(const QString& columns, const QString& table) {
    const QString sql = R"(
        select first %3 %1, J_KAZU, KIN_01, KIN_02,
            (select first 1 j.T_NAME01 from DAT_KOUJI j where j.K_NO = l.K_NO) as CUSTOMER,
            (select first 1 t.T_NAME01 from MAS_SIIRE t where t.T_CD = l.T_CD_2) as TRADER
        from %2 l)";
    return db::Query{sql.arg(columns, table).arg(lines_listed)}.where("E_DATE04 is null");
}

db::Query order_lines(const PastPriceSearch& search) {
    db::Query query = past_lines("T_NAME01, T_NAME02, TAN, H_DATE", "DAT_JIKKOU_MEISAI");
    query.where("S_KUBUN is not null and H_DATE is not null").where_contains({"T_NAME01"}, first_line(search.name));
    if (search.description.isEmpty()) query.where("T_NAME02 is null");
    match_any_width(query, "T_NAME02", first_line(search.description), true);
    return query;
}

db::Query purchase_lines(const PastPriceSearch& search) {
    db::Query query =
        past_lines("NAME01 as T_NAME01, NAME02 as T_NAME02, TANI as TAN, E_DATE as H_DATE", "DAT_MEISAI03");
    query.where("E_DATE is not null");
    match_any_width(query, "NAME01", search.name, false);
    match_any_width(query, "NAME02", search.description, false);
    return query;
}

/// The days from the newest line's to the oldest's, which the walk divides into slices.
struct Extent {
    QDate newest;
    QDate oldest;
};

/// The index of the dates finds the newest line on or before a day at once, but it cannot find the oldest line: that
/// is found by halving the days since the first that a date can have, each probe answering with the line it meets.
std::optional<Extent> extent_of(db::Connection& shared, const PastLines& lines) {
    const QDate newest = shared.value(QString{"select max(%1) from %2"}.arg(lines.date, lines.table)).date();
    if (!newest.isValid()) return std::nullopt;
    const QString probe =
        QString{"select first 1 %1 from %2 where %1 <= :DAY order by %1 desc"}.arg(lines.date, lines.table);
    qint64 before = newest.daysTo(QDate{1, 1, 1}) - 1;  // days from the newest, on or before which no line lies
    qint64 on_or_after = 0;                             // the same of a day on which a line lies
    while (on_or_after - before > 1) {
        const qint64 middle = (before + on_or_after) / 2;
        if (const auto found = shared.first(probe, {{"DAY", newest.addDays(middle)}})) {
            on_or_after = newest.daysTo(found->at(0).date());
        } else {
            before = middle;
        }
    }
    return Extent{newest, newest.addDays(on_or_after)};
}

}  // namespace

void open_past_prices(db::Connection& shared, db::Dataset& list, const PastPriceSearch& search,
                      const Progress& progress) {
    list.close();
    const PastLines lines =
        search.in_orders ? PastLines{"DAT_JIKKOU_MEISAI", "H_DATE"} : PastLines{"DAT_MEISAI03", "E_DATE"};
    // The purchases come from a program that not every office has.
    if (!db::has_table(shared, lines.table)) return;
    const db::Query query = search.in_orders ? order_lines(search) : purchase_lines(search);

    // No index serves a part of a name, so a search that finds few compares every line. The lines are walked newest
    // first in slices of days, which the index of the dates serves, until enough are found.
    const auto extent = extent_of(shared, lines);
    const qint64 days = extent ? extent->oldest.daysTo(extent->newest) + 1 : 1;
    const int slices = static_cast<int>(std::min<qint64>(days, 20));
    const qint64 slice_days = (days + slices - 1) / slices;
    std::shared_ptr<const db::Columns> columns;
    db::Rows found;
    for (int slice = 0; slice < slices && std::ssize(found) < lines_listed; ++slice) {
        if (progress) progress(slice, slices);
        db::Query part = query;
        // The first slice reaches into the future and the last into the past, so that every line lies in one.
        if (extent) {
            const QDate upto = extent->newest.addDays(-slice * slice_days);
            if (slice > 0) part.where(lines.date + " <= :UPTO", {{"UPTO", upto}});
            if (slice + 1 < slices) part.where(lines.date + " > :BEFORE", {{"BEFORE", upto.addDays(-slice_days)}});
        }
        db::Cursor cursor = shared.open(part.order_by(lines.date + " desc").sql(), part.parameters());
        columns = cursor.columns();
        while (std::ssize(found) < lines_listed) {
            std::optional<db::Row> row = cursor.next();
            if (!row) break;
            found.push_back(std::move(*row));
        }
    }
    if (progress) progress(slices, slices);
    if (found.empty()) return list.fill({columns->all().begin(), columns->all().end()}, {});
    list.fill(std::move(found));
}

void write_past_price_definition() {
    sys::write_lines("..\\local\\kako_tanka.dfm",
                     {"DB_NAME=kako_tanka", "ALIAS=LOCAL", "工事番号\tINTEGER", "L_kubun\tSMALLINT",
                      "M_kubun\tSMALLINT", "発注先ＣＤ\tINTEGER", "S_kubun\tSMALLINT", "科目\tSMALLINT",
                      "名称\tCHARACTER(32)", "摘要\tCHARACTER(32)", "実行数量\tMONEY", "単位\tCHARACTER(6)",
                      "原価\tMONEY", "発注先名\tCHARACTER(40)", "工事名称\tCHARACTER(40)", "発注日付\tDATE"});
}

}  // namespace estimating
