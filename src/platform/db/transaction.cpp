#include "platform/db/transaction.h"

#include <algorithm>

#include "platform/db/session.h"

namespace db {
namespace {

/// Appends "A, B" or ":A, :B".
void append_names(QString& sql, const Values& values, QStringView prefix) {
    for (const NamedValue& value : values) {
        if (&value != values.data()) sql += u", ";
        sql.append(prefix).append(value.name);
    }
}

}  // namespace

Transaction::Transaction(Connection& connection, UndoLog undo_log)
    : connection_{connection}, session_{*connection.session_}, depth_{session_.begin(undo_log == UndoLog::kept)} {}

Transaction::~Transaction() {
    if (open_) session_.roll_back(depth_);
}

Session& Transaction::open_session() {
    if (!open_) throw Error{Error::Kind::other, "トランザクションは既に終了しています。"};
    return session_;
}

int Transaction::run(const QString& sql, const Values& parameters) {
    const auto statement = open_session().execute(sql, parameters);
    // A block that returns rows does its work as they are fetched.
    if (!statement->columns()->all().empty()) Result{statement}.fetch_ahead();
    return statement->rows_changed();
}

void Transaction::insert(const QString& table, const Values& values) {
    QString sql;
    sql.reserve(std::ssize(values) * 32);
    sql.append(u"insert into ").append(table).append(u" (");
    append_names(sql, values, u"");
    sql += u") values (";
    append_names(sql, values, u":");
    open_session().execute(sql += ')', values);
}

int Transaction::update(const QString& table, const Values& values, const Values& key) {
    QStringList conditions;
    Values parameters = values;
    for (const auto& [name, value] : key) {
        // A column may be in both lists, with its new value and its old one.
        conditions << (value.is_null() ? name + " is null" : name + " = :KEY$" + name);
        parameters.push_back({"KEY$" + name, value});
    }
    return run(update_statement(table, values, conditions.join(" and ")), parameters);
}

void Transaction::update_or_insert(const QString& table, const Values& values, const Values& key) {
    if (update(table, values.empty() ? key : values, key) > 0) return;
    Values row = values;
    for (const NamedValue& part : key) {
        const auto is_part = [&](const NamedValue& value) {
            return !value.name.compare(part.name, Qt::CaseInsensitive);
        };
        if (std::ranges::none_of(values, is_part)) row.push_back(part);
    }
    insert(table, row);
}

int Transaction::next_id(const QString& generator) {
    Result result{open_session().execute("select gen_id(" + generator + ", 1) from RDB$DATABASE", {})};
    return result.next().value().at(0).integer();
}

void Transaction::commit() {
    open_session().commit(depth_);
    open_ = false;
}

Value Transaction::commit(std::span<const RowSet> sets, const Value& new_number) {
    Value version = version_of(connection_, sets);
    open_session().note_written({{sets.begin(), sets.end()}, version, new_number});
    commit();
    return version;
}

QString insert_statement(const QString& table, const QStringList& columns) {
    return "insert into " + table + " (" + columns.join(", ") + ") values (:" + columns.join(", :") + ')';
}

QString update_statement(const QString& table, const Values& values, const QString& condition) {
    QStringList assignments;
    for (const NamedValue& value : values) assignments << value.name + " = :" + value.name;
    // Of two values with one name the last counts, as it does for the parameter.
    assignments.removeDuplicates();
    return "update " + table + " set " + assignments.join(", ") + " where " + condition;
}

}  // namespace db
