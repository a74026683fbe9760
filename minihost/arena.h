// The address span one scene lives in (see scene_object.h): reserved once (16 GiB, or less
// under an address-space limit), committed as it fills, released in one call, so freeing a
// scene never walks its tree. Records (each followed by its holder slots) fill the upper
// half, texts, list blocks and list indexes the lower half; nothing is freed one by one.
// What is made goes to a lane: the main lane, or while the span is shared (BeginShared to
// EndShared) the lane the calling thread entered with a LaneScope, so several threads can
// build separate parts of one scene at once. A lane takes its memory in blocks carved
// from its half; records are visited lane by lane, each in creation order.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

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
    Lane& lane = Current();
    std::byte* at = Take(lane, lane.records, SizeOf(static_cast<size_t>(slotCount)));
    Concrete<Face>* record = ::new (static_cast<void*>(at)) Concrete<Face>();
    Ref* slots = record->data.Known();
    for (int i = 0; i < slotCount; ++i) ::new (static_cast<void*>(slots + i)) Ref();
    record->data.slotCount = static_cast<uint8_t>(slotCount);
    return &record->data;
  }

  // Room for `count` records of no slots, one right after the other (each to be placed
  // with PlaceRecord), so the i-th lies i records after the first.
  std::byte* TakeRecords(size_t count) {
    Lane& lane = Current();
    return Take(lane, lane.records, count * SizeOf(0));
  }
  template <class Face>
  static Object* PlaceRecord(std::byte* at) {
    static_assert(IsLaidOutAsRecord<Face>());
    Concrete<Face>* record = ::new (static_cast<void*>(at)) Concrete<Face>();
    return &record->data;
  }

  // `n` default-made values of a trivially destructible T in the lower half, aligned to 8.
  template <class T>
  T* MakeAside(size_t n) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= 8);
    Lane& lane = Current();
    std::byte* at = Take(lane, lane.aside, (n * sizeof(T) + 7) & ~size_t{7});
    T* first = reinterpret_cast<T*>(at);
    for (size_t i = 0; i < n; ++i) ::new (static_cast<void*>(first + i)) T();
    return first;
  }
  // An index of `count` null links in the lower half, aligned to 8.
  PropertyIndex* MakeIndex(size_t count) {
    Lane& lane = Current();
    std::byte* at = Take(lane, lane.aside, (PropertyIndex::BytesFor(count) + 7) & ~size_t{7});
    PropertyIndex* index = ::new (static_cast<void*>(at)) PropertyIndex(static_cast<uint32_t>(count));
    SpanLink<Object>* entries = index->Entries();
    for (size_t i = 0; i < count; ++i) ::new (static_cast<void*>(entries + i)) SpanLink<Object>();
    return index;
  }
  // `n` bytes for text in the lower half, starting 8-byte aligned (an even unit offset).
  char* MakeText(size_t n) {
    Lane& lane = Current();
    return reinterpret_cast<char*>(Take(lane, lane.aside, (n + 7) & ~size_t{7}));
  }

  // Calls visit(Object*) for every record, the main lane's first, then each added lane's in
  // the order the lanes were added; records visit itself makes are visited too.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    VisitLane(main_, visit);
    for (const std::unique_ptr<Lane>& lane : lanes_) VisitLane(*lane, visit);
  }
  // The same for the current lane's records only.
  template <class Visit>
  void ForEachInCurrentLane(Visit&& visit) {
    VisitLane(Current(), visit);
  }

  // Where one builder's records and texts go (its blocks, in creation order).
  struct Lane;
  // Adds a lane after those there are; it lives as long as the span. Only on the thread
  // that shares the span.
  Lane* AddLane();
  // Between these, records and texts go to the lane of the calling thread's LaneScope.
  // Only on the thread that started the builders, before they start and after they end.
  void BeginShared() { shared_ = true; }
  void EndShared() { shared_ = false; }

  // Where the calling thread's records and texts go while the span is shared.
  class LaneScope {
   public:
    explicit LaneScope(Lane* lane);
    LaneScope(const LaneScope&) = delete;
    LaneScope& operator=(const LaneScope&) = delete;
    ~LaneScope();

   private:
    void* previous_;
  };

 private:
  // A stretch of committed memory one lane fills from `next` on.
  struct Region {
    std::byte* next = nullptr;
    std::byte* end = nullptr;
  };
  struct Block {
    std::byte* start;
    std::byte* end;  // how far the lane had filled it when it moved on
  };

 public:
  struct Lane {
    Region aside;
    Region records;
    std::vector<Block> recordBlocks;  // earlier blocks; the current one starts at recordStart
    std::byte* recordStart = nullptr;
  };

 private:
  // Where one half is carved from.
  struct Half {
    std::atomic<std::byte*> next;
    std::byte* end;
  };
  static constexpr size_t SizeOf(size_t slotCount) { return sizeof(Object) + slotCount * sizeof(Ref); }

  Lane& Current() { return shared_ ? ThreadLane() : main_; }
  static Lane& ThreadLane();

  std::byte* Take(Lane& lane, Region& region, size_t bytes) {
    if (static_cast<size_t>(region.end - region.next) < bytes) Grow(lane, region, bytes);
    std::byte* at = region.next;
    region.next += bytes;
    return at;
  }
  void Grow(Lane& lane, Region& region, size_t bytes);

  template <class Visit>
  static void VisitLane(const Lane& lane, Visit& visit) {
    // The blocks and the current block's end are read again on every step: a visit may
    // make records, and so fill the current block further or start a new one.
    size_t b = 0;
    std::byte* at = lane.recordBlocks.empty() ? lane.recordStart : lane.recordBlocks[0].start;
    while (true) {
      std::byte* end = b < lane.recordBlocks.size() ? lane.recordBlocks[b].end : lane.records.next;
      if (at < end) {
        Object* record = std::launder(reinterpret_cast<Object*>(at));
        at += SizeOf(record->slotCount);
        visit(record);
        continue;
      }
      if (b >= lane.recordBlocks.size()) return;
      ++b;
      at = b < lane.recordBlocks.size() ? lane.recordBlocks[b].start : lane.recordStart;
    }
  }

  std::byte* base_ = nullptr;
  size_t size_ = 0;
  Half asideHalf_{};
  Half recordsHalf_{};
  Lane main_;
  std::vector<std::unique_ptr<Lane>> lanes_;
  bool shared_ = false;
};

// How many scene spans are reserved and not yet released, in the whole process.
int64_t ReservedSpans();

}  // namespace minihost
