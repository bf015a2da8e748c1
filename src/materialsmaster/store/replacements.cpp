#include "materialsmaster/store/replacements.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include "materialsmaster/store/unit_list.h"
#include "platform/db/transaction.h"
#include "platform/text/failure.h"

namespace materialsmaster {
namespace {

const QStringList material_columns{"NAME01", "NAME02", "NAME03", "TANI", "B_CD"};
const QStringList finishing_columns{"NAME_01", "NAME_02", "NAME_03", "TAN", "B_CD"};

void rename_in(db::Transaction& tx, const QString& table, const QStringList& columns, const MaterialName& before,
               const MaterialName& after) {
    tx.run(QString{"update %1 set %2 = :NAME, %3 = :DESCRIPTION, %4 = :UNIT where %2 is not distinct from :OLD_NAME"
                   " and %3 is not distinct from :OLD_DESCRIPTION and %4 is not distinct from :OLD_UNIT"}
               .arg(table, columns[name_part], columns[description_part], columns[unit_part]),
           {{"NAME", db::null_if_empty(after.name)},
            {"DESCRIPTION", db::null_if_empty(after.description)},
            {"UNIT", db::null_if_empty(after.unit)},
            {"OLD_NAME", db::null_if_empty(before.name)},
            {"OLD_DESCRIPTION", db::null_if_empty(before.description)},
            {"OLD_UNIT", db::null_if_empty(before.unit)}});
}

MaterialTexts texts_of(const db::Row& row, const QStringList& columns) {
    MaterialTexts texts;
    for (int part = 0; part < text_part_count; ++part) texts[part] = row[columns[part]].text();
    return texts;
}

MaterialName name_of(const MaterialTexts& texts) {
    return {texts[name_part], texts[description_part], texts[unit_part]};
}

QString merge_refusal(const MaterialName& one, const MaterialName& other, const QString& action,
                      const QString& advice) {
    return action + "すると、" + named(one) + "と" + named(other) +
           "が\n同じ部材になり、登録すると一つにまとめられてしまいます。\n" + advice + "を見直してください。";
}

const QString same_material =
    "%1.NAME01 is not distinct from :%2NAME and %1.NAME02 is not distinct from :%2DESCRIPTION and %1.TANI is not "
    "distinct from :%2UNIT";

db::Values name_values(const MaterialName& material, const QString& prefix = {}) {
    return {{prefix + "NAME", db::null_if_empty(material.name)},
            {prefix + "DESCRIPTION", db::null_if_empty(material.description)},
            {prefix + "UNIT", db::null_if_empty(material.unit)}};
}

/// Whether the masters hold a material of the new texts that a registration would keep in place of the renamed one.
bool masters_hold(db::Connection& shared, const MaterialName& before, const MaterialName& after, FinishingLink link) {
    QString sql = "select first 1 1 from MAS_BUZAI a where " + same_material.arg("a", "");
    if (link == FinishingLink::off) {
        sql += " and exists (select 1 from MAS_BUZAI b where b.BL_KUBUN = a.BL_KUBUN and b.BM_KUBUN = a.BM_KUBUN and " +
               same_material.arg("b", "OLD_") + ")";
    }
    db::Values values = name_values(after);
    if (link == FinishingLink::off) std::ranges::move(name_values(before, "OLD_"), std::back_inserter(values));
    return !shared.rows(sql, values).empty();
}

/// A material of another category that has the new texts, which a registration with the link would delete.
std::optional<Renaming> elsewhere(db::Connection& shared, Category category, const std::vector<Renaming>& renamings) {
    const QString sql = "select first 1 1 from MAS_BUZAI a where " + same_material.arg("a", "") +
                        " and not (a.BL_KUBUN = :MAJOR and a.BM_KUBUN = :MIDDLE)";
    for (const Renaming& renaming : renamings) {
        if (registers_as_one(renaming.before, renaming.after)) continue;
        if ((renaming.after.name + renaming.after.description).isEmpty()) continue;
        db::Values values = name_values(renaming.after);
        values.insert(values.end(), {{"MAJOR", category.major}, {"MIDDLE", category.middle}});
        if (!shared.rows(sql, values).empty()) return renaming;
    }
    return std::nullopt;
}

}  // namespace

void rename_material(db::Connection& shared, db::Connection& local, const MaterialName& before,
                     const MaterialName& after, const db::Rows& list, FinishingLink link) {
    // Already one material, the renamed one stays what it was.
    if (!registers_as_one(before, after)) {
        std::vector<Renaming> renamings;
        for (const db::Row& row : list) {
            const MaterialName name = name_of(texts_of(row, material_columns));
            renamings.push_back({name, registers_as_one(name, before) ? after : name});
        }
        const auto merged = first_merge(renamings);
        if (merged || masters_hold(shared, before, after, link)) {
            throw Failure{merge_refusal(
                before, merged ? (registers_as_one(merged->first, before) ? merged->second : merged->first) : after,
                "修正", "修正後の名称・摘要・単位")};
        }
    }
    db::Transaction list_rows{local};
    rename_in(list_rows, "BUZAI_S", material_columns, before, after);
    if (!(before.name + before.description + before.unit).isEmpty()) {
        db::Transaction masters{shared};
        rename_in(masters, "MAS_BUZAI", material_columns, before, after);
        rename_in(masters, "MAS_SIAGE02", finishing_columns, before, after);
        masters.commit();
    }
    list_rows.commit();
}

void replace_unit(db::Connection& shared, const QString& before, const QString& after) {
    ensure_unit_index(shared);
    const db::Values units{{"OLD_UNIT", before}, {"UNIT", stored_unit(after)}};
    db::Transaction tx{shared};
    tx.run("update MAS_BUZAI set TANI = :UNIT where TANI = :OLD_UNIT", units);
    tx.run("update MAS_SIAGE02 set TAN = :UNIT where TAN = :OLD_UNIT", units);
    tx.run("update DAT_SIAGE02 set TAN = :UNIT where TAN = :OLD_UNIT", units);
    tx.commit();
}

void replace_texts(db::Connection& shared, Category category, const db::Rows& list, const db::Rows& whole_list,
                   const TextReplacement& replacement, FinishingLink link) {
    // Everything is checked before anything is written.
    std::array<QSet<QString>, text_part_count> listed;
    for (const db::Row& row : list) {
        const MaterialTexts before = texts_of(row, material_columns);
        replacement.check_lengths(before);
        const MaterialTexts after = replacement.apply(before);
        for (int part = 0; part < text_part_count; ++part) {
            if (after[part] != before[part]) listed[part].insert(before[part]);
        }
    }
    // Every row of the category that holds a replaced text takes the replacement, as the masters' rows do below.
    std::vector<Renaming> renamings;
    for (const db::Row& row : whole_list) {
        const MaterialTexts before = texts_of(row, material_columns);
        MaterialTexts after = replacement.apply(before);
        for (int part = 0; part < text_part_count; ++part) {
            if (!listed[part].contains(before[part])) after[part] = before[part];
        }
        renamings.push_back({name_of(before), name_of(after)});
    }
    if (const auto merged = first_merge(renamings))
        throw Failure{merge_refusal(merged->first, merged->second, "置換", "置換文字列")};
    if (link == FinishingLink::on) {
        if (const auto renaming = elsewhere(shared, category, renamings))
            throw Failure{merge_refusal(renaming->before, renaming->after, "置換", "置換文字列")};
    }

    db::Transaction tx{shared};
    const auto replace_in = [&](const QString& table, const QStringList& columns) {
        const QString select = "select RDB$DB_KEY, " + columns.join(", ") + " from " + table +
                               " where BL_KUBUN = :MAJOR and BM_KUBUN = :MIDDLE";
        for (const db::Row& row : shared.rows(select, {{"MAJOR", category.major}, {"MIDDLE", category.middle}})) {
            const MaterialTexts before = texts_of(row, columns);
            const MaterialTexts after = replacement.apply(before);
            for (int part = 0; part < text_part_count; ++part) {
                // By its place, since a row's new text may be the old text of another.
                if (after[part] == before[part] || !listed[part].contains(before[part])) continue;
                tx.run("update " + table + " set " + columns[part] + " = :NEW_TEXT where RDB$DB_KEY = :PLACE",
                       {{"NEW_TEXT", db::null_if_empty(after[part])}, {"PLACE", row.at(0)}});
            }
        }
    };
    replace_in("MAS_SIAGE02", finishing_columns);
    replace_in("MAS_BUZAI", material_columns);
    tx.commit();
}

}  // namespace materialsmaster
