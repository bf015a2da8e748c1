#include "materialsmaster/store/replacements.h"

#include <QSet>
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

/// Calls `changed` with the part, the old and the new text of whatever the replacement changes in a row.
void for_each_change(const db::Row& row, const QStringList& columns, const TextReplacement& replacement,
                     const auto& changed) {
    MaterialTexts before;
    for (int part = 0; part < text_part_count; ++part) before[part] = row[columns[part]].text();
    const MaterialTexts after = replacement.apply(before);
    for (int part = 0; part < text_part_count; ++part) {
        if (after[part] != before[part]) changed(part, before[part], after[part]);
    }
}

}  // namespace

void rename_material(db::Connection& shared, db::Connection& local, const MaterialName& before,
                     const MaterialName& after) {
    db::Transaction list{local};
    rename_in(list, "BUZAI_S", material_columns, before, after);
    if (!(before.name + before.description + before.unit).isEmpty()) {
        db::Transaction masters{shared};
        rename_in(masters, "MAS_BUZAI", material_columns, before, after);
        rename_in(masters, "MAS_SIAGE02", finishing_columns, before, after);
        masters.commit();
    }
    list.commit();
}

void replace_unit(db::Connection& shared, const QString& before, const QString& after) {
    ensure_unit_index(shared);
    const db::Values units{{"OLD_UNIT", before}, {"UNIT", after}};
    db::Transaction tx{shared};
    tx.run("update MAS_BUZAI set TANI = :UNIT where TANI = :OLD_UNIT", units);
    tx.run("update MAS_SIAGE02 set TAN = :UNIT where TAN = :OLD_UNIT", units);
    tx.run("update DAT_SIAGE02 set TAN = :UNIT where TAN = :OLD_UNIT", units);
    tx.commit();
}

void replace_texts(db::Connection& shared, Category category, const db::Rows& list,
                   const TextReplacement& replacement) {
    std::array<QSet<QString>, text_part_count> listed;
    for (const db::Row& row : list) {
        for_each_change(row, material_columns, replacement,
                        [&](int part, const QString& before, const QString&) { listed[part].insert(before); });
    }

    db::Transaction tx{shared};
    const auto replace_in = [&](const QString& table, const QStringList& columns) {
        const QString select = "select RDB$DB_KEY, " + columns.join(", ") + " from " + table +
                               " where BL_KUBUN = :MAJOR and BM_KUBUN = :MIDDLE";
        for (const db::Row& row : shared.rows(select, {{"MAJOR", category.major}, {"MIDDLE", category.middle}})) {
            // By its place, since a row's new text may be the old text of another.
            for_each_change(row, columns, replacement, [&](int part, const QString& before, const QString& after) {
                if (!listed[part].contains(before)) return;
                if (after.size() > part_lengths[part]) {
                    throw Failure{QString{"置換後の「%1」が長すぎます（%2文字まで）。\n%3"}.arg(
                        part_captions[part], QString::number(part_lengths[part]), after)};
                }
                tx.run("update " + table + " set " + columns[part] + " = :NEW_TEXT where RDB$DB_KEY = :PLACE",
                       {{"NEW_TEXT", db::null_if_empty(after)}, {"PLACE", row.at(0)}});
            });
        }
    };
    replace_in("MAS_SIAGE02", finishing_columns);
    replace_in("MAS_BUZAI", material_columns);
    tx.commit();
}

}  // namespace materialsmaster
