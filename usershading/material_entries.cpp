#include "usershading/material_entries.h"

namespace plyforge {
namespace {

class ListOfEachNode final : public NodeVisitor {
 public:
  ListOfEachNode(PropertyListWalk& lists, PropertyListVisitor& visitor)
      : lists_(lists), visitor_(visitor) {}
  // Every node of the scene tree is an HTreeObject; GetChild only hands out the base.
  void Visit(HHashObject& node) override {
    lists_.Run(static_cast<const HTreeObject&>(node), visitor_);
  }

 private:
  PropertyListWalk& lists_;
  PropertyListVisitor& visitor_;
};

class EntryCounter final : public PropertyListVisitor {
 public:
  explicit EntryCounter(int32_t& counter) : counter_(counter) {}
  void OnClipPercentage(HFloatProperty&) override { ++counter_; }
  void OnAttributes(HAttrProperty&) override { ++counter_; }

 private:
  int32_t& counter_;
};

class EntryCollector final : public PropertyListVisitor {
 public:
  EntryCollector(HHashObject* owner, std::vector<MaterialEntry>& destination,
                 int32_t& fillPosition)
      : owner_(owner), destination_(destination), fillPosition_(fillPosition) {}

  void OnClipPercentage(HFloatProperty& percentage) override {
    MaterialEntry entry;
    entry.owner = owner_;
    entry.isClip = true;
    entry.clipProperty = &percentage;
    entry.clipPercent = 0.0f;
    entry.applyClipPercent = false;
    Write(entry);
  }
  void OnAttributes(HAttrProperty& attributes) override {
    MaterialEntry entry;
    entry.owner = owner_;
    entry.isClip = false;
    entry.attributes = &attributes;
    Write(entry);
  }

 private:
  void Write(const MaterialEntry& entry) {
    if (fillPosition_ >= 0 && static_cast<size_t>(fillPosition_) < destination_.size()) {
      destination_[static_cast<size_t>(fillPosition_)] = entry;
    }
    ++fillPosition_;
  }

  HHashObject* owner_;
  std::vector<MaterialEntry>& destination_;
  int32_t& fillPosition_;
};

}  // namespace

int MaterialEntryWalk::CountMaterialEntries(HHashObject* node, int32_t& counter) {
  EntryCounter entries(counter);
  ListOfEachNode eachNode(lists_, entries);
  nodes_.Run(node, SiblingOrder::kChildFirst, eachNode);
  return 1;
}

int MaterialEntryWalk::CollectMaterialEntries(HHashObject* owner, HHashObject* node,
                                              std::vector<MaterialEntry>& destination,
                                              int32_t& fillPosition) {
  EntryCollector entries(owner, destination, fillPosition);
  ListOfEachNode eachNode(lists_, entries);
  nodes_.Run(node, SiblingOrder::kChildFirst, eachNode);
  return 1;
}

int CountMaterialEntries(HHashObject* node, int32_t& counter) {
  MaterialEntryWalk walk;
  return walk.CountMaterialEntries(node, counter);
}

int CollectMaterialEntries(HHashObject* owner, HHashObject* node,
                           std::vector<MaterialEntry>& destination, int32_t& fillPosition) {
  MaterialEntryWalk walk;
  return walk.CollectMaterialEntries(owner, node, destination, fillPosition);
}

}  // namespace plyforge
