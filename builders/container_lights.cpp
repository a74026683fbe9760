/*
 * Filters a subtree walk down to lights: the walk hands each node to a small adapter, which passes
 * on those whose type code marks them as lights.
 */
#include "builders/container_lights.h"

#include "core/object_types.h"

namespace plyforge {
namespace {

class LightsOnly final : public NodeVisitor {
 public:
  explicit LightsOnly(LightVisitor& visitor) : visitor_(visitor) {}
  void Visit(HHashObject& node) override {
    // The code is tested first because static_cast checks nothing itself.
    if (node.GetObjectType() == object_type::kLight) visitor_.OnLight(static_cast<HLight&>(node));
  }

 private:
  LightVisitor& visitor_;
};

}  // namespace

void ForEachLightInChain(HHashObject* first, SubtreeWalk& walk, LightVisitor& visitor) {
  LightsOnly lights(visitor);
  walk.Run(first, SiblingOrder::kSiblingFirst, lights);
}

void ForEachLightInChain(HHashObject* first, LightVisitor& visitor) {
  SubtreeWalk walk;
  ForEachLightInChain(first, walk, visitor);
}

}  // namespace plyforge
