// The address span one scene lives in (see scene_object.h): reserved once (16 GiB, or less
// under an address-space limit), committed as it fills, released in one call, so freeing a scene never walks its tree. Records (each
// followed by its holder slots) fill the upper half in creation order; texts, list blocks
// and list indexes fill the lower half. Nothing is freed one by one. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "minihost/scene_object.h"

namespace minihost {

class SceneSpan {
 public:
  explicit SceneSpan(SceneData* owner);
  SceneSpan(const SceneSpan&) = delete;
  SceneSpan& operator=(const SceneSpan&) = delete;
  ~SceneSpan();

  // A record followed by `slotCount` null slots. REQUIRES: slotCount <= 255.
  template <class Face>
  Object* MakeRecord(int slotCount) {
    static_assert(IsLaidOutAsRecord<Face>());
    std::byte* at = Take(records_, SizeOf(static_cast<size_t>(slotCount)));
    Concrete<Face>* record = ::new (static_cast<void*>(at)) Concrete<Face>();
    Ref* slots = record->data.Known();
    for (int i = 0; i < slotCount; ++i) ::new (static_cast<void*>(slots + i)) Ref();
    record->data.slotCount = static_cast<uint8_t>(slotCount);
    return &record->data;
  }

  // `n` default-made values of a trivially destructible T in the lower half, aligned to 8.
  template <class T>
  T* MakeAside(size_t n) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= 8);
    std::byte* at = Take(aside_, (n * sizeof(T) + 7) & ~size_t{7});
    T* first = reinterpret_cast<T*>(at);
    for (size_t i = 0; i < n; ++i) ::new (static_cast<void*>(first + i)) T();
    return first;
  }
  // `n` bytes for text in the lower half, starting 8-byte aligned (an even unit offset).
  char* MakeText(size_t n) { return reinterpret_cast<char*>(Take(aside_, (n + 7) & ~size_t{7})); }

  // Calls visit(Object*) for every record in creation order, including records that
  // visit itself makes.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (std::byte* at = records_.start; at < records_.next;) {
      Object* record = std::launder(reinterpret_cast<Object*>(at));
      at += SizeOf(record->slotCount);
      visit(record);
    }
  }

 private:
  struct Region {
    std::byte* start;
    std::byte* next;
    std::byte* committed;
    std::byte* end;
  };
  static constexpr size_t SizeOf(size_t slotCount) { return sizeof(Object) + slotCount * sizeof(Ref); }

  std::byte* Take(Region& region, size_t bytes) {
    if (static_cast<size_t>(region.committed - region.next) < bytes) Commit(region, bytes);
    std::byte* at = region.next;
    region.next += bytes;
    return at;
  }
  void Commit(Region& region, size_t bytes);

  std::byte* base_ = nullptr;
  size_t size_ = 0;
  Region aside_{};
  Region records_{};
};

}  // namespace minihost
