#include "minihost/arena.h"

#include <algorithm>
#include <atomic>

#include "base/memory.h"
#include "minihost/host_state.h"

namespace minihost {
namespace {

// Memory is committed in steps of this size as the main lane fills; the lanes of builders
// on several threads, many of them small, take smaller steps.
constexpr size_t kCommitStep = size_t{4} << 20;
constexpr size_t kLaneCommitStep = size_t{1} << 20;
// The spans tried, largest first: a process under an address-space limit gets a smaller one.
constexpr size_t kSpanSizes[] = {kSpanBytes, kSpanBytes / 4, kSpanBytes / 16, kSpanBytes / 64,
                                 kSpanBytes / 256};

// The lane of the calling thread's innermost LaneScope.
thread_local void* threadLane = nullptr;

// The spans reserved and not yet released, in the whole process (libplyhost keeps the one
// count).
std::atomic<int64_t> reservedSpans{0};

void ReleaseCountedSpan(std::byte* start, size_t size) {
  base::ReleaseSpan(start, size);
  reservedSpans.fetch_sub(1);
}

}  // namespace

SceneSpan::SceneSpan(SceneData* owner) {
  for (size_t size : kSpanSizes) {
    base_ = base::ReserveAlignedSpan(size, kSpanBytes);
    if (base_ != nullptr) {
      size_ = size;
      break;
    }
  }
  if (base_ == nullptr) throw std::bad_alloc();
  reservedSpans.fetch_add(1);
  asideHalf_.next = base_;
  asideHalf_.end = base_ + size_ / 2;
  recordsHalf_.next = base_ + size_ / 2;
  recordsHalf_.end = base_ + size_;
  // The header takes the first unit, so no text, block or record has offset 0 (null). Its
  // commit may fail, and then no destructor releases the span.
  try {
    ::new (static_cast<void*>(Take(main_, main_.aside, 8))) SpanHeader{owner};
  } catch (...) {
    ReleaseCountedSpan(base_, size_);
    throw;
  }
}

SceneSpan::~SceneSpan() { ReleaseCountedSpan(base_, size_); }

int64_t ReservedSpans() { return reservedSpans.load(); }

SceneSpan::Lane* SceneSpan::AddLane() { return lanes_.emplace_back(std::make_unique<Lane>()).get(); }

SceneSpan::LaneScope::LaneScope(Lane* lane) : previous_(threadLane) { threadLane = lane; }

SceneSpan::LaneScope::~LaneScope() { threadLane = previous_; }

SceneSpan::Lane& SceneSpan::ThreadLane() { return *static_cast<Lane*>(threadLane); }

void SceneSpan::Grow(Lane& lane, Region& region, size_t bytes) {
  Half& half = &region == &lane.records ? recordsHalf_ : asideHalf_;
  const size_t unit = &lane == &main_ ? kCommitStep : kLaneCommitStep;
  const size_t step = std::max(unit, (bytes + unit - 1) / unit * unit);
  std::byte* start = half.next.fetch_add(static_cast<ptrdiff_t>(step));
  if (start > half.end || step > static_cast<size_t>(half.end - start)) throw std::bad_alloc();
  ChargeLoadAllocation(step);
  if (!base::CommitSpan(start, step)) throw std::bad_alloc();
  if (start == region.end) {
    // Nothing was carved since this lane's last block: it simply grows.
    region.end += step;
    return;
  }
  if (&region == &lane.records) {
    if (lane.recordStart != nullptr) lane.recordBlocks.push_back(Block{lane.recordStart, region.next});
    lane.recordStart = start;
  }
  region.next = start;
  region.end = start + step;
}

}  // namespace minihost
