/*
 * Writes plain white surfaces and zero clip percentages through one values object, which three
 * entry points hand to walks of different reach: the models, one property list, or one material
 * subtree. The walk decides what is visited, the object what is written there.
 */
#include "builders/shadow_pass.h"

#include "builders/plain_white_surface.h"
#include "builders/surface_walk.h"
#include "core/forced_value.h"
#include "core/key_clearing_range.h"
#include "core/material_walk.h"

namespace plyforge {
namespace {

constexpr float kClipOff = 0.0f;

class PlainWhiteValues {
 public:
  explicit PlainWhiteValues(TimeRange range) : range_(range) {}

  void OnAttributes(HAttrProperty& attributes) {
    ApplyPlainWhiteSurface(&attributes, range_);
  }
  void OnClipPercentage(HFloatProperty& percentage) {
    ForceValue(&percentage, kClipOff, range_);
  }
  // The clip's kind is not tested, unlike in the specularity pass, so clips of kind 0 and kind 1
  // both end at 0.0.
  void OnDecalClip(HDecalClip& clip) { ForceValue(clip.GetPercent(), kClipOff, range_); }

 private:
  TimeRange range_;
};

}  // namespace

int BuildShadowPass(HChor* chor) {
  if (chor == nullptr) return 1;
  PlainWhiteValues values(MakeKeyClearingRange(*chor));
  WalkModelSurfaces(*chor, values);
  return 1;
}

int ForcePlainWhiteProperties(HTreeObject* object, HChor* chor) {
  if (object == nullptr || chor == nullptr) return 1;
  PlainWhiteValues values(MakeKeyClearingRange(*chor));
  PropertyListWalk walk(NestedLists::kDescend);
  walk.Walk(*object, values);
  return 1;
}

int WalkPlainWhiteSubtree(HHashObject* node, HChor* chor) {
  if (node == nullptr || chor == nullptr) return 1;
  PlainWhiteValues values(MakeKeyClearingRange(*chor));
  MaterialSubtreeWalk walk;
  walk.Walk(node, values);
  return 1;
}

}  // namespace plyforge
