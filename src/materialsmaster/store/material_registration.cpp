#include "materialsmaster/store/material_registration.h"

#include <QSet>
#include <algorithm>
#include "common/store/materials.h"
#include "platform/db/transaction.h"

namespace materialsmaster {
namespace {

/// The condition that the column holds one of the texts, or NULL when they are empty.
QString one_of(const QString& column, const QStringList& texts, db::Values& values) {
    if (texts.first().isEmpty()) return column + " is null";
    QStringList parameters;
    for (const QString& text : texts) {
        parameters << column + "_IS" + QString::number(parameters.size());
        values.push_back({parameters.last(), text});
    }
    return column + " in (:" + parameters.join(", :") + ")";
}

/// A list row as it is registered.
struct Material {
    const db::Row& row;
    int position = 0;
    QString name;
    QStringList spellings;  ///< Of the name.
    QString description;
    QString unit;  ///< With its blanks, as it is compared.
    QString code;
    bool is_counted = false;
};

Material material_of(const db::Row& row, Category category, int position) {
    const QString code = row["B_CD"].text();
    const QString name = name_line(row["NAME01"].text());
    const bool needs_code = code.isEmpty() || code.startsWith(generated_code_prefix(category.major));
    return {row,
            position,
            name,
            spellings_of(name),
            name_line(row["NAME02"].text()),
            unit_line(row["TANI"].text()),
            needs_code ? generated_code(category, position) : remark_line(code),
            counts_pieces(row["TANI"].text())};
}

/// A row with a remark alone is not registered, but uses up its position.
std::vector<Material> materials_of(const db::Rows& list, Category category) {
    std::vector<Material> materials;
    int position = 0;
    for (const db::Row& row : list) {
        if (row["NAME01"].is_null() && row["NAME02"].is_null() && row["NAME03"].is_null()) continue;
        Material material = material_of(row, category, ++position);
        if (!material.name.isEmpty() || !material.description.isEmpty()) materials.push_back(std::move(material));
    }
    return materials;
}

/// Which names of the list a table holds. Most materials have no namesake, and this spares them a statement.
class KnownNames {
public:
    void look_up(db::Connection& shared, const QString& table, const QString& column, const QStringList& names) {
        constexpr int batch = 100;
        for (qsizetype first = 0; first < names.size(); first += batch) {
            db::Values values;
            const QString condition = one_of(column, names.mid(first, batch), values);
            for (const db::Row& row :
                 shared.rows("select " + column + " from " + table + " where " + condition, values)) {
                add(row.at(0).text());
            }
        }
    }
    // The database ignores blanks at the end.
    void add(const QString& name) { names_.insert(name.trimmed()); }
    /// An empty name is not looked up, and so may always be there.
    bool has_any(const QStringList& names) const {
        return std::ranges::any_of(
            names, [this](const QString& name) { return name.isEmpty() || names_.contains(name.trimmed()); });
    }

private:
    QSet<QString> names_;
};

void remove_namesakes(db::Transaction& tx, const Material& material, Category category, FinishingLink link) {
    db::Values values{{"MAJOR", category.major}, {"MIDDLE", category.middle}};
    QStringList conditions{one_of("NAME01", material.spellings, values),
                           one_of("NAME02", spellings_of(material.description), values),
                           one_of("TANI", {material.unit}, values)};
    if (link == FinishingLink::off) conditions << "BL_KUBUN = :MAJOR and BM_KUBUN = :MIDDLE";
    tx.run("delete from MAS_BUZAI where BS_KUBUN is not null and " + conditions.join(" and "), values);
}

void insert_material(db::Transaction& tx, const Material& material, Category category, db::Values values) {
    const db::Row& row = material.row;
    values.insert(values.end(), {
                                    {"BL_KUBUN", category.major},
                                    {"BM_KUBUN", category.middle},
                                    {"BS_KUBUN", material.position},
                                    {"NAME01", db::null_if_empty(material.name)},
                                    {"NAME02", db::null_if_empty(material.description)},
                                    {"NAME03", db::null_if_empty(remark_line(row["NAME03"].text()))},
                                    {"B_CD", db::null_if_empty(material.code)},
                                    {"TANI", db::null_if_empty(stored_unit(material.unit))},
                                    {"KETA", row["KETA"].is_null() && material.is_counted ? db::Value{0} : row["KETA"]},
                                });
    for (const char* column : {"KIN_01", "KIN_02", "KIN_06", "KU_KAMOKU", "S_CD"})
        values.push_back({column, row[column]});
    tx.insert("MAS_BUZAI", values);
}

void update_finishing_items(db::Transaction& tx, const Material& material, Category category) {
    const db::Row& row = material.row;
    db::Values values{
        {"COST", row["KIN_01"].number()},
        {"PRICE", row["KIN_02"].number()},
        {"ACCOUNT", row["KU_KAMOKU"].integer()},
        {"TRADER", row["S_CD"].integer()},
        {"MAJOR", category.major},
        {"MIDDLE", category.middle},
        {"WORK_TYPE", common::work_type_code(category.major, category.middle)},
        {"ITEM", material.position},
        {"CODE", db::null_if_empty(material.code)},
        {"DIGITS", material.is_counted ? db::Value{0} : row["KETA"]},
        {"NAME", db::null_if_empty(material.name)},
        {"DESCRIPTION", db::null_if_empty(material.description)},
    };
    const QStringList conditions{one_of("NAME_01", {material.name}, values),
                                 one_of("NAME_02", {material.description}, values),
                                 one_of("TAN", {material.unit}, values)};
    tx.run(
        "update MAS_SIAGE02 set KIN_01 = :COST, KIN_02 = :PRICE, KAMOKU = :ACCOUNT, T_CD_2 = :TRADER,"
        " BL_KUBUN = :MAJOR, BM_KUBUN = :MIDDLE, KOUSYU = :WORK_TYPE, BS_KUBUN = :ITEM, B_CD = coalesce(:CODE, B_CD),"
        " KETA = :DIGITS, NAME_01 = :NAME, NAME_02 = :DESCRIPTION where " +
            conditions.join(" and "),
        values);
}

}  // namespace

db::RowSet material_rows(Category category) {
    return {"MAS_BUZAI",
            "BL_KUBUN = :MAJOR and BM_KUBUN = :MIDDLE",
            {{"MAJOR", category.major}, {"MIDDLE", category.middle}}};
}

void register_materials(db::Connection& shared, Category category, const db::Rows& list, FinishingLink link,
                        const Progress& progress, const Expectation& expected) {
    const db::RowSet registered = material_rows(category);
    db::Transaction tx{shared};
    expect_as_loaded(shared, registered, expected, "部材の一覧");
    tx.run("delete from MAS_BUZAI where BL_KUBUN = :MAJOR and BM_KUBUN = :MIDDLE",
           {{"MAJOR", category.major}, {"MIDDLE", category.middle}});
    const std::vector<Material> materials = materials_of(list, category);
    KnownNames namesakes;
    KnownNames finishing_items;
    if (link == FinishingLink::on) {
        QStringList names;
        QStringList spellings;
        for (const Material& material : materials) {
            if (material.name.isEmpty()) continue;
            names << material.name;
            spellings << material.spellings;
        }
        spellings.removeDuplicates();
        namesakes.look_up(shared, "MAS_BUZAI", "NAME01", spellings);
        finishing_items.look_up(shared, "MAS_SIAGE02", "NAME_01", names);
    }

    const db::Values stamp = registration_stamp();
    qsizetype done = 0;
    for (const Material& material : materials) {
        if (namesakes.has_any(material.spellings)) remove_namesakes(tx, material, category, link);
        insert_material(tx, material, category, stamp);
        namesakes.add(material.name);
        if (link == FinishingLink::on && finishing_items.has_any({material.name}))
            update_finishing_items(tx, material, category);
        progress(++done, std::ssize(materials));
    }

    if (link == FinishingLink::on)
        tx.run("update MAS_SIAGE02 set BUI = -KOUSYU where BUI < 0 and KOUSYU > 0 and BUI <> -KOUSYU");
    tx.run("delete from MAS_BUZAI where NAME01 is null and NAME02 is null");
    tx.commit({&registered, 1});
}

}  // namespace materialsmaster
