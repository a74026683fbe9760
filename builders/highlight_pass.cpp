/*
 * Supplies one set of forced values to three entry points that differ in reach: the models of a
 * choreography, one material subtree, or one property list. The walks find the attributes and
 * clips and call back into the values object, which carries the time range made from the
 * choreography. With a null argument an entry point returns 1 and changes nothing.
 */
#include "builders/highlight_pass.h"

#include "builders/surface_walk.h"
#include "core/forced_value.h"
#include "core/key_clearing_range.h"
#include "core/material_walk.h"

namespace plyforge {
namespace {

constexpr float kClipOff = 0.0f;
constexpr uint32_t kForcedClipKind = 0;

class SpecularityValues {
 public:
  explicit SpecularityValues(TimeRange range) : range_(range) {}

  void OnAttributes(HAttrProperty& attributes) {
    ForceValue(attributes.GetDiffuseColor(), kSpecularityDiffuseColor, range_);
  }
  void OnClipPercentage(HFloatProperty& percentage) {
    ForceValue(&percentage, kClipOff, range_);
  }
  // A clip whose kind cannot be read is not known to be of kind 0, so it is left alone.
  void OnDecalClip(HDecalClip& clip) {
    const HTypeProperty* kind = clip.GetKind();
    // For example, a clip of kind 1 keeps its percentage, while one of kind 0 drops to 0.0.
    if (kind != nullptr && kind->GetValue() == kForcedClipKind) {
      ForceValue(clip.GetPercent(), kClipOff, range_);
    }
  }

 private:
  TimeRange range_;
};

}  // namespace

int BuildSpecularityPass(HChor* chor) {
  if (chor == nullptr) return 1;
  SpecularityValues values(MakeKeyClearingRange(*chor));
  WalkModelSurfaces(*chor, values);
  return 1;
}

int WalkSpecularitySubtree(HHashObject* node, HChor* chor) {
  if (node == nullptr || chor == nullptr) return 1;
  SpecularityValues values(MakeKeyClearingRange(*chor));
  MaterialSubtreeWalk walk;
  walk.Walk(node, values);
  return 1;
}

int WalkSpecularityProperties(HTreeObject* object, HChor* chor) {
  if (object == nullptr || chor == nullptr) return 1;
  SpecularityValues values(MakeKeyClearingRange(*chor));
  PropertyListWalk walk(NestedLists::kDescend);
  walk.Walk(*object, values);
  return 1;
}

}  // namespace plyforge
