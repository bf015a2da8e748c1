#include "materialsmaster/store/category_registration.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <span>

#include "materialsmaster/rules/material.h"
#include "materialsmaster/store/category_lists.h"
#include "materialsmaster/store/category_rewrite.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/text/failure.h"

namespace materialsmaster {
namespace {

/// A table with a major and a middle code.
struct CodedTable {
    QString name;
    QString major;
    QString middle;
    QString work_type;  ///< Where there is one, it counts, and the two codes are split from it afresh.
    QString index;  ///< By the work type, or else by major and middle code: only the rows of the codes that move are
                    ///< visited.
    QString key;    ///< Of a past line's document, with an index: the order in which a sweep takes the table.
};

const CodedTable masters[] = {
    {.name = "MAS_BUZAI", .major = "BL_KUBUN", .middle = "BM_KUBUN", .index = "MAS_BUZAI_CATEGORY"},
    {.name = "MAS_SIAGE02", .major = "BL_KUBUN", .middle = "BM_KUBUN"},
    {.name = "DAT_SIAGE02", .major = "BL_KUBUN", .middle = "BM_KUBUN"},
};
const CodedTable past_line_tables[] = {
    {.name = "DAT_MEISAI03",
     .major = "L_KUBUN",
     .middle = "M_KUBUN",
     .work_type = "KU_KOUSYU",
     .index = "DAT_MEISAI03_WORK_TYPE",
     .key = "K_NO"},
    {.name = "DAT_JIKKOU",
     .major = "L_KUBUN",
     .middle = "M_KUBUN",
     .work_type = "KOUSYU",
     .index = "DAT_JIKKOU_WORK_TYPE",
     .key = "K_NO"},
    {.name = "DAT_JIKKOU_MEISAI",
     .major = "L_KUBUN",
     .middle = "M_KUBUN",
     .index = "DAT_JIKKOU_MEISAI_CATEGORY",
     .key = "K_NO"},
    {.name = "DAT_MITUMORI_M",
     .major = "BL_KUBUN",
     .middle = "BM_KUBUN",
     .index = "DAT_MITUMORI_M_CATEGORY",
     .key = "M_NO"},
};

/// The codes above 0 that a table holds, and those of them that change.
struct HeldCodes {
    std::vector<int> moving;
    qsizetype held = 0;

    /// Then the rows that move lie on nearly every page of a table of past lines, and a sweep writes each page once.
    bool most_move() const { return 2 * std::ssize(moving) > held; }
};

/// The way from old codes to new ones.
class Renumbering {
public:
    /// Of the middle categories of `major`, or without one of the major categories.
    explicit Renumbering(std::optional<int> major = {}) : major_{major} {}

    /// Returns whether the category takes over the rows of `old_code`. Code 0 means "not set", and of two categories
    /// with one code the first takes all.
    bool add(int old_code, int new_code) { return old_code > 0 && new_codes_.emplace(old_code, new_code).second; }

    void apply(db::Transaction& tx, const CodedTable& table) const { tx.run(update(table), parameters()); }

    /// The rows of every table that carries the codes, in steps that `rewrite` runs.
    void plan_everywhere(Rewrite& rewrite, db::Connection& shared, PastLines past_lines) const {
        std::vector<CodedTable> tables{std::begin(masters), std::end(masters)};
        if (past_lines == PastLines::convert)
            tables.insert(tables.end(), std::begin(past_line_tables), std::end(past_line_tables));
        for (const CodedTable& table : tables) {
            if (table.index.isEmpty()) {
                rewrite.add(step_of(table));
                continue;
            }
            const HeldCodes codes =
                table.work_type.isEmpty() ? held_codes(shared, table) : held_work_type_codes(shared, table);
            // The middles of one major are a share of every table: a sweep would read all the others' rows too.
            if (!major_ && !table.key.isEmpty() && codes.most_move()) {
                rewrite.add(shared,
                            {.table = table.name, .key = table.key, .rewrite = update(table), .values = parameters()});
            } else if (table.work_type.isEmpty()) {
                plan_moving(rewrite, shared, table, codes.moving);
            } else {
                plan_work_types(rewrite, table, codes.moving);
            }
        }
    }

private:
    int new_code(int old_code) const {
        const auto found = new_codes_.find(old_code);
        return found == new_codes_.end() ? -old_code : found->second;
    }

    /// The moving codes in an order in which each moves only into a code that none of the rows still to move hold, so
    /// that a statement never takes rows that one before it has moved. Codes that change places among themselves move
    /// together.
    std::vector<std::vector<int>> in_moving_order(const std::vector<int>& moving) const {
        std::set<int> waiting{moving.begin(), moving.end()};
        std::vector<std::vector<int>> groups;
        while (!waiting.empty()) {
            const auto before = waiting.size();
            for (auto code = waiting.begin(); code != waiting.end();) {
                if (waiting.contains(new_code(*code))) {
                    ++code;
                } else {
                    groups.push_back({*code});
                    code = waiting.erase(code);
                }
            }
            if (waiting.size() < before) continue;
            std::vector<int> cycle;
            for (int code = *waiting.begin(); waiting.erase(code) > 0; code = new_code(code)) cycle.push_back(code);
            groups.push_back(std::move(cycle));
        }
        return groups;
    }

    /// The same for a table with an index by category: a million past lines are not all looked at to move a few, or
    /// none when no code changes. A step is the rows of one code, and for the majors of one middle code in it.
    void plan_moving(Rewrite& rewrite, db::Connection& shared, const CodedTable& table,
                     const std::vector<int>& moving) const {
        const QString code = code_of(table);
        for (const std::vector<int>& group : in_moving_order(moving)) {
            Step step = step_of(table);
            QStringList names;
            for (const int old_code : group) {
                names << QString{":CODE%1"}.arg(names.size());
                step.values.push_back({names.back().mid(1), old_code});
            }
            step.condition += QString{" and %1 in (%2)"}.arg(code, names.join(", "));
            if (major_) {
                rewrite.add(std::move(step));
                continue;
            }
            std::vector<std::optional<int>> middles;
            for (const int old_code : group) {
                for (const std::optional<int>& middle : middles_of(shared, table, old_code)) {
                    if (std::ranges::find(middles, middle) == middles.end()) middles.push_back(middle);
                }
            }
            for (const std::optional<int>& middle : middles) {
                Step of_middle = step;
                of_middle.condition += " and " + table.middle + (middle ? " = cast(:MIDDLE as integer)" : " is null");
                of_middle.values.push_back({"MIDDLE", middle});
                rewrite.add(std::move(of_middle));
            }
        }
    }

    /// The middle codes that rows of a major hold, each found through the index at once, and none if some have none.
    std::vector<std::optional<int>> middles_of(db::Connection& shared, const CodedTable& table, int major) const {
        const QString next = QString{"select first 1 %2 from %1 where %3 = :MAJOR and %2 >= :FROM order by %3, %2"}.arg(
            table.name, table.middle, table.major);
        std::vector<std::optional<int>> middles;
        if (shared.first(QString{"select first 1 1 from %1 where %3 = :MAJOR and %2 is null"}.arg(
                             table.name, table.middle, table.major),
                         {{"MAJOR", major}})) {
            middles.push_back(std::nullopt);
        }
        int from = std::numeric_limits<qint16>::min();
        while (const auto row = shared.first(next, {{"MAJOR", major}, {"FROM", from}})) {
            const int middle = (*row)[table.middle].integer();
            middles.push_back(middle);
            from = middle + 1;
        }
        return middles;
    }

    /// A table with a work type moves the rows of each moving code through its index, as those of the categories do,
    /// by the range of work types that the code spans. The rows of a removed middle category, whose work type lies in
    /// another major's range, and those whose work type keeps its code, where only the split codes may need mending,
    /// are a statement of their own.
    void plan_work_types(Rewrite& rewrite, const CodedTable& table, const std::vector<int>& moving) const {
        const QString& work_type = table.work_type;
        const QString outside = QString{"(%2 < 0 and %3 = %1 * 100 + %2)"}.arg(table.major, table.middle, work_type);
        // One pass over the table, before the codes move, so that it never meets a row that has moved.
        Step kept = step_of(table);
        kept.condition += " and (" + outside + " is true or " + work_type_moves(table) + " is not true)";
        rewrite.add(std::move(kept));

        const int base = major_ ? *major_ * 100 : 0;
        const int width = major_ ? 1 : 100;
        for (const std::vector<int>& group : in_moving_order(moving)) {
            Step step = step_of(table);
            QStringList ranges;
            for (const int code : group) {
                const QString range = QString::number(ranges.size());
                ranges << QString{"%1 between :LOW%2 and :HIGH%2"}.arg(work_type, range);
                step.values.insert(step.values.end(), {{"LOW" + range, base + code * width},
                                                       {"HIGH" + range, base + code * width + width - 1}});
            }
            step.condition += " and (" + ranges.join(" or ") + ") and " + outside + " is not true";
            rewrite.add(std::move(step));
        }
    }

    /// The codes of the work types above 0 that the table holds, each found through the index at once.
    HeldCodes held_work_type_codes(db::Connection& shared, const CodedTable& table) const {
        const int base = major_ ? *major_ * 100 : 0;
        const int width = major_ ? 1 : 100;
        const int highest = major_ ? base + 99 : std::numeric_limits<qint16>::max();
        const QString next = QString{"select first 1 %1 from %2 where %1 between :FROM and :TO order by %1"}.arg(
            table.work_type, table.name);
        HeldCodes codes;
        int from = base + width;
        while (const auto row = shared.first(next, {{"FROM", from}, {"TO", highest}})) {
            const int code = ((*row)[table.work_type].integer() - base) / width;
            ++codes.held;
            if (new_code(code) != code) codes.moving.push_back(code);
            from = base + (code + 1) * width;
        }
        return codes;
    }

    /// The codes above 0 that the table holds: each next one is found through the index at once. Its lower bound is
    /// inclusive: the engine would read every row of the last code to pass over them.
    HeldCodes held_codes(db::Connection& shared, const CodedTable& table) const {
        const QString code = code_of(table);
        const QString next = QString{"select first 1 %1 from %2 where %3%1 >= :FROM order by %4"}.arg(
            code, table.name, scope_of(table), major_ ? table.major + ", " + code : code);
        HeldCodes codes;
        int last = 0;
        while (const auto row = shared.first(next, {{"MAJOR", major_}, {"FROM", last + 1}})) {
            last = (*row)[code].integer();
            ++codes.held;
            const auto found = new_codes_.find(last);
            if (found == new_codes_.end() || found->second != last) codes.moving.push_back(last);
        }
        return codes;
    }

    QString code_of(const CodedTable& table) const { return major_ ? table.middle : table.major; }
    QString scope_of(const CodedTable& table) const { return major_ ? table.major + " = :MAJOR and " : ""; }

    db::Values parameters() const {
        db::Values values{{"MAJOR", major_}};
        for (const auto& [old_code, new_code] : new_codes_) {
            values.push_back({QString{"OLD%1"}.arg(new_code), old_code});
            values.push_back({QString{"NEW%1"}.arg(new_code), new_code});
        }
        const auto moving = moving_work_types();
        for (qsizetype range = 0; range < std::ssize(moving); ++range) {
            values.push_back({QString{"MOVING_FROM%1"}.arg(range), moving[range].first});
            values.push_back({QString{"MOVING_TO%1"}.arg(range), moving[range].second});
        }
        return values;
    }

    /// The expression of the new code for that of an old one.
    QString renumbered(const QString& code) const {
        QString cases;
        for (const auto& [old_code, new_code] : new_codes_) {
            cases += QString{" when cast(:OLD%1 as integer) then cast(:NEW%1 as integer)"}.arg(new_code);
        }
        const QString removed = "-abs(" + code + ")";
        return cases.isEmpty() ? removed : "case " + code + cases + " else " + removed + " end";
    }

    /// Every row of the table that the renumbering changes, as one step.
    Step step_of(const CodedTable& table) const {
        if (!table.work_type.isEmpty()) return work_type_step(table);
        const QString code = code_of(table);
        return {.table = table.name,
                .assignments = code + " = " + renumbered(code),
                .condition = scope_of(table) + code + " <> " + renumbered(code),
                .values = parameters()};
    }

    QString update(const CodedTable& table) const {
        const Step step = step_of(table);
        return QString{"update %1 set %2 where %3"}.arg(step.table, step.assignments, step.condition);
    }

    Step work_type_step(const CodedTable& table) const {
        // A removed middle category leaves a code such as 2 * 100 - 3, which must not be split into 1 and 97.
        QString major =
            QString{"iif(%2 < 0 and %3 = %1 * 100 + %2, %1, %3 / 100)"}.arg(table.major, table.middle, table.work_type);
        QString middle = QString{"(%1 - 100 * %2)"}.arg(table.work_type, major);
        if (major_) {
            middle = QString{"iif(%1 = cast(:MAJOR as integer), %2, %3)"}.arg(major, renumbered(middle), middle);
        } else {
            major = renumbered(major);
        }
        // Most rows have split codes that agree with their work type, and a work type that keeps its code: a few
        // comparisons pass over them, so that the renumbering's long expressions are worked out only for the others.
        return {.table = table.name,
                .assignments = QString{"%1 = %4, %2 = %5, %3 = %4 * 100 + %5"}.arg(table.major, table.middle,
                                                                                   table.work_type, major, middle),
                .condition =
                    QString{"coalesce(%3, 0) >= 0 and"
                            " (%1 is distinct from %3 / 100 or %2 is distinct from mod(%3, 100) or %6) and"
                            " (%1 is distinct from %4 or %2 is distinct from %5 or %3 is distinct from %1 * 100 + %2)"}
                        .arg(table.major, table.middle, table.work_type, major, middle, work_type_moves(table)),
                .values = parameters()};
    }

    /// The work types that the renumbering changes, as ranges of the composite code: for the majors those above 99,
    /// for the middles those of the major, each without the runs of codes that stay. The codes are small integers.
    std::vector<std::pair<int, int>> moving_work_types() const {
        const int base = major_ ? *major_ * 100 : 0;
        const int width = major_ ? 1 : 100;
        const int highest =
            std::min<int>(major_ ? base + 99 : std::numeric_limits<int>::max(), std::numeric_limits<qint16>::max());
        std::vector<std::pair<int, int>> moving;
        int from = base + width;
        const auto move_until = [&](int next_kept) {
            const int to = std::min(next_kept - 1, highest);
            if (from <= to) moving.emplace_back(from, to);
        };
        for (const auto& [old_code, new_code] : new_codes_) {
            if (old_code != new_code) continue;
            move_until(base + old_code * width);
            from = base + (old_code + 1) * width;
            if (from > highest) return moving;
        }
        move_until(highest + 1);
        return moving;
    }

    QString work_type_moves(const CodedTable& table) const {
        QStringList ranges;
        const qsizetype count = std::ssize(moving_work_types());
        for (qsizetype range = 0; range < count; ++range)
            ranges << QString{"%1 between :MOVING_FROM%2 and :MOVING_TO%2"}.arg(table.work_type).arg(range);
        return ranges.isEmpty() ? "false" : "(" + ranges.join(" or ") + ")";
    }

    std::optional<int> major_;
    std::map<int, int> new_codes_;
};

db::Values category_values(const db::Row& category, int position) {
    db::Values values = registration_stamp();
    values.push_back({"CNT", position});
    for (const char* column : {"NAME01", "NAME02"})
        values.push_back({column, db::null_if_empty(name_line(category[column].text()))});
    return values;
}

/// Only the rows whose work type differs from their codes are written, which are none when no code moves.
void recompute_finishing_work_types(Rewrite& rewrite) {
    rewrite.then(
        "update MAS_SIAGE02 set KOUSYU = BL_KUBUN * 100 + BM_KUBUN, BUI = iif(BUI < 0, -(BL_KUBUN * 100 + BM_KUBUN), "
        "BUI) where KOUSYU is distinct from BL_KUBUN * 100 + BM_KUBUN or (BUI < 0 and BUI is distinct from "
        "-(BL_KUBUN * 100 + BM_KUBUN))");
    rewrite.then(
        "update DAT_SIAGE02 set KOUSYU = BL_KUBUN * 100 + BM_KUBUN, BUI = -(BL_KUBUN * 100 + BM_KUBUN) where KOUSYU "
        "is distinct from BL_KUBUN * 100 + BM_KUBUN or BUI is distinct from -(BL_KUBUN * 100 + BM_KUBUN)");
}

std::map<int, db::Value> stored_accounts(db::Connection& shared, int major) {
    std::map<int, db::Value> accounts;
    for (const db::Row& middle :
         shared.rows("select BM_KUBUN, KU_KAMOKU from MAS_KOUSYU_02 where BL_KUBUN = :MAJOR", {{"MAJOR", major}})) {
        accounts.emplace(middle["BM_KUBUN"].integer(), middle["KU_KAMOKU"]);
    }
    return accounts;
}

bool is_cost_account(int code) {
    return code > 100 && code < 600;
}

bool same_rows(const db::Rows& these, const db::Rows& those) {
    return std::ranges::equal(these, those, [](const db::Row& one, const db::Row& other) {
        return std::ranges::equal(one.values(), other.values(), [](const db::NamedValue& a, const db::NamedValue& b) {
            return a.name == b.name && a.value == b.value;
        });
    });
}

void refuse_unless_as_loaded(const db::Rows& stored, const std::optional<db::Rows>& as_loaded, const QString& master) {
    if (as_loaded && !same_rows(stored, *as_loaded)) {
        throw Failure{master +
                      "マスターは、一覧を読み込んだ後に登録し直されています。\n"
                      "別のタブを開いてから戻ると読み込み直されますので、確かめてから、もう一度登録してください。"};
    }
}

}  // namespace

void ensure_split_codes(db::Connection& shared) {
    db::ensure_columns(shared, "DAT_JIKKOU", "L_KUBUN smallint, M_KUBUN smallint");
    for (const auto tables : {std::span<const CodedTable>{masters}, std::span<const CodedTable>{past_line_tables}}) {
        for (const CodedTable& table : tables) {
            if (table.index.isEmpty()) continue;
            db::ensure_index(shared, table.index, table.name,
                             table.work_type.isEmpty() ? table.major + ", " + table.middle : table.work_type);
        }
    }
}

void register_majors(db::Connection& shared, const db::Rows& list, PastLines past_lines, const Progress& progress,
                     const std::optional<db::Rows>& as_loaded) {
    // It may rewrite every past line, a statement at a time: with the engine's log of each write the later
    // statements cost many times what the first do.
    db::Transaction tx{shared, db::Transaction::UndoLog::none};
    refuse_unless_as_loaded(stored_majors(shared), as_loaded, "大項目");
    tx.run("delete from MAS_KOUSYU_01");
    Renumbering renumbering;
    int position = 0;
    for (const db::Row& category : list) {
        if (category["NAME01"].is_null()) continue;
        renumbering.add(category["BL_KUBUN"].integer(), ++position);
        db::Values values = category_values(category, position);
        values.push_back({"BL_KUBUN", position});
        tx.insert("MAS_KOUSYU_01", values);
    }
    renumbering.apply(tx, {"MAS_KOUSYU_02", "BL_KUBUN"});
    Rewrite rewrite;
    renumbering.plan_everywhere(rewrite, shared, past_lines);
    for (const QString table : {"MAS_SIAGE02", "MAS_KOUSYU_02", "MAS_BUZAI"})
        rewrite.then("delete from " + table + " where BL_KUBUN < 0");
    recompute_finishing_work_types(rewrite);
    rewrite.run(shared, tx, progress);
    tx.commit();
    rewrite.collect(shared, progress);
}

void register_middles(db::Connection& shared, int major, const db::Rows& list, PastLines past_lines,
                      const Progress& progress, const std::optional<db::Rows>& as_loaded) {
    db::Transaction tx{shared};
    refuse_unless_as_loaded(stored_middles(shared, major), as_loaded, "中項目");
    auto accounts = stored_accounts(shared, major);
    tx.run("delete from MAS_KOUSYU_02 where BL_KUBUN = :MAJOR", {{"MAJOR", major}});
    Renumbering renumbering{major};
    int position = 0;
    for (const db::Row& category : list) {
        if (category["NAME01"].is_null()) continue;
        // The code of a row that was pasted from another major category means nothing here.
        const int old_code = category["BL_KUBUN"].integer() == major ? category["BM_KUBUN"].integer() : 0;
        const bool takes_over = renumbering.add(old_code, ++position);
        const db::Value& account = category["KU_KAMOKU"];
        db::Values values = category_values(category, position);
        values.insert(values.end(), {{"BL_KUBUN", major},
                                     {"BM_KUBUN", position},
                                     {"KU_KAMOKU", takes_over && account.is_null() ? accounts[old_code] : account}});
        tx.insert("MAS_KOUSYU_02", values);
        if (takes_over && is_cost_account(account.integer())) {
            tx.update("MAS_BUZAI", {{"KU_KAMOKU", account}}, {{"BL_KUBUN", major}, {"BM_KUBUN", old_code}});
        }
    }
    Rewrite rewrite;
    renumbering.plan_everywhere(rewrite, shared, past_lines);
    rewrite.then("delete from MAS_BUZAI where BL_KUBUN <= 0 or BM_KUBUN <= 0");
    recompute_finishing_work_types(rewrite);
    rewrite.run(shared, tx, progress);
    tx.commit();
    rewrite.collect(shared, progress);
}

}  // namespace materialsmaster
