#pragma once

#include <QDate>

#include "salesassist/rules/funding/plan.h"

// The tab 工程と資金: when the house is built, and when it is paid for.
namespace salesassist::funding {

/// The milestones that the program knows by more than their number.
namespace milestone {
inline constexpr int contract = 6;
inline constexpr int start_of_works = 8;
inline constexpr int hand_over = 15;
inline constexpr int land_payment = 16;
}  // namespace milestone

/// The payment, 1 to 11, that stands on the line of a milestone; 0 for none.
int payment_at(int milestone_number);

/// The field with a payment's share of the construction price; empty for the land and the deposit.
QString share_of(int payment);

/// The largest share, where the shares come to more than the whole price; empty where they do not. The largest one is
/// the likeliest to be mistyped.
QString share_past_the_whole(const Plan& plan);

/// Divides the construction price by the shares, and spends the own funds on the payments in their order.
void schedule_payments(Plan& plan);

/// The field with the days from a milestone of the construction to the next.
QString interval_after(int number);

/// A day past the end of its month becomes the last day.
void limit_day(Plan& plan, int number);

/// The construction's milestones come in their order: one dated before the milestone above it is refused at its
/// date, by the names of both, rather than by the days between them, which nobody typed.
void check_milestone_order(const Plan& plan, QDate today);

/// After a milestone of the construction was entered: the interval before it follows its date, and the later
/// milestones follow by their intervals. Returns false when a date of three numbers turned out to be none.
bool chain_milestones(Plan& plan, int from, QDate today);

}  // namespace salesassist::funding
