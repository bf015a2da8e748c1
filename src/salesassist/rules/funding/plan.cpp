#include "salesassist/rules/funding/plan.h"

#include "salesassist/rules/funding/fields.h"

namespace salesassist::funding {

Plan::Plan() {
    for (const Field& field : plan_fields()) add(field.name, field.initial);
    for (const QString& name : record_inputs() + record_results()) add(name);
}

void Plan::reset() {
    for (const Field& field : plan_fields()) {
        if (field.name != "RadioGroup1" && field.name != "CheckBox1") set_text(field.name, field.initial);
    }
}

text::DateEdits Plan::date(int number) const {
    return {text(numbered("NEN", number)), text(numbered("TUKI", number)), text(numbered("HI", number))};
}

void Plan::set_date(int number, const text::DateEdits& date) {
    set_text(numbered("NEN", number), date.year);
    set_text(numbered("TUKI", number), date.month);
    set_text(numbered("HI", number), date.day);
}

bool Plan::has_date(int number) const {
    const auto [year, month, day] = date(number);
    return !year.isEmpty() && !month.isEmpty() && !day.isEmpty();
}

}  // namespace salesassist::funding
