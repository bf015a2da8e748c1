#include "platform/db/connection.h"

#include <QRegularExpression>

#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/system/paths.h"

namespace db {
namespace {

/// Runs a statement and hands its result to `take`. One that writes, as "insert ... returning" does, is committed.
auto query(Connection& connection, Session& session, const QString& sql, const Values& parameters, auto take) {
    std::optional<Transaction> own;
    if (!session.in_transaction() && session.verb_of(sql) != Verb::select) own.emplace(connection);
    auto taken = take(session.query(sql, parameters));
    if (own) own->commit();
    return taken;
}

}  // namespace

Address Address::parse(const QString& location, const QString& user, const QString& password) {
    // One letter before the colon is a drive. "\\server\c:\data" is the other way to name a server.
    static const QRegularExpression on_server{R"(^(?|((?:\[[^\]]+\]|\w[\w.-]+)(?:/\w+)?):(.+)|\\\\([\w.-]+)\\(.+))$)"};
    const QString line = location.trimmed();
    if (const auto match = on_server.match(line); match.hasMatch()) {
        return {.server = match.captured(1),
                .path = match.captured(2),
                .user = user,
                .password = password,
                .owns_schema = false};
    }
    return {{}, sys::resolve(line), user, password};
}

Cursor::Cursor(std::shared_ptr<Result> result) : result_{std::move(result)} {}
Cursor::Cursor(Cursor&&) noexcept = default;
Cursor& Cursor::operator=(Cursor&&) noexcept = default;
Cursor::~Cursor() = default;

std::shared_ptr<const Columns> Cursor::columns() const {
    return result_->columns();
}

std::optional<Row> Cursor::next() {
    return result_->next();
}

Connection::Connection(Address address, IfMissing if_missing, MakingWatch* making)
    : session_{std::make_unique<Session>(std::move(address), if_missing, making)} {}

Connection::~Connection() = default;

void Connection::connect() {
    session_->attachment();
}

void Connection::connect_ahead() {
    session_->attach_ahead();
}

void Connection::set_in_use() {
    session_->set_in_use();
}

const Address& Connection::address() const {
    return session_->address();
}

void Connection::redirect(Address address) {
    session_->redirect(std::move(address));
}

void Connection::drop_database() {
    session_->drop_database();
}

Rows Connection::rows(const QString& sql, const Values& parameters) {
    return query(*this, *session_, sql, parameters, [](const auto& result) {
        Rows all;
        while (auto row = result->next()) all.push_back(std::move(*row));
        return all;
    });
}

std::optional<Row> Connection::first(const QString& sql, const Values& parameters) {
    return query(*this, *session_, sql, parameters, [](const auto& result) { return result->next(); });
}

Value Connection::value(const QString& sql, const Values& parameters) {
    return first(sql, parameters).value_or(Row{}).at(0);
}

Cursor Connection::open(const QString& sql, const Values& parameters) {
    return query(*this, *session_, sql, parameters, [this](const auto& result) {
        if (in_transaction()) {
            result->fetch_ahead();
        } else {
            session_->watch(result);
        }
        return Cursor{result};
    });
}

int Connection::run(const QString& sql, const Values& parameters) {
    Transaction tx{*this};
    const int changed = tx.run(sql, parameters);
    tx.commit();
    return changed;
}

bool Connection::in_transaction() const {
    return session_->in_transaction();
}

void Connection::set_observer(std::function<void(const QString& sql)> observer) {
    session_->observer = std::move(observer);
}

}  // namespace db
