#pragma once

#include <optional>

#include "common/store/login_file.h"

namespace salesassist {

/// The login that somebody has made on this PC since the menu last closed, provided that it still holds. Anybody can
/// edit the login file, so the rights are those of the staff master.
std::optional<common::LoginFile> login_in_force(db::Connection& shared);

}  // namespace salesassist
