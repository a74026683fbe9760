// Finding the choreography's children in a scene document's text by a scan of its quotes,
// escapes and brackets alone, without parsing it, so that they can be read on several
// threads while the scan goes on. The scan takes the first `chor` field of the root object
// and that object's first `children` field, both spelt without escapes; it follows the
// array's elements, each an object, separated by commas and JSON whitespace only. It
// judges nothing else: each child's text and the document around the array still go to
// the parser, and what the scan cannot follow is only "unexpected" (the caller then reads
// the whole document the ordinary way, which names the fault).
#pragma once

#include <cstddef>
#include <string_view>

namespace scenefile {

class ChildFinder {
 public:
  // Bytes read past the text's end, which must be readable (their values do not matter).
  static constexpr size_t kReadsPast = 64;

  // How each 64-byte block is searched for quotes, backslashes and brackets: byte by byte,
  // 16 bytes at a time with SSE2, or 32 with AVX2. All find the same. kBuildScan is SSE2
  // where the compiler targets it (x86-64), else scalar (the i686 build, made for any
  // 32-bit x86 processor); the SSE2 path is compiled on every x86 build, the AVX2 one on
  // x86-64, for the tests. A finder made without a scan takes the fastest that runs here.
  enum class BlockScan { kScalar, kSse2, kAvx2 };
#if defined(__SSE2__)
  static constexpr BlockScan kBuildScan = BlockScan::kSse2;
#else
  static constexpr BlockScan kBuildScan = BlockScan::kScalar;
#endif
  // Whether kSse2, or kAvx2, is compiled in and this processor runs it.
  static bool Sse2Runs();
  static bool Avx2Runs();
  // kAvx2 where it runs, else kBuildScan.
  static BlockScan FastestScan();

  explicit ChildFinder(std::string_view text) : ChildFinder(text, FastestScan()) {}
  // REQUIRES: scan is kScalar, or its Runs() is true.
  ChildFinder(std::string_view text, BlockScan scan) : text_(text), scan_(scan) {}

  // Moves to the children array; false when there is none the scan can follow.
  bool FindArray();

  enum class Step { kChild, kEnd, kUnexpected };
  // The next child's text, from its opening brace to its closing one; kEnd after the last.
  Step Next(std::string_view& child);

  // Where the array's brackets are, once FindArray succeeded, and, for the closing one,
  // once Next returned kEnd.
  size_t ArrayOpen() const { return open_; }
  size_t ArrayClose() const { return close_; }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  size_t SkipSpace(size_t at) const;
  // The end of the string whose opening quote is at `at` (past its closing quote), or kNone.
  size_t SkipString(size_t at) const;
  // The end of the object or array whose opening bracket is at `at`, or kNone
  // (nested_end.h, with the block search of scan_).
  size_t SkipNested(size_t at) const;
  size_t SkipValue(size_t at) const;
  bool Is(size_t at, char c) const { return at < text_.size() && text_[at] == c; }

  std::string_view text_;
  BlockScan scan_;
  size_t at_ = 0;
  size_t open_ = kNone;
  size_t close_ = kNone;
  bool first_ = true;
};

}  // namespace scenefile
