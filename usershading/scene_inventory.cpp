/*
 * Rebuilds the shading inventory from a chor's scene: models, and below each its decal clips,
 * groups and material entries. Every level is walked twice, once to count and once to fill, so
 * each vector gets its final size before references to its elements are handed down. The fill
 * loops also check the vector's size. Records point at the host's objects without owning them, and
 * start with default settings that the dialog step fills in later.
 */
#include "usershading/scene_inventory.h"

#include <cstddef>

#include "core/decal_clip_walk.h"
#include "core/material_walk.h"
#include "usershading/material_entries.h"

namespace plyforge {
namespace {

// What a null kind property reads as: the kind the host gives a new clip.
constexpr uint32_t kKindWithoutProperty = 0;

// One collector serves all models, so the stacks inside walk_ are reused from one material node to
// the next.
class InventoryCollector {
 public:
  void CollectModel(HModel& model, ModelEntry& entry);

 private:
  void CollectDecalClips(const HModel& model, ModelEntry& entry);
  void CollectGroups(const HModel& model, ModelEntry& entry);
  void CollectGroup(HGroup& group, GroupEntry& entry);
  // The entries below the material nodes among parent's children; none: no array.
  void CollectMaterials(const HHashObject& parent, int32_t& materialCount,
                        std::vector<MaterialEntry>& materials);

  MaterialEntryWalk walk_;
};

void InventoryCollector::CollectModel(HModel& model, ModelEntry& entry) {
  entry.model = &model;
  entry.attributes = model.GetAttr();
  // Zeroed up front because CollectGroups returns early when there is no group container and
  // leaves groupCount as it finds it.
  entry.decalClipCount = 0;
  entry.materialCount = 0;
  entry.groupCount = 0;
  entry.surface = SurfaceSettings{};
  CollectDecalClips(model, entry);
  CollectGroups(model, entry);
  CollectMaterials(model, entry.materialCount, entry.materials);
}

void InventoryCollector::CollectDecalClips(const HModel& model, ModelEntry& entry) {
  int32_t count = 0;
  ForEachDecalClip(model, [&count](HDecalClip&) { ++count; });
  entry.decalClipCount = count;
  entry.decalClips.resize(static_cast<size_t>(count));

  size_t next = 0;
  ForEachDecalClip(model, [&entry, &next](HDecalClip& clip) {
    // Returns false once the array is full, so a clip beyond the counted number is never written
    // past the end.
    if (next >= entry.decalClips.size()) return false;
    DecalClipEntry& clipEntry = entry.decalClips[next++];
    clipEntry.clip = &clip;
    const HTypeProperty* kind = clip.GetKind();
    // The kind is read once and stored, and DecalClipReceives later tests this copy.
    clipEntry.kind = kind != nullptr ? kind->GetValue() : kKindWithoutProperty;
    clipEntry.percentProperty = clip.GetPercent();
    clipEntry.percent = 0.0f;
    clipEntry.applyPercent = false;
    return true;
  });
}

void InventoryCollector::CollectGroups(const HModel& model, ModelEntry& entry) {
  const HGroupContainer* groups = model.GetChildGroupContainer();
  if (groups == nullptr) return;
  int32_t count = 0;
  for (HHashObject* group = groups->GetChildGroup(); group != nullptr;
       group = group->GetSibling()) {
    ++count;
  }
  entry.groupCount = count;
  entry.groups.resize(static_cast<size_t>(count));

  size_t next = 0;
  for (HHashObject* group = groups->GetChildGroup(); group != nullptr && next < entry.groups.size();
       group = group->GetSibling()) {
    // The sibling chain is typed as HHashObject, so the cast relies on a container's children all
    // being HGroup objects.
    CollectGroup(*static_cast<HGroup*>(group), entry.groups[next++]);
  }
}

void InventoryCollector::CollectGroup(HGroup& group, GroupEntry& entry) {
  entry.group = &group;
  entry.attributes = group.GetAttr();
  entry.surface = SurfaceSettings{};
  // materialCount needs no zeroing here, since CollectMaterials assigns it before its early
  // return.
  CollectMaterials(group, entry.materialCount, entry.materials);
}

void InventoryCollector::CollectMaterials(const HHashObject& parent, int32_t& materialCount,
                                          std::vector<MaterialEntry>& materials) {
  int32_t count = 0;
  for (HHashObject* child = parent.GetChild(); child != nullptr; child = child->GetSibling()) {
    // A child for which MaterialSubtreeStart gives null adds nothing; the others add to the same
    // count.
    if (HHashObject* start = MaterialSubtreeStart(*child)) walk_.CountMaterialEntries(start, count);
  }
  materialCount = count;
  if (count == 0) return;
  materials.resize(static_cast<size_t>(count));

  // One position runs across all children: if the first has 2 entries and the next 3, they fill
  // slots 0 to 1 and 2 to 4.
  int32_t fillPosition = 0;
  for (HHashObject* child = parent.GetChild(); child != nullptr; child = child->GetSibling()) {
    if (HHashObject* start = MaterialSubtreeStart(*child)) {
      // The owner is the child itself, not the start node, so each entry found below it shows that
      // child's name in the list.
      walk_.CollectMaterialEntries(child, start, materials, fillPosition);
    }
  }
}

}  // namespace

int CollectSceneInventory(ShadingInventory& inventory, HChor* chor) {
  // Old entries go first, so even a null chor leaves an empty inventory with a count of 0, not
  // stale pointers.
  FreeSceneInventory(inventory);
  inventory.modelCount = 0;
  if (chor == nullptr) return 1;

  int32_t count = 0;
  for (HModel* model = chor->GetChildModel(); model != nullptr; model = model->GetNextModelInChor()) {
    ++count;
  }
  inventory.modelCount = count;
  inventory.models.resize(static_cast<size_t>(count));

  InventoryCollector collector;
  size_t next = 0;
  for (HModel* model = chor->GetChildModel(); model != nullptr && next < inventory.models.size();
       model = model->GetNextModelInChor()) {
    collector.CollectModel(*model, inventory.models[next++]);
  }
  return 1;
}

// Swapping with a temporary gives back the capacity that clear() would keep. modelCount is not
// touched, which is why CollectSceneInventory resets it separately.
void FreeSceneInventory(ShadingInventory& inventory) {
  // Each entry owns its arrays, so releasing the models releases everything below them.
  std::vector<ModelEntry>().swap(inventory.models);
}

}  // namespace plyforge
