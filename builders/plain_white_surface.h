// The plain white surface of the shadow and depth-of-field passes: the 17 properties of
// an attributes property forced in a fixed order. Diffuse, ambiance and specular colours
// become PLAIN_WHITE_COLOR, the thirteen shading amounts 0.0, glow off. A null attributes
// property, or a null member of it, is skipped.
#pragma once

#include "host/property.h"

namespace plyforge {

inline constexpr ColorBuf PLAIN_WHITE_COLOR{255, 255, 255, 0};

void ApplyPlainWhiteSurface(HAttrProperty* attributes, TimeRange range);

}  // namespace plyforge
