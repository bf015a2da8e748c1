#pragma once

#include <QString>

namespace sitesetup {

/// Links each program of the suite that `source_folder` holds into `program_folder`, so that a site always runs what
/// is installed there. A file that is in the way stays.
void link_programs(const QString& source_folder, const QString& program_folder);

}  // namespace sitesetup
