// The object-type codes (HHashObject::GetObjectType) the module tests, and no others.
// Each name says the role the code plays for the passes; a node or property with any
// other code is passed over by every test in the module.
#pragma once

namespace plyforge::object_type {

// Scene nodes.
inline constexpr int kContainer = 1;  // its children are walked for lights
inline constexpr int kCamera = 9;     // HCamera
inline constexpr int kLight = 10;     // HLight
inline constexpr int kMaterialNode = 24;  // the material subtree walk starts at its first child

// Properties.
inline constexpr int kNestedList = 118;     // HBoolCategoryProperty with a list of its own
inline constexpr int kAttributes = 148;     // HAttrProperty
inline constexpr int kBool = 150;           // HBoolProperty
inline constexpr int kClipMarker = 152;     // later 159s of the same list are clip percentages
inline constexpr int kRenderOptions = 154;  // a camera's render options
inline constexpr int kPercentage = 159;     // HFloatProperty

}  // namespace plyforge::object_type
