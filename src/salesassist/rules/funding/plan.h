#pragma once

#include "platform/text/date_edits.h"
#include "salesassist/rules/funding/sheet.h"

namespace salesassist::funding {

/// The funding plan on screen: every field of `plan_fields()`, and a copy of those of the customer's tabs that take
/// part in it. Check boxes are read with `is_ticked`, and `RadioGroup1` holds the text of its chosen item.
/// "QRLabel175" is the repayment ratio as it is printed, in red while "ratio_is_high" is ticked.
class Plan : public Sheet {
public:
    Plan();

    /// Back to the built-in texts, so that nothing of one customer is left for the next. The repayment method and
    /// ﾃﾞｭｴｯﾄ belong to the talk rather than to a customer, and stay.
    void reset();

    /// 1 to 15 are the milestones, and 16 is the land payment.
    text::DateEdits date(int number) const;
    void set_date(int number, const text::DateEdits& date);
    /// Whether year, month and day all hold a text.
    bool has_date(int number) const;
};

}  // namespace salesassist::funding
