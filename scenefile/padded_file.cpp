#include "scenefile/padded_file.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "minihost/host_state.h"
#include "base/files.h"
#include "base/memory.h"

namespace scenefile {
namespace {

// Reading on threads takes this many at least: on two cores, two threads making the
// buffer's pages took as long as one (each waits for the page allocator's locks about half
// the time), four did not.
constexpr unsigned kLeastReadThreads = 4;

// What one piece of a file read on threads gave.
struct Piece {
  size_t start = 0;
  size_t size = 0;
  size_t got = 0;
  int fault = 0;
};

void ReadPiece(const base::FileReader& file, char* buffer, Piece& piece) {
  while (piece.got < piece.size) {
    const size_t got = file.ReadAt(buffer + piece.start + piece.got, piece.size - piece.got,
                                   piece.start + piece.got, &piece.fault);
    if (got == 0) return;
    piece.got += got;
  }
}

// Reads the first `size` bytes in pieces on `threads` threads (the calling one among them)
// and returns how many lie before the first piece that came back short. Throws
// std::system_error for the first piece's fault, in file order.
size_t ReadOnThreads(const base::FileReader& file, char* buffer, size_t size, unsigned threads) {
  const size_t count = size_t{threads} * 2;
  const size_t step = (size + count - 1) / count;
  std::vector<Piece> pieces;
  for (size_t start = 0; start < size; start += step) pieces.push_back(Piece{start, std::min(step, size - start)});
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < pieces.size(); i = next++) ReadPiece(file, buffer, pieces[i]);
  };
  {
    std::vector<std::jthread> helpers;
    try {
      while (helpers.size() + 1 < threads) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // Fewer threads than asked: the ones there are share the pieces.
    }
    work();
  }
  size_t length = 0;
  for (const Piece& piece : pieces) {
    if (piece.fault != 0) throw std::system_error(piece.fault, std::generic_category(), "read");
    length += piece.got;
    if (piece.got < piece.size) break;
  }
  return length;
}

}  // namespace

PaddedFile::PaddedFile(const std::string& path, size_t padding, const Progress& progress, unsigned threads) {
  base::FileReader file(path, base::FileKinds::kAnyButFolder);
  if (file.error() != 0) throw std::system_error(file.error(), std::generic_category(), path);
  // One byte more than the expected size, so that the end of a file that kept its size is
  // seen without growing the buffer.
  size_t capacity = file.sizeHint() + 1;
  size_t length = 0;
  const bool onThreads = threads > 1 && file.sizeHint() >= kThreadsFrom;
  int fault = 0;
  // After a read on threads the rest is read by position too (the file's own position is
  // then undefined).
  auto readMore = [&](char* into, size_t count) {
    return onThreads ? file.ReadAt(into, count, length, &fault) : file.ReadSome(into, count);
  };
  try {
    if (onThreads) {
      minihost::ChargeLoadAllocation(capacity + padding);
      buffer_ = base::AllocatePages(capacity + padding, false);
      bytes_ = capacity + padding;
      length = ReadOnThreads(file, buffer_, file.sizeHint(), std::max(threads, kLeastReadThreads));
      if (progress) progress(length, file.sizeHint());
    }
    while (true) {
      if (!buffer_ || length == capacity) {
        if (buffer_) capacity *= 2;
        minihost::ChargeLoadAllocation(capacity + padding);
        char* grown = base::AllocatePages(capacity + padding, true);
        if (buffer_) std::memcpy(grown, buffer_, length);
        base::FreePages(buffer_, bytes_);
        buffer_ = grown;
        bytes_ = capacity + padding;
      }
      const size_t got = readMore(buffer_ + length, capacity - length);
      if (got == 0) break;
      length += got;
      if (progress) progress(length, file.sizeHint());
    }
    if (fault == 0) fault = file.error();
    if (fault != 0) throw std::system_error(fault, std::generic_category(), "read");
  } catch (...) {
    base::FreePages(buffer_, bytes_);
    throw;
  }
  std::memset(buffer_ + length, 0, padding);
  size_ = length;
}

PaddedFile::~PaddedFile() { base::FreePages(buffer_, bytes_); }

}  // namespace scenefile
