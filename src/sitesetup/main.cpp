#include <QCommandLineParser>
#include <QCoreApplication>
#include <iostream>
#include <optional>

#include "platform/db/error.h"
#include "platform/system/accounts.h"
#include "platform/system/command_line.h"
#include "platform/system/paths.h"
#include "platform/system/terminal.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "sitesetup/passwords.h"
#include "sitesetup/sample/sample.h"
#include "sitesetup/site.h"
#include "sitesetup/upgrade_bar.h"

namespace {

using sitesetup::Contents;
using sitesetup::Login;

/// What one run does: create a site, or change a password of one that exists.
struct Task {
    enum class Kind { create, upgrade, maintenance_login, staff_password } kind = Kind::create;
    sitesetup::Plan plan;
    Login login;  ///< Whose password changes.
};

/// What `MAS_SYAIN.USER_ID` cannot hold is known before any password is asked for.
void refuse_unstorable_login_id(const QString& id) {
    constexpr int longest = 40;
    try {
        text::encode(id);
    } catch (const Failure& refused) {
        throw Failure{"管理者のログインIDの" + refused.message()};
    }
    if (text::fold(id).size() > longest) throw Failure{QString{"管理者のログインIDは%1文字までです。"}.arg(longest)};
}

/// Nothing when the arguments asked only for the help or the version.
std::optional<Task> task_from_arguments() {
    const QCommandLineOption administrator{"admin", "管理者のログインID (既定は admin)", "ID", "admin"};
    const QCommandLineOption server{
        "server",
        "データベースをサーバーに作成し、各パソコンが使うこのサイト専用のユーザーを作ります。3050 番でないポートは "
        "サーバー名/ポート:パス と指定します。",
        "サーバー名:パス"};
    const QCommandLineOption user{
        "user", "データベースを作成するサーバーの管理者 (既定は SYSDBA)。そのパスワードはどのファイルにも書きません。",
        "名前", "SYSDBA"};
    const QCommandLineOption sample{
        "sample", "架空の工務店のデータを入れます。ログインID demo、パスワード demo でログインできます。"};
    const QCommandLineOption large{"large", "--sample に加えて、性能測定用の大量のデータを入れます。"};
    const QCommandLineOption maintenance{
        "maintenance", "作成済みのフォルダーに、社員の登録が要らない保守用のログインを設定します。", "ID"};
    const QCommandLineOption password{"password", "作成済みのフォルダーの社員のパスワードを設定します。", "ID"};
    const QCommandLineOption upgrade{"upgrade",
                                     "作成済みのフォルダーの共有データベースを、この版にします。サーバーのときは、その"
                                     "管理者 (--user) のパスワードを尋ねます。"};

    const sys::Command command{
        .usage = "[オプション] フォルダー",
        .description =
            "HOLVENTA のフォルダーと共有データベースを作成します。\n"
            "パスワードは標準入力から一行ずつ読みます。"
            "端末では表示せずに尋ね、新しいパスワードは確認のためにもう一度尋ねます。\n"
            "作成するときは管理者のパスワード、--server のときは次にサーバーの管理者のパスワードを読みます。\n"
            "--maintenance と --password は、読んだパスワードをソルト付きのハッシュにして保存します。",
        .options = {administrator, server, user, sample, large, maintenance, password, upgrade},
        .arguments = {{"フォルダー",
                       "サイトのフォルダー。作成するときはその中にプログラムのフォルダー exe を作り、ほかのときは "
                       "exe を含む作成済みのフォルダーを指定します。"}}};
    QCommandLineParser parser;
    if (!sys::read_command_line(parser, command, QCoreApplication::arguments())) return std::nullopt;
    if (parser.positionalArguments().size() != 1)
        throw Failure{"フォルダーを一つ指定してください。\n" + sys::see_help()};
    const QString folder = parser.positionalArguments().first();

    for (const auto& [option, kind] :
         {std::pair{&maintenance, Task::Kind::maintenance_login}, std::pair{&password, Task::Kind::staff_password}}) {
        if (!parser.isSet(*option)) continue;
        const bool alone = parser.optionNames().size() == 1;
        if (!alone) throw Failure{"--" + option->names().first() + " はほかのオプションと一緒には使えません。"};
        const QString id = parser.value(*option);
        if (id.trimmed().isEmpty()) throw Failure{"ログインIDを指定してください。"};
        return Task{.kind = kind, .plan = {.folder = folder}, .login = {.id = id}};
    }

    if (parser.isSet(upgrade)) {
        if (parser.isSet(server) || parser.isSet(sample) || parser.isSet(large) || parser.isSet(administrator)) {
            throw Failure{"--upgrade と一緒に使えるのは --user だけです。"};
        }
        return Task{.kind = Task::Kind::upgrade,
                    .plan = {.folder = folder, .database_account = {.id = parser.value(user)}}};
    }

    Task task{.plan = {.folder = folder,
                       .installed_programs = QCoreApplication::applicationDirPath(),
                       .server_database = parser.value(server),
                       .database_account = {.id = parser.value(user)},
                       .administrator = {.id = parser.value(administrator)}}};
    sitesetup::Plan& plan = task.plan;
    if (parser.isSet(sample)) plan.contents = Contents::sample;
    if (parser.isSet(large)) plan.contents = Contents::large;

    if (plan.administrator.id.trimmed().isEmpty()) throw Failure{"管理者のログインIDを指定してください。"};
    refuse_unstorable_login_id(plan.administrator.id);
    if (plan.contents != Contents::empty && plan.administrator.id == sitesetup::sample_login.id) {
        throw Failure{"このログインIDはサンプルデータで使用します。"};
    }
    return task;
}

QString read_new_password(const QString& prompt) {
    const QString password = sys::read_secret(prompt);
    if (password.isEmpty()) throw Failure{"パスワードを入力してください。"};
    if (sys::input_is_terminal() && sys::read_secret("もう一度入力してください: ") != password) {
        throw Failure{"パスワードが一致しません。"};
    }
    return password;
}

/// The password of the server's administrator, who is named: the office's own account has a password as well.
QString read_server_password(const sitesetup::Plan& plan) {
    const QString password = sys::read_secret("サーバーの " + plan.database_account.id + " のパスワード: ");
    if (password.isEmpty()) throw Failure{"パスワードを入力してください。"};
    return password;
}

/// A site that root makes or changes in another account's folder would be root's, and that account's programs could
/// neither write their work databases nor read holventa.conf.
void refuse_another_accounts_folder(const QString& folder) {
    if (!sys::runs_as_root()) return;
    const sys::Owner owner = sys::nearest_owner(folder);
    if (owner.is_root) return;
    throw Failure{
        QString{"%1 は %2 のフォルダーです。root で実行すると、作るファイルが root のものになり、%2 の"
                "プログラムが使えなくなります。\n%2 のアカウントで実行してください (root の端末からは "
                "su - %2 の後で)。"}
            .arg(owner.folder, owner.account)};
}

void create(sitesetup::Plan& plan) {
    sitesetup::refuse_before_passwords(plan);
    plan.administrator.password = read_new_password("管理者 " + plan.administrator.id + " のパスワード: ");
    if (!plan.server_database.isEmpty()) plan.database_account.password = read_server_password(plan);

    if (const QString undone = sitesetup::create_site(plan); !undone.isEmpty())
        std::cerr << undone.toStdString() << '\n';
    std::cout << "作成しました。プログラムのフォルダー: " << sys::program_folder().toStdString() << '\n';
}

void upgrade(sitesetup::Plan& plan) {
    sitesetup::enter_site(plan.folder);
    if (sitesetup::site_is_on_server()) plan.database_account.password = read_server_password(plan);
    {
        sitesetup::UpgradeBar bar;
        sitesetup::upgrade_site(plan, [&](const sitesetup::UpgradeStep& step) { bar.show(step); });
        bar.finish();
    }
    std::cout << "共有データベースは、この版になっています。\n";
}

/// The staff member's or the maintenance login's, in a site that exists.
void change_password(Task& task) {
    const bool maintenance = task.kind == Task::Kind::maintenance_login;
    sitesetup::enter_site(task.plan.folder);
    if (!maintenance) sitesetup::require_staff_login(task.login.id);
    task.login.password =
        read_new_password((maintenance ? "保守用ログイン " : "社員 ") + task.login.id + " のパスワード: ");
    if (maintenance) {
        sitesetup::set_maintenance_login(task.login);
    } else {
        sitesetup::set_staff_password(task.login);
    }
    std::cout << "パスワードを設定しました。\n";
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application{argc, argv};
    try {
        std::optional<Task> asked = task_from_arguments();
        if (!asked) return EXIT_SUCCESS;
        Task& task = *asked;
        refuse_another_accounts_folder(task.plan.folder);
        if (task.kind == Task::Kind::create) {
            create(task.plan);
        } else if (task.kind == Task::Kind::upgrade) {
            upgrade(task.plan);
        } else {
            change_password(task);
        }
        return EXIT_SUCCESS;
    } catch (const Failure& failure) {
        // The administrator who runs this is the one whom a message of the database asks to be told the details. A
        // refused login says all there is to say: the engine's own words would only repeat it in English. Any other
        // database that cannot be reached is told with the engine's reason, which the message alone does not give.
        std::cerr << failure.what() << '\n';
        const auto* refused = dynamic_cast<const db::Error*>(&failure);
        const bool says_all = refused && refused->kind() == db::Error::Kind::refused_login;
        if (!says_all && !failure.details().isEmpty()) std::cerr << failure.details().toStdString() << '\n';
        return EXIT_FAILURE;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
