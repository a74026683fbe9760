#include "minihost/scene_data.h"

#include <cstring>

#include "minihost/type_codes.h"
#include "minihost/well_known.h"

namespace minihost {
namespace {

// The choreography and its file information have no type in the document format.
constexpr int32_t kChorType = 0;
constexpr int32_t kFileInfoType = 0;

void AppendChild(Object* parent, Object* child) {
  child->parent = parent;
  if (parent->lastChild) {
    parent->lastChild->nextSibling = child;
  } else {
    parent->firstChild = child;
  }
  parent->lastChild = child;
}

void InsertChildAfter(Object* parent, Object* before, Object* child) {
  child->parent = parent;
  Object*& link = before ? before->nextSibling : parent->firstChild;
  child->nextSibling = link;
  link = child;
  if (!child->nextSibling) parent->lastChild = child;
}

void AppendProperty(Object* holder, Object* property) {
  property->parent = holder;
  if (holder->properties.empty()) {
    if (holder->kind == ObjectKind::kProperty || holder->kind == ObjectKind::kHidden) {
      holder->firstChild = property;
    }
  } else {
    holder->properties.back()->nextSibling = property;
  }
  holder->properties.push_back(property);
}

bool IsContainerType(int32_t type) {
  return type == node_type::kDecalContainer || type == node_type::kDecalClipContainer ||
         type == node_type::kGroupContainer;
}

}  // namespace

SceneData::SceneData() {
  chor_ = records_.Make<HChor>();
  chor_->scene = this;
  chor_->kind = ObjectKind::kChor;
  chor_->type = kChorType;
  GiveSlots(chor_, 2);
  Object* fileInfo = MakeHidden(chor_, records_.Make<HFileInfoProperty>(), kFileInfoType, "FileInfo");
  chor_->known[slot::kChorFileInfo] = fileInfo;
  chor_->known[slot::kChorTotalTime] =
      MakeHidden(chor_, records_.Make<HTimeProperty>(), property_type::kTime, "TotalTime");
  GiveSlots(fileInfo, 2);
  Object* embedded = MakeHidden(fileInfo, records_.Make<HBoolProperty>(), property_type::kBool, "Embedded");
  Object* fileName = MakeHidden(fileInfo, records_.Make<HStringProperty>(), property_type::kString, "FileName");
  AppendProperty(fileInfo, embedded);
  AppendProperty(fileInfo, fileName);
  fileInfo->known[slot::kFileInfoEmbedded] = embedded;
  fileInfo->known[slot::kFileInfoFileName] = fileName;
}

Object* SceneData::MakeHidden(Object* holder, Object* record, int32_t type, const char* name) {
  record->scene = this;
  record->kind = ObjectKind::kHidden;
  record->type = type;
  record->valueKind = ValueKindOf(type);
  record->name = name;
  record->parent = holder;
  return record;
}

void SceneData::GiveSlots(Object* holder, int count) {
  if (count > 0) holder->known = slots_.Make(static_cast<size_t>(count), nullptr);
}

Object* SceneData::MakeNodeRecord(int32_t type) {
  switch (type) {
    case node_type::kModel: return records_.Make<HModel>();
    case node_type::kGroup: return records_.Make<HGroup>();
    case node_type::kDecal: return records_.Make<HDecal>();
    case node_type::kDecalClip: return records_.Make<HDecalClip>();
    case node_type::kDecalContainer: return records_.Make<HDecalContainer>();
    case node_type::kDecalClipContainer: return records_.Make<HDecalClipContainer>();
    case node_type::kGroupContainer: return records_.Make<HGroupContainer>();
    case node_type::kCamera: return records_.Make<HCamera>();
    case node_type::kLight: return records_.Make<HLight>();
    default: return records_.Make<HTreeObject>();
  }
}

Object* SceneData::MakePropertyRecord(int32_t type) {
  switch (type) {
    case property_type::kBoolCategory: return records_.Make<HBoolCategoryProperty>();
    case property_type::kAttributes: return records_.Make<HAttrProperty>();
    case property_type::kBool: return records_.Make<HBoolProperty>();
    case property_type::kPercent:
    case property_type::kFloat: return records_.Make<HFloatProperty>();
    case property_type::kColor: return records_.Make<HColorProperty>();
    case property_type::kString: return records_.Make<HStringProperty>();
    case property_type::kTime: return records_.Make<HTimeProperty>();
    case property_type::kTypeValue: return records_.Make<HTypeProperty>();
    default: return records_.Make<HProperty>();
  }
}

Object* SceneData::NewNode(Object* parent, int32_t type, const char* name) {
  Object* node = MakeNodeRecord(type);
  node->scene = this;
  node->type = type;
  node->kind = IsContainerType(type) ? ObjectKind::kContainer : ObjectKind::kNode;
  node->name = name;
  GiveSlots(node, SlotCount(*node));
  AppendChild(parent, node);
  int slotIndex = ContainerSlot(*parent, type);
  if (slotIndex >= 0 && !parent->known[slotIndex]) parent->known[slotIndex] = node;
  return node;
}

Object* SceneData::NewContainer(Object* parent, int32_t type) {
  Object* container = MakeNodeRecord(type);
  container->scene = this;
  container->type = type;
  container->kind = ObjectKind::kContainer;
  Object* before = nullptr;
  if (type == node_type::kGroupContainer) before = parent->known[slot::kModelDecalContainer];
  InsertChildAfter(parent, before, container);
  parent->known[ContainerSlot(*parent, type)] = container;
  return container;
}

Object* SceneData::NewProperty(Object* holder, int32_t type, const char* name) {
  int slotIndex = -1;
  const WellKnownProperty* known = name ? FindWellKnown(*holder, name, &slotIndex) : nullptr;
  return NewProperty(holder, type, name, known, slotIndex);
}

Object* SceneData::NewProperty(Object* holder, int32_t type, const char* name, const WellKnownProperty* known,
                               int slotIndex) {
  Object* property = MakePropertyRecord(type);
  property->scene = this;
  property->type = type;
  property->kind = ObjectKind::kProperty;
  property->valueKind = ValueKindOf(type);
  property->name = name;
  property->bits = TypeDefaultBits(type);
  if (known && known->type == type) {
    property->bits = known->defaultBits;
    if (!holder->known[slotIndex]) holder->known[slotIndex] = property;
  }
  GiveSlots(property, SlotCount(*property));
  AppendProperty(holder, property);
  return property;
}

void SceneData::Complete() {
  // Records made here are visited too, so a created Attributes gets its members.
  for (size_t i = 0; i < records_.Size(); ++i) {
    Object* holder = records_.At(i);
    std::span<const WellKnownProperty> table = WellKnownOf(*holder);
    for (size_t slotIndex = 0; slotIndex < table.size(); ++slotIndex) {
      if (holder->known[slotIndex]) continue;
      // The table's names are string literals and outlive every scene.
      NewProperty(holder, table[slotIndex].type, table[slotIndex].name.data());
    }
  }
}

const char* SceneData::CopyText(const char* text) {
  return text ? CopyText(std::string_view(text)) : nullptr;
}

const char* SceneData::CopyText(std::string_view text) {
  char* copy = texts_.Make(text.size() + 1, '\0');
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  return copy;
}

}  // namespace minihost
