#include "customercare/store/contact_log.h"

#include <QHash>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/db/error.h"
#include "platform/db/rows_version.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"
#include "platform/text/number.h"

namespace customercare {
namespace {

constexpr int most_attempts = 9;

/// The row of a contact, which its registration writes.
db::RowSet contact_row(int number) {
    return {"DAT_OB_U", "T_NO = :T_NO", {{"T_NO", number}}};
}

db::Value version_of(db::Connection& shared, int number) {
    const db::RowSet row = contact_row(number);
    return db::version_of(shared, {&row, 1});
}

/// In the registration's transaction, before its first write. A contact as this PC's own registration left it, whose
/// answer was lost, is no other PC's: the version that was called up is out of date.
void expect_as_called_up(db::Connection& shared, const CalledUp& called_up) {
    const db::RowSet row = contact_row(called_up.number);
    if (version_of(shared, called_up.number) == called_up.version || db::are_own(shared, {&row, 1})) return;
    const bool is_gone = !shared.first("select T_NO from DAT_OB_U where T_NO = :T_NO", {{"T_NO", called_up.number}});
    throw db::Error{db::Error::Kind::conflict, is_gone ? "受付番号" + QString::number(called_up.number) +
                                                             "の受付は、他のパソコンで削除されています。"
                                                       : "この受付は、他のパソコンで登録されています。\n"
                                                         "受付一覧から呼び出し直してから登録してください。"};
}

/// `write` writes the contact of `called_up`, or a new one when it has no number, and gives the contact's number.
/// Only a number that is taken is worth another attempt: the generator has been stepped back, and the next number may
/// be free. Any other failure would fail again, and is reported as it is.
CalledUp attempt(db::Connection& shared, const CalledUp& called_up, const std::function<int(db::Transaction&)>& write) {
    for (int attempts = 1;; ++attempts) {
        try {
            db::Transaction tx{shared};
            if (called_up.number != 0) expect_as_called_up(shared, called_up);
            const int number = write(tx);
            const db::RowSet row = contact_row(number);
            return {number, tx.commit({&row, 1}, called_up.number == 0 ? db::Value{number} : db::null)};
        } catch (const db::Error& error) {
            if (error.kind() != db::Error::Kind::duplicate_key) throw;
            // The user types no number, so there is none to check: what helps is that the next one goes on.
            if (attempts == most_attempts)
                throw db::Error{error.kind(),
                                "新しい受付番号が、続けてほかの受付で使われています。\n"
                                "再度登録ボタンを押してください。その先の番号で登録します。",
                                error.details()};
        }
    }
}

void update_contact(db::Transaction& tx, int number, db::Values values) {
    values.push_back({"E_DATE02", sys::today()});
    values.push_back({"PC_NAME", sys::computer_name()});
    // The version has been checked, so that only a row that was never there can be missing.
    if (tx.update("DAT_OB_U", values, {{"T_NO", number}}) == 0)
        throw Failure{"受付番号" + QString::number(number) + "の受付は登録されていません。"};
}

db::Query filtered_contacts(const QString& select, const ContactFilter& filter) {
    db::Query query{select};
    query.where("E_DATE04 is null");
    if (filter.only_open) query.where("S_NO is null");
    if (filter.received_by > 0) query.where("U_TANTOU = :U_TANTOU", {{"U_TANTOU", filter.received_by}});
    if (filter.passed_to > 0) query.where("S_TANTOU = :S_TANTOU", {{"S_TANTOU", filter.passed_to}});
    if (filter.category) query.where("U_CD = :U_CD", {{"U_CD", filter.category}});
    return query;
}

}  // namespace

std::optional<db::Row> read_contact(db::Connection& shared, int number, db::Value& version) {
    // The version first: a registration in between makes it older than the row, and this PC's refused.
    version = version_of(shared, number);
    return shared.first(
        "select u.*, (select c.T_NAME01 from MAS_TOKUI c where c.T_CD = u.T_CD and c.E_DATE04 is null) as T_NAME01 "
        "from DAT_OB_U u where u.E_DATE04 is null and u.T_NO = :T_NO",
        {{"T_NO", number}});
}

CalledUp register_reception(db::Connection& shared, const Reception& reception, CalledUp called_up) {
    const auto customer = text::parse_int(reception.customer);
    if (!customer || !reception.date.isValid()) throw std::logic_error{"a reception without a customer or date"};

    // The new reception whose registration's answer was lost is this one, if it is stored after all: it is registered
    // again as the contact that it became.
    if (called_up.number == 0 && called_up.answer_lost) {
        if (const auto own = db::own_new_record(shared, "DAT_OB_U"))
            called_up = {own->integer(), version_of(shared, own->integer())};
    }
    return attempt(shared, called_up, [&](db::Transaction& tx) {
        int number = called_up.number;
        if (number == 0) {
            number = tx.next_id("DAT_OB_U_ID");
            tx.insert("DAT_OB_U", {{"T_NO", number}});
        }
        update_contact(tx, number,
                       {{"T_CD", customer},
                        {"U_CD", reception.category},
                        {"BIKOU1", db::null_if_empty(reception.contents)},
                        {"U_TANTOU", reception.received_by},
                        {"S_TANTOU", reception.passed_to},
                        {"MEMO1", db::null_if_empty(reception.memo)},
                        {"S_DATE1", reception.date}});
        return number;
    });
}

CalledUp register_handling(db::Connection& shared, const Handling& handling, const CalledUp& called_up) {
    if (called_up.number == 0 || !handling.date.isValid()) throw std::logic_error{"a handling of no reception"};
    return attempt(shared, called_up, [&](db::Transaction& tx) {
        update_contact(tx, called_up.number,
                       {{"S_NO", called_up.number},
                        {"BIKOU2", db::null_if_empty(handling.contents)},
                        {"S_TANTOU", handling.handled_by},
                        {"MEMO2", db::null_if_empty(handling.memo)},
                        {"E_DATE1", handling.date}});
        return called_up.number;
    });
}

void declare_contact_fields(db::Dataset& contacts, const Categories& categories) {
    contacts.set_format("S_DATE1", "yy/mm/dd");
    contacts.set_format("E_DATE1", "yy/mm/dd");
    contacts.calculate("摘要", [&categories](const db::Record& contact) {
        return categories.name_of(contact["U_CD"].optional_integer());
    });
}

void declare_list_fields(db::Dataset& list, db::Connection& shared, const Categories& categories) {
    declare_contact_fields(list, categories);
    list.calculate("お客様名", [](const db::Record& contact) { return contact["T_NAME01"]; });
    list.look_up("受付担当", "U_TANTOU", shared, "select CD, NAME from MAS_SYAIN");
    list.look_up("処理担当", "S_TANTOU", shared, "select CD, NAME from MAS_SYAIN");
}

void open_history(db::Dataset& history, int customer) {
    history.open("select * from DAT_OB_U where E_DATE04 is null and T_CD = :T_CD", {{"T_CD", customer}});
}

std::optional<db::Row> find_contact(db::Connection& shared, int customer, int number) {
    return shared.first("select * from DAT_OB_U where E_DATE04 is null and T_CD = :T_CD and T_NO = :T_NO",
                        {{"T_CD", customer}, {"T_NO", number}});
}

db::Query contact_query(const ContactFilter& filter) {
    // As a subquery the name is looked up only for the rows that are fetched, after any sort.
    return filtered_contacts(
        "select u.*, (select c.T_NAME01 from MAS_TOKUI c where c.T_CD = u.T_CD and c.E_DATE04 is null) as T_NAME01 "
        "from DAT_OB_U u",
        filter);
}

int count_contacts(db::Connection& shared, const ContactFilter& filter) {
    const db::Query query = filtered_contacts("select count(*) from DAT_OB_U u", filter);
    return shared.value(query.sql(), query.parameters()).integer();
}

QString contact_order(const QString& field, bool descending) {
    static const QHash<QString, QString> codes{
        {"お客様名", "T_CD"}, {"摘要", "U_CD"}, {"受付担当", "U_TANTOU"}, {"処理担当", "S_TANTOU"}};
    const QString order = db::SortOrder{codes.value(field, field), descending}.sql();
    return field == "T_NO" ? order : order + ", T_NO";
}

}  // namespace customercare
