#pragma once

#include <optional>

#include "platform/db/query.h"

namespace common {

struct Customer {
    int T_CD = 0;
    QString T_NAME01;
    QString T_NAME02;
    QString disp_name;
    QString T_KEY;
    QString T_ZIP_CD;
    QString T_ADD_1;
    QString T_ADD_2;
    QString T_TEL;
    QString T_FAX;
};

/// From a row of `MAS_TOKUI`.
Customer customer_of(const db::Row& row);
std::optional<Customer> find_customer(db::Connection& shared, int code);
bool has_customers(db::Connection& shared);

struct CustomerSearch {
    QString text;  ///< A reading, a part of the name, a code, or the last four digits of the telephone number.
    bool from_start = false;
    int staff_code = 0;
    bool only_with_code = false;
};

db::Query customer_query(const CustomerSearch& search);
/// The index by key and code that the search's own order needs, on a database made without it.
void ensure_customer_order(db::Connection& shared);

/// The condition that customers and traders share for a typed number above 0.
void match_code_or_phone(db::Query& query, const QString& number);

}  // namespace common
