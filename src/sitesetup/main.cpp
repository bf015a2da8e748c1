#include <QCommandLineParser>
#include <QCoreApplication>
#include <iostream>

#include "platform/system/paths.h"
#include "platform/system/terminal.h"
#include "platform/text/failure.h"
#include "sitesetup/sample/sample.h"
#include "sitesetup/site.h"

namespace {

using sitesetup::Contents;

sitesetup::Plan plan_from_arguments() {
    const QCommandLineOption administrator{"admin", "管理者のログインID (既定は admin)", "ID", "admin"};
    const QCommandLineOption server{"server", "データベースをサーバーに作成します。", "サーバー名:パス"};
    const QCommandLineOption user{"user", "サーバーのユーザー名 (既定は SYSDBA)", "名前", "SYSDBA"};
    const QCommandLineOption sample{"sample", "架空の工務店のデータを入れます。"};
    const QCommandLineOption large{"large", "--sample に加えて、性能測定用の大量のデータを入れます。"};

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "HOLVENTA のフォルダーと共有データベースを作成します。\n"
        "管理者のパスワードと、--server のときはサーバーのパスワードを、この順に標準入力から一行ずつ読みます。");
    parser.addHelpOption();
    parser.addOptions({administrator, server, user, sample, large});
    parser.addPositionalArgument("DIR", "作成先のフォルダー");
    parser.process(QCoreApplication::arguments());
    if (parser.positionalArguments().size() != 1) parser.showHelp(EXIT_FAILURE);

    sitesetup::Plan plan{.folder = parser.positionalArguments().first(),
                         .installed_programs = QCoreApplication::applicationDirPath(),
                         .server_database = parser.value(server),
                         .database_account = {.id = parser.value(user)},
                         .administrator = {.id = parser.value(administrator)}};
    if (parser.isSet(sample)) plan.contents = Contents::sample;
    if (parser.isSet(large)) plan.contents = Contents::large;

    if (plan.administrator.id.trimmed().isEmpty()) throw Failure{"管理者のログインIDを指定してください。"};
    if (plan.contents != Contents::empty && plan.administrator.id == sitesetup::sample_login.id) {
        throw Failure{"このログインIDはサンプルデータで使用します。"};
    }
    return plan;
}

QString read_new_password() {
    const QString password = sys::read_secret("管理者のパスワード: ");
    if (password.isEmpty()) throw Failure{"管理者のパスワードを入力してください。"};
    if (sys::input_is_terminal() && sys::read_secret("もう一度入力してください: ") != password) {
        throw Failure{"パスワードが一致しません。"};
    }
    return password;
}

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application{argc, argv};
    try {
        sitesetup::Plan plan = plan_from_arguments();
        sitesetup::refuse_existing_file(plan);
        plan.administrator.password = read_new_password();
        if (!plan.server_database.isEmpty())
            plan.database_account.password = sys::read_secret("サーバーのパスワード: ");

        sitesetup::create_site(plan);
        std::cout << "作成しました。プログラムのフォルダー: " << sys::program_folder().toStdString() << '\n';
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
