#pragma once

#include <QAnyStringView>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dataset_table.h"
#include "platform/db/name_index.h"
#include "platform/system/event.h"

namespace db {

class Dataset;
class DatasetView;
struct DatasetChange;

/// A look at the row in one position of a dataset, with its calculated fields. Where there is no row, all is NULL.
class Record {
public:
    Record(const Dataset& dataset, int number) : dataset_{&dataset}, number_{number} {}

    /// 1 for the first row.
    int number() const { return number_; }
    /// Throws `Error` for a field that the dataset lacks.
    Value operator[](QAnyStringView field) const;
    /// The value as the user sees it, in the field's display format.
    QString display_text(QAnyStringView field) const;
    /// The stored columns alone.
    const Row& row() const;

private:
    const Dataset* dataset_;
    int number_;
};

/// Rows with one cursor, which the grids, bound edits and navigators of a screen share with its code.
///
/// A row is changed in memory and posted when the cursor leaves it. A handler of any event may move, close or reload
/// the dataset; the event that it is handling is not raised again meanwhile.
class Dataset {
public:
    enum class State { closed, browse, edit, insert };

    /// Without a database, for rows that the program supplies with `fill`.
    Dataset() = default;
    explicit Dataset(Connection& connection) : connection_{&connection} {}
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;
    ~Dataset();

    // Opening starts on the first row. If it fails, the dataset stays as it was.

    /// A read-only query. Its rows are fetched as they are needed.
    void open(const QString& sql, const Values& parameters = {});
    /// A whole table, to be edited. Without `order_by` its rows come in the order of its primary key, if it has one.
    void open_table(const QString& table, const QString& order_by = {});
    /// Rows that live only here. They can be edited, and nothing is written.
    void fill(Rows rows);
    void fill(std::vector<Column> columns, std::vector<std::vector<Value>> rows);
    /// Reads the query or table again, staying at the same record number; after `close` it starts on the first row.
    /// Like opening and closing it drops what has not been posted, since that row may no longer be the same.
    void reload();
    /// Reads only the current row of a table again, after a statement has changed it. Unposted changes stay.
    void reload_row();
    void close();

    State state() const { return state_; }
    bool is_open() const { return state_ != State::closed; }
    bool is_editing() const { return state_ == State::edit || state_ == State::insert; }
    /// A new row in which nothing has been entered yet.
    bool is_blank_new_row() const { return state_ == State::insert && !entered_; }
    bool is_editable() const { return is_open() && source_.kind != Source::Kind::query; }

    // Fields. They are declared once, and outlive every opening.

    /// A field that is worked out whenever it is read.
    void calculate(const QString& field, std::function<Value(const Record&)> formula);
    /// A field found by the value of `key_field` in the rows of `sql`, which are a key and a value. `open` and
    /// `open_table` read them; `reload` does not.
    void look_up(const QString& field, const QString& key_field, Connection& connection, const QString& sql);
    /// Patterns of `text::format_number` or `text::format_date`. Without `edit`, an editor starts from the plain value.
    void set_format(const QString& field, const QString& display, const QString& edit = {});
    QString display_format(QAnyStringView field) const;
    QString edit_format(QAnyStringView field) const;
    bool has_field(QAnyStringView field) const;
    /// Null unless the field is a column that can be set.
    const Column* editable_column(QAnyStringView field) const;

    // Reading. None of this moves the cursor.

    Value operator[](QAnyStringView field) const { return current()[field]; }
    /// Reads the field of any record as `Record` does, but finds it only once: for a field read from many rows.
    std::function<Value(const Record&)> field_reader(const QString& field) const;
    const Row& row() const { return row_at(position_); }
    Record current() const { return record(position_); }
    Record record(int number) const { return {*this, number}; }
    auto records() const {
        return std::views::iota(1, count() + 1) | std::views::transform([this](int number) { return record(number); });
    }
    bool is_empty() const { return rows_.empty() && forgotten_ == 0; }
    /// Fetches all rows.
    int count() const;
    /// Fetches up to row `number`, if there are so many, and returns how many rows have been fetched by now.
    int fetch_to(int number) const;
    /// Lets go of the fetched rows of a query before row `number`, for a list that is read through once: its memory
    /// then stays that of the rows ahead. They read as NULL from then on; the numbers of the others stay.
    void forget_rows_before(int number);

    // Moving. The row is posted first; if that fails, the cursor stays.

    /// 1 for the first row, 0 when there is none.
    int record_number() const { return position_; }
    /// Set by opening, by `first` and by a step back that was refused; always set when there are no rows.
    bool at_begin() const { return at_begin_ || is_empty(); }
    /// Set by `last`, by `append` and by a step forward that was refused; always set when there are no rows.
    bool at_end() const { return at_end_ || is_empty(); }
    void first();
    void last();
    /// False when the step was refused.
    bool next() { return go_to(position_ + 1); }
    bool previous() { return go_to(position_ - 1); }
    /// A number outside the rows leads to the nearest one, and gives false.
    bool go_to(int number);
    /// Goes to the first row that has all these values. When none has, it stays and gives false.
    bool locate(const Values& key);

    // Editing. Each of these first takes in what is being typed into a grid's cell.

    /// On an empty dataset it starts a new row.
    void edit();
    /// Starts editing if need be. A text for a number or date column is read as if it had been typed.
    void set(QAnyStringView field, Value value);
    /// Writes the columns that were set, and no others, then reads the row back: what a statement has meanwhile done
    /// to the rest is kept and shown. It is one transaction, or a part of the open one. A failure keeps the changes.
    void post();
    /// What leaving the row does: it posts, but drops a new row in which nothing has been entered.
    void finish_editing();
    /// For a handler of `before_post` that has written a changed row itself: editing ends, nothing more is written,
    /// and the row is read back as it is stored, as after a post. A new row is left to the post.
    void read_back();
    void cancel();
    /// Starts a new row above the current one.
    void insert();
    void append();
    /// Deletes the current row. The one that followed it becomes current.
    void remove();

    Event<> before_scroll;  ///< Also for a step that is then refused, and before a new row.
    Event<> after_scroll;   ///< Also after opening, reloading, a new row and a deletion.
    Event<> before_insert;
    Event<> on_new_row;  ///< The new row is current. What is set here does not count as entered.
    Event<> before_post;
    Event<> after_post;
    Event<> before_delete;
    Event<> after_delete;

private:
    friend class DatasetView;
    friend class Record;

    struct Source {
        enum class Kind { memory, query, table };
        Kind kind = Kind::memory;
        QString sql;
        Values parameters;
        std::shared_ptr<DatasetTable> table;
    };
    struct Field {
        QString name;
        std::function<Value(const Record&)> formula;
        std::function<void()> prepare;
        QString display_format;
        QString edit_format;
    };

    Connection& connection() const;
    void open(Source source);
    void load(Source source, int position);
    void reset(std::shared_ptr<const Columns> columns, StoredRows rows, std::optional<Cursor> cursor, int position);
    const Row& row_at(int number) const;
    /// Fetched and not forgotten.
    bool holds(int number) const;
    const Field* find_field(QAnyStringView name) const;
    Field& declare_field(const QString& name);

    void require_editable() const;
    void start_editing();
    void start_row(bool at_end);
    void write_draft();
    void leave_row();
    void drop_draft();
    void stop_editing();
    void erase_current_row();
    void take_typing();

    void raise(Event<>& event);
    void notify(const DatasetChange& change);

    Connection* connection_ = nullptr;
    Source source_;
    std::vector<Field> fields_;
    NameIndex field_index_;  ///< Of `fields_`: a field is looked for once a cell.
    std::shared_ptr<const Columns> columns_;
    mutable StoredRows rows_;
    mutable std::optional<Cursor> cursor_;  ///< Of a query that has more rows.
    int forgotten_ = 0;                     ///< The rows before `rows_`.

    State state_ = State::closed;
    int position_ = 0;
    bool at_begin_ = false;
    bool at_end_ = false;

    // While editing, `rows_` keeps the current row as it is stored.
    Row draft_;
    std::set<int> changed_columns_;
    bool entered_ = false;

    std::vector<DatasetView*> views_;
    std::set<const Event<>*> raised_;
};

}  // namespace db
