/*
 * Collects the objects of a loaded scene by following the host interface's chains of siblings
 * until a null, keeping their order, and reads names in a form that tests can compare. The vectors
 * hold the plain pointers the interface hands out; nothing here copies or frees an object. A
 * missing container gives an empty result rather than a failure.
 */
#include "scene_reading.h"

#include "minihost/type_codes.h"

namespace plyhost_test {

std::vector<HModel*> Models(const minihost::Scene& scene) {
  std::vector<HModel*> models;
  for (HModel* model = scene.Chor()->GetChildModel(); model != nullptr;
       model = model->GetNextModelInChor()) {
    models.push_back(model);
  }
  return models;
}

std::vector<HGroup*> Groups(const HModel& model) {
  std::vector<HGroup*> groups;
  if (HGroupContainer* container = model.GetChildGroupContainer()) {
    for (HHashObject* group = container->GetChildGroup(); group != nullptr;
         group = group->GetSibling()) {
      // The cast is unchecked and relies on the group container holding groups only.
      groups.push_back(static_cast<HGroup*>(group));
    }
  }
  return groups;
}

// Joins the clips of all the model's decals into one list, so which decal a clip came from is not
// kept.
std::vector<HDecalClip*> DecalClips(const HModel& model) {
  std::vector<HDecalClip*> clips;
  HDecalContainer* decals = model.GetChildDecalContainer();
  if (decals == nullptr) return clips;
  for (HHashObject* decal = decals->GetChildDecal(); decal != nullptr;
       decal = decal->GetSibling()) {
    HDecalClipContainer* container = static_cast<HDecal*>(decal)->GetChildDecalClipContainer();
    // A decal without clips must not end the walk, as later decals may have some.
    if (container == nullptr) continue;
    for (HHashObject* clip = container->GetChildDecalClip(); clip != nullptr;
         clip = clip->GetSibling()) {
      clips.push_back(static_cast<HDecalClip*>(clip));
    }
  }
  return clips;
}

std::vector<HHashObject*> DirectChildren(const minihost::Scene& scene, int type) {
  std::vector<HHashObject*> children;
  for (HHashObject* child = scene.Chor()->GetChild(); child != nullptr;
       child = child->GetSibling()) {
    if (child->GetObjectType() == type) children.push_back(child);
  }
  return children;
}

HTreeObject* PropertyNamed(const HTreeObject& holder, std::string_view name) {
  // The loop has no bound of its own; the null that GetPropertyAt gives past the last property
  // ends it.
  for (int i = 0;; ++i) {
    HTreeObject* property = holder.GetPropertyAt(i);
    if (property == nullptr) return nullptr;
    // The null test comes first because comparing a null pointer with a string_view is undefined.
    if (property->GetName() != nullptr && property->GetName() == name) return property;
  }
}

std::string NameOf(const HHashObject& object) {
  return object.GetName() != nullptr ? object.GetName() : "";
}

std::string ChorFileName(const minihost::Scene& scene) {
  // The steps before GetValue() are followed unchecked, so the choreography must have its file
  // info and file name property; only the value may be null.
  const char* name = scene.Chor()->GetFileInfo()->GetFileName()->GetValue();
  return name != nullptr ? name : "null";
}

}  // namespace plyhost_test
