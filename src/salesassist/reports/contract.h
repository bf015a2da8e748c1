#pragma once

#include "platform/report/document.h"
#include "salesassist/rules/funding/plan.h"

namespace salesassist {

/// The company, as its settings name it.
struct Contractor {
    QString name;
    QString representative;
    QString address;
    QString building;
};

/// 工事請負契約書. The customer's name and address, the date and the stamp duty are left for the pen.
report::Document contract(const funding::Plan& plan, const Contractor& contractor);

}  // namespace salesassist
