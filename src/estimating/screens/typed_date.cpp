#include "estimating/screens/typed_date.h"

#include "platform/system/clock.h"
#include "platform/text/date.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"

namespace estimating {
namespace {

constexpr int first_year = 1900;
constexpr int last_year = 2100;

/// Digits alone: the date reader would take "-5" for a 5 after a separator.
std::optional<int> part_number(const ui::Edit* part) {
    const QString half = text::to_half_width(part->text()).trimmed();
    if (!std::ranges::all_of(half, [](QChar c) { return c >= u'0' && c <= u'9'; })) return std::nullopt;
    return text::parse_int(half);
}

/// The part that keeps the date from being one, so that the user is taken there. An empty part is today's.
ui::Edit* wrong_part(const common::DateField& field) {
    const auto year = part_number(field.year), month = part_number(field.month), day = part_number(field.day);
    if (!field.year->is_empty() && (!year || *year < 1)) return field.year;
    if (!field.month->is_empty() && (!month || *month < 1 || *month > 12)) return field.month;
    if (!field.day->is_empty() && (!day || *day < 1)) return field.day;
    return nullptr;
}

QDate typed_date(const common::DateField& field) {
    if (wrong_part(field)) return {};
    return text::edits_to_date(field.texts(), sys::today()).date;
}

}  // namespace

QDate completed_date(common::DateField& field, const QString& caption) {
    const QDate date = typed_date(field);
    if (!date.isValid()) {
        const ui::Edit* wrong = wrong_part(field);
        throw text::Refusal{Failure{"「" + caption + "」の日付が不正です。"},
                            (wrong ? wrong : field.day)->objectName()};
    }
    if (date.year() < first_year || date.year() > last_year) {
        throw text::Refusal{Failure{"「" + caption + "」には" + QString::number(first_year) + "年から" +
                                    QString::number(last_year) + "年までの日付を入力してください。"},
                            field.year->objectName()};
    }
    field.set_date(date);
    return date;
}

bool completes_to_date(const common::DateField& field) {
    return typed_date(field).isValid();
}

void complete_when_left(common::DateField& field) {
    field.on_exit += [&field] {
        const QDate date = typed_date(field);
        if (date.isValid() && date.year() >= first_year && date.year() <= last_year) field.set_date(date);
    };
}

}  // namespace estimating
