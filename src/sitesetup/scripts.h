#pragma once

#include <QString>

// The SQL file of this folder, compiled into the command.
namespace sitesetup {

QString large_script();

}  // namespace sitesetup
