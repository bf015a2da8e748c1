#include "salesassist/store/customer_import.h"

#include <QSet>
#include <algorithm>
#include <span>
#include <vector>

#include "common/store/shared_schema.h"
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
    common::ensure_shared(shared, {"DAT_SOVAN_S_LAST_CODE", "MAS_TOKUI_LAST_CODE"});
}

/// The columns with the characters that both tables hold of each text, so that a text too long is refused by its
/// caption rather than by the database.
std::vector<ImportColumn> with_lengths(db::Connection& shared, std::span<const ImportColumn> columns) {
    const auto lengths = [&](const QString& table) {
        QHash<QString, int> found;
        for (const db::Column& column : db::columns_of(shared, table)) found.insert(column.name, column.length);
        return found;
    };
    const QHash<QString, int> record = lengths("DAT_SOVAN_S");
    const QHash<QString, int> master = lengths("MAS_TOKUI");
    std::vector<ImportColumn> measured{columns.begin(), columns.end()};
    for (ImportColumn& column : measured) {
        column.length = record.value(column.name.toUpper());
        if (master_columns.contains(column.name) && master.value(column.name) > 0) {
            column.length =
                column.length > 0 ? std::min(column.length, master.value(column.name)) : master.value(column.name);
        }
    }
    return measured;
}

/// The highest customer code of a table, which its descending index of the codes gives without reading the table.
int highest_code(db::Connection& shared, const QString& table) {
    return shared.value("select max(T_CD) from " + table).integer();
}

/// Empty when the database takes the line; else why not, and the customer's earlier rows then stay.
/// `may_have_rows` is false for a code that no row can have, which is then not looked for.
QString write_line(db::Connection& shared, const ImportedLine& line, bool may_have_rows) {
    const db::Values key{{"T_CD", line.code}};
    db::Values record{{"T_CD2", line.code}, {"T_CD", line.code}};
    db::Values master = key;
    for (const auto& [column, held] : line.values) {
        record.push_back({column, std::visit([](const auto& value) { return db::Value{value}; }, held)});
        if (master_columns.contains(column)) master.push_back({column, db::null_if_empty(std::get<QString>(held))});
    }
    try {
        db::Transaction step{shared};
        if (may_have_rows) {
            step.run("delete from DAT_SOVAN_S where T_CD = :T_CD", key);
            step.run("delete from MAS_TOKUI where T_CD = :T_CD", key);
        }
        step.insert("DAT_SOVAN_S", record);
        step.insert("MAS_TOKUI", master);
        step.commit();
    } catch (const db::Error& error) {
        if (error.kind() == db::Error::Kind::lost_connection) throw;
        return error.message();
    }
    return {};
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

common::ImportOutcome import_customers(db::Connection& shared, const text::DelimitedText& file, int first,
                                       std::span<const ImportColumn> assigned, ImportMode mode,
                                       const std::function<void(qsizetype)>& on_progress) {
    ensure_schema(shared);
    const std::vector<ImportColumn> columns = with_lengths(shared, assigned);
    db::Transaction tx{shared};
    if (mode == ImportMode::replace) {
        tx.run("delete from DAT_SOVAN_S");
        tx.run("delete from MAS_TOKUI");
    }
    // A code above every code of the office has no rows to give way, unless an earlier line of the file wrote it.
    const int highest_before = std::max(highest_code(shared, "DAT_SOVAN_S"), highest_code(shared, "MAS_TOKUI"));
    QSet<int> written;
    int highest = highest_before;
    common::ImportOutcome outcome;
    qsizetype done = 0;
    qsizetype lines_read = 0;
    for (const text::Record& record : std::span{file.records}.subspan(std::min<size_t>(first, file.records.size()))) {
        on_progress(++done);
        if (record.text.isEmpty()) continue;
        ++lines_read;
        ImportedLine converted = convert_line(record.text, file.separator, columns);
        if (converted.is_taken()) {
            converted.refusal =
                write_line(shared, converted, converted.code <= highest_before || written.contains(converted.code));
        }
        if (!converted.is_taken()) {
            outcome.refused.push_back({record.line, converted.refusal, record.text});
            continue;
        }
        if (!converted.read_as_zero.isEmpty()) outcome.read_as_zero.emplace_back(record.line, converted.read_as_zero);
        written << converted.code;
        highest = std::max(highest, converted.code);
    }
    if (lines_read > 0 && std::ssize(outcome.refused) == lines_read) {
        throw Failure{"取り込める行がありません。列の対応を確認してください。\n\n" + outcome.message()};
    }

    // A rollback does not take a generator back, so it may rise before the commit but fall only after it.
    raise_next_customer_code(shared, highest);
    const int highest_record = highest_code(shared, "DAT_SOVAN_S");
    tx.commit();
    set_generator(shared, "SOVAN_CNT_ID", highest_record);
    if (mode == ImportMode::replace) set_generator(shared, "TOKUI_ID", highest);
    return outcome;
}

}  // namespace salesassist
