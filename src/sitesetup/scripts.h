#pragma once

#include <QString>

// The SQL files of this folder, compiled into the command.
namespace sitesetup {

QString schema_script();
QString large_script();

}  // namespace sitesetup
