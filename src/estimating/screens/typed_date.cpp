#include "estimating/screens/typed_date.h"

#include "platform/system/clock.h"
#include "platform/text/stored_text.h"

namespace estimating {

QDate completed_date(common::DateField& field, const QString& caption) {
    const text::TypedDate typed = text::edits_to_date(field.texts(), sys::today());
    if (!typed.date.isValid())
        throw text::Refusal{Failure{"「" + caption + "」の日付が不正です。"}, field.year->objectName()};
    field.set_date(typed.date);
    return typed.date;
}

bool completes_to_date(const common::DateField& field) {
    return text::edits_to_date(field.texts(), sys::today()).date.isValid();
}

}  // namespace estimating
