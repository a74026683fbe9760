#include "minihost/arena.h"

#include <algorithm>

#include "minihost/address_space.h"
#include "minihost/host_state.h"

namespace minihost {
namespace {

// Memory is committed in steps of this size as a region fills.
constexpr size_t kCommitStep = size_t{4} << 20;
// The spans tried, largest first: a process under an address-space limit gets a smaller one.
constexpr size_t kSpanSizes[] = {kSpanBytes, kSpanBytes / 4, kSpanBytes / 16, kSpanBytes / 64,
                                 kSpanBytes / 256};

}  // namespace

SceneSpan::SceneSpan(SceneData* owner) {
  for (size_t size : kSpanSizes) {
    base_ = ReserveAlignedSpan(size, kSpanBytes);
    if (base_ != nullptr) {
      size_ = size;
      break;
    }
  }
  if (base_ == nullptr) throw std::bad_alloc();
  aside_ = Region{base_, base_, base_, base_ + size_ / 2};
  records_ = Region{base_ + size_ / 2, base_ + size_ / 2, base_ + size_ / 2, base_ + size_};
  // The header takes the first unit, so no text, block or record has offset 0 (null).
  ::new (static_cast<void*>(Take(aside_, 8))) SpanHeader{owner};
}

SceneSpan::~SceneSpan() { ReleaseSpan(base_, size_); }

void SceneSpan::Commit(Region& region, size_t bytes) {
  const size_t missing = bytes - static_cast<size_t>(region.committed - region.next);
  const size_t step = std::max(kCommitStep, (missing + kCommitStep - 1) / kCommitStep * kCommitStep);
  if (step > static_cast<size_t>(region.end - region.committed)) throw std::bad_alloc();
  ChargeLoadAllocation(step);
  if (!CommitSpan(region.committed, step)) throw std::bad_alloc();
  region.committed += step;
}

}  // namespace minihost
