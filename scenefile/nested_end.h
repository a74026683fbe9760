// The end of a JSON object or array, found 64 bytes at a time from masks of each block's
// quotes, backslashes and brackets; written once for every way of making the masks (a
// Kernel: static BlockMasks MasksOf(const char*), uint64_t PrefixXor(uint64_t) and
// int CountBits(uint64_t)). Only child_finder.cpp and child_finder_avx2.cpp include it;
// all of it has internal linkage, so a copy made for AVX2 never serves other callers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace scenefile {
namespace {

// One bit per byte of the 64 at `p`: quotes, backslashes, opening and closing brackets.
struct BlockMasks {
  uint64_t quote = 0;
  uint64_t backslash = 0;
  uint64_t open = 0;
  uint64_t close = 0;
};

constexpr size_t kNoEnd = static_cast<size_t>(-1);

// The bytes escaped by a backslash among the 64 whose backslashes are `backslash`: the
// byte after each odd-length run. `carry` (0 or 1) says the first byte is escaped by the
// block before; it is set for the next block.
inline uint64_t EscapedBytes(uint64_t backslash, uint64_t& carry) {
  constexpr uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAULL;
  if (backslash == 0) {
    const uint64_t escaped = carry;
    carry = 0;
    return escaped;
  }
  const uint64_t potential = backslash & ~carry;  // an escaped backslash escapes nothing
  // Subtracting each run from the odd bits' pattern leaves, after the second xor, a run's
  // escaping backslashes and the byte it escapes set, whatever the run's parity.
  const uint64_t escapeAndEscaped = (((potential << 1) | kOddBits) - potential) ^ kOddBits;
  const uint64_t escaped = escapeAndEscaped ^ (backslash | carry);
  carry = (escapeAndEscaped & backslash) >> 63;
  return escaped;
}

// The end (past the closing bracket) of the object or array whose opening bracket is at
// `at` in the `size` bytes at `text`, or kNoEnd. A block whose closing brackets cannot
// bring the depth back to 0 is only counted; a backslash escapes the byte after it
// wherever it stands (outside a string it is a fault the parser names anyway). Reads up
// to 63 bytes past `size`.
template <class Kernel>
[[gnu::always_inline]] inline size_t NestedEnd(const char* text, size_t size, size_t at) {
  int64_t depth = 0;
  uint64_t escapeCarry = 0;    // 1: the block's first byte follows an unescaped backslash
  uint64_t inStringCarry = 0;  // all ones: the block begins inside a string
  for (size_t base = at; base < size; base += 64) {
    const BlockMasks m = Kernel::MasksOf(text + base);
    const size_t left = size - base;
    const uint64_t inText = left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
    const uint64_t escaped = EscapedBytes(m.backslash & inText, escapeCarry);
    const uint64_t quotes = m.quote & inText & ~escaped;
    // Bits from each opening quote up to (not including) its closing one.
    const uint64_t inString = Kernel::PrefixXor(quotes) ^ inStringCarry;
    inStringCarry = static_cast<uint64_t>(static_cast<int64_t>(inString) >> 63);
    const uint64_t open = m.open & inText & ~inString & ~escaped;
    const uint64_t close = m.close & inText & ~inString & ~escaped;
    const int closes = Kernel::CountBits(close);
    if (depth > closes) {
      depth += Kernel::CountBits(open) - closes;
      continue;
    }
    for (uint64_t brackets = open | close; brackets != 0; brackets &= brackets - 1) {
      const uint64_t bit = brackets & (~brackets + 1);
      if (open & bit) {
        ++depth;
      } else if (--depth == 0) {
        return base + static_cast<size_t>(std::countr_zero(bit)) + 1;
      }
    }
  }
  return kNoEnd;
}

}  // namespace
}  // namespace scenefile
