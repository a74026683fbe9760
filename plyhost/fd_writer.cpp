#include "plyhost/fd_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plyhost {
namespace {

std::optional<uint64_t> failFrom;

// How much is written before its writeback is started.
constexpr uint64_t kWritebackBytes = uint64_t{8} << 20;

}  // namespace

void FailWritesFromByte(std::optional<uint64_t> offset) { failFrom = offset; }

FdWriter::FdWriter(int fd) : fd_(fd) {
  struct stat info {};
  regular_ = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

void FdWriter::Write(const char* data, size_t size) {
  if (!WriteAll(data, size)) throw minihost::SceneWriteError("cannot write the scene");
  if (regular_ && written_ - writebackFrom_ >= kWritebackBytes) StartWriteback();
}

// Only a start: the bytes are not waited for here (the save's fsync does that), and a
// file system that cannot start it early just writes them back later.
void FdWriter::StartWriteback() {
#ifdef __linux__
  sync_file_range(fd_, static_cast<off_t>(writebackFrom_), static_cast<off_t>(written_ - writebackFrom_),
                  SYNC_FILE_RANGE_WRITE);
#endif
  writebackFrom_ = written_;
}

bool FdWriter::WriteAll(const char* data, size_t size) {
  const char* const end = data + size;
  while (error_ == 0 && data < end) {
    size_t chunk = static_cast<size_t>(end - data);
    if (failFrom) {
      if (written_ >= *failFrom) {
        error_ = ENOSPC;
        break;
      }
      chunk = static_cast<size_t>(std::min<uint64_t>(chunk, *failFrom - written_));
    }
    const ssize_t done = write(fd_, data, chunk);
    if (done < 0) {
      if (errno != EINTR) error_ = errno;
      continue;
    }
    data += done;
    written_ += static_cast<uint64_t>(done);
  }
  return error_ == 0;
}

}  // namespace plyhost
