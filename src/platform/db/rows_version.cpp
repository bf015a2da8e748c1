#include "platform/db/rows_version.h"

#include <QStringList>

#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/status.h"

namespace db {

class UnsettledOf {
public:
    static std::vector<Written>& of(Connection& connection) { return connection.session_->unsettled; }
};

QString version_query(const RowSet& set) {
    return "select count(*) || ':' || coalesce(max(RDB$RECORD_VERSION), 0) from " + set.table + " where " +
           set.condition;
}

Value version_of(Connection& connection, std::span<const RowSet> sets) {
    QStringList parts;
    for (const RowSet& set : sets) parts << connection.value(version_query(set), set.values).text();
    return parts.join(';');
}

Value settled_version(Connection& connection, std::span<const RowSet> sets) {
    try {
        return version_of(connection, sets);
    } catch (const Error& error) {
        if (error.kind() == Error::Kind::unsettled) throw;
        throw unsettled_commit(error);
    }
}

void expect_version(Connection& connection, std::span<const RowSet> sets, const Value& read, const QString& message) {
    auto& unsettled = UnsettledOf::of(connection);
    const auto of_these = [&](const Written& written) { return std::ranges::equal(written.sets, sets); };
    const bool any = std::ranges::any_of(unsettled, of_these);
    const Value now = any ? settled_version(connection, sets) : version_of(connection, sets);
    if (now == read) {
        // As they were called up: what was lost is not stored.
        std::erase_if(unsettled, of_these);
        return;
    }
    const bool own = std::ranges::any_of(
        unsettled, [&](const Written& written) { return of_these(written) && written.version == now; });
    if (!own) throw Error{Error::Kind::conflict, message};
}

bool are_own(Connection& connection, std::span<const RowSet> sets) {
    auto& unsettled = UnsettledOf::of(connection);
    const auto of_these = [&](const Written& written) { return std::ranges::equal(written.sets, sets); };
    if (std::ranges::none_of(unsettled, of_these)) return false;
    const Value now = settled_version(connection, sets);
    return std::ranges::any_of(unsettled,
                               [&](const Written& written) { return of_these(written) && written.version == now; });
}

std::optional<Value> own_new_record(Connection& connection, const QString& table) {
    auto& unsettled = UnsettledOf::of(connection);
    for (auto written = unsettled.begin(); written != unsettled.end(); ++written) {
        if (written->new_number.is_null() || written->sets.empty() || written->sets.front().table != table) continue;
        const bool stored = settled_version(connection, written->sets) == written->version;
        const Value number = written->new_number;
        // Settled either way: a stored record is now one that was called up.
        unsettled.erase(written);
        if (stored) return number;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace db
