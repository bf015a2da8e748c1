#include "platform/db/statement.h"

#include <utility>

namespace db {
namespace {

/// An answer to a request for information is a list of items: a tag, two bytes of length, and a value.
constexpr int item_header = 3;

int item_length(const char* item) {
    return isc_vax_integer(item + 1, 2);
}

int item_value(const char* item) {
    return isc_vax_integer(item + item_header, static_cast<short>(item_length(item)));
}

}  // namespace

Statement::Handle::~Handle() {
    if (value) isc_dsql_free_statement(Status{}, &value, DSQL_drop);
}

Statement::Statement(std::shared_ptr<Attachment> attachment, isc_tr_handle transaction, const QString& sql)
    : attachment_{std::move(attachment)}, sql_{parse_sql(sql)} {
    const QByteArray text = encode_strictly(sql_.pieces.join('?'), "SQL");
    Status status;
    if (!isc_dsql_allocate_statement(status, attachment_->handle(), &handle_.value)) {
        isc_dsql_prepare(status, &transaction, &handle_.value, 0, text, SQL_DIALECT_V6, nullptr);
    }
    attachment_->check(status);

    Descriptor parameters = describe(isc_dsql_describe_bind, static_cast<int>(sql_.parameters.size()));
    if (std::ssize(parameters.fields()) != sql_.parameters.size()) {
        throw Error{Error::Kind::other, "SQL に名前のないパラメータがあります。\n\n" + sql};
    }
    input_.emplace(sql_.parameters, std::move(parameters));
    output_.emplace(describe(isc_dsql_describe, 1));
    const int type = statement_type();
    has_cursor_ = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

Descriptor Statement::describe(decltype(isc_dsql_describe) function, int expected) {
    Descriptor descriptor{expected};
    Status status;
    function(status, &handle_.value, SQLDA_VERSION1, descriptor.get());
    attachment_->check(status);
    const int count = descriptor.get()->sqld;
    return count > descriptor.get()->sqln ? describe(function, count) : descriptor;
}

int Statement::statement_type() {
    const char request = isc_info_sql_stmt_type;
    char answer[16];
    Status status;
    isc_dsql_sql_info(status, &handle_.value, 1, &request, sizeof answer, answer);
    attachment_->check(status);
    return item_value(answer);
}

std::vector<Parameters::Misfit> Statement::bind(isc_tr_handle transaction, const Values& values) {
    transaction_ = transaction;
    return input_->bind(values, *attachment_, transaction);
}

void Statement::execute(const std::optional<Error>& explanation) {
    const bool returns_row = !has_cursor_ && !columns()->all().empty();
    Status status;
    isc_dsql_execute2(status, &transaction_, &handle_.value, SQLDA_VERSION1, input_->descriptor(),
                      returns_row ? output_->descriptor() : nullptr);
    if (explanation && (status.has(isc_string_truncation) || status.has(isc_numeric_out_of_range))) throw *explanation;
    attachment_->check(status);
    cursor_open_ = has_cursor_;
    // RETURNING answers with a row of NULLs when no row was changed.
    row_ahead_ = has_cursor_ || (returns_row && (sql_.is_block || rows_changed() > 0));
}

std::optional<Row> Statement::fetch() {
    constexpr ISC_STATUS no_more_rows = 100;
    if (!row_ahead_) return std::nullopt;
    if (has_cursor_) {
        if (attachment_->is_lost()) throw lost_connection();
        Status status;
        if (isc_dsql_fetch(status, &handle_.value, SQLDA_VERSION1, output_->descriptor()) == no_more_rows) {
            row_ahead_ = false;
            return std::nullopt;
        }
        attachment_->check(status);
    }
    row_ahead_ = has_cursor_;
    return output_->row(*attachment_, transaction_);
}

void Statement::close() noexcept {
    if (cursor_open_) isc_dsql_free_statement(Status{}, &handle_.value, DSQL_close);
    cursor_open_ = row_ahead_ = false;
}

int Statement::rows_changed() {
    const char request = isc_info_sql_records;
    char answer[64] = {};
    Status status;
    isc_dsql_sql_info(status, &handle_.value, 1, &request, sizeof answer, answer);
    attachment_->check(status);
    if (answer[0] != isc_info_sql_records) return 0;

    int changed = 0;
    for (const char* item = answer + item_header; *item != isc_info_end; item += item_header + item_length(item)) {
        if (*item != isc_info_req_select_count) changed += item_value(item);
    }
    return changed;
}

Result::Result(std::shared_ptr<Statement> executed)
    : statement_{std::move(executed)}, columns_{statement_->columns()} {}

Result::~Result() {
    if (statement_) statement_->close();
}

std::optional<Row> Result::next() {
    if (fetched_.empty()) return fetch();
    Row row = std::move(fetched_.front());
    fetched_.pop_front();
    return row;
}

void Result::fetch_first() {
    if (!fetched_.empty()) return;
    if (auto row = fetch()) fetched_.push_back(std::move(*row));
}

void Result::fetch_ahead() {
    while (auto row = fetch()) fetched_.push_back(std::move(*row));
}

std::optional<Row> Result::fetch() {
    if (!statement_) return std::nullopt;
    std::optional<Row> row = statement_->fetch();
    if (!row) std::exchange(statement_, nullptr)->close();
    return row;
}

}  // namespace db
