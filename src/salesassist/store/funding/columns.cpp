#include "salesassist/store/funding/columns.h"

namespace salesassist::funding {

db::Value stored_value(const Sheet& plan, const Field& field) {
    if (field.kind == Field::Kind::text) return db::null_if_empty(plan.text(field.name));
    if (field.read_only) return plan.number(field.name);
    return text::read_at(field.name, [&] {
        return db::Value{
            text::stored_number(plan.text(field.name), field.caption_in(plan), field.typed_range()).value_or(0)};
    });
}

QString column_series(const QString& stem, int count, const QString& type) {
    QStringList columns;
    for (int number = 1; number <= count; ++number) columns << numbered(stem, number) + ' ' + type;
    return columns.join(", ");
}

}  // namespace salesassist::funding
