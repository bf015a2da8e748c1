#include "salesassist/store/funding/columns.h"

namespace salesassist::funding {

db::Value stored_value(const Sheet& plan, const Field& field) {
    return field.kind == Field::Kind::text ? db::null_if_empty(plan.text(field.name))
                                           : db::Value{plan.number(field.name)};
}

QString column_series(const QString& stem, int count, const QString& type) {
    QStringList columns;
    for (int number = 1; number <= count; ++number) columns << numbered(stem, number) + ' ' + type;
    return columns.join(", ");
}

}  // namespace salesassist::funding
