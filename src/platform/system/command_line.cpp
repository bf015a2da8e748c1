#include "platform/system/command_line.h"

#include <QRegularExpression>
#include <iostream>

#include "platform/system/programs.h"
#include "platform/system/version.h"
#include "platform/text/failure.h"

namespace sys {
namespace {

/// "  -h, --help" and, indented below it, what the option does.
QString option_help(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names()) names << (name.size() == 1 ? "-" : "--") + name;
    QString line = "  " + names.join(", ");
    if (!option.valueName().isEmpty()) line += " <" + option.valueName() + '>';
    return line + "\n      " + option.description() + '\n';
}

QString help_text(const Command& command, const QList<QCommandLineOption>& own_options) {
    QString text = "使い方: " + program_name() + ' ' + command.usage + '\n';
    if (!command.description.isEmpty()) text += command.description + '\n';
    text += "\nオプション:\n";
    for (const QCommandLineOption& option : command.options + own_options) text += option_help(option);
    if (!command.arguments.isEmpty()) text += "\n引数:\n";
    for (const auto& [name, meaning] : command.arguments) text += "  " + name + "\n      " + meaning + '\n';
    return text;
}

/// Qt's own words, which are English, name the option between quotes.
Failure argument_failure(const QCommandLineParser& parser) {
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString name = parser.unknownOptionNames().first();
        return Failure{"不明なオプションです: " + QString{name.size() == 1 ? "-" : "--"} + name + '\n' + see_help()};
    }
    const QString error = parser.errorText();
    const QString name = error.section(u'\'', 1, 1);
    if (error.startsWith("Missing value")) return Failure{name + " の後に値を指定してください。\n" + see_help()};
    if (error.startsWith("Unexpected value")) return Failure{name + " に値は付けられません。\n" + see_help()};
    return Failure{"引数が正しくありません。\n" + see_help(), error};
}

}  // namespace

bool read_command_line(QCommandLineParser& parser, const Command& command, const QStringList& arguments) {
    const QCommandLineOption help{{"h", "help"}, "この説明を表示します。"};
    const QCommandLineOption version{{"v", "version"}, "バージョンを表示します。"};
    parser.addOptions(command.options);
    parser.addOptions({help, version});
    if (!parser.parse(arguments)) throw argument_failure(parser);
    if (parser.isSet(help)) {
        std::cout << help_text(command, {help, version}).toStdString() << std::flush;
        return false;
    }
    if (parser.isSet(version)) {
        std::cout << program_name().toStdString() << " (HOLVENTA) " << product_version().toStdString() << std::endl;
        return false;
    }
    return true;
}

QString see_help() {
    return "使い方は「" + program_name() + " --help」で表示します。";
}

QString shell_word(const QString& word) {
    static const QRegularExpression plain{"^[A-Za-z0-9_./~+-]+$"};
    if (plain.match(word).hasMatch()) return word;
    return '\'' + QString{word}.replace('\'', "'\\''") + '\'';
}

}  // namespace sys
