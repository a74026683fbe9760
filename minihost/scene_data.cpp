#include "minihost/scene_data.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "minihost/type_codes.h"
#include "minihost/well_known.h"

namespace minihost {
namespace {

// The choreography and its file information have no type in the document format.
constexpr int32_t kChorType = 0;
constexpr int32_t kFileInfoType = 0;

// A reach this many positions or more past the last one makes the list's index.
constexpr size_t kFarJump = 16;

bool IsContainerType(int32_t type) {
  return type == node_type::kDecalContainer || type == node_type::kDecalClipContainer ||
         type == node_type::kGroupContainer;
}

}  // namespace

TextRef& TextRef::operator=(const char* text) {
  if (!text) {
    units_ = 0;
  } else if (SpanBase(text) == SpanBase(this) && UnitsInSpan(text) % 2 == 0) {
    units_ = UnitsInSpan(text);
  } else {
    // Text from outside the scene, or not where a copy starts: the scene keeps its own copy.
    units_ = UnitsInSpan(SceneOf(this).CopyText(text));
  }
  return *this;
}

std::vector<KeyRecord>& KeyListRef::List() const { return SceneOf(this).KeyList(word_ >> 1); }

const std::vector<KeyRecord>& KeyListRef::View() const {
  static const std::vector<KeyRecord> kNone;
  return (word_ & 1) ? List() : kNone;
}

std::vector<KeyRecord>& KeyListRef::Mutable() {
  if ((word_ & 1) == 0) word_ = (SceneOf(this).NewKeyList({}) << 1) | 1;
  return List();
}

void KeyListRef::Assign(std::vector<KeyRecord> keys) {
  if (word_ & 1) {
    List() = std::move(keys);
  } else if (!keys.empty()) {
    word_ = (SceneOf(this).NewKeyList(std::move(keys)) << 1) | 1;
  }
}

PropertyIndex* PropertyListRef::MakeIndex() const {
  ListBlock& list = *block_;
  PropertyIndex* index = SceneOf(this).NewIndex(list.count);
  SpanLink<Object>* entries = index->Entries();
  size_t n = 0;
  for (Object* p = list.first; p; p = p->nextSibling) entries[n++] = p;
  list.index = index;
  return index;
}

Object* PropertyListRef::Reach(size_t i) const {
  ListBlock& list = *block_;
  Object* at = list.first;
  size_t position = 0;
  if (list.cursor && i >= list.cursorIndex) {
    at = list.cursor;
    position = list.cursorIndex;
  }
  if (i - position >= kFarJump) {
    return (*MakeIndex())[i];
  }
  for (; position < i; ++position) at = at->nextSibling;
  list.cursor = at;
  list.cursorIndex = static_cast<uint32_t>(i);
  return at;
}

ListBlock& SceneData::ListOf(Object* record) {
  if (!record->properties.Block()) {
    ListBlock* list = NewListBlock();
    if (record->HoldsMemberRun()) {
      // The run becomes an ordinary list, its members linked as they are.
      list->first = record->FirstProperty();
      list->last = record->PropertyAt(kMemberRunLength - 1);
      list->count = static_cast<uint32_t>(kMemberRunLength);
      record->flags &= static_cast<uint8_t>(~object_flags::kMemberRun);
    }
    record->properties.SetBlock(list);
  }
  return *record->properties.Block();
}

void SceneData::AppendChild(Object* parent, Object* child) {
  child->parent = parent;
  ListBlock& list = ListOf(parent);
  if (list.lastChild) {
    list.lastChild->nextSibling = child;
  } else {
    parent->firstNode = child;
  }
  list.lastChild = child;
}

void SceneData::InsertChildAfter(Object* parent, Object* before, Object* child) {
  child->parent = parent;
  Ref& link = before ? before->nextSibling : parent->firstNode;
  child->nextSibling = link;
  link = child;
  if (!child->nextSibling) ListOf(parent).lastChild = child;
}

void SceneData::AppendProperty(Object* holder, Object* property) {
  property->parent = holder;
  ListBlock& list = ListOf(holder);
  if (list.last) {
    list.last->nextSibling = property;
  } else {
    list.first = property;
  }
  list.last = property;
  ++list.count;
}

uint32_t SceneData::NewKeyList(std::vector<KeyRecord> keys) {
  std::lock_guard<std::mutex> hold(keyListsMutex_);
  keyLists_.push_back(std::move(keys));
  return static_cast<uint32_t>(keyLists_.size() - 1);
}

std::span<const char* const> SceneData::NamesOf(std::span<const WellKnownProperty> table) {
  for (const auto& [first, names] : tableNames_) {
    if (first == table.data()) return names;
  }
  return {};
}

SceneData::SceneData() {
  for (std::span<const WellKnownProperty> table : WellKnownTables()) {
    std::vector<const char*> names;
    // The tables' names are string literals, hence terminated.
    for (const WellKnownProperty& entry : table) names.push_back(CopyText(entry.name));
    tableNames_.emplace_back(table.data(), std::move(names));
  }
  chor_ = span_.MakeRecord<HChor>(slot::kChorSlots);
  chor_->kind = ObjectKind::kChor;
  chor_->type = kChorType;
  Object* fileInfo =
      MakeHidden(chor_, span_.MakeRecord<HFileInfoProperty>(slot::kFileInfoSlots), kFileInfoType, "FileInfo");
  chor_->Known()[slot::kChorFileInfo] = fileInfo;
  chor_->Known()[slot::kChorTotalTime] =
      MakeHidden(chor_, span_.MakeRecord<HTimeProperty>(0), property_type::kTime, "TotalTime");
  Object* embedded = MakeHidden(fileInfo, span_.MakeRecord<HBoolProperty>(0), property_type::kBool, "Embedded");
  Object* fileName = MakeHidden(fileInfo, span_.MakeRecord<HStringProperty>(0), property_type::kString, "FileName");
  AppendProperty(fileInfo, embedded);
  AppendProperty(fileInfo, fileName);
  fileInfo->Known()[slot::kFileInfoEmbedded] = embedded;
  fileInfo->Known()[slot::kFileInfoFileName] = fileName;
}

Object* SceneData::MakeHidden(Object* holder, Object* record, int32_t type, const char* name) {
  record->kind = ObjectKind::kHidden;
  record->type = type;
  record->valueKind = ValueKindOf(type);
  record->name = name;
  record->parent = holder;
  return record;
}

Object* SceneData::MakeNodeRecord(int32_t type, int n) {
  switch (type) {
    case node_type::kModel: return span_.MakeRecord<HModel>(n);
    case node_type::kGroup: return span_.MakeRecord<HGroup>(n);
    case node_type::kDecal: return span_.MakeRecord<HDecal>(n);
    case node_type::kDecalClip: return span_.MakeRecord<HDecalClip>(n);
    case node_type::kDecalContainer: return span_.MakeRecord<HDecalContainer>(n);
    case node_type::kDecalClipContainer: return span_.MakeRecord<HDecalClipContainer>(n);
    case node_type::kGroupContainer: return span_.MakeRecord<HGroupContainer>(n);
    case node_type::kCamera: return span_.MakeRecord<HCamera>(n);
    case node_type::kLight: return span_.MakeRecord<HLight>(n);
    default: return span_.MakeRecord<HTreeObject>(n);
  }
}

Object* SceneData::MakePropertyRecord(int32_t type, int n) {
  switch (type) {
    case property_type::kBoolCategory: return span_.MakeRecord<HBoolCategoryProperty>(n);
    case property_type::kAttributes: return span_.MakeRecord<HAttrProperty>(n);
    case property_type::kBool: return span_.MakeRecord<HBoolProperty>(n);
    case property_type::kPercent:
    case property_type::kFloat: return span_.MakeRecord<HFloatProperty>(n);
    case property_type::kColor: return span_.MakeRecord<HColorProperty>(n);
    case property_type::kString: return span_.MakeRecord<HStringProperty>(n);
    case property_type::kTime: return span_.MakeRecord<HTimeProperty>(n);
    case property_type::kTypeValue: return span_.MakeRecord<HTypeProperty>(n);
    default: return span_.MakeRecord<HProperty>(n);
  }
}

Object* SceneData::MakeNode(int32_t type, const char* name) {
  ObjectKind kind = IsContainerType(type) ? ObjectKind::kContainer : ObjectKind::kNode;
  Object* node = MakeNodeRecord(type, SlotCount(kind, type));
  node->type = type;
  node->kind = kind;
  node->name = name;
  // A light walk reads a light's or a camera's well-known properties right after the
  // node itself, so they are made right behind it.
  if (type == node_type::kLight || type == node_type::kCamera) MakeWellKnown(node);
  return node;
}

Object* SceneData::NewDetachedChild(int32_t type, const char* name) {
  Object* node = MakeNode(type, name);
  node->parent = chor_;
  return node;
}

void SceneData::AttachChild(Object* node) { LinkChild(chor_, node); }

Object* SceneData::NewNode(Object* parent, int32_t type, const char* name) {
  Object* node = MakeNode(type, name);
  LinkChild(parent, node);
  return node;
}

void SceneData::LinkChild(Object* parent, Object* node) {
  const int32_t type = node->type;
  AppendChild(parent, node);
  int slotIndex = ContainerSlot(*parent, type);
  if (slotIndex >= 0 && !parent->Known()[slotIndex]) parent->Known()[slotIndex] = node;
  if (parent == chor_ && type == node_type::kModel) {
    Ref* models = chor_->Known();
    if (models[slot::kChorLastModel]) {
      models[slot::kChorLastModel]->Known()[slot::kModelNextInChor] = node;
    } else {
      models[slot::kChorFirstModel] = node;
    }
    models[slot::kChorLastModel] = node;
  }
}

Object* SceneData::NewContainer(Object* parent, int32_t type) {
  Object* container = MakeNodeRecord(type, 0);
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
  const bool wellKnown = known && known->type == type;
  // An attributes property's members are made when the first of them is named (or
  // anything is added once Complete has listed them), so the named one is that record.
  if (IsAttributes(*holder) && (wellKnown || MembersDeferred(*holder))) MembersOf(holder);
  Object* made = wellKnown ? WellKnownAt(*holder, static_cast<size_t>(slotIndex)) : nullptr;
  if (made && !made->parent) {
    // The first of its name and type, made with the holder: it joins the list now.
    made->name = name;
    AppendProperty(holder, made);
    return made;
  }
  Object* property = MakeProperty(type, name, wellKnown ? known->defaultBits : TypeDefaultBits(type));
  if (wellKnown && !made) holder->Known()[slotIndex] = property;
  AppendProperty(holder, property);
  return property;
}

Object* SceneData::PlacePropertyRecord(int32_t type, std::byte* at) {
  switch (type) {
    case property_type::kBool: return SceneSpan::PlaceRecord<HBoolProperty>(at);
    case property_type::kFloat: return SceneSpan::PlaceRecord<HFloatProperty>(at);
    case property_type::kColor: return SceneSpan::PlaceRecord<HColorProperty>(at);
    default: throw std::logic_error("no attributes member has this type");
  }
}

Object* SceneData::MembersOf(Object* attributes) {
  if (Object* first = attributes->Known()[slot::kAttrMembers]) return first;
  std::span<const WellKnownProperty> table = WellKnownOf(*attributes);
  std::span<const char* const> names = NamesOf(table);
  std::byte* at = nullptr;
  try {
    at = span_.TakeRecords(table.size());
  } catch (const std::bad_alloc&) {
    membersOutOfMemory_ = true;
    throw;
  }
  Object* first = nullptr;
  for (size_t i = 0; i < table.size(); ++i) {
    Object* member = PlacePropertyRecord(table[i].type, at + i * sizeof(Object));
    member->type = table[i].type;
    member->kind = ObjectKind::kProperty;
    member->valueKind = ValueKindOf(table[i].type);
    member->name = names[i];
    member->bits = table[i].defaultBits;
    if (i == 0) first = member;
  }
  attributes->Known()[slot::kAttrMembers] = first;
  if (MembersDeferred(*attributes)) {
    // Complete has passed this property: its members are what Complete would have listed.
    attributes->flags &= static_cast<uint8_t>(~object_flags::kMembersDeferred);
    const bool onlyMembers = attributes->properties.empty();
    for (size_t i = 0; i < table.size(); ++i) {
      Object* member = WellKnownAt(*attributes, i);
      member->flags |= object_flags::kLoaderMade;
      if (!onlyMembers) {
        AppendProperty(attributes, member);
        continue;
      }
      // A list of the members alone needs no list block: the run is the list.
      member->parent = attributes;
      if (i + 1 < table.size()) member->nextSibling = WellKnownAt(*attributes, i + 1);
    }
    if (onlyMembers) attributes->flags |= object_flags::kMemberRun;
  }
  return first;
}

void SceneData::MakeDeferredMembers() {
  span_.ForEach([this](Object* record) {
    if (MembersDeferred(*record)) MembersOf(record);
  });
}

Object* SceneData::MakeProperty(int32_t type, const char* name, uint32_t bits) {
  Object* property = MakePropertyRecord(type, SlotCount(ObjectKind::kProperty, type));
  property->type = type;
  property->kind = ObjectKind::kProperty;
  property->valueKind = ValueKindOf(type);
  property->name = name;
  property->bits = bits;
  return property;
}

void SceneData::MakeWellKnown(Object* holder) {
  std::span<const WellKnownProperty> table = WellKnownOf(*holder);
  std::span<const char* const> names = NamesOf(table);
  for (size_t slotIndex = 0; slotIndex < table.size(); ++slotIndex) {
    holder->Known()[slotIndex] = MakeProperty(table[slotIndex].type, names[slotIndex], table[slotIndex].defaultBits);
  }
}

void SceneData::Complete() {
  // Every well-known property the document did not name joins its holder's list, in
  // table order: made with the holder, or made here (records made here are visited too,
  // so a created Attributes is seen). An attributes property whose members nothing asked
  // for is only marked: MembersOf lists them when they are made. A holder's list is final
  // once its own turn is over: it then gets the index the walks reach it by, unless it is
  // an attributes property (its members are reached through its slot, its list only in
  // order). A list of one needs none.
  span_.ForEachInCurrentLane([this](Object* holder) {
    const bool isAttributes = IsAttributes(*holder);
    if (isAttributes && !holder->Known()[slot::kAttrMembers]) {
      // Nothing asked for its members yet: they are made when something does.
      holder->flags |= object_flags::kMembersDeferred;
      return;
    }
    std::span<const WellKnownProperty> table = WellKnownOf(*holder);
    std::span<const char* const> names = NamesOf(table);
    for (size_t slotIndex = 0; slotIndex < table.size(); ++slotIndex) {
      // NewProperty makes the missing ones and lists those made with the holder.
      const Object* made = WellKnownAt(*holder, slotIndex);
      if (!made || !made->parent) {
        Object* property = NewProperty(holder, table[slotIndex].type, names[slotIndex], &table[slotIndex],
                                       static_cast<int>(slotIndex));
        property->flags |= object_flags::kLoaderMade;
      }
    }
    if (!isAttributes && holder->properties.size() > 1) {
      PropertyIndex* index = holder->properties.MakeIndex();
      if (holder->IsNode()) holder->nodeIndex = index;
    }
  });
}

const char* SceneData::CopyText(const char* text) {
  return text ? CopyText(std::string_view(text)) : nullptr;
}

const char* SceneData::CopyText(std::string_view text) {
  char* copy = span_.MakeText(text.size() + 1);
  if (!text.empty()) std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

}  // namespace minihost
