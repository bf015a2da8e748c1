#pragma once

/// How far a customer has come: the codes of `LOOK_LANK`, in `DAT_SOVAN_S.KU_06` and `MAS_TOKUI.KU_RANK`.
/// 1 to 5 are the sales ranks E to A, 10 to 97 former customers, 98 a lost and 99 a bad customer.
namespace salesassist::rank {

inline constexpr int none = 0;
inline constexpr int c = 3;
inline constexpr int b = 4;
inline constexpr int a = 5;
inline constexpr int contracted = 9;

}  // namespace salesassist::rank
