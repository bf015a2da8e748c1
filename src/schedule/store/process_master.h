#pragma once

#include "platform/db/dataset.h"
#include "schedule/rules/step.h"

// The construction methods and their standard steps, in the shared database.

namespace schedule {

struct Method {
    int code = 0;
    QString name;
};

using SectionNames = PerSection<QString>;

/// A section without steps has no name.
struct Master {
    Schedule steps;
    SectionNames names;
};

/// Creates the default method, when it is missing.
void open_methods(db::Dataset& list, db::Connection& shared);
std::optional<Method> find_method(db::Connection& shared, int code);
/// What a registration of a method's entry must still find: read when the method is called up.
db::Value method_version(db::Connection& shared, int code);
/// Whether the method, whose entry was of version `seen`, has been deleted by another PC since; this PC's own
/// deletion, whose commit's answer was lost, is none.
bool is_deleted_since(db::Connection& shared, int code, const db::Value& seen);
/// Refused as a conflict where another PC has registered the entry since it was of version `seen`. Gives what the
/// next registration of this PC must find.
db::Value register_method(db::Connection& shared, const Method& method, const std::optional<db::Value>& seen = {});
/// Whether the method's entry is as a registration of this PC left it whose commit's answer was lost: a new method
/// that this PC registered, and no other PC's.
bool is_own_method(db::Connection& shared, int code);
/// What a deletion of a method from the list must still find: its entry and all its steps, as the list showed it.
db::Value listed_version(db::Connection& shared, int code);
/// With its steps. The default method stays. Refused as a conflict where another PC has changed the method since it
/// was of version `listed`.
void delete_method(db::Connection& shared, int code, const db::Value& listed);

/// Each section in the order in which it was registered.
Master master_for_job(db::Connection& shared, int method);
/// Each section in the order of its days. The first one leaves out the steps without a name.
Master master_for_editing(db::Connection& shared, int method);
SectionNames section_names(db::Connection& shared, int method);

/// What a registration of one section of a method must still find: read before the method is called up.
db::Value section_version(db::Connection& shared, int method, int section);

/// Replaces one section of a method. Refused as a conflict where another PC has registered the section since it was of
/// version `seen`. Gives what the next registration of this PC must find.
db::Value register_section(db::Connection& shared, int method, int section, const QString& name, const Steps& steps,
                           const std::optional<db::Value>& seen);

}  // namespace schedule
