#include "minihost/arena.h"

#include <sys/mman.h>

#include <algorithm>

namespace minihost {
namespace {

// Memory is committed in steps of this size as a region fills.
constexpr size_t kCommitStep = size_t{4} << 20;

}  // namespace

SceneSpan::SceneSpan(SceneData* owner) {
  // Reserve twice the span without committing it, keep the aligned span inside, return the rest.
  void* reserved = mmap(nullptr, 2 * kSpanBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (reserved == MAP_FAILED) throw std::bad_alloc();
  auto* raw = static_cast<std::byte*>(reserved);
  std::byte* aligned = SpanBase(raw + kSpanBytes - 1);
  if (aligned > raw) munmap(raw, static_cast<size_t>(aligned - raw));
  std::byte* rawEnd = raw + 2 * kSpanBytes;
  if (aligned + kSpanBytes < rawEnd) munmap(aligned + kSpanBytes, static_cast<size_t>(rawEnd - (aligned + kSpanBytes)));
  base_ = aligned;
  aside_ = Region{base_, base_, base_, base_ + kSpanBytes / 2};
  records_ = Region{base_ + kSpanBytes / 2, base_ + kSpanBytes / 2, base_ + kSpanBytes / 2, base_ + kSpanBytes};
  // The header takes the first unit, so no text, block or record has offset 0 (null).
  ::new (static_cast<void*>(Take(aside_, 8))) SpanHeader{owner};
}

SceneSpan::~SceneSpan() { munmap(base_, kSpanBytes); }

void SceneSpan::Commit(Region& region, size_t bytes) {
  const size_t missing = bytes - static_cast<size_t>(region.committed - region.next);
  const size_t step = std::max(kCommitStep, (missing + kCommitStep - 1) / kCommitStep * kCommitStep);
  if (step > static_cast<size_t>(region.end - region.committed) ||
      mprotect(region.committed, step, PROT_READ | PROT_WRITE) != 0) {
    throw std::bad_alloc();
  }
  region.committed += step;
}

}  // namespace minihost
