#pragma once

#include <optional>

#include "customercare/rules/contacts.h"
#include "customercare/store/categories.h"
#include "platform/db/query.h"

namespace customercare {

// `DAT_OB_U`. A registration that fails throws, with its reason. A new number that another contact has taken, as after
// the generator has been stepped back, is passed over for the next, a few times; nothing else is tried again.

/// A contact as a screen has called it up or registered it: its row must be found so by its next registration.
struct CalledUp {
    int number = 0;  ///< 0 for a reception that is not registered yet.
    db::Value version;
    /// A new reception whose registration was sent as the connection was lost, and not known to be stored.
    bool answer_lost = false;
};

/// The contact as it is stored now, with its customer's name as `T_NAME01`, or none when it is gone.
std::optional<db::Row> read_contact(db::Connection& shared, int number, db::Value& version);

/// `called_up` is what the screen shows; a contact that another PC has registered since is refused as a conflict.
/// Gives what the screen shows once the reception is registered, under a new number unless it had one, or the one that
/// its registration whose answer was lost took.
CalledUp register_reception(db::Connection& shared, const Reception& reception, CalledUp called_up);
CalledUp register_handling(db::Connection& shared, const Handling& handling, const CalledUp& called_up);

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
