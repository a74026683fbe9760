#include "builders/container_lights.h"

#include "core/object_types.h"
#include "core/subtree_walk.h"

namespace plyforge {
namespace {

class LightsOnly final : public NodeVisitor {
 public:
  explicit LightsOnly(LightVisitor& visitor) : visitor_(visitor) {}
  void Visit(HHashObject& node) override {
    if (node.GetObjectType() == object_type::kLight) visitor_.OnLight(static_cast<HLight&>(node));
  }

 private:
  LightVisitor& visitor_;
};

}  // namespace

void ForEachLightInChain(HHashObject* first, LightVisitor& visitor) {
  LightsOnly lights(visitor);
  SubtreeWalk walk;
  walk.Run(first, SiblingOrder::kSiblingFirst, lights);
}

}  // namespace plyforge
