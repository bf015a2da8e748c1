#pragma once

#include <optional>

#include "customercare/rules/contacts.h"
#include "customercare/store/categories.h"
#include "platform/db/query.h"

namespace customercare {

// `DAT_OB_U`. A registration is tried several times, since another PC may be holding the row. It fails when no attempt
// goes through, when the row is gone, and for a value that cannot be stored.

/// Gives the reception's number, which is a new one unless it had one.
std::optional<int> register_reception(db::Connection& shared, const Reception& reception);
bool register_handling(db::Connection& shared, const Handling& handling);

/// The date formats, and the category's name as "摘要".
void declare_contact_fields(db::Dataset& contacts, const Categories& categories);
/// The same with "お客様名", "受付担当" and "処理担当", for `contact_query`.
void declare_list_fields(db::Dataset& list, db::Connection& shared, const Categories& categories);

void open_history(db::Dataset& history, int customer);
std::optional<db::Row> find_contact(db::Connection& shared, int customer, int number);

struct ContactFilter {
    bool only_open = false;
    int received_by = 0;
    int passed_to = 0;
    std::optional<int> category;
};

db::Query contact_query(const ContactFilter& filter);
/// The rows of `contact_query`.
int count_contacts(db::Connection& shared, const ContactFilter& filter);
/// Names are sorted by their codes.
QString contact_order(const QString& field, bool descending);

}  // namespace customercare
