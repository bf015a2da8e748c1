#include <QStringList>
#include <optional>

#include "common/store/databases.h"
#include "common/store/shared_schema.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/settings.h"
#include "platform/text/failure.h"
#include "sitesetup/column_definitions.h"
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

/// The rows, with the table's comment, which may be the mark of its first rows.
void copy_rows(db::Connection& shared, const QString& from, const QString& to) {
    const db::Value comment =
        shared.value("select RDB$DESCRIPTION from RDB$RELATIONS where RDB$RELATION_NAME = :TABLE", {{"TABLE", from}});
    db::Transaction tx{shared};
    tx.run("delete from " + to);
    tx.run(QString{"insert into %1 (%3) select %3 from %2"}.arg(to, from, column_list(shared, to)));
    if (!comment.is_null()) tx.run(QString{"comment on table %1 is '%2'"}.arg(to, comment.text().replace('\'', "''")));
    tx.commit();
}

/// A table of the office's that the site's account made itself.
struct TakeOver {
    QString table;
    bool owned_by_account;  ///< Otherwise a run that stopped half way made it anew already, or dropped it.
    QString columns;        ///< The schema's, and after them those that the office added, with their values.
};

/// A view, procedure or trigger that uses the table, or a foreign key of another table that refers to it: the table
/// cannot be dropped while it stands, and the office's own would be lost with it. A computed column of the table
/// itself is the columns' concern, and a computed index moves with the rows.
std::optional<QString> user_of(db::Connection& shared, const QString& table) {
    const std::optional<db::Row> user = shared.first(R"(
        select first 1 trim(RDB$DEPENDENT_NAME) as NAME from RDB$DEPENDENCIES
        where RDB$DEPENDED_ON_NAME = :TABLE and RDB$DEPENDENT_NAME <> :TABLE and RDB$DEPENDENT_TYPE not in (3, 6)
        union all
        select first 1 trim(f.RDB$RELATION_NAME) from RDB$RELATION_CONSTRAINTS p
        join RDB$REF_CONSTRAINTS r on r.RDB$CONST_NAME_UQ = p.RDB$CONSTRAINT_NAME
        join RDB$RELATION_CONSTRAINTS f on f.RDB$CONSTRAINT_NAME = r.RDB$CONSTRAINT_NAME
        where p.RDB$RELATION_NAME = :TABLE and f.RDB$RELATION_NAME <> :TABLE)",
                                                     {{"TABLE", table}});
    if (!user) return std::nullopt;
    return (*user)["NAME"].text();
}

/// A unique, foreign or check constraint of the table's own, which the schema's columns do not make again.
std::optional<QString> own_constraint(db::Connection& shared, const QString& table) {
    const std::optional<db::Row> constraint = shared.first(
        "select first 1 trim(RDB$CONSTRAINT_NAME) as NAME from RDB$RELATION_CONSTRAINTS "
        "where RDB$RELATION_NAME = :TABLE and RDB$CONSTRAINT_TYPE in ('UNIQUE', 'FOREIGN KEY', 'CHECK') "
        "order by RDB$CONSTRAINT_NAME",
        {{"TABLE", table}});
    if (!constraint) return std::nullopt;
    return (*constraint)["NAME"].text();
}

/// What of the office's would not go with the table as it is made anew, in the words that name it, if anything.
std::optional<QString> in_the_way(db::Connection& shared, const QString& table) {
    const QString cannot = "この版の holventa-sitesetup では作り直せません。共有データベースは変更していません。\n";
    if (const auto constraint = own_constraint(shared, table)) {
        return QString{"表 %1 の制約 %2 は、"}.arg(table, *constraint) + cannot +
               "この制約を削除してから、もう一度実行してください。";
    }
    if (const auto user = user_of(shared, table)) {
        return QString{"表 %1 は %2 が使っているため、"}.arg(table, *user) + cannot + *user +
               " を削除してから、もう一度実行してください。";
    }
    return std::nullopt;
}

/// Everything that is taken over, as the tables are now: a column that cannot be made again, or what the office made
/// that uses the table, refuses the whole upgrade before it changes anything.
std::vector<TakeOver> tables_to_take_over(db::Connection& shared, const QString& account) {
    std::vector<TakeOver> tables;
    for (const db::Row& row :
         shared.rows("select trim(RDB$RELATION_NAME) as NAME, iif(RDB$OWNER_NAME = :ACCOUNT, 1, 0) as OWNED "
                     "from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 and (RDB$OWNER_NAME = :ACCOUNT or "
                     "trim(RDB$RELATION_NAME) like '%$COPY')",
                     {{"ACCOUNT", account}})) {
        const QString name = row["NAME"].text();
        const bool owned = row["OWNED"].integer() == 1;
        const QString table = owned ? name : name.chopped(copy_of({}).size());
        const QString columns = common::shared_schema().columns_of(table);
        if (columns.isEmpty()) continue;  // not the office's: left to the account
        const QStringList own = column_definitions(shared, name, column_names(columns));
        if (const auto refusal = owned ? in_the_way(shared, name) : std::nullopt) throw Failure{*refusal};
        tables.push_back({table, owned, (QStringList{columns} + own).join(",\n")});
    }
    return tables;
}

/// The office's indexes go with the rows, so that a stop at any moment leaves each on the table that holds them.
void move_indexes(db::Connection& shared, const QString& from, const QString& to) {
    if (const QString script = index_move(shared, from, to); !script.isEmpty()) db::run_script(shared, script);
}

/// The account is the owner of a table that it created, and the owner may change or drop it whatever its rights.
/// Such a table is made anew by the administrator through a copy, in steps that a second run, after one that stopped
/// half way, finds where they stopped.
void take_over(db::Connection& shared, const TakeOver& take_over) {
    const QString& table = take_over.table;
    const QString copy = copy_of(table);
    if (take_over.owned_by_account) {
        db::ensure_table(shared, copy, take_over.columns);
        copy_rows(shared, table, copy);
        move_indexes(shared, table, copy);
        db::drop_table(shared, table);
    } else if (!db::has_table(shared, copy)) {
        return;  // finished with its table in this run
    }
    if (db::ensure_table(shared, table, take_over.columns)) {
        copy_rows(shared, copy, table);
    } else if (shared.value("select count(*) from " + table).integer() == 0) {
        copy_rows(shared, copy, table);  // the run before stopped after making the table anew
    }
    move_indexes(shared, copy, table);
    db::drop_table(shared, copy);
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

/// How far an upgrade got: the numbered step under way, or whether it is past them all.
struct Progress {
    std::optional<UpgradeStep> step;
    bool past_the_steps = false;  ///< At the tables that the account made, or its rights, which have no numbers.
};

/// An upgrade cut off by the server: unlike a program's step, it keeps what it finished, and the next run goes on
/// from there.
db::Error cut_off(const db::Error& outage, const Progress& progress, const QString& server) {
    const QString why = outage.kind() == db::Error::Kind::lost_connection
                            ? QString{"データベースのサーバーとの接続が切れた"}
                            : "データベースのサーバー " + server + " に接続できなくなった";
    const QString step =
        progress.step ? QString{"手順 %1/%2"}.arg(progress.step->number).arg(progress.step->count) : QString{};
    QString where = step + " の途中";
    QString kept = "それより前の手順は済んでいて";
    if (progress.past_the_steps) {
        where = (step.isEmpty() ? "" : step + " を終えた後、") + QString{"表の引き継ぎと権限の設定の途中"};
        kept = step.isEmpty() ? "済んだところまでは" : step + " までは済んでいて";
    }
    return {outage.kind(),
            QString{"%1ため、共有データベースの更新は%2で止まりました。\n"
                    "%3、そのまま残ります。サーバーが動いていることを確かめてから、"
                    "もう一度 holventa-sitesetup --upgrade を実行してください。済んだ手順の続きから更新します。"}
                .arg(why, where, kept),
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

    Progress progress;
    const auto watched = [&](const UpgradeStep& step) {
        progress = {step};
        before_each(step);
    };
    try {
        QString account;
        std::vector<TakeOver> take_overs;
        if (on_server) {
            account = sys::setting("database_user");
            if (account.isEmpty())
                throw Failure{"このサイトの設定に、サーバーのユーザー (database_user) がありません。"};
            take_overs = tables_to_take_over(shared, account);
        }
        bring_up(shared, watched);
        if (!on_server) return;
        progress.past_the_steps = true;
        for (const TakeOver& table : take_overs) take_over(shared, table);
        bring_up(shared, watched);  // the indexes of the tables made anew
        progress.past_the_steps = true;
        grant_data_rights(shared, account);
    } catch (const db::Error& failure) {
        const bool outage =
            failure.kind() == db::Error::Kind::lost_connection || failure.kind() == db::Error::Kind::server_unreachable;
        // Before the first step nothing was changed, as the layer's words say.
        if (!outage || !(progress.step || progress.past_the_steps)) throw;
        throw cut_off(failure, progress, address.server);
    }
}

}  // namespace sitesetup
