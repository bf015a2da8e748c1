#include "platform/db/dataset_table.h"

#include "platform/db/transaction.h"

namespace db {
namespace {

QStringList primary_key_of(Connection& connection, const QString& table) {
    QStringList key;
    for (const Row& row : connection.rows("select S.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS C"
                                          " join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"
                                          " where C.RDB$RELATION_NAME = :NAME and C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"
                                          " order by S.RDB$FIELD_POSITION",
                                          {{"NAME", table.toUpper()}})) {
        key << row.at(0).text();
    }
    return key;
}

Error row_is_gone() {
    return Error{Error::Kind::conflict, "この行は既に削除されています。表示し直して下さい。"};
}

}  // namespace

DatasetTable::DatasetTable(Connection& connection, QString name, QString order_by)
    : connection_{connection},
      name_{std::move(name)},
      key_{primary_key_of(connection, name_)},
      order_by_{order_by.isEmpty() ? key_.join(", ") : std::move(order_by)} {}

StoredRows DatasetTable::read_all() {
    Cursor cursor = connection_.open(order_by_.isEmpty() ? select() : select() + " order by " + order_by_);
    const auto selected = cursor.columns()->all();
    columns_ = std::make_shared<Columns>(std::vector<Column>{selected.begin(), selected.end() - 1});

    StoredRows rows;
    while (const auto row = cursor.next()) rows.push_back(split(*row));
    return rows;
}

StoredRow DatasetTable::read(const StoredRow& stored) {
    return read(identify(stored));
}

StoredRow DatasetTable::insert(const Values& values) {
    QStringList names;
    for (const auto& value : values) names << value.name;
    const QString contents =
        values.empty() ? "default values" : "(" + names.join(", ") + ") values (:" + names.join(", :") + ")";

    Transaction tx{connection_};
    const Value place = connection_.value("insert into " + name_ + " " + contents + " returning RDB$DB_KEY", values);
    StoredRow inserted = read(at_place(place));
    tx.commit();
    return inserted;
}

StoredRow DatasetTable::update(const StoredRow& stored, const Values& changes) {
    auto [condition, parameters] = identify(stored);
    StoredRow changed = stored;
    for (const auto& [column, value] : changes) {
        parameters.push_back({column, value});
        changed.row.set(column, value);
    }

    Transaction tx{connection_};
    if (tx.run(update_statement(name_, changes, condition), parameters) == 0) {
        throw row_is_gone();
    }
    changed = read(changed);
    tx.commit();
    return changed;
}

void DatasetTable::remove(const StoredRow& stored) {
    const auto [condition, parameters] = identify(stored);
    connection_.run("delete from " + name_ + " where " + condition, parameters);
}

DatasetTable::Condition DatasetTable::at_place(const Value& place) {
    return {"RDB$DB_KEY = :ROW_PLACE", {{"ROW_PLACE", place}}};
}

DatasetTable::Condition DatasetTable::identify(const StoredRow& stored) const {
    if (key_.isEmpty()) return at_place(stored.place);
    QStringList tests;
    Values parameters;
    for (const QString& column : key_) {
        tests << column + " = :ROW_KEY_" + column;
        parameters.push_back({"ROW_KEY_" + column, stored.row[column]});
    }
    return {tests.join(" and "), parameters};
}

QString DatasetTable::select() const {
    return QString{"select %1.*, %1.RDB$DB_KEY from %1"}.arg(name_);
}

StoredRow DatasetTable::read(const Condition& condition) {
    const auto row = connection_.first(select() + " where " + condition.sql, condition.parameters);
    if (!row) throw row_is_gone();
    return split(*row);
}

StoredRow DatasetTable::split(const Row& selected) const {
    const int count = static_cast<int>(columns_->all().size());
    std::vector<Value> values;
    values.reserve(count);
    for (int position = 0; position < count; ++position) values.push_back(selected.at(position));
    return {Row{columns_, std::move(values)}, selected.at(count)};
}

}  // namespace db
