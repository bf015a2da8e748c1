#pragma once

#include <QString>

namespace sys {

/// The version of this build, as `--version` and the package give it: 1.0.0+312.g73797ec, the base version, the
/// number of commits in the history, and the commit.
QString product_version();

}  // namespace sys
