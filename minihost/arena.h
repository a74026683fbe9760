// Chunked storage owned by one scene. Addresses stay valid until the arena is destroyed;
// nothing is freed one by one, and destroying the arena never walks the scene's tree.
// BumpArena<T> hands out runs of plain values (texts); RecordArena holds the Concrete<Face>
// records in creation order, each followed by its holder slots.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "minihost/host_state.h"
#include "minihost/scene_object.h"

namespace minihost {

template <class T>
class BumpArena {
  static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>);

 public:
  explicit BumpArena(size_t chunkSize) : chunkSize_(chunkSize) {}
  BumpArena(const BumpArena&) = delete;
  BumpArena& operator=(const BumpArena&) = delete;

  // n contiguous values, filled with `fill`.
  T* Make(size_t n, T fill) {
    if (n > left_) {
      size_t size = std::max(n, chunkSize_);
      ChargeLoadAllocation(size * sizeof(T));
      chunks_.push_back(std::make_unique_for_overwrite<T[]>(size));
      next_ = chunks_.back().get();
      left_ = size;
    }
    T* run = next_;
    next_ += n;
    left_ -= n;
    std::fill_n(run, n, fill);
    return run;
  }

 private:
  size_t chunkSize_;
  std::vector<std::unique_ptr<T[]>> chunks_;
  T* next_ = nullptr;
  size_t left_ = 0;
};

// Records of different sizes (a record and its slots) packed in chunks; a record never
// spans two chunks, so the records of a chunk are found by stepping over their sizes.
class RecordArena {
  static constexpr size_t kChunkBytes = 256 * 1024;
  static_assert(alignof(Object) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && sizeof(Object) % alignof(Object) == 0);

  struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    size_t used = 0;
  };

 public:
  RecordArena() = default;
  RecordArena(const RecordArena&) = delete;
  RecordArena& operator=(const RecordArena&) = delete;
  ~RecordArena() {
    // Every Concrete<Face> ends with its Object record; the empty faces need no destructor.
    ForEach([](Object* record) { std::destroy_at(record); });
  }

  // A record followed by `slotCount` null slots. REQUIRES: slotCount <= 255.
  template <class Face>
  Object* Make(int slotCount) {
    static_assert(IsLaidOutAsRecord<Face>());
    const size_t size = SizeOf(static_cast<size_t>(slotCount));
    if (chunks_.empty() || kChunkBytes - chunks_.back().used < size) {
      ChargeLoadAllocation(kChunkBytes);
      chunks_.push_back(Chunk{std::make_unique_for_overwrite<std::byte[]>(kChunkBytes), 0});
    }
    Chunk& chunk = chunks_.back();
    std::byte* at = chunk.bytes.get() + chunk.used;
    Concrete<Face>* record = ::new (static_cast<void*>(at)) Concrete<Face>();
    Object** slots = reinterpret_cast<Object**>(at + sizeof(Object));
    for (int i = 0; i < slotCount; ++i) ::new (static_cast<void*>(slots + i)) Object*(nullptr);
    record->data.slotCount = static_cast<uint8_t>(slotCount);
    chunk.used += size;
    return &record->data;
  }

  // Calls visit(Object*) for every record in creation order, including records that
  // visit itself makes.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (size_t c = 0; c < chunks_.size(); ++c) {
      for (size_t offset = 0; offset < chunks_[c].used;) {
        Object* record = std::launder(reinterpret_cast<Object*>(chunks_[c].bytes.get() + offset));
        offset += SizeOf(record->slotCount);
        visit(record);
      }
    }
  }

 private:
  static constexpr size_t SizeOf(size_t slotCount) { return sizeof(Object) + slotCount * sizeof(Object*); }

  std::vector<Chunk> chunks_;
};

}  // namespace minihost
