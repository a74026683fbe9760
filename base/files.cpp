/*
 * Reads a file to its end through FileReader and puts its faults into words.
 */
#include "base/files.h"

#include <cstring>

namespace base {

std::string FileErrorText(int error) {
  if (error == FileReader::kNotRegularFile) return "not a regular file";
  return std::strerror(error);
}

std::optional<std::string> ReadWholeFile(const std::string& path, FileKinds kinds,
                                         std::string* reason) {
  FileReader file(path, kinds);
  std::string text;
  if (file.error() == 0) {
    if (file.sizeHint() > 0) text.reserve(file.sizeHint());
    char buffer[65536];
    while (const size_t got = file.ReadSome(buffer, sizeof buffer)) text.append(buffer, got);
  }
  // Asked again after the loop, since ReadSome gives 0 both at the end and on a fault; text read
  // before a fault is dropped.
  if (file.error() != 0) {
    if (reason != nullptr) *reason = FileErrorText(file.error());
    return std::nullopt;
  }
  return text;
}

}  // namespace base
