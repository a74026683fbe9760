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
  chor_ = records_.Make<HChor>(slot::kChorSlots);
  chor_->scene = this;
  chor_->kind = ObjectKind::kChor;
  chor_->type = kChorType;
  Object* fileInfo =
      MakeHidden(chor_, records_.Make<HFileInfoProperty>(slot::kFileInfoSlots), kFileInfoType, "FileInfo");
  chor_->Known()[slot::kChorFileInfo] = fileInfo;
  chor_->Known()[slot::kChorTotalTime] =
      MakeHidden(chor_, records_.Make<HTimeProperty>(0), property_type::kTime, "TotalTime");
  Object* embedded = MakeHidden(fileInfo, records_.Make<HBoolProperty>(0), property_type::kBool, "Embedded");
  Object* fileName = MakeHidden(fileInfo, records_.Make<HStringProperty>(0), property_type::kString, "FileName");
  AppendProperty(fileInfo, embedded);
  AppendProperty(fileInfo, fileName);
  fileInfo->Known()[slot::kFileInfoEmbedded] = embedded;
  fileInfo->Known()[slot::kFileInfoFileName] = fileName;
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

Object* SceneData::MakeNodeRecord(int32_t type, int n) {
  switch (type) {
    case node_type::kModel: return records_.Make<HModel>(n);
    case node_type::kGroup: return records_.Make<HGroup>(n);
    case node_type::kDecal: return records_.Make<HDecal>(n);
    case node_type::kDecalClip: return records_.Make<HDecalClip>(n);
    case node_type::kDecalContainer: return records_.Make<HDecalContainer>(n);
    case node_type::kDecalClipContainer: return records_.Make<HDecalClipContainer>(n);
    case node_type::kGroupContainer: return records_.Make<HGroupContainer>(n);
    case node_type::kCamera: return records_.Make<HCamera>(n);
    case node_type::kLight: return records_.Make<HLight>(n);
    default: return records_.Make<HTreeObject>(n);
  }
}

Object* SceneData::MakePropertyRecord(int32_t type, int n) {
  switch (type) {
    case property_type::kBoolCategory: return records_.Make<HBoolCategoryProperty>(n);
    case property_type::kAttributes: return records_.Make<HAttrProperty>(n);
    case property_type::kBool: return records_.Make<HBoolProperty>(n);
    case property_type::kPercent:
    case property_type::kFloat: return records_.Make<HFloatProperty>(n);
    case property_type::kColor: return records_.Make<HColorProperty>(n);
    case property_type::kString: return records_.Make<HStringProperty>(n);
    case property_type::kTime: return records_.Make<HTimeProperty>(n);
    case property_type::kTypeValue: return records_.Make<HTypeProperty>(n);
    default: return records_.Make<HProperty>(n);
  }
}

Object* SceneData::NewNode(Object* parent, int32_t type, const char* name) {
  ObjectKind kind = IsContainerType(type) ? ObjectKind::kContainer : ObjectKind::kNode;
  Object* node = MakeNodeRecord(type, SlotCount(kind, type));
  node->scene = this;
  node->type = type;
  node->kind = kind;
  node->name = name;
  AppendChild(parent, node);
  int slotIndex = ContainerSlot(*parent, type);
  if (slotIndex >= 0 && !parent->Known()[slotIndex]) parent->Known()[slotIndex] = node;
  if (parent == chor_ && type == node_type::kModel) {
    Object** models = chor_->Known();
    if (models[slot::kChorLastModel]) {
      models[slot::kChorLastModel]->Known()[slot::kModelNextInChor] = node;
    } else {
      models[slot::kChorFirstModel] = node;
    }
    models[slot::kChorLastModel] = node;
  }
  return node;
}

Object* SceneData::NewContainer(Object* parent, int32_t type) {
  Object* container = MakeNodeRecord(type, 0);
  container->scene = this;
  container->type = type;
  container->kind = ObjectKind::kContainer;
  Object* before = nullptr;
  if (type == node_type::kGroupContainer) before = parent->Known()[slot::kModelDecalContainer];
  InsertChildAfter(parent, before, container);
  parent->Known()[ContainerSlot(*parent, type)] = container;
  return container;
}

Object* SceneData::NewProperty(Object* holder, int32_t type, const char* name) {
  int slotIndex = -1;
  const WellKnownProperty* known = name ? FindWellKnown(*holder, name, &slotIndex) : nullptr;
  return NewProperty(holder, type, name, known, slotIndex);
}

Object* SceneData::NewProperty(Object* holder, int32_t type, const char* name, const WellKnownProperty* known,
                               int slotIndex) {
  Object* property = MakePropertyRecord(type, SlotCount(ObjectKind::kProperty, type));
  property->scene = this;
  property->type = type;
  property->kind = ObjectKind::kProperty;
  property->valueKind = ValueKindOf(type);
  property->name = name;
  property->bits = TypeDefaultBits(type);
  if (known && known->type == type) {
    property->bits = known->defaultBits;
    if (!holder->Known()[slotIndex]) holder->Known()[slotIndex] = property;
  }
  AppendProperty(holder, property);
  return property;
}

void SceneData::Complete() {
  // Records made here are visited too, so a created Attributes gets its members.
  records_.ForEach([this](Object* holder) {
    std::span<const WellKnownProperty> table = WellKnownOf(*holder);
    for (size_t slotIndex = 0; slotIndex < table.size(); ++slotIndex) {
      if (holder->Known()[slotIndex]) continue;
      // The table's names are string literals and outlive every scene.
      NewProperty(holder, table[slotIndex].type, table[slotIndex].name.data());
    }
  });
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
