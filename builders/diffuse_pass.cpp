/*
 * Forces light and camera settings to 0 over one time range made from the choreography. The build
 * function loops over the direct children and picks a step by type code: a camera has its render
 * options searched, a light is forced on the spot, and a container starts a walk below it. One
 * matcher and one walk object serve the whole loop.
 */
#include "builders/diffuse_pass.h"

#include "builders/container_lights.h"
#include "builders/render_options.h"
#include "core/forced_value.h"
#include "core/key_clearing_range.h"
#include "core/object_types.h"

namespace plyforge {
namespace {

constexpr int kOff = 0;

// Inlined into each light walk, so a light costs no call of the module's own.
[[gnu::always_inline]] inline void ForceDiffuseLightOff(const HLight& light, TimeRange range) {
  ForceValue(light.GetSpecular(), kOff, range);
  ForceValue(light.GetCastShadows(), kOff, range);
}

auto DiffuseLights(TimeRange range) {
  // The range is captured by value, so the returned callable stays valid after this function's
  // parameter is gone.
  return [range](const HLight& light) { ForceDiffuseLightOff(light, range); };
}

class DiffuseRenderOptions final : public RenderOptionVisitor {
 public:
  explicit DiffuseRenderOptions(TimeRange range) : range_(range) {}
  void OnRenderOption(HTreeObject& option, const FullNameMatcher& matcher) override {
    if (matcher.Matches(kShowShadowsName, object_type::kBool)) {
      ForceValue(static_cast<HBoolProperty*>(&option), kOff, range_);
    }
  }

 private:
  TimeRange range_;
};

}  // namespace

int WalkDiffuseLights(HHashObject* node, HChor* chor) {
  if (node == nullptr || chor == nullptr) return 0;
  ForEachLightInChain(node, DiffuseLights(MakeKeyClearingRange(*chor)));
  // The result does not tell whether a light was forced: a lone light is switched off and still
  // gives 0.
  return node->GetChild() != nullptr || node->GetSibling() != nullptr ? 1 : 0;
}

int BuildDiffuseShadingPass(HChor* chor) {
  if (chor == nullptr) return 1;
  const TimeRange range = MakeKeyClearingRange(*chor);
  FullNameMatcher matcher;
  DiffuseRenderOptions renderOptions(range);
  const auto lights = DiffuseLights(range);
  SubtreeWalk walk;
  for (HHashObject* child = chor->GetChild(); child != nullptr; child = child->GetSibling()) {
    switch (child->GetObjectType()) {
      case object_type::kCamera:
        ForEachRenderOption(*static_cast<HCamera*>(child), matcher, renderOptions);
        break;
      case object_type::kLight:
        ForceDiffuseLightOff(*static_cast<HLight*>(child), range);
        break;
      case object_type::kContainer:
        ForEachLightInChain(child->GetChild(), walk, lights);
        break;
      default:
        break;
    }
  }
  return 1;
}

}  // namespace plyforge
