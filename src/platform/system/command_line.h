#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <utility>

// The arguments of a command that a person types, with its help and its version in Japanese.
namespace sys {

/// A command's options, and what `--help` says of it.
struct Command {
    QString usage;                      ///< After the command's name, as "[オプション] フォルダー".
    QString description;                ///< Lines below the usage.
    QList<QCommandLineOption> options;  ///< Besides `--help` and `--version`.
    QList<std::pair<QString, QString>> arguments;  ///< Each argument's name in the usage, and what it is.
};

/// Reads the arguments (the command's name first) into `parser`, and answers `--help` and `--version` on standard
/// output. False when it answered one of them: the command then ends with success. An option that is unknown or
/// lacks its value is a Failure that says which.
bool read_command_line(QCommandLineParser& parser, const Command& command, const QStringList& arguments);

/// "使い方は「NAME --help」で表示します。", for a Failure about the arguments.
QString see_help();

/// A word of a command that a message tells a person to type, as a shell takes it: in single quotes unless it needs
/// none, such as a folder with a space or Japanese in its name.
QString shell_word(const QString& word);

}  // namespace sys
