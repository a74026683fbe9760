/*
 * Steps through a JSON text by byte offsets. FindArray walks the fields of the root object, then
 * those of "chor", up to the bracket that opens "children"; each Next call then hands out one
 * element as a view into the text, without copying. Both move by the Skip helpers, which return
 * the offset just past what they crossed, or kNone where a string or bracket has no end. FindArray
 * sets at_, where Next carries on, so it has to succeed before the first Next.
 */
#include "scenefile/child_finder.h"

#include <bit>
#include <cstdint>

#if defined(__i386__) || defined(__x86_64__)
#define PLYFORGE_SSE2_COMPILED 1
#include <emmintrin.h>
#endif

#include "scenefile/child_finder_avx2.h"
#include "scenefile/json_tokens.h"
#include "scenefile/nested_end.h"

namespace scenefile {
namespace {

// Also the base of Sse2Kernel, which replaces MasksOf alone, so a change to the bit arithmetic
// here reaches both scans.
struct ScalarKernel {
  // Bit i stands for p[i], so all 64 bytes must be readable. A block that begins {"a" gets bit 0
  // in open and bits 1 and 3 in quote.
  static BlockMasks MasksOf(const char* p) {
    BlockMasks m;
    for (int i = 0; i < 64; ++i) {
      const uint64_t bit = uint64_t{1} << i;
      switch (p[i]) {
        case '"': m.quote |= bit; break;
        case '\\': m.backslash |= bit; break;
        case '{':
        case '[': m.open |= bit; break;
        case '}':
        case ']': m.close |= bit; break;
        default: break;
      }
    }
    return m;
  }
  // Each bit the parity of the set bits at and below it.
  static uint64_t PrefixXor(uint64_t x) {
    // Each step doubles the span folded into a bit, from 2 up to 64. Quotes at bits 1 and 5 (0x22)
    // give 0x1E: the opening quote and the string's content, without the closing quote.
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
  }
  // The set bits of x, inline: without the popcnt instruction std::popcount is a call.
  static int CountBits(uint64_t x) {
#if defined(__POPCNT__)
    return std::popcount(x);
#else
    // Counts within pairs, then nibbles, then bytes: 0xFF becomes 0xAA, 0x44, then 0x08.
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    // The product gathers the sum of the eight byte counts in the top byte; at most 64, it cannot
    // overflow.
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
#endif
  }
};

#if defined(PLYFORGE_SSE2_COMPILED)
// Compiled for SSE2 also where the build's code is not (i686).
struct Sse2Kernel : ScalarKernel {
  __attribute__((target("sse2"))) static BlockMasks MasksOf(const char* p) {
    BlockMasks m;
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // '[' and '{' differ only in the bit 0x20, as do ']' and '}'.
    const __m128i lowerBit = _mm_set1_epi8(0x20);
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const __m128i folded = _mm_or_si128(v, lowerBit);
      const int shift = 16 * k;
      // Widened to 64 bits before the shift, since the last quarter moves up by 48.
      m.quote |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)))} << shift;
      m.backslash |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, backslash)))} << shift;
      m.open |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, open)))} << shift;
      m.close |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, close)))} << shift;
    }
    return m;
  }
};

__attribute__((target("sse2"))) size_t NestedEndSse2(const char* text, size_t size, size_t at) {
  return NestedEnd<Sse2Kernel>(text, size, at);
}
#endif

}  // namespace

bool ChildFinder::Avx2Runs() {
  // The processor is asked once; later finders reuse the answer.
  static const bool runs = scenefile::Avx2Runs();
  return runs;
}

ChildFinder::BlockScan ChildFinder::FastestScan() { return Avx2Runs() ? BlockScan::kAvx2 : kBuildScan; }

bool ChildFinder::Sse2Runs() {
#if defined(__SSE2__)
  return true;
#elif defined(PLYFORGE_SSE2_COMPILED)
  return __builtin_cpu_supports("sse2");
#else
  return false;
#endif
}

size_t ChildFinder::SkipSpace(size_t at) const {
  while (at < text_.size() && IsJsonSpace(text_[at])) ++at;
  return at;
}

size_t ChildFinder::SkipString(size_t at) const {
  // A backslash takes the next byte with it, so an escaped quote does not end the string. If that
  // passes the text's end, the result is kNone.
  for (size_t i = at + 1; i < text_.size(); ++i) {
    if (text_[i] == '\\') {
      ++i;
    } else if (text_[i] == '"') {
      return i + 1;
    }
  }
  return kNone;
}

size_t ChildFinder::SkipNested(size_t at) const {
  switch (scan_) {
    case BlockScan::kAvx2: return scenefile::NestedEndAvx2(text_.data(), text_.size(), at);
#if defined(PLYFORGE_SSE2_COMPILED)
    case BlockScan::kSse2: return NestedEndSse2(text_.data(), text_.size(), at);
#endif
    // Takes kScalar, and kSse2 too where no SSE2 path is compiled.
    default: break;
  }
  return NestedEnd<ScalarKernel>(text_.data(), text_.size(), at);
}

size_t ChildFinder::SkipValue(size_t at) const {
  if (at >= text_.size()) return kNone;
  const char c = text_[at];
  if (c == '"') return SkipString(at);
  if (c == '{' || c == '[') return SkipNested(at);
  // A number or a literal: up to the next separator.
  while (at < text_.size() && !IsJsonSpace(text_[at]) && text_[at] != ',' && text_[at] != '}' && text_[at] != ']') {
    ++at;
  }
  return at;
}

bool ChildFinder::FindArray() {
  // depth 0: the root object's fields; 1: the choreography's.
  int depth = 0;
  size_t at = SkipSpace(0);
  if (!Is(at, '{')) return false;
  ++at;
  while (true) {
    at = SkipSpace(at);
    if (!Is(at, '"')) return false;
    const size_t keyEnd = SkipString(at);
    if (keyEnd == kNone) return false;
    // The text between the quotes: with quotes at 10 and 15, keyEnd is 16 and the length 4.
    const std::string_view key = text_.substr(at + 1, keyEnd - at - 2);
    at = SkipSpace(keyEnd);
    if (!Is(at, ':')) return false;
    at = SkipSpace(at + 1);
    if (depth == 0 && key == "chor") {
      if (!Is(at, '{')) return false;
      // Never goes back to 0: if this object closes without "children", its brace fails the comma
      // test below and the search ends.
      depth = 1;
      ++at;
      continue;
    }
    if (depth == 1 && key == "children") {
      if (!Is(at, '[')) return false;
      open_ = at;
      at_ = at + 1;
      return true;
    }
    at = SkipValue(at);
    if (at == kNone) return false;
    at = SkipSpace(at);
    if (!Is(at, ',')) return false;
    ++at;
  }
}

ChildFinder::Step ChildFinder::Next(std::string_view& child) {
  size_t at = SkipSpace(at_);
  // Tested before the comma, so an empty array ends at once, while a comma followed by the bracket
  // is unexpected.
  if (Is(at, ']')) {
    close_ = at;
    return Step::kEnd;
  }
  if (!first_) {
    if (!Is(at, ',')) return Step::kUnexpected;
    at = SkipSpace(at + 1);
  }
  first_ = false;
  if (!Is(at, '{')) return Step::kUnexpected;
  const size_t end = SkipNested(at);
  if (end == kNone) return Step::kUnexpected;
  child = text_.substr(at, end - at);
  // Moves only when a child is returned, so a call after kEnd gives kEnd again.
  at_ = end;
  return Step::kChild;
}

}  // namespace scenefile
