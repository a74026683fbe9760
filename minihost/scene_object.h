// The record behind every host object of the stand-in host, and how a host pointer reaches it.
// Each node or property is a Concrete<Face>: the empty host class (HLight, HFloatProperty, ...)
// at offset 0 and its Object record at the same address, so a host pointer and its record
// convert into each other by address and a plug-in's static_cast between host classes is valid.
// Everything of one scene lives in one aligned address span (arena.h), so a link inside it is
// 32 bits: a Ref, TextRef, KeyListRef or PropertyListRef decodes against its own address.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <type_traits>
#include <vector>

#include "host/scene.h"

namespace minihost {

class SceneData;
struct Object;

// The span one scene's records, texts and lists live in, aligned to its size, so the span of
// any address inside it is that address with the low bits cleared: 16 GiB of address space
// in a 64-bit process, 512 MiB in a 32-bit one (whose 4 GiB, large-address-aware, then hold
// several spans beside the program, its DLLs and a scene file's bytes). Offsets are counted
// in 4-byte units; offset 0 is the span's header, never a record.
#if UINTPTR_MAX > 0xFFFFFFFFu
inline constexpr uintptr_t kSpanBytes = uintptr_t{1} << 34;
#else
inline constexpr uintptr_t kSpanBytes = uintptr_t{1} << 29;
#endif
inline constexpr size_t kUnitBytes = 4;

inline std::byte* SpanBase(const void* inside) {
  return reinterpret_cast<std::byte*>(reinterpret_cast<uintptr_t>(inside) & ~(kSpanBytes - 1));
}
inline uint32_t UnitsInSpan(const void* target) {
  return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(target) & (kSpanBytes - 1)) / kUnitBytes);
}
template <class T>
T* AtUnits(const void* inside, uint32_t units) {
  return std::launder(reinterpret_cast<T*>(SpanBase(inside) + size_t{units} * kUnitBytes));
}

// What sits at offset 0 of a span.
struct SpanHeader {
  SceneData* scene;
};
inline SceneData& SceneOf(const void* inside) { return *AtUnits<SpanHeader>(inside, 0)->scene; }

// A link between two places of one span. It lives only inside the span (it cannot be copied
// out: a copy elsewhere would decode against the wrong span); assignment copies the link.
template <class T>
class SpanLink {
 public:
  SpanLink() = default;
  SpanLink(const SpanLink&) = delete;
  SpanLink& operator=(const SpanLink& other) {
    units_ = other.units_;
    return *this;
  }
  // REQUIRES: target is null or lies in this link's span.
  SpanLink& operator=(T* target) {
    units_ = target ? UnitsInSpan(target) : 0;
    return *this;
  }
  T* get() const { return units_ ? AtUnits<T>(this, units_) : nullptr; }
  // The target's place in the span, 0 for null.
  uint32_t units() const { return units_; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

 private:
  uint32_t units_ = 0;
};

using Ref = SpanLink<Object>;

// A name or string value: null or text in the same span. Text from elsewhere is copied into
// the scene when assigned, so every text a record names lives as long as the scene.
class TextRef {
 public:
  TextRef() = default;
  TextRef(const TextRef&) = delete;
  TextRef& operator=(const TextRef& other) {
    units_ = other.units_;
    return *this;
  }
  TextRef& operator=(const char* text);
  const char* get() const { return units_ ? AtUnits<const char>(this, units_) : nullptr; }
  operator const char*() const { return get(); }

 private:
  uint32_t units_ = 0;
};

// How a property's 32 value bits are read.
enum class ValueKind : uint8_t { kNone, kFloat, kBool, kColor, kText, kTime, kTypeValue };

enum class ObjectKind : uint8_t {
  kChor,       // the choreography
  kNode,       // a node of the document
  kContainer,  // a decal, decal clip or group container made from a document array
  kProperty,   // a property in a property list
  kHidden,     // the choreography's file information, file name, embedded flag, total time
};

struct KeyRecord {
  int32_t ticks = 0;
  uint32_t bits = 0;
};

// A property's keys, ascending and unique in time. Most properties have none: the lists
// live in the scene (SceneData::KeyLists) and an empty one costs the record nothing beyond
// the word it shares with a string property's text.
class KeyListRef {
 public:
  KeyListRef() = default;
  KeyListRef(const KeyListRef&) = delete;
  KeyListRef& operator=(const KeyListRef&) = delete;

  size_t size() const { return empty() ? 0 : List().size(); }
  bool empty() const { return (word_ & 1) == 0 || List().empty(); }
  const std::vector<KeyRecord>& View() const;
  std::vector<KeyRecord>& Mutable();
  void Assign(std::vector<KeyRecord> keys);

 private:
  std::vector<KeyRecord>& List() const;
  uint32_t word_ = 0;  // odd: (index in the scene's key lists << 1) | 1; even: none
};

// The properties of a list by position, in one piece: how many it holds, then a link to
// each. Lists only grow at their end, so an index made earlier stays right for the
// positions it holds.
class PropertyIndex {
 public:
  explicit PropertyIndex(uint32_t count) : count_(count) {}
  PropertyIndex(const PropertyIndex&) = delete;
  PropertyIndex& operator=(const PropertyIndex&) = delete;

  uint32_t count() const { return count_; }
  // REQUIRES: i < count().
  Object* operator[](size_t i) const { return Entries()[i]; }
  SpanLink<Object>* Entries() const {
    return std::launder(reinterpret_cast<SpanLink<Object>*>(const_cast<PropertyIndex*>(this) + 1));
  }
  static constexpr size_t BytesFor(size_t count) { return sizeof(PropertyIndex) + count * sizeof(SpanLink<Object>); }

 private:
  uint32_t count_;
};

// A holder's property list and the end of a node's child nodes, made when the first is added.
struct ListBlock {
  SpanLink<Object> first;
  SpanLink<Object> last;
  SpanLink<Object> cursor;       // the property at cursorIndex, the last one reached by index
  SpanLink<Object> lastChild;    // a node's last child node (its first is in its record)
  SpanLink<PropertyIndex> index;  // properties by position, made on a far jump; stale when
                                  // it holds fewer than count
  uint32_t count = 0;
  uint32_t cursorIndex = 0;
};

// The property list of a record, linked through the properties' nextSibling. Reaching
// position i is one step from the position reached last, or one load from an index the
// list makes for itself the first time a reach jumps far.
class PropertyListRef {
 public:
  class Iterator {
   public:
    explicit Iterator(Object* at) : at_(at) {}
    Object* operator*() const { return at_; }
    Iterator& operator++();
    bool operator==(const Iterator&) const = default;

   private:
    Object* at_;
  };

  PropertyListRef() = default;
  PropertyListRef(const PropertyListRef&) = delete;
  PropertyListRef& operator=(const PropertyListRef&) = delete;

  size_t size() const { return block_ ? block_->count : 0; }
  bool empty() const { return size() == 0; }
  Object* front() const { return block_ ? block_->first.get() : nullptr; }
  Object* back() const { return block_ ? block_->last.get() : nullptr; }
  // REQUIRES: i < size().
  Object* operator[](size_t i) const {
    const PropertyIndex* index = block_->index;
    return index && i < index->count() ? (*index)[i] : Reach(i);
  }
  // Makes the index of every property the list holds now.
  PropertyIndex* MakeIndex() const;
  Iterator begin() const { return Iterator(front()); }
  Iterator end() const { return Iterator(nullptr); }

  ListBlock* Block() const { return block_; }
  // REQUIRES: block lies in this list's span.
  void SetBlock(ListBlock* block) { block_ = block; }

 private:
  Object* Reach(size_t i) const;

  SpanLink<ListBlock> block_;
};

struct Object {
  // What a walk and forcing a value touch comes first. A node holds no value: its words
  // for one hold the links a walk over nodes follows, so the walk reads only the record.
  int32_t type = 0;
  union {
    uint32_t bits = 0;  // the constant value of a value property without text
    Ref firstNode;      // a node's first child node
  };
  union {
    KeyListRef keys;  // a keyable property's keys
    TextRef text;     // the constant value of a string property
    SpanLink<PropertyIndex> nodeIndex;  // a node's properties by position, made by Complete
  };
  ObjectKind kind = ObjectKind::kNode;
  ValueKind valueKind = ValueKind::kNone;
  uint8_t slotCount = 0;  // holder slots that follow the record
  uint8_t flags = 0;      // object_flags: what the record knows of its own history
  PropertyListRef properties;
  Ref nextSibling;  // the next node, or the next property of the same list
  Ref parent;       // a property's holder, a node's parent
  TextRef name;

  Object() : keys() {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // The holder slots placed right after this record by the arena (slotCount of them);
  // read through a const record, a slot is its record's address.
  Ref* Known() {
    return std::launder(reinterpret_cast<Ref*>(reinterpret_cast<std::byte*>(this) + sizeof(Object)));
  }
  class ConstSlots {
   public:
    explicit ConstSlots(const Ref* slots) : slots_(slots) {}
    Object* operator[](size_t i) const { return slots_[i]; }

   private:
    const Ref* slots_;
  };
  ConstSlots Known() const { return ConstSlots(const_cast<Object*>(this)->Known()); }

  bool IsNode() const { return kind != ObjectKind::kProperty && kind != ObjectKind::kHidden; }
  // A node's first child node (in its record); a property's first sub-property (in its
  // list block, or the first of its member run).
  Object* FirstChild() const;
  // The first property of the record's list, or null.
  Object* FirstProperty() const;
  // The property at position i, or null past the end: a node's from the index in its
  // record when that holds i, a member run's by its place, else through the list block.
  Object* PropertyAt(size_t i) const;
  // How many properties the record's list holds.
  size_t PropertyCount() const;
  bool HoldsMemberRun() const;
};
static_assert(sizeof(Object) == 32 && alignof(Object) == 4);

namespace object_flags {
// A property the loader made for a well-known name the document did not hold (Complete).
inline constexpr uint8_t kLoaderMade = 1;
// An attributes property whose members Complete left to be made when first asked for:
// they are then made, one after the other, and join its list as loader-made properties
// (SceneData::MembersOf). Until then its list holds only what the document named.
inline constexpr uint8_t kMembersDeferred = 2;
// An attributes property whose list is exactly its member run: kMemberRunLength records
// one after the other, the first in its slot, linked as a list through their siblings,
// with no list block (properties is empty). Adding to the list gives it a block.
inline constexpr uint8_t kMemberRun = 4;
}  // namespace object_flags

// The members of an attributes property (well_known.h holds their table).
inline constexpr size_t kMemberRunLength = 17;

template <class Face>
struct Concrete final : Face {
  Concrete() {}
  Object data;
};

// Every face used for a record; each Concrete<Face> has the same size and alignment.
// An empty face whose Concrete is no larger than its Object shares the Object's address:
// the record cannot start after the face without making the whole larger.
template <class Face>
constexpr bool IsLaidOutAsRecord() {
  return std::is_empty_v<Face> && sizeof(Concrete<Face>) == sizeof(Object) &&
         alignof(Concrete<Face>) == alignof(Object);
}

inline Object& DataOf(const HHashObject* face) {
  return *reinterpret_cast<Object*>(const_cast<HHashObject*>(face));
}

// REQUIRES: the record was made as Concrete<F> for Face or a class derived from Face.
template <class Face>
Face* FaceOf(Object* data) {
  return reinterpret_cast<Face*>(data);
}

inline HTreeObject* TreeOf(Object* data) { return FaceOf<HTreeObject>(data); }

inline bool Object::HoldsMemberRun() const { return (flags & object_flags::kMemberRun) != 0; }

inline Object* Object::FirstProperty() const {
  if (HoldsMemberRun()) [[unlikely]] return const_cast<Object*>(this)->Known()[0];
  const ListBlock* list = properties.Block();
  return list ? list->first.get() : nullptr;
}

inline Object* Object::FirstChild() const {
  if (IsNode()) return firstNode;
  return FirstProperty();
}

inline size_t Object::PropertyCount() const {
  return HoldsMemberRun() ? kMemberRunLength : properties.size();
}

inline Object* Object::PropertyAt(size_t i) const {
  if (IsNode()) {
    const PropertyIndex* index = nodeIndex;
    if (index && i < index->count()) return (*index)[i];
  }
  if (HoldsMemberRun()) [[unlikely]] {
    if (i >= kMemberRunLength) return nullptr;
    return std::launder(
        reinterpret_cast<Object*>(reinterpret_cast<std::byte*>(FirstProperty()) + i * sizeof(Object)));
  }
  return i < properties.size() ? properties[i] : nullptr;
}

inline PropertyListRef::Iterator& PropertyListRef::Iterator::operator++() {
  at_ = at_->nextSibling;
  return *this;
}

constexpr float FloatOf(uint32_t bits) { return std::bit_cast<float>(bits); }
constexpr uint32_t BitsOf(float value) { return std::bit_cast<uint32_t>(value); }
constexpr ColorBuf ColorOfBits(uint32_t bits) { return std::bit_cast<ColorBuf>(bits); }
constexpr uint32_t BitsOf(ColorBuf value) { return std::bit_cast<uint32_t>(value); }

inline bool IsKeyable(ValueKind kind) {
  return kind != ValueKind::kNone && kind != ValueKind::kText;
}

}  // namespace minihost
