#pragma once

#include <deque>
#include <memory>
#include <optional>

#include "platform/db/attachment.h"
#include "platform/db/parameters.h"
#include "platform/db/row_buffer.h"
#include "platform/db/sql_text.h"

namespace db {

/// A prepared statement.
class Statement {
public:
    Statement(std::shared_ptr<Attachment> attachment, isc_tr_handle transaction, const QString& sql);

    const ParsedSql& sql() const { return sql_; }
    const std::shared_ptr<const Columns>& columns() const { return output_->columns(); }

    /// Takes the values for the next `execute`, and returns those that their parameters cannot hold.
    std::vector<Parameters::Misfit> bind(isc_tr_handle transaction, const Values& values);
    /// `explanation` is thrown when the engine finds a value too long or too large: the engine does not say which.
    void execute(const std::optional<Error>& explanation);
    std::optional<Row> fetch();
    void close() noexcept;
    int rows_changed();

private:
    /// Frees the statement also when the constructor throws.
    struct Handle {
        isc_stmt_handle value{};
        ~Handle();
    };

    Descriptor describe(decltype(isc_dsql_describe) function, int expected);
    int statement_type();

    std::shared_ptr<Attachment> attachment_;
    ParsedSql sql_;
    Handle handle_;
    std::optional<Parameters> input_;
    std::optional<RowBuffer> output_;
    isc_tr_handle transaction_{};
    bool has_cursor_ = false;
    bool row_ahead_ = false;  ///< Whether `fetch` may find another row.
    bool cursor_open_ = false;
};

/// The rows of one execution. It has its statement to itself until the last row is fetched.
class Result {
public:
    explicit Result(std::shared_ptr<Statement> executed);
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result();

    const std::shared_ptr<const Columns>& columns() const { return columns_; }
    std::optional<Row> next();
    /// Fetches the first row now. A connection that the server has dropped shows no sooner.
    void fetch_first();
    /// Fetches the remaining rows now, so that they no longer depend on the statement and its transaction.
    void fetch_ahead();

private:
    std::optional<Row> fetch();

    std::shared_ptr<Statement> statement_;
    std::shared_ptr<const Columns> columns_;
    std::deque<Row> fetched_;
};

}  // namespace db
