// Opening, fields and the cursor. Changes to rows are in dataset_editing.cpp.

#include "platform/db/dataset.h"

#include <QHash>
#include <QScopeGuard>
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/db/dataset_view.h"
#include "platform/db/field_text.h"

namespace db {
namespace {

using Change = DatasetChange::Kind;

constexpr int beyond_all_rows = std::numeric_limits<int>::max();
/// Enough for most lists to be read whole at once, which frees their cursor.
constexpr int first_fetch = 100;

/// Adds rows until there are `wanted`. The cursor is let go at its end, and after a failure.
void fetch(std::optional<Cursor>& cursor, StoredRows& rows, int wanted) {
    auto let_go = qScopeGuard([&] { cursor.reset(); });
    while (cursor && std::cmp_less(rows.size(), wanted)) {
        auto row = cursor->next();
        if (!row) return;
        rows.push_back({std::move(*row)});
    }
    let_go.dismiss();
}

}  // namespace

Value Record::operator[](QAnyStringView field) const {
    const Row& stored = row();
    const auto* declared = dataset_->find_field(field);
    if (!declared || !declared->formula) return stored[field];
    return dataset_->holds(number_) ? declared->formula(*this) : Value{};
}

QString Record::display_text(QAnyStringView field) const {
    return format_value((*this)[field], dataset_->display_format(field));
}

const Row& Record::row() const {
    return dataset_->row_at(number_);
}

Dataset::~Dataset() {
    for (DatasetView* view : views_) view->dataset_destroyed();
}

void Dataset::open(const QString& sql, const Values& parameters) {
    open(Source{.kind = Source::Kind::query, .sql = sql, .parameters = parameters});
}

void Dataset::open_table(const QString& table, const QString& order_by) {
    open(Source{.kind = Source::Kind::table, .table = std::make_shared<DatasetTable>(connection(), table, order_by)});
}

void Dataset::fill(Rows rows) {
    std::vector<Column> columns;
    if (!rows.empty()) std::ranges::copy(rows.front().columns().all(), std::back_inserter(columns));
    StoredRows stored;
    for (Row& row : rows) stored.push_back({std::move(row)});
    source_ = {};
    reset(std::make_shared<Columns>(std::move(columns)), std::move(stored), std::nullopt, 1);
}

void Dataset::fill(std::vector<Column> columns, std::vector<std::vector<Value>> rows) {
    for (Column& column : columns) column.name = column.name.toUpper();
    const auto shared = std::make_shared<const Columns>(std::move(columns));
    StoredRows stored;
    for (auto& values : rows) {
        values.resize(shared->all().size());
        stored.push_back({Row{shared, std::move(values)}});
    }
    source_ = {};
    reset(shared, std::move(stored), std::nullopt, 1);
}

void Dataset::reload() {
    if (source_.kind == Source::Kind::memory) {
        cancel();
    } else {
        load(source_, position_);
    }
}

void Dataset::close() {
    rows_.clear();
    forgotten_ = 0;
    cursor_.reset();
    columns_.reset();
    stop_editing();
    state_ = State::closed;
    position_ = 0;
    notify({Change::reset});
}

Connection& Dataset::connection() const {
    if (!connection_) throw Error{Error::Kind::other, "データベースが指定されていません。"};
    return *connection_;
}

void Dataset::open(Source source) {
    for (const Field& field : fields_) {
        if (field.prepare) field.prepare();
    }
    load(std::move(source), 1);
}

// A table is read whole: fetched later, a row that was added meanwhile could appear twice.
void Dataset::load(Source source, int position) {
    StoredRows rows;
    std::optional<Cursor> cursor;
    std::shared_ptr<const Columns> columns;
    if (source.table) {
        rows = source.table->read_all();
        columns = source.table->columns();
    } else {
        cursor = connection().open(source.sql, source.parameters);
        columns = cursor->columns();
        fetch(cursor, rows, std::max(position, first_fetch));
    }
    source_ = std::move(source);
    reset(std::move(columns), std::move(rows), std::move(cursor), position);
}

void Dataset::reset(std::shared_ptr<const Columns> columns, StoredRows rows, std::optional<Cursor> cursor,
                    int position) {
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    cursor_ = std::move(cursor);
    forgotten_ = 0;
    stop_editing();
    position_ = std::min(std::max(position, 1), static_cast<int>(rows_.size()));
    at_begin_ = position_ == 1;
    at_end_ = false;
    notify({Change::reset});
    raise(after_scroll);
}

void Dataset::calculate(const QString& field, std::function<Value(const Record&)> formula) {
    declare_field(field).formula = std::move(formula);
}

void Dataset::look_up(const QString& field, const QString& key_field, Connection& connection, const QString& sql) {
    const auto values = std::make_shared<QHash<QString, Value>>();
    Field& declared = declare_field(field);
    declared.prepare = [values, &connection, sql] {
        const Rows rows = connection.rows(sql);
        values->clear();
        for (const Row& row : rows) {
            if (const QString key = row.at(0).text(); !values->contains(key)) values->insert(key, row.at(1));
        }
    };
    declared.formula = [values, key_field](const Record& record) {
        const Value key = record[key_field];
        return key.is_null() ? Value{} : values->value(key.text());
    };
}

void Dataset::set_format(const QString& field, const QString& display, const QString& edit) {
    Field& declared = declare_field(field);
    declared.display_format = display;
    declared.edit_format = edit;
    notify({Change::values});
}

QString Dataset::display_format(QAnyStringView field) const {
    const Field* declared = find_field(field);
    return declared ? declared->display_format : QString{};
}

QString Dataset::edit_format(QAnyStringView field) const {
    const Field* declared = find_field(field);
    return declared ? declared->edit_format : QString{};
}

bool Dataset::has_field(QAnyStringView field) const {
    const Field* declared = find_field(field);
    return (declared && declared->formula) || (columns_ && columns_->find(field) >= 0);
}

const Column* Dataset::editable_column(QAnyStringView field) const {
    const Field* declared = find_field(field);
    if (!is_editable() || (declared && declared->formula)) return nullptr;
    const int position = columns_->find(field);
    return position < 0 ? nullptr : &columns_->all()[position];
}

std::function<Value(const Record&)> Dataset::field_reader(const QString& field) const {
    const Field* declared = find_field(field);
    if (declared && declared->formula) {
        return [this, formula = declared->formula](const Record& record) {
            return holds(record.number()) ? formula(record) : Value{};
        };
    }
    const int position = columns_ ? columns_->find(field) : -1;
    if (position < 0) return [field](const Record& record) { return record[field]; };  // which throws, as it would
    return [position](const Record& record) { return record.row().at(position); };
}

const Dataset::Field* Dataset::find_field(QAnyStringView name) const {
    const int position = field_index_.find(name);
    return position < 0 ? nullptr : &fields_[position];
}

Dataset::Field& Dataset::declare_field(const QString& name) {
    if (const Field* declared = find_field(name)) return fields_[declared - fields_.data()];
    std::vector<QString> names;
    for (const Field& field : fields_) names.push_back(field.name);
    names.push_back(name);
    field_index_ = NameIndex{std::move(names)};
    return fields_.emplace_back(Field{.name = name});
}

int Dataset::count() const {
    return fetch_to(beyond_all_rows);
}

int Dataset::fetch_to(int number) const {
    fetch(cursor_, rows_, number - forgotten_);
    return forgotten_ + static_cast<int>(rows_.size());
}

void Dataset::forget_rows_before(int number) {
    if (source_.kind != Source::Kind::query) return;  // an edited row is found by its place in `rows_`
    for (; forgotten_ < number - 1 && !rows_.empty(); ++forgotten_) rows_.pop_front();
}

const Row& Dataset::row_at(int number) const {
    static const Row none;
    if (number <= forgotten_ || number > fetch_to(number)) return none;
    return number == position_ && is_editing() ? draft_ : rows_[number - 1 - forgotten_].row;
}

bool Dataset::holds(int number) const {
    return number > forgotten_ && std::cmp_less_equal(number - forgotten_, rows_.size());
}

void Dataset::first() {
    go_to(0);
}

void Dataset::last() {
    go_to(beyond_all_rows);
}

bool Dataset::go_to(int number) {
    if (!is_open()) return false;
    take_typing();
    // A blank new row is about to vanish, and those below it move up.
    if (is_blank_new_row() && number > position_) --number;
    leave_row();
    raise(before_scroll);
    leave_row();
    if (!is_open()) return false;

    const int available = fetch_to(std::max(number, 1));
    const bool exists = number >= 1 && number <= available;
    position_ = std::min(std::max(number, 1), available);
    at_begin_ = number < 1;
    at_end_ = number > available;
    notify({Change::moved});
    raise(after_scroll);
    return exists;
}

bool Dataset::locate(const Values& key) {
    finish_editing();
    for (int number = 1; number <= fetch_to(number); ++number) {
        const auto matches = [&](const NamedValue& wanted) { return record(number)[wanted.name] == wanted.value; };
        if (std::ranges::all_of(key, matches)) return go_to(number);
    }
    return false;
}

void Dataset::raise(Event<>& event) {
    if (!raised_.insert(&event).second) return;
    const auto done = qScopeGuard([&] { raised_.erase(&event); });
    event();
}

// By position, since a view's handlers may attach or detach views.
void Dataset::notify(const DatasetChange& change) {
    for (std::size_t i = 0; i < views_.size(); ++i) views_[i]->dataset_changed(change);
}

}  // namespace db
