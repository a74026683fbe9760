// The five pass kinds the command offers, the value the pass-kind dialog leaves after
// Cancel, and the suffix each kind appends to the choreography's names.
// PassSuffix gives null for a value that is not one of the five kinds.
#pragma once

#include "core/inventory.h"

namespace plyforge {

inline constexpr PassKind kDiffuseShadingPass = 0;
inline constexpr PassKind kSpecularityPass = 1;
inline constexpr PassKind kShadowPass = 2;
inline constexpr PassKind kDepthOfFieldPass = 3;
inline constexpr PassKind kUserDefinedShadingPass = 4;
inline constexpr PassKind kCancelledPass = -1;

const char* PassSuffix(PassKind kind);

}  // namespace plyforge
