/*
 * Runs the shadow pass, then loops once over the choreography's direct children to force camera
 * and light settings. Lights get the same single step whether they are reached directly, through a
 * container walk or through one of the separate entry points. The build function makes its time
 * range once and hands it to each step of its loop, so those values cover the same span.
 */
#include "builders/dof_pass.h"

#include "builders/container_lights.h"
#include "builders/render_options.h"
#include "builders/shadow_pass.h"
#include "core/forced_value.h"
#include "core/key_clearing_range.h"
#include "core/object_types.h"

namespace plyforge {
namespace {

constexpr int kOff = 0;
constexpr int kOn = 1;

// Inlined into each light walk, so a light costs no call of the module's own.
[[gnu::always_inline]] inline void ForceCastShadowsOff(const HLight& light, TimeRange range) {
  ForceValue(light.GetCastShadows(), kOff, range);
}

auto DofLights(TimeRange range) {
  return [range](const HLight& light) { ForceCastShadowsOff(light, range); };
}

class DofRenderOptions final : public RenderOptionVisitor {
 public:
  explicit DofRenderOptions(TimeRange range) : range_(range) {}
  // Both tests on every option, ShowShadows first.
  void OnRenderOption(HTreeObject& option, const FullNameMatcher& matcher) override {
    if (matcher.Matches(kShowShadowsName, object_type::kBool)) {
      ForceValue(static_cast<HBoolProperty*>(&option), kOff, range_);
    }
    // The Dof switch is matched by the nested-list type code, not the bool code used for
    // ShowShadows, and that code is what the cast to HBoolCategoryProperty relies on.
    if (matcher.Matches(kDofSwitchName, object_type::kNestedList)) {
      ForceValue(static_cast<HBoolCategoryProperty*>(&option), kOn, range_);
    }
  }

 private:
  TimeRange range_;
};

void ForceDofCamera(const HCamera& camera, FullNameMatcher& matcher, DofRenderOptions& options,
                    TimeRange range) {
  // Forced outside the option search, so the background is set even when the camera has no
  // matching render options.
  ForceValue(camera.GetBackGroundColor(), DOF_BACKGROUND_COLOR, range);
  ForEachRenderOption(camera, matcher, options);
}

}  // namespace

void ForceDofCastShadowsOff(HLight* light, TimeRange range) {
  if (light == nullptr) return;
  ForceCastShadowsOff(*light, range);
}

// `range` is the one the caller made from the choreography, so the choreography itself
// is not read again here.
void ForceDofContainerLights(HHashObject* container, HChor* /*chor*/, TimeRange range) {
  if (container == nullptr) return;
  // Starting at the first child keeps the walk inside the container. Passing the container itself
  // would also take in its next siblings and the lights below them.
  ForEachLightInChain(container->GetChild(), DofLights(range));
}

int WalkDofLights(HHashObject* node, HChor* chor) {
  if (node == nullptr || chor == nullptr) return 0;
  ForEachLightInChain(node, DofLights(MakeKeyClearingRange(*chor)));
  // Both links count, so a node without children but with a next sibling gives 1 even if neither
  // is a light.
  return node->GetChild() != nullptr || node->GetSibling() != nullptr ? 1 : 0;
}

int BuildDepthOfFieldPass(HChor* chor) {
  if (chor == nullptr) return 1;
  const TimeRange range = MakeKeyClearingRange(*chor);
  // This call makes its own range from the same choreography. The loop below does not visit the
  // models again, since its switch has no case for them.
  BuildShadowPass(chor);
  FullNameMatcher matcher;
  DofRenderOptions options(range);
  const auto lights = DofLights(range);
  SubtreeWalk walk;
  for (HHashObject* child = chor->GetChild(); child != nullptr; child = child->GetSibling()) {
    switch (child->GetObjectType()) {
      case object_type::kContainer:
        ForEachLightInChain(child->GetChild(), walk, lights);
        break;
      case object_type::kCamera:
        ForceDofCamera(*static_cast<HCamera*>(child), matcher, options, range);
        break;
      case object_type::kLight:
        ForceCastShadowsOff(*static_cast<HLight*>(child), range);
        break;
      default:
        break;
    }
  }
  return 1;
}

}  // namespace plyforge
