// Chunked storage owned by one scene. Addresses stay valid until the arena is destroyed;
// nothing is freed one by one, and destroying the arena never walks the scene's tree.
// BumpArena<T> hands out runs of plain values (texts, slot arrays); RecordArena holds the
// Concrete<Face> records in creation order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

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

class RecordArena {
  struct alignas(Object) Slot {
    std::byte bytes[sizeof(Object)];
  };
  static constexpr size_t kChunkRecords = 4096;

 public:
  RecordArena() = default;
  RecordArena(const RecordArena&) = delete;
  RecordArena& operator=(const RecordArena&) = delete;
  ~RecordArena() {
    // Every Concrete<Face> ends with its Object record; the empty faces need no destructor.
    for (size_t i = 0; i < size_; ++i) std::destroy_at(At(i));
  }

  template <class Face>
  Object* Make() {
    static_assert(IsLaidOutAsRecord<Face>());
    if (size_ % kChunkRecords == 0) {
      chunks_.push_back(std::make_unique_for_overwrite<Slot[]>(kChunkRecords));
    }
    Slot* slot = &chunks_.back()[size_ % kChunkRecords];
    Concrete<Face>* record = ::new (static_cast<void*>(slot)) Concrete<Face>();
    ++size_;
    return &record->data;
  }

  size_t Size() const { return size_; }
  Object* At(size_t i) const {
    return std::launder(reinterpret_cast<Object*>(&chunks_[i / kChunkRecords][i % kChunkRecords]));
  }

 private:
  std::vector<std::unique_ptr<Slot[]>> chunks_;
  size_t size_ = 0;
};

}  // namespace minihost
