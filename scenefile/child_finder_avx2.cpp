// The child scan's block search with AVX2: a block's masks from two 32-byte compares each,
// the strings' extent by one carry-less multiply, bit counts by one instruction. Compiled
// for those instructions by function attributes alone, so nothing else in the file, and no
// inline function it uses, is built for them; ChildFinder calls it only where they run.
#include "scenefile/child_finder_avx2.h"

#if defined(PLYFORGE_AVX2_COMPILED)
#include <immintrin.h>

#include "scenefile/nested_end.h"

#define PLYFORGE_AVX2_TARGET __attribute__((target("avx2,pclmul,popcnt,bmi")))

namespace scenefile {
namespace {

struct Avx2Kernel {
  PLYFORGE_AVX2_TARGET static uint64_t Mask(__m256i low, __m256i high, __m256i byte) {
    const auto lowBits = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, byte)));
    const auto highBits = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, byte)));
    return uint64_t{lowBits} | (uint64_t{highBits} << 32);
  }
  PLYFORGE_AVX2_TARGET static BlockMasks MasksOf(const char* p) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    // '[' and '{' differ only in the bit 0x20, as do ']' and '}'.
    const __m256i lowerBit = _mm256_set1_epi8(0x20);
    const __m256i foldedLow = _mm256_or_si256(low, lowerBit);
    const __m256i foldedHigh = _mm256_or_si256(high, lowerBit);
    BlockMasks m;
    m.quote = Mask(low, high, _mm256_set1_epi8('"'));
    m.backslash = Mask(low, high, _mm256_set1_epi8('\\'));
    m.open = Mask(foldedLow, foldedHigh, _mm256_set1_epi8('{'));
    m.close = Mask(foldedLow, foldedHigh, _mm256_set1_epi8('}'));
    return m;
  }
  // Each bit the parity of the set bits at and below it: x times all ones, carry-less.
  PLYFORGE_AVX2_TARGET static uint64_t PrefixXor(uint64_t x) {
    const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(x)),
                                                 _mm_set1_epi8(static_cast<char>(0xFF)), 0);
    return static_cast<uint64_t>(_mm_cvtsi128_si64(product));
  }
  PLYFORGE_AVX2_TARGET static int CountBits(uint64_t x) {
    return static_cast<int>(_mm_popcnt_u64(x));
  }
};

}  // namespace

PLYFORGE_AVX2_TARGET size_t NestedEndAvx2(const char* text, size_t size, size_t at) {
  return NestedEnd<Avx2Kernel>(text, size, at);
}

bool Avx2Runs() {
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul") &&
         __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
}

}  // namespace scenefile

#else

namespace scenefile {

size_t NestedEndAvx2(const char*, size_t, size_t) { return static_cast<size_t>(-1); }
bool Avx2Runs() { return false; }

}  // namespace scenefile

#endif
