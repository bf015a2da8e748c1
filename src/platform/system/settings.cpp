#include "platform/system/settings.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <iostream>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"

namespace sys {
namespace {

const QString settings_file = QStringLiteral("holventa.conf");

/// The file holds the database account's password. One that others can read, as after a copy from a stick, is made
/// the owner's alone before it is used; one that this account cannot mend is refused.
void keep_private() {
    const QString path = resolve(settings_file);
    constexpr QFile::Permissions others =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (!QFile::exists(path) || !(QFile::permissions(path) & others)) return;
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)) {
        throw Failure{"設定ファイルをほかのアカウントが読めるため、使用できません。\n" + path +
                      "\n所有者が chmod 600 で、所有者だけが読めるようにしてください。"};
    }
    std::cerr << "設定ファイルをほかのアカウントが読めたため、所有者だけが読めるようにしました: " << path.toStdString()
              << std::endl;
}

/// More than a settings file holds: a longer file is none, and is not read whole.
constexpr int most_lines = 200;

QStringList read_settings() {
    keep_private();
    try {
        const QStringList lines = read_first_lines(settings_file, most_lines + 1).value_or(QStringList{});
        if (lines.size() > most_lines) {
            throw Failure{QString{"ファイルを読み込めません。\n%1\n設定は %2 行までです。"}
                              .arg(resolve(settings_file))
                              .arg(most_lines)};
        }
        return lines;
    } catch (const Failure& failure) {
        // The file is named on the second line, and why after it.
        throw Failure{"設定ファイルを読み込めません。\n" + failure.message().section('\n', 1)};
    }
}

QStringList::iterator find_line(QStringList& lines, const QString& key) {
    return std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
        return line.contains(u'=') && line.section(u'=', 0, 0).trimmed() == key;
    });
}

}  // namespace

QString setting(const QString& key, const QString& fallback) {
    QStringList lines = read_settings();
    const auto line = find_line(lines, key);
    // The value is not trimmed: a password may begin or end with a blank.
    const QString value = line == lines.end() ? QString{} : line->section(u'=', 1);
    return value.isEmpty() ? fallback : value;
}

bool setting_flag(const QString& key) {
    return QStringList{"1", "true", "yes", "on"}.contains(setting(key).trimmed(), Qt::CaseInsensitive);
}

void set_setting(const QString& key, const QString& value) {
    if (value.contains(u'\n') || value.contains(u'\r')) throw Failure{"設定に改行は使用できません。\n" + key};
    QStringList lines = read_settings();
    const QString entry = key + '=' + value;
    if (const auto line = find_line(lines, key); line != lines.end()) {
        *line = entry;
    } else {
        lines.append(entry);
    }
    write_bytes(settings_file, (lines.join(u'\n') + '\n').toUtf8(), Readers::owner_only);
}

}  // namespace sys
