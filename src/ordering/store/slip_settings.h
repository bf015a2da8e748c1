#pragma once

#include <array>
#include <optional>

#include "platform/db/connection.h"

// What heads the slips, and how the company wants them issued.
namespace ordering {

/// The issuer, as the five lines of a slip.
struct Letterhead {
    QString name;
    QString representative;
    QString address1;
    QString address2;
    QString contact;
};

Letterhead company_letterhead(db::Connection& shared);
/// What a branch office's four lines say until the office's own are read. It has no contact line.
Letterhead branch_letterhead(db::Connection& shared);
/// Nothing unless exactly one office has the code.
std::optional<Letterhead> office_letterhead(db::Connection& shared, int code);
/// The office's four lines as its row holds them, without the postcode; empty for a code that no office has.
Letterhead office_lines(db::Connection& shared, int code);
/// A company without any office becomes its own office 1.
void ensure_first_office(db::Connection& shared, const Letterhead& company);

/// They hold for all PCs, each option in a row of its own.
struct SlipOptions {
    QString payment_terms;
    QString note;
    int format = 0;
    int totalling = 0;
    /// Of the options' rows in this order, as they were read.
    std::array<db::Value, 4> versions;
};

/// An empty text is given as the usual one.
SlipOptions load_slip_options(db::Connection& shared);
/// Saves the options of `shown` that differ from those `read`, while their rows are as `read` found them: another PC
/// that has saved one of them since is refused in words, and nothing is saved. Options left alone stay as stored, and
/// one that the company has no row for is saved as shown.
void save_slip_options(db::Connection& shared, const SlipOptions& read, const SlipOptions& shown);
/// Whether a trader gets a slip for each work type, rather than one for all.
bool orders_by_work_type(db::Connection& shared);

}  // namespace ordering
