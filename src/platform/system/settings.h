#pragma once

#include <QString>

// "holventa.conf" in the program folder: key=value lines, written in UTF-8 and read as any file that a person writes,
// readable by its owner only because it holds passwords. A line that begins with "#" is a comment. The keys are listed
// in docs/architecture.md.
namespace sys {

/// The fallback stands in for a missing or empty value.
QString setting(const QString& key, const QString& fallback = {});

/// On for "1", "true", "yes" and "on".
bool setting_flag(const QString& key);

/// Changes one key and keeps every other line.
void set_setting(const QString& key, const QString& value);

}  // namespace sys
