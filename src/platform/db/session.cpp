#include "platform/db/session.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/db/engine.h"
#include "platform/db/work_file.h"

namespace db {
namespace {

constexpr size_t most_statements = 400;

/// The statement with wider types for the parameters that cannot hold their values. A parameter has the type of the
/// column beside it, yet a comparison with a larger value is no error; storing that value still is.
QString widened(const ParsedSql& sql, const std::vector<Parameters::Misfit>& misfits) {
    QString text = sql.pieces.first();
    for (int position = 0; position < sql.parameters.size(); ++position) {
        const QString parameter = ':' + sql.parameters[position];
        const auto misfit = std::ranges::find(misfits, position, &Parameters::Misfit::position);
        text += misfit == misfits.end() ? parameter : QString{"cast(%1 as %2)"}.arg(parameter, misfit->wider_type);
        text += sql.pieces[position + 1];
    }
    return text;
}

/// The table, generator or index that a definition makes or changes.
QString defined_name(const QString& definition) {
    static const QRegularExpression named{
        R"(^\s*(?:create|alter|recreate|drop)\s+(?:unique\s+)?(?:(?:asc|desc)\w*\s+)?(?:table|generator|sequence|index)\s+"?([\w$]+))",
        QRegularExpression::CaseInsensitiveOption};
    return named.match(definition).captured(1).toUpper();
}

/// The failure to attach, with the words that the step it was for has written nothing: after what went wrong, before
/// what to do.
Error with_nothing_registered(const Error& error) {
    QString message = error.message();
    const qsizetype line_end = message.indexOf('\n');
    message.insert(line_end < 0 ? message.size() : line_end, nothing_registered);
    return {error.kind(), message, error.details()};
}

}  // namespace

Session::Session(Address address, Connection::IfMissing if_missing, MakingWatch* making)
    : address_{std::move(address)}, if_missing_{if_missing}, making_{making} {}

Attachment& Session::attachment(bool to_write) {
    // A step that cannot reach its server has written nothing, and says so, once an attachment was lost, or once the
    // program is in use: the reads with which a registration begins are a registration's too. A program's start is
    // only told that it cannot reach its database, unless it was to write. A file of this PC that cannot be made or
    // opened is no registration's to tell.
    const bool on_server = !address_.server.isEmpty();
    const auto undone = [&](const Error& error) {
        if (unsettled_since_loss_) return unsettled_commit(error);
        return after_outage_ || (on_server && (to_write || in_use_)) ? with_nothing_registered(error) : error;
    };
    // Its failure is thrown here, once; a later call attaches anew.
    if (ahead_.valid()) {
        // An engine on this PC that keeps it waiting is told here, in a window, and asked again at the next use.
        // A server has a limit of its own.
        const bool embedded = address_.server.isEmpty();
        if (embedded && ahead_.wait_for(std::chrono::seconds{8}) == std::future_status::timeout)
            throw undone(Error{Error::Kind::cannot_connect, stall_advice(lock_folder())});
        try {
            attachment_ = ahead_.get();
        } catch (const Error& error) {
            throw undone(error);
        }
    }
    if (attachment_ && !attachment_->is_lost()) return *attachment_;
    if (in_transaction()) throw lost_connection();
    if (attachment_) after_outage_ = true;
    detach();
    try {
        attachment_ = std::make_shared<Attachment>(address_, if_missing_, making_);
    } catch (const Error& error) {
        throw undone(error);
    }
    after_outage_ = false;
    unsettled_since_loss_ = false;
    return *attachment_;
}

void Session::attach_ahead() {
    if (attachment_ || ahead_.valid() || if_missing_ == Connection::IfMissing::create) return;
    // What the engine changes for the whole process is done here, beside nothing else.
    prepare_engine();
    ahead_ = std::async(std::launch::async, [address = address_, if_missing = if_missing_] {
        return std::make_shared<Attachment>(address, if_missing, nullptr);
    });
}

void Session::redirect(Address address) {
    if (in_transaction()) throw std::logic_error{"a transaction cannot change its database"};
    detach();
    catalogue.reset();
    after_outage_ = false;
    address_ = std::move(address);
}

void Session::drop_database() {
    if (in_transaction()) throw std::logic_error{"a database in a transaction cannot be dropped"};
    attachment();
    const std::shared_ptr<Attachment> attached = attachment_;
    detach();
    attached->drop();
}

void Session::detach() {
    // Waits for it, unless the engine keeps it waiting: then it is left to end with the process.
    if (ahead_.valid() && ahead_.wait_for(std::chrono::seconds{0}) == std::future_status::timeout) {
        static std::mutex turn;
        static auto* const left = new std::vector<std::future<std::shared_ptr<Attachment>>>;
        const std::lock_guard lock{turn};
        left->push_back(std::move(ahead_));
    }
    ahead_ = {};
    statements_.clear();
    watched_.clear();
    attachment_.reset();
}

template <typename Step>
auto Session::reattaching(Step step) {
    try {
        return step();
    } catch (const Error&) {
        // A server that was restarted is only noticed at the first call after it.
        if (in_transaction() || !attachment_ || !attachment_->is_lost()) throw;
    }
    return step();
}

isc_tr_handle Session::transaction() {
    Attachment& attached = attachment();
    return in_transaction() ? writer_.handle : attached.reader();
}

std::shared_ptr<Statement> Session::prepared(const QString& sql) {
    const isc_tr_handle current = transaction();
    if (const auto kept = statements_.find(sql); kept != statements_.end()) {
        kept->second.last_use = ++uses_;
        const bool held_by_a_cursor = kept->second.statement.use_count() > 1;
        if (!held_by_a_cursor) return kept->second.statement;
    } else if (statements_.size() >= most_statements) {
        statements_.erase(std::ranges::min_element(statements_, {}, [](auto& entry) { return entry.second.last_use; }));
    }
    auto statement = std::make_shared<Statement>(attachment_, current, sql);
    statements_[sql] = {statement, ++uses_};
    return statement;
}

std::shared_ptr<Statement> Session::execute(const QString& sql, const Values& values) {
    return reattaching([&] { return execute_once(sql, values); });
}

std::shared_ptr<Result> Session::query(const QString& sql, const Values& values) {
    return reattaching([&] {
        auto result = std::make_shared<Result>(execute_once(sql, values));
        result->fetch_first();
        return result;
    });
}

std::shared_ptr<Statement> Session::execute_once(const QString& sql, const Values& values) {
    if (observer) observer(sql);
    std::shared_ptr<Statement> statement = prepared(sql);
    if (statement->sql().verb == Verb::definition) {
        release_tables();
        writer_.defines = true;
        if (making_ && attachment_->made_the_file()) making_->tell(address_.path, defined_name(sql));
    }

    std::optional<Error> explanation;
    if (const auto misfits = statement->bind(transaction(), values); !misfits.empty()) {
        explanation = misfits.front().error;
        const auto unsent = std::ranges::find_if(misfits, &Parameters::Misfit::unsent);
        if (statement->sql().is_block && unsent != misfits.end()) throw unsent->error;
        if (!statement->sql().is_block) {
            statement = prepared(widened(statement->sql(), misfits));
            statement->bind(transaction(), values);
        }
    }
    statement->execute(explanation);
    return statement;
}

Verb Session::verb_of(const QString& sql) const {
    const auto kept = statements_.find(sql);
    return kept != statements_.end() ? kept->second.statement->sql().verb : parse_sql(sql).verb;
}

void Session::watch(const std::shared_ptr<Result>& result) {
    std::erase_if(watched_, [](const auto& watched) { return watched.expired(); });
    watched_.push_back(result);
}

/// The engine counts a table as in use while a prepared statement names it or an open transaction has read it.
void Session::release_tables() {
    for (const auto& watched : watched_) {
        if (const auto result = watched.lock()) result->fetch_ahead();
    }
    watched_.clear();
    statements_.clear();
    attachment_->end_reader();
    catalogue.reset();
}

int Session::begin(bool undo_log) {
    if (in_transaction()) {
        run_on_savepoint("savepoint", writer_.depth + 1);
    } else {
        writer_ = {.handle = reattaching(
                       [this, undo_log] { return attachment(true).begin(Attachment::Purpose::writing, undo_log); })};
        written_.clear();
    }
    return ++writer_.depth;
}

void Session::commit(int depth) {
    if (depth > 1) {
        run_on_savepoint("release savepoint", depth);
    } else {
        if (observer) observer("commit");
        Attachment& attached = attachment();
        if (writer_.defines) release_tables();
        std::vector<Written> written;
        for (WrittenAt& at : written_) written.push_back(std::move(at.written));
        try {
            attached.commit(writer_.handle);
        } catch (const Error& error) {
            if (error.kind() != Error::Kind::lost_connection) throw;
            // Sent, and perhaps done: the transaction is over either way, and only what it wrote can tell how.
            roll_back(depth);
            settle(written, error);
        }
        // Whatever was lost of these rows before is settled by this registration over it.
        for (const Written& registered : written) {
            std::erase_if(unsettled, [&](const Written& lost) { return lost.sets == registered.sets; });
        }
        written_.clear();
    }
    writer_.depth = depth - 1;
}

void Session::roll_back(int depth) noexcept {
    if (depth > writer_.depth) return;  // It ended with the one around it.
    std::erase_if(written_, [depth](const WrittenAt& at) { return at.depth >= depth; });
    if (writer_.defines) {
        statements_.clear();
        catalogue.reset();
    }
    if (depth > 1) {
        try {
            run_on_savepoint("rollback to savepoint", depth);
        } catch (const Error&) {
            attachment_->give_up();  // What could not be undone must not be committed.
        }
    } else {
        attachment_->roll_back(writer_.handle);
    }
    writer_.depth = depth - 1;
}

void Session::settle(const std::vector<Written>& written, const Error& loss) {
    if (written.empty()) {
        unsettled_since_loss_ = true;
        throw unsettled_commit(loss);
    }
    // Kept until the rows tell, so that meanwhile no step says that nothing was registered.
    const auto is_written = [&](const Written& lost) {
        return std::ranges::any_of(written, [&](const Written& one) { return one.sets == lost.sets; });
    };
    std::erase_if(unsettled, is_written);
    unsettled.insert(unsettled.end(), written.begin(), written.end());
    unsettled_since_loss_ = true;
    // They were committed together, so the last one tells: it was read nearest the commit, after whatever the action
    // wrote again of rows that an earlier step named.
    const Written& last = written.back();
    QStringList parts;
    try {
        for (const RowSet& set : last.sets) {
            const auto result = query(version_query(set), set.values);
            parts << result->next().value().at(0).text();
        }
    } catch (const Error& error) {
        if (error.kind() == Error::Kind::unsettled) throw;
        throw unsettled_commit(error);
    }
    std::erase_if(unsettled, is_written);
    if (Value{parts.join(';')} != last.version) throw lost_connection();
}

void Session::run_on_savepoint(const char* command, int depth) {
    // Prepared once and kept, as other statements are: an import of a savepoint a line spent most of what it added to
    // its inserts in having the engine parse the same few words again.
    const auto statement = prepared(command + (" DEPTH_" + QString::number(depth)));
    statement->bind(writer_.handle, {});
    statement->execute({});
}

void Session::change_schema(const std::function<void()>& steps) {
    const Writer own{.handle = reattaching([this] { return attachment(true).begin_schema_change(); }), .depth = 1};
    const auto resume = qScopeGuard([this, suspended = std::exchange(writer_, own)] {
        if (in_transaction()) roll_back(1);
        writer_ = suspended;
    });
    steps();
    commit(1);
}

}  // namespace db
