#include "platform/db/row.h"

#include "platform/db/error.h"

namespace db {
namespace {

std::vector<QString> names_of(const std::vector<Column>& columns) {
    std::vector<QString> names;
    for (const Column& column : columns) names.push_back(column.name);
    return names;
}

}  // namespace

Columns::Columns(std::vector<Column> columns) : columns_{std::move(columns)}, index_{names_of(columns_)} {}

Row::Row(std::shared_ptr<const Columns> columns, std::vector<Value> values)
    : columns_{std::move(columns)}, values_{std::move(values)} {
    values_.resize(this->columns().all().size());
}

const Value& Row::operator[](QAnyStringView column) const {
    return columns_ ? values_[position_of(column)] : null;
}

const Value& Row::at(int position) const {
    return columns_ ? values_.at(position) : null;
}

bool Row::has(QAnyStringView column) const {
    return columns().find(column) >= 0;
}

void Row::set(QAnyStringView column, Value value) {
    set_at(position_of(column), std::move(value));
}

void Row::set_at(int position, Value value) {
    values_.at(position) = std::move(value);
}

const Columns& Row::columns() const {
    static const Columns none{std::vector<Column>{}};
    return columns_ ? *columns_ : none;
}

Values Row::values() const {
    Values named;
    named.reserve(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) named.push_back({columns_->all()[i].name, values_[i]});
    return named;
}

int Row::position_of(QAnyStringView column) const {
    const int position = columns().find(column);
    if (position < 0) throw Error{Error::Kind::other, QString{"項目 %1 が見つかりません。"}.arg(column.toString())};
    return position;
}

}  // namespace db
