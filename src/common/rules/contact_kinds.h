#pragma once

namespace common {

/// The category `U_CD` of a contact that is a periodic inspection fallen due.
inline constexpr int inspection_contact = 999;

}  // namespace common
