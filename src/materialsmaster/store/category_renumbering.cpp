#include "materialsmaster/store/category_renumbering.h"

#include <algorithm>
#include <limits>
#include <set>
#include <span>

#include "platform/db/schema.h"

namespace materialsmaster {
namespace {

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

}  // namespace

void ensure_category_indexes(db::Connection& shared) {
    for (const auto tables : {std::span<const CodedTable>{masters}, std::span<const CodedTable>{past_line_tables}}) {
        for (const CodedTable& table : tables) {
            if (table.index.isEmpty()) continue;
            db::ensure_index(shared, table.index, table.name,
                             table.work_type.isEmpty() ? table.major + ", " + table.middle : table.work_type);
        }
    }
}

void Renumbering::plan_everywhere(Rewrite& rewrite, db::Connection& shared, PastLines past_lines) const {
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

int Renumbering::new_code(int old_code) const {
    const auto found = new_codes_.find(old_code);
    return found == new_codes_.end() ? -old_code : found->second;
}

std::vector<std::vector<int>> Renumbering::in_moving_order(const std::vector<int>& moving) const {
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

void Renumbering::plan_moving(Rewrite& rewrite, db::Connection& shared, const CodedTable& table,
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

std::vector<std::optional<int>> Renumbering::middles_of(db::Connection& shared, const CodedTable& table,
                                                        int major) const {
    const QString next = QString{"select first 1 %2 from %1 where %3 = :MAJOR and %2 >= :FROM order by %3, %2"}.arg(
        table.name, table.middle, table.major);
    std::vector<std::optional<int>> middles;
    if (shared.first(QString{"select first 1 1 from %1 where %3 = :MAJOR and %2 is null"}.arg(table.name, table.middle,
                                                                                              table.major),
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

void Renumbering::plan_work_types(Rewrite& rewrite, const CodedTable& table, const std::vector<int>& moving) const {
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

Renumbering::HeldCodes Renumbering::held_work_type_codes(db::Connection& shared, const CodedTable& table) const {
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

Renumbering::HeldCodes Renumbering::held_codes(db::Connection& shared, const CodedTable& table) const {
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

db::Values Renumbering::parameters() const {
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

QString Renumbering::renumbered(const QString& code) const {
    QString cases;
    for (const auto& [old_code, new_code] : new_codes_) {
        cases += QString{" when cast(:OLD%1 as integer) then cast(:NEW%1 as integer)"}.arg(new_code);
    }
    const QString removed = "-abs(" + code + ")";
    return cases.isEmpty() ? removed : "case " + code + cases + " else " + removed + " end";
}

Step Renumbering::step_of(const CodedTable& table) const {
    if (!table.work_type.isEmpty()) return work_type_step(table);
    const QString code = code_of(table);
    return {.table = table.name,
            .assignments = code + " = " + renumbered(code),
            .condition = scope_of(table) + code + " <> " + renumbered(code),
            .values = parameters()};
}

QString Renumbering::update(const CodedTable& table) const {
    const Step step = step_of(table);
    return QString{"update %1 set %2 where %3"}.arg(step.table, step.assignments, step.condition);
}

Step Renumbering::work_type_step(const CodedTable& table) const {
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
    return {
        .table = table.name,
        .assignments = QString{"%1 = %4, %2 = %5, %3 = %4 * 100 + %5"}.arg(table.major, table.middle, table.work_type,
                                                                           major, middle),
        .condition = QString{"coalesce(%3, 0) >= 0 and"
                             " (%1 is distinct from %3 / 100 or %2 is distinct from mod(%3, 100) or %6) and"
                             " (%1 is distinct from %4 or %2 is distinct from %5 or %3 is distinct from %1 * 100 + %2)"}
                         .arg(table.major, table.middle, table.work_type, major, middle, work_type_moves(table)),
        .values = parameters()};
}

std::vector<std::pair<int, int>> Renumbering::moving_work_types() const {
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

QString Renumbering::work_type_moves(const CodedTable& table) const {
    QStringList ranges;
    const qsizetype count = std::ssize(moving_work_types());
    for (qsizetype range = 0; range < count; ++range)
        ranges << QString{"%1 between :MOVING_FROM%2 and :MOVING_TO%2"}.arg(table.work_type).arg(range);
    return ranges.isEmpty() ? "false" : "(" + ranges.join(" or ") + ")";
}

}  // namespace materialsmaster
