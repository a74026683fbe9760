// The child scan's AVX2 block search (child_finder_avx2.cpp), compiled on x86-64 builds
// with GCC or Clang; elsewhere Avx2Runs is false.
#pragma once

#include <cstddef>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PLYFORGE_AVX2_COMPILED 1
#endif

namespace scenefile {

// Whether this processor has every instruction NestedEndAvx2 uses.
bool Avx2Runs();
// As NestedEnd (nested_end.h). REQUIRES: Avx2Runs().
size_t NestedEndAvx2(const char* text, size_t size, size_t at);

}  // namespace scenefile
