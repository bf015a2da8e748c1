#pragma once

#include "platform/db/value.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/plan.h"

// What the tables of the funding plan share.
namespace salesassist::funding {

/// An empty text is NULL, and a number never is. A typed text that is no number, or lies outside its field's range,
/// is refused at its field.
db::Value stored_value(const Sheet& plan, const Field& field);

/// Refuses shares of the price that come to more than the whole of it, at the largest of them, before anything is
/// written.
void check_shares(const Plan& plan);

/// The definitions of numbered columns: "KIN_01 double precision, KIN_02 double precision".
QString column_series(const QString& stem, int count, const QString& type);

}  // namespace salesassist::funding
