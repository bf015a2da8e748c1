#include "salesassist/store/customer_import.h"

#include <QSet>
#include <algorithm>

#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace salesassist {
namespace {

const QStringList master_columns{"T_KEY", "T_NAME01", "T_TEL", "T_ZIP_CD", "T_ADD_1", "T_ADD_2"};

void ensure_schema(db::Connection& shared) {
    db::ensure_columns(shared, "DAT_SOVAN_S",
                       "BIKOU_05 varchar(100), BIKOU_06 varchar(100), BIKOU_07 varchar(100), BIKOU_08 varchar(100), "
                       "BIKOU_09 varchar(100), BIKOU_10 varchar(100), M_MAIL varchar(200), E_MAIL varchar(200)");
    db::ensure_generator(shared, "SOVAN_CNT_ID");
}

QSet<int> codes_in_use(db::Connection& shared) {
    QSet<int> codes;
    for (const db::Row& row : shared.rows("select T_CD from DAT_SOVAN_S union all select T_CD from MAS_TOKUI"))
        codes << row.at(0).integer();
    return codes;
}

/// False when the database refuses the line; the customer's earlier rows then stay.
bool write_line(db::Connection& shared, const ImportedLine& line, QSet<int>& in_use) {
    const db::Values key{{"T_CD", line.code}};
    db::Values record{{"T_CD2", line.code}, {"T_CD", line.code}};
    db::Values master = key;
    for (const auto& [column, held] : line.values) {
        record.push_back({column, std::visit([](const auto& value) { return db::Value{value}; }, held)});
        if (master_columns.contains(column)) master.push_back({column, db::null_if_empty(std::get<QString>(held))});
    }
    try {
        db::Transaction step{shared};
        if (in_use.contains(line.code)) {
            step.run("delete from DAT_SOVAN_S where T_CD = :T_CD", key);
            step.run("delete from MAS_TOKUI where T_CD = :T_CD", key);
        }
        step.insert("DAT_SOVAN_S", record);
        step.insert("MAS_TOKUI", master);
        step.commit();
    } catch (const db::Error& error) {
        if (error.kind() == db::Error::Kind::lost_connection) throw;
        return false;
    }
    in_use << line.code;
    return true;
}

void set_generator(db::Connection& shared, const QString& name, int value) {
    shared.value(QString{"select gen_id(%1, cast(:N as integer) - gen_id(%1, 0)) from RDB$DATABASE"}.arg(name),
                 {{"N", value}});
}

void raise_next_customer_code(db::Connection& shared, int highest) {
    shared.value("select gen_id(TOKUI_ID, maxvalue(0, cast(:N as integer) - gen_id(TOKUI_ID, 0))) from RDB$DATABASE",
                 {{"N", highest}});
}

}  // namespace

QStringList import_customers(db::Connection& shared, const QStringList& lines, std::span<const ImportColumn> columns,
                             ImportMode mode, const std::function<void(qsizetype)>& on_progress) {
    ensure_schema(shared);
    db::Transaction tx{shared};
    if (mode == ImportMode::replace) {
        tx.run("delete from DAT_SOVAN_S");
        tx.run("delete from MAS_TOKUI");
    }
    QSet<int> in_use = codes_in_use(shared);
    QStringList left_out;
    qsizetype done = 0;
    for (const QString& line : lines) {
        const auto converted = convert_line(line, columns);
        if (!converted || !write_line(shared, *converted, in_use)) left_out << line;
        on_progress(++done);
    }
    if (!lines.isEmpty() && left_out.size() == lines.size())
        throw Failure{"取り込める行がありません。列の対応を確認してください。\n" + lines.first()};

    // A rollback does not take a generator back, so it may rise before the commit but fall only after it.
    const int highest = in_use.isEmpty() ? 0 : *std::max_element(in_use.begin(), in_use.end());
    raise_next_customer_code(shared, highest);
    const int highest_record = shared.value("select max(T_CD) from DAT_SOVAN_S").integer();
    tx.commit();
    set_generator(shared, "SOVAN_CNT_ID", highest_record);
    if (mode == ImportMode::replace) set_generator(shared, "TOKUI_ID", highest);
    return left_out;
}

}  // namespace salesassist
