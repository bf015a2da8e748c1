#pragma once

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

/// They hold for all PCs: the one that closes last decides.
struct SlipOptions {
    QString payment_terms;
    QString note;
    int format = 0;
    int totalling = 0;
};

/// An empty text is given as the usual one.
SlipOptions load_slip_options(db::Connection& shared);
void save_slip_options(db::Connection& shared, const SlipOptions& options);
/// Whether a trader gets a slip for each work type, rather than one for all.
bool orders_by_work_type(db::Connection& shared);

}  // namespace ordering
