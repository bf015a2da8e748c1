// holventa [フォルダー]: starts the menu in the program folder of a site, by default ~/holventa.

#include <QDir>
#include <QFileInfo>
#include <iostream>
#include <vector>

#include "platform/system/command_line.h"
#include "platform/system/programs.h"
#include "platform/system/terminal.h"
#include "platform/text/failure.h"
#include "platform/ui/desktop.h"
#include "platform/ui/look.h"
#include "platform/ui/messages.h"

namespace {

const QString menu = QStringLiteral("launchmenu");

/// The site's folder as a person wrote it: ~/holventa rather than the home folder's full path.
QString as_written(const QString& site) {
    const QString home = QDir::homePath();
    return site.startsWith(home + '/') ? "~/" + sys::shell_word(site.mid(home.size() + 1)) : sys::shell_word(site);
}

/// What to do about a site whose program folder has no menu: make the site, or, where the folder was copied from
/// another PC without its links (a stick formatted with FAT keeps none), link the installed programs into it.
QString missing_menu(const QString& site) {
    const QString program_folder = site + "/exe";
    if (QFileInfo{program_folder}.isDir()) {
        return "HOLVENTA のプログラムのフォルダーに、メニューのプログラムがありません。\n" +
               QDir::toNativeSeparators(program_folder) +
               "\n\nほかのパソコンから写したフォルダーには、端末で次のコマンドを実行して、"
               "プログラムへのリンクを作ります。\n\n"
               "    ln -s /usr/lib/holventa/* " +
               as_written(program_folder) + "/\n\n詳しくは /usr/share/doc/holventa/office.md をご覧ください。";
    }
    return "HOLVENTA のサイトのフォルダーがありません。\n" + QDir::toNativeSeparators(site) +
           "\n\nサイトのフォルダーは、端末で次のコマンドを実行して作成します。\n\n"
           "    holventa-sitesetup " +
           as_written(site) +
           "\n\nサーバーのデータベースを使うときは --server を付けます。\n"
           "詳しくは /usr/share/doc/holventa/office.md をご覧ください。";
}

/// Started from the desktop's launcher, nobody reads standard error: a window says what to do.
int explain_missing_site(int argc, char** argv, const QString& site) {
    const QString message = missing_menu(site);
    std::cerr << message.toStdString() << std::endl;
    if (sys::errors_are_read()) return EXIT_FAILURE;
    // The launcher of the desktop waits for a window of the menu's class, and a task bar groups by it: this one stands
    // in for the menu, so it takes the menu's name as both parts of its class.
    QCoreApplication::setApplicationName(menu);
    std::vector<QByteArray> words{argv, argv + argc};
    words.insert(words.begin() + 1, {"-name", menu.toUtf8()});
    std::vector<char*> arguments;
    for (QByteArray& word : words) arguments.push_back(word.data());
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    const auto application = ui::open_desktop(count, arguments.data());
    ui::apply_look();
    ui::inform(message);
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);
    try {
        const sys::Command command{
            .usage = "[フォルダー]",
            .description = "HOLVENTA のメニューを、サイトのプログラムのフォルダー exe で起動します。",
            .arguments = {
                {"フォルダー", "サイトのフォルダー (プログラムのフォルダー exe を含むもの)。省略すると ~/holventa"}}};
        QCommandLineParser parser;
        if (!sys::read_command_line(parser, command, arguments)) return EXIT_SUCCESS;
        if (parser.positionalArguments().size() > 1) {
            throw Failure{"フォルダーは一つだけ指定してください。\n" + sys::see_help()};
        }
        const QString site = QDir::cleanPath(
            QDir{}.absoluteFilePath(parser.positionalArguments().value(0, QDir::home().filePath("holventa"))));
        const QString program_folder = site + "/exe";
        if (!QFileInfo{program_folder + '/' + menu}.isExecutable()) return explain_missing_site(argc, argv, site);
        const QString reason = sys::run_instead(program_folder, menu);
        throw Failure{"メニューを起動できません。\n" + program_folder + '/' + menu + '\n' + reason};
    } catch (const Failure& failure) {
        std::cerr << failure.what() << std::endl;
        return EXIT_FAILURE;
    }
}
