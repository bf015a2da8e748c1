#include <QStringList>
#include <optional>

#include "common/store/databases.h"
#include "common/store/shared_schema.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/settings.h"
#include "platform/text/failure.h"
#include "sitesetup/server_account.h"
#include "sitesetup/site.h"

namespace sitesetup {
namespace {

QString copy_of(const QString& table) {
    return table + "$COPY";
}

QString column_list(db::Connection& shared, const QString& table) {
    QStringList names;
    for (const db::Column& column : db::columns_of(shared, table)) names << '"' + column.name + '"';
    return names.join(", ");
}

void copy_rows(db::Connection& shared, const QString& from, const QString& to) {
    db::Transaction tx{shared};
    tx.run("delete from " + to);
    tx.run(QString{"insert into %1 (%3) select %3 from %2"}.arg(to, from, column_list(shared, to)));
    tx.commit();
}

/// The account is the owner of a table that it created, and the owner may change or drop it whatever its rights.
/// Such a table is made anew by the administrator through a copy, in steps that a second run, after one that stopped
/// half way, finds where they stopped.
void take_over(db::Connection& shared, const QString& table, bool owned_by_account) {
    const QString columns = common::shared_schema().columns_of(table);
    const QString copy = copy_of(table);
    if (owned_by_account) {
        db::ensure_table(shared, copy, columns);
        copy_rows(shared, table, copy);
        db::drop_table(shared, table);
    } else if (!db::has_table(shared, copy)) {
        return;  // finished with its table in this run
    }
    if (!db::has_table(shared, table)) {
        db::run_script(shared, "create table " + table + " (" + columns + ");");
        copy_rows(shared, copy, table);
    } else if (shared.value("select count(*) from " + table).integer() == 0) {
        copy_rows(shared, copy, table);  // the run before stopped after making the table anew
    }
    db::drop_table(shared, copy);
}

void take_over_tables(db::Connection& shared, const QString& account) {
    for (const db::Row& row :
         shared.rows("select trim(RDB$RELATION_NAME) as NAME, iif(RDB$OWNER_NAME = :ACCOUNT, 1, 0) as OWNED "
                     "from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and (RDB$OWNER_NAME = :ACCOUNT or "
                     "trim(RDB$RELATION_NAME) like '%$COPY')",
                     {{"ACCOUNT", account}})) {
        QString table = row["NAME"].text();
        const bool owned = row["OWNED"].integer() == 1;
        if (!owned) table.chop(copy_of({}).size());
        if (common::shared_schema().columns_of(table).isEmpty()) continue;  // not the office's: left to the account
        take_over(shared, table, owned);
    }
}

void bring_up(db::Connection& shared, const std::function<void(const UpgradeStep&)>& before_each) {
    const int count = static_cast<int>(common::shared_schema().missing_steps(shared).size());
    int number = 0;
    common::shared_schema().bring_up(shared, [&](const db::Schema::Step& step) {
        const bool indexes = step.kind == db::Schema::Step::Kind::index;
        const qint64 rows = indexes ? shared.value("select count(*) from " + step.table).integer() : 0;
        before_each({.number = ++number, .count = count, .step = step, .rows = rows});
    });
}

/// An upgrade cut off by the server: unlike a program's step, it keeps what it finished, and the next run goes on
/// from there.
db::Error cut_off(const db::Error& outage, const UpgradeStep& under_way, const QString& server) {
    const QString why = outage.kind() == db::Error::Kind::lost_connection
                            ? QString{"データベースのサーバーとの接続が切れた"}
                            : "データベースのサーバー " + server + " に接続できなくなった";
    return {outage.kind(),
            QString{"%1ため、共有データベースの更新は手順 %2/%3 の途中で止まりました。\n"
                    "それより前の手順は済んでいて、そのまま残ります。サーバーが動いていることを確かめてから、"
                    "もう一度 holventa-sitesetup --upgrade を実行してください。済んだ手順の続きから更新します。"}
                .arg(why)
                .arg(under_way.number)
                .arg(under_way.count),
            outage.details()};
}

}  // namespace

bool site_is_on_server() {
    return !common::shared_database().server.isEmpty();
}

void upgrade_site(const Plan& plan, const std::function<void(const UpgradeStep&)>& before_each) {
    db::Address address = common::shared_database();
    const bool on_server = !address.server.isEmpty();
    if (on_server) {
        address.user = plan.database_account.id;
        address.password = plan.database_account.password;
    }
    address.owns_schema = true;
    db::Connection shared{address};

    std::optional<UpgradeStep> under_way;
    const auto watched = [&](const UpgradeStep& step) {
        under_way = step;
        before_each(step);
    };
    try {
        bring_up(shared, watched);
        if (!on_server) return;
        const QString account = sys::setting("database_user");
        if (account.isEmpty()) throw Failure{"このサイトの設定に、サーバーのユーザー (database_user) がありません。"};
        take_over_tables(shared, account);
        bring_up(shared, watched);  // the indexes of the tables made anew
        grant_data_rights(shared, account);
    } catch (const db::Error& failure) {
        const bool outage =
            failure.kind() == db::Error::Kind::lost_connection || failure.kind() == db::Error::Kind::server_unreachable;
        // Before the first step nothing was changed, as the layer's words say.
        if (!outage || !under_way) throw;
        throw cut_off(failure, *under_way, address.server);
    }
}

}  // namespace sitesetup
