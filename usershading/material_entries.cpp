/*
 * Counts or collects material entries by running one shared subtree walk with two different
 * visitors. EntryCounter only increments, while EntryCollector builds a record for each property
 * and stores it at the next position. Both work through references to the caller's variables, so
 * totals and positions carry on from one node to the next. Callers count first, size the
 * destination, then collect over the same nodes.
 */
#include "usershading/material_entries.h"

namespace plyforge {
namespace {

// Increments on exactly the two callbacks for which EntryCollector writes a record; a callback
// handled in only one of them would make the count and the fill disagree.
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

  // The percentage starts at 0 with its flag clear; the property's present value is not read, only
  // its address is kept for forcing later.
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
  // Bounds are checked on every write, as the vector is never grown here.
  void Write(const MaterialEntry& entry) {
    if (fillPosition_ >= 0 && static_cast<size_t>(fillPosition_) < destination_.size()) {
      destination_[static_cast<size_t>(fillPosition_)] = entry;
    }
    // Advances even when nothing was stored: with 3 slots, a fourth entry is dropped and the
    // position still becomes 4.
    ++fillPosition_;
  }

  HHashObject* owner_;
  std::vector<MaterialEntry>& destination_;
  int32_t& fillPosition_;
};

}  // namespace

int MaterialEntryWalk::CountMaterialEntries(HHashObject* node, int32_t& counter) {
  EntryCounter entries(counter);
  walk_.Run(node, entries);
  return 1;
}

int MaterialEntryWalk::CollectMaterialEntries(HHashObject* owner, HHashObject* node,
                                              std::vector<MaterialEntry>& destination,
                                              int32_t& fillPosition) {
  EntryCollector entries(owner, destination, fillPosition);
  walk_.Run(node, entries);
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
