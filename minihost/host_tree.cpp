// The tree part of the host interface: children, siblings, names, property lists, full
// names and key counts, read straight from each object's record.
#include <cstring>
#include <vector>

#include "host/object.h"
#include "minihost/host_faults.h"
#include "minihost/scene_data.h"
#include "minihost/value_semantics.h"

using minihost::DataOf;
using minihost::FaceOf;
using minihost::Object;
using minihost::ObjectKind;

namespace {

// An attributes property whose members are still to be made makes them before its list is
// read (scene_data.h: MembersOf).
[[gnu::noinline]] void MakeDeferredMembersOf(const Object& holder) {
  Object& self = const_cast<Object&>(holder);
  minihost::SceneOf(&self).MembersOf(&self);
}

}  // namespace

HHashObject* HHashObject::GetChild() const {
  const Object& self = DataOf(this);
  // A node's first child is in its record; only a property may wait for its members.
  if (self.IsNode()) return self.firstNode ? FaceOf<HHashObject>(self.firstNode.get()) : nullptr;
  if (minihost::SceneData::MembersDeferred(self)) [[unlikely]] MakeDeferredMembersOf(self);
  Object* child = self.FirstProperty();
  return child ? FaceOf<HHashObject>(child) : nullptr;
}

HHashObject* HHashObject::GetSibling() const {
  Object* sibling = DataOf(this).nextSibling;
  return sibling ? FaceOf<HHashObject>(sibling) : nullptr;
}

int HHashObject::GetObjectType() const { return DataOf(this).type; }

const char* HHashObject::GetName() const { return DataOf(this).name; }

void HHashObject::SetName(const char* text) {
  DataOf(this).name = text;  // copied into the scene unless it is the scene's own text
}

namespace {

// Positions a node's index does not hold, a property's list, and negative positions.
[[gnu::noinline]] HTreeObject* PropertyThroughList(const Object& holder, int i) {
  if (minihost::SceneData::MembersDeferred(holder)) MakeDeferredMembersOf(holder);
  if (i < 0) return nullptr;
  Object* property = holder.PropertyAt(static_cast<size_t>(i));
  return property ? minihost::TreeOf(property) : nullptr;
}

}  // namespace

// A walk asks a node for one position after the other: the index made when the scene was
// completed answers that in one load, so the common path is kept free of a stack frame.
// The position right after the index is past the end when the last indexed property
// (the one a walk has just read) ends the list, so the walk's last call does not reach
// for the list block either.
HTreeObject* HTreeObject::GetPropertyAt(int i) const {
  const Object& self = DataOf(this);
  if (self.IsNode()) {
    const uint32_t indexUnits = self.nodeIndex.units();
    if (indexUnits != 0) {
      const auto* index = minihost::AtUnits<const minihost::PropertyIndex>(&self, indexUnits);
      const uint32_t position = static_cast<uint32_t>(i);
      const uint32_t count = index->count();
      // An index entry is never null; it is decoded against the node's own address.
      if (position < count) {
        return minihost::TreeOf(minihost::AtUnits<Object>(&self, index->Entries()[position].units()));
      }
      if (position == count && count > 0 && (*index)[count - 1]->nextSibling.get() == nullptr) {
        return nullptr;
      }
    }
  }
  return PropertyThroughList(self, i);
}

String HTreeObject::GetFullName() const {
  ++minihost::Counters().fullNames;
  // The names from this property up to (and including) the first object that is not one.
  std::vector<const char*> names;
  size_t length = 0;
  const Object* at = &DataOf(this);
  while (true) {
    const char* name = at->name ? at->name : "";
    names.push_back(name);
    length += std::strlen(name);
    bool isProperty = at->kind == ObjectKind::kProperty || at->kind == ObjectKind::kHidden;
    if (!isProperty || !at->parent) break;
    at = at->parent;
  }
  length += names.size() - 1;  // the dots
  String fullName;
  char* buffer = AllocString(length + 1);
  if (!buffer) return fullName;
  char* out = buffer;
  for (size_t i = names.size(); i-- > 0;) {
    size_t n = std::strlen(names[i]);
    std::memcpy(out, names[i], n);
    out += n;
    if (i > 0) *out++ = '.';
  }
  *out = '\0';
  fullName.Adopt(buffer);
  return fullName;
}

int HAnimObject::CountKeys() const { return static_cast<int>(DataOf(this).keys.size()); }

void HAnimObject::DeleteKeys(TimeRange range) {
  minihost::DeleteKeysIn(DataOf(this), range.GetStart().GetTicks(), range.GetEnd().GetTicks());
}
