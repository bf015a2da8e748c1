#include "estimating/store/line_tables.h"

#include "platform/db/schema.h"

namespace estimating {
namespace {

db::Value value_of(int number) {
    return number;
}

db::Value value_of(const QString& text) {
    return db::null_if_empty(text);
}

db::Value value_of(QDate date) {
    return date;
}

template <typename Number>
db::Value value_of(const Cell<Number>& cell) {
    return cell.stored();
}

void read_into(int& number, const db::Value& value) {
    number = value.integer();
}

void read_into(QString& text, const db::Value& value) {
    text = value.text();
}

void read_into(QDate& date, const db::Value& value) {
    date = value.date();
}

void read_into(Cell<int>& cell, const db::Value& value) {
    cell = value.optional_integer();
}

void read_into(Cell<double>& cell, const db::Value& value) {
    cell = value.optional_number();
}

QString insert_statement(db::Connection& database, const QString& table) {
    const QStringList parameters = line_column_names();
    QStringList columns;
    for (const db::Column& column : db::columns_of(database, table)) columns << column.name;
    return QString{"insert into %1 (%2) values (:%3)"}.arg(table, columns.mid(0, parameters.size()).join(", "),
                                                           parameters.join(", :"));
}

}  // namespace

QString page_table(Level level) {
    return all_lines + QString::number(static_cast<int>(level) + 1);
}

// "+ 0" keeps the engine from an index that would lead it through nearly every line.
Selection page_lines(const Place& place) {
    const db::Values parents{{"L", place.summary.L_KUBUN}, {"M", place.breakdown.M_KUBUN}};
    switch (place.level) {
        case Level::summary: return {"M_KUBUN = 0 and S_KUBUN = 0 and L_KUBUN + 0 > 0"};
        case Level::breakdown: return {"L_KUBUN = :L and M_KUBUN + 0 > 0 and S_KUBUN = 0", parents};
        default: return {"L_KUBUN = :L and M_KUBUN = :M and S_KUBUN > 0", parents};
    }
}

Selection branch_of(const Line& line) {
    const db::Values codes{{"L", line.L_KUBUN}, {"M", line.M_KUBUN}};
    return {line.level() == Level::summary ? "L_KUBUN = :L" : "L_KUBUN = :L and M_KUBUN = :M", codes};
}

QStringList line_column_names() {
    QStringList names;
    for_each_column([&](const char* name, auto) { names << name; });
    return names;
}

Line line_of(const db::Row& row) {
    Line line;
    int position = 0;
    for_each_column([&](const char*, auto member) { read_into(line.*member, row.at(position++)); });
    return line;
}

db::Values changed_values(const Line& before, const Line& after) {
    db::Values changes;
    for_each_column([&](const char* name, auto member) {
        if (auto value = value_of(after.*member); value != value_of(before.*member)) changes.push_back({name, value});
    });
    return changes;
}

Lines read_lines(db::Connection& database, const QString& table, const Selection& selection) {
    const QString sql = "select * from " + table + " where " + selection.condition + " order by CNT";
    db::Cursor cursor = database.open(sql, selection.values);
    Lines lines;
    while (const auto row = cursor.next()) lines.push_back(line_of(*row));
    return lines;
}

void insert_lines(db::Connection& database, const QString& table, const Lines& lines,
                  const std::function<void(qsizetype written)>& on_line) {
    if (lines.empty()) return;
    const QString sql = insert_statement(database, table);
    db::Values values;
    for (const QString& name : line_column_names()) values.push_back({name, {}});
    db::Transaction tx{database};
    qsizetype written = 0;
    for (const Line& line : lines) {
        auto next = values.begin();
        for_each_column([&](const char*, auto member) { (next++)->value = value_of(line.*member); });
        tx.run(sql, values);
        if (on_line) on_line(++written);
    }
    tx.commit();
}

void delete_lines(db::Connection& database, const QString& table, const Selection& selection) {
    database.run("delete from " + table + " where " + selection.condition, selection.values);
}

void edit_lines(db::Connection& local, const Selection& selection, const std::function<void(Lines&)>& edit) {
    db::Transaction tx{local};
    Lines stored;
    std::vector<db::Value> places;
    for (const db::Row& row :
         local.rows("select M_2W.*, RDB$DB_KEY as PLACE from M_2W where " + selection.condition, selection.values)) {
        stored.push_back(line_of(row));
        places.push_back(row["PLACE"]);
    }
    Lines edited = stored;
    edit(edited);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const db::Values changes = changed_values(stored[i], edited[i]);
        if (!changes.empty()) tx.update(all_lines, changes, {{"RDB$DB_KEY", places[i]}});
    }
    insert_lines(local, all_lines, {edited.begin() + std::ssize(stored), edited.end()});
    tx.commit();
}

}  // namespace estimating
