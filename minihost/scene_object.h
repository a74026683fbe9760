// The record behind every host object of the stand-in host, and how a host pointer reaches it.
// Each node or property is a Concrete<Face>: the empty host class (HLight, HFloatProperty, ...)
// at offset 0 and its Object record at the same address, so a host pointer and its record
// convert into each other by address and a plug-in's static_cast between host classes is valid.
// A record is followed in its arena by its holder slots (see well_known.h), so reaching a slot
// is one load from the record's own address. Records live in the Scene's arenas; a record
// owns only its key list.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "host/scene.h"

namespace minihost {

class SceneData;

enum class ObjectKind : uint8_t {
  kChor,       // the choreography
  kNode,       // a node of the document
  kContainer,  // a decal, decal clip or group container made from a document array
  kProperty,   // a property in a property list
  kHidden,     // the choreography's file information, file name, embedded flag, total time
};

// How a property's 32 value bits are read.
enum class ValueKind : uint8_t { kNone, kFloat, kBool, kColor, kText, kTime, kTypeValue };

struct KeyRecord {
  int32_t ticks = 0;
  uint32_t bits = 0;
};

// A property's keys, ascending and unique in time. Most properties have none, so the list
// is held apart and an empty one costs the record one null pointer.
class KeyList {
 public:
  size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return !list_ || list_->empty(); }
  const std::vector<KeyRecord>& View() const {
    static const std::vector<KeyRecord> kNone;
    return list_ ? *list_ : kNone;
  }
  std::vector<KeyRecord>& Mutable() {
    if (!list_) list_ = std::make_unique<std::vector<KeyRecord>>();
    return *list_;
  }
  void Assign(std::vector<KeyRecord> keys) {
    if (keys.empty()) {
      list_.reset();
    } else {
      list_ = std::make_unique<std::vector<KeyRecord>>(std::move(keys));
    }
  }

 private:
  std::unique_ptr<std::vector<KeyRecord>> list_;
};

struct Object {
  // The fields a walk and a value read touch come first.
  int32_t type = 0;
  uint32_t bits = 0;  // the constant value of a value property without text
  ObjectKind kind = ObjectKind::kNode;
  ValueKind valueKind = ValueKind::kNone;
  uint8_t slotCount = 0;          // holder slots that follow the record
  Object* parent = nullptr;       // a property's holder, a node's parent
  Object* firstChild = nullptr;   // a node's first child node; a property's first sub-property
  Object* nextSibling = nullptr;  // the next node, or the next property of the same list
  KeyList keys;
  std::vector<Object*> properties;
  const char* name = nullptr;     // null or text in the scene's text arena
  const char* text = nullptr;     // the constant value of a string property
  Object* lastChild = nullptr;    // a node's last child node
  SceneData* scene = nullptr;     // the owner, for texts set through the host interface

  // The holder slots placed right after this record by RecordArena (slotCount of them).
  Object** Known() {
    return std::launder(reinterpret_cast<Object**>(reinterpret_cast<std::byte*>(this) + sizeof(Object)));
  }
  Object* const* Known() const { return const_cast<Object*>(this)->Known(); }
};

template <class Face>
struct Concrete final : Face {
  Concrete() {}
  Object data;
};

// Every face used for a record; each Concrete<Face> has the same size and alignment.
// An empty face whose Concrete is no larger than its Object shares the Object's address:
// the record cannot start after the face without making the whole larger. (offsetof is
// not used: the standard containers inside Object keep it from being standard-layout for
// every compiler.)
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

constexpr float FloatOf(uint32_t bits) { return std::bit_cast<float>(bits); }
constexpr uint32_t BitsOf(float value) { return std::bit_cast<uint32_t>(value); }
constexpr ColorBuf ColorOfBits(uint32_t bits) { return std::bit_cast<ColorBuf>(bits); }
constexpr uint32_t BitsOf(ColorBuf value) { return std::bit_cast<uint32_t>(value); }

inline bool IsKeyable(ValueKind kind) {
  return kind != ValueKind::kNone && kind != ValueKind::kText;
}

}  // namespace minihost
