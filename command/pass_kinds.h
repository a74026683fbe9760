// The five pass kinds the command offers, the value the pass-kind dialog leaves after
// Cancel, and the suffix each kind appends to the choreography's names.
// PassSuffix gives null for a value that is not one of the five kinds.
#pragma once

#include "core/inventory.h"

namespace plyforge {

inline constexpr PassKind DIFFUSE_SHADING_PASS = 0;
inline constexpr PassKind SPECULARITY_PASS = 1;
inline constexpr PassKind SHADOW_PASS = 2;
inline constexpr PassKind DEPTH_OF_FIELD_PASS = 3;
inline constexpr PassKind USER_DEFINED_SHADING_PASS = 4;
inline constexpr PassKind CANCELLED_PASS = -1;

const char* PassSuffix(PassKind kind);

}  // namespace plyforge
