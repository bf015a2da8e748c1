#include "salesassist/store/funding/columns.h"

#include "salesassist/rules/funding/schedule.h"

namespace salesassist::funding {

db::Value stored_value(const Sheet& plan, const Field& field) {
    if (field.kind == Field::Kind::text) return db::null_if_empty(plan.text(field.name));
    if (field.read_only) return plan.number(field.name);
    return text::read_at(field.name, [&] {
        return db::Value{
            text::stored_number(plan.text(field.name), field.caption_in(plan), field.typed_range()).value_or(0)};
    });
}

void check_shares(const Plan& plan) {
    const QString share = share_past_the_whole(plan);
    if (share.isEmpty()) return;
    throw text::Refusal{Failure{"お支払の割合が合わせて100％を超えています。\n「" + plan_field(share).caption_in(plan) +
                                "」を見直してください。"},
                        share};
}

QString column_series(const QString& stem, int count, const QString& type) {
    QStringList columns;
    for (int number = 1; number <= count; ++number) columns << numbered(stem, number) + ' ' + type;
    return columns.join(", ");
}

}  // namespace salesassist::funding
