// The render options of a camera, shared by the diffuse shading and depth-of-field
// passes. Every camera property matching ".RenderOptions" with code 154 is searched
// (not only the first); each of its sub-properties is handed to the visitor with its
// full name already taken into the matcher. Nothing below a sub-property is entered.
#pragma once

#include "core/full_name_match.h"
#include "host/scene.h"

namespace plyforge {

inline constexpr char kRenderOptionsName[] = ".RenderOptions";
inline constexpr char kShowShadowsName[] = ".ShowShadows";
inline constexpr char kDofSwitchName[] = ".Dof";

class RenderOptionVisitor {
 public:
  virtual void OnRenderOption(HTreeObject& option, const FullNameMatcher& matcher) = 0;

 protected:
  ~RenderOptionVisitor() = default;
};

void ForEachRenderOption(const HCamera& camera, FullNameMatcher& matcher,
                         RenderOptionVisitor& visitor);

}  // namespace plyforge
