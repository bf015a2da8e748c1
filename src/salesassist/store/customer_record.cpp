#include "salesassist/store/customer_record.h"

#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"
#include "platform/text/failure.h"
#include "platform/text/stored_text.h"
#include "salesassist/store/funding/customer_plan.h"

namespace salesassist {
namespace {

using Kind = RecordField::Kind;

constexpr int first_year = 1900;
constexpr int last_year = 2100;

/// A date that does not exist, is filled in part or lies ahead where it cannot is refused, at its first edit.
db::Value stored_date(const Sheet& sheet, const RecordField& field) {
    const text::DateEdits edits = date_of(sheet, field.name);
    const QString part = edits.year.isEmpty()    ? "NEN"
                         : edits.month.isEmpty() ? "TUKI"
                         : edits.day.isEmpty()   ? "HI"
                                                 : "NEN";
    const QString control = part + field.name;
    return text::read_at(control, [&]() -> db::Value {
        const auto date = text::stored_date(edits, field.caption);
        if (!date) return db::null;
        // A year of another age is a typing error, and the record's dates are those of people living now.
        if (date->year() < first_year || date->year() > last_year) {
            throw Failure{QString{"「%1」の年には%2から%3までを入力してください。"}
                              .arg(field.caption)
                              .arg(first_year)
                              .arg(last_year)};
        }
        if (field.is_past && *date > sys::today()) {
            throw Failure{"「" + field.caption + "」に今日より後の日付は入力できません。"};
        }
        return *date;
    });
}

db::Value value_of(const StoredCustomer& customer, const QString& column, const QString& master_column) {
    const db::Value value = column.isEmpty() ? db::null : customer.record[column];
    return value.is_null() && !master_column.isEmpty() ? customer.master[master_column] : value;
}

/// A typed code that names no row of its master would be stored as it stands, and come back without a name. The code
/// that the customer was stored with is kept, though its row has gone since.
int stored_code(const Sheet& sheet, const RecordField& field, const StoredCustomer* opened) {
    const int code = int(*text::stored_integer(sheet.text(field.name), field.caption, text::small_code_column));
    if (field.name_field.isEmpty() || !sheet.is_empty(field.name_field)) return code;
    const db::Value stored = opened ? value_of(*opened, field.column, field.master_column) : db::null;
    if (!stored.is_null() && stored.integer() == code) return code;
    throw Failure{"「" + field.caption + "」には登録されている" + field.master + "のコードを入力してください。"};
}

db::Value stored_value(const Sheet& sheet, const RecordField& field, const StoredCustomer* opened) {
    if (field.kind == Kind::date) return stored_date(sheet, field);
    if (sheet.is_empty(field.name)) return db::null;
    switch (field.kind) {
        case Kind::number:
            return text::read_at(
                field.name, [&] { return *text::stored_number(sheet.text(field.name), field.caption, field.range); });
        case Kind::code: return text::read_at(field.name, [&] { return stored_code(sheet, field, opened); });
        case Kind::choice: return field.choices.key(sheet.text(field.name));
        default:
            // A count kept as a text is still a count.
            if (field.range.whole)
                text::read_at(field.name,
                              [&] { text::stored_number(sheet.text(field.name), field.caption, field.range); });
            return sheet.text(field.name);
    }
}

void show_value(Sheet& sheet, const RecordField& field, const db::Value& value) {
    switch (field.kind) {
        case Kind::date: return set_date(sheet, field.name, text::date_to_edits(value.date()));
        case Kind::number: return sheet.set_number(field.name, value.number(), field.format);
        case Kind::choice: return sheet.set_text(field.name, field.choices.value(value.integer(), field.initial));
        default: return sheet.set_text(field.name, value.text());
    }
}

/// The values of the fields that have a column in one of the two tables.
db::Values row_of(const Sheet& sheet, QString RecordField::*column, int rank, const StoredCustomer* opened) {
    db::Values row{{"E_DATE02", sys::today()}, {"E_DATE04", db::null}, {"PC_NAME", sys::computer_name()}};
    for (const RecordField& field : record_fields()) {
        if ((field.*column).isEmpty()) continue;
        row.push_back({field.*column, field.name == rank_code ? db::Value{rank} : stored_value(sheet, field, opened)});
    }
    return row;
}

void write_row(db::Transaction& tx, const QString& table, const db::NamedValue& key, db::Values row, QDate since) {
    if (tx.update(table, row, {key}) > 0) return;
    row.insert(row.end(), {key, {"E_DATE01", since}});
    tx.insert(table, row);
}

/// Whether the customer has no row, or one marked deleted.
bool is_deleted(db::Connection& shared, int code) {
    const auto master = shared.first("select E_DATE04 from MAS_TOKUI where T_CD = :CD", {{"CD", code}});
    return !master || !(*master)["E_DATE04"].is_null();
}

/// Takes both rows as they were read, or fails with the word to call the customer up again before `then`.
void claim_as_read(db::Connection& shared, db::Transaction& tx, const StoredCustomer& opened,
                   const QString& then = "登録") {
    const struct {
        const char* table;
        const char* key;
        const db::Value& version;
    } rows[] = {{"MAS_TOKUI", "T_CD", opened.master_version}, {"DAT_SOVAN_S", "T_CD2", opened.record_version}};
    for (const auto& [table, key, version] : rows) {
        if (version.is_null()) continue;
        const QString claim =
            QString{"update %1 set %2 = %2 where %2 = :CD and RDB$RECORD_VERSION = :VERSION"}.arg(table, key);
        // Another PC that registers the customer at this moment has changed it as much as one that already has.
        int claimed = 0;
        try {
            claimed = tx.run(claim, {{"CD", opened.code}, {"VERSION", version}});
        } catch (const db::Error& error) {
            if (error.kind() != db::Error::Kind::conflict) throw;
        }
        if (claimed == 0 && is_deleted(shared, opened.code))
            throw db::Error{db::Error::Kind::conflict, "このお客様は他のパソコンで削除されています。"};
        if (claimed == 0) {
            throw db::Error{
                db::Error::Kind::conflict,
                "このお客様は他のパソコンで変更されています。\nお客様を呼び出し直してから" + then + "してください。"};
        }
    }
}

}  // namespace

void ensure_record_columns(db::Connection& shared) {
    db::ensure_columns(shared, "DAT_SOVAN_S", "KU_HASUU smallint, KU_TYUUKAI smallint");
}

StoredCustomer read_customer(db::Connection& shared, int code) {
    const db::Values key{{"CD", code}};
    return {code, shared.first("select * from MAS_TOKUI where T_CD = :CD", key).value_or(db::Row{}),
            shared.first("select * from DAT_SOVAN_S where T_CD2 = :CD", key).value_or(db::Row{}),
            shared.value("select RDB$RECORD_VERSION from MAS_TOKUI where T_CD = :CD", key),
            shared.value("select RDB$RECORD_VERSION from DAT_SOVAN_S where T_CD2 = :CD", key)};
}

std::vector<db::RowSet> customer_rows(int code) {
    return {{"MAS_TOKUI", "T_CD = :CD", {{"CD", code}}}, {"DAT_SOVAN_S", "T_CD2 = :CD", {{"CD", code}}}};
}

QDate StoredCustomer::registered() const {
    return value_of(*this, "E_DATE01", "E_DATE01").date();
}

void show_record(const StoredCustomer& customer, Sheet& sheet) {
    for (const RecordField& field : record_fields()) {
        const db::Value value = value_of(customer, field.column, field.master_column);
        if (!value.is_null()) show_value(sheet, field, value);
    }
    // Last: a record that has failed half-way must not be registered over the stored one.
    show_identity(customer, sheet);
}

void show_identity(const StoredCustomer& customer, Sheet& sheet) {
    set_date(sheet, registration_date, text::date_to_edits(customer.registered()));
    sheet.set_integer("E_T_CD", customer.code);
}

StoredCustomer write_customer(db::Connection& shared, std::optional<int> known_code, const Sheet& sheet, int rank,
                              const StoredCustomer* opened) {
    // What is typed is read before anything is written: a text that cannot be stored is refused whole.
    const db::Values master = row_of(sheet, &RecordField::master_column, rank, opened);
    db::Values record = row_of(sheet, &RecordField::column, rank, opened);
    db::Transaction tx{shared};
    // As this PC's own registration left it, whose answer was lost: what was read before it is out of date.
    std::optional<StoredCustomer> own;
    if (known_code && db::are_own(shared, customer_rows(*known_code)))
        opened = &own.emplace(read_customer(shared, *known_code));
    if (known_code && opened && opened->code == *known_code) claim_as_read(shared, tx, *opened);
    const int code = known_code ? *known_code : tx.next_id("TOKUI_ID");
    const QDate registered = read_customer(shared, code).registered();
    const QDate since = registered.isValid() ? registered : sys::today();

    if (!known_code) {
        // A generator that lags behind the codes in use fails here, rather than overwriting somebody.
        tx.insert("MAS_TOKUI", {{"T_CD", code}, {"E_DATE01", since}});
        // An import that replaces all customers frees their codes, but leaves their steps behind.
        tx.run("delete from DAT_E_KOUTEI where T_CD2 = :CD", {{"CD", code}});
    }
    write_row(tx, "MAS_TOKUI", {"T_CD", code}, master, since);
    record.push_back({"T_CD", code});
    write_row(tx, "DAT_SOVAN_S", {"T_CD2", code}, record, since);

    const StoredCustomer written = read_customer(shared, code);
    tx.commit();
    return written;
}

void delete_customer(db::Connection& shared, int code, const StoredCustomer* opened) {
    const db::Values mark{{"E_DATE04", sys::today()}, {"PC_NAME", sys::computer_name()}};
    db::Transaction tx{shared};
    // As this PC's own deletion left it, whose answer was lost, it is no other PC's change.
    if (opened && opened->code == code && !db::are_own(shared, customer_rows(code))) {
        // Deleted by another PC since it was called up, it is gone as the user wants.
        if (is_deleted(shared, code)) return;
        claim_as_read(shared, tx, *opened, "削除");
    }
    tx.update("MAS_TOKUI", mark, {{"T_CD", code}});
    tx.update("DAT_SOVAN_S", mark, {{"T_CD2", code}});
    tx.run("delete from DAT_E_KOUTEI where T_CD2 = :CD", {{"CD", code}});
    tx.run("delete from MAS_TOKUI_KAZOKU where T_CD = :CD", {{"CD", code}});
    funding::delete_customer_plan(shared, code);
    tx.commit(customer_rows(code));
}

}  // namespace salesassist
