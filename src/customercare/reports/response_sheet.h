#pragma once

#include <optional>

#include "customercare/store/customer_details.h"
#include "platform/db/row.h"
#include "platform/report/document.h"
#include "platform/text/date_edits.h"

namespace customercare {

struct ResponseSheet {
    text::DateEdits received;
    QString received_by;
    QString passed_to;
    common::Customer customer;
    OtherContacts other_contacts;
    db::Row job;
    std::optional<db::Row> contact;
};

/// お客様対応表: one contact with its customer and one of the customer's jobs.
report::Document response_sheet(const ResponseSheet& sheet);

}  // namespace customercare
