// Where a document's bytes go as they are written: the temporary file of a save, or
// standard output. Write takes up to `size` bytes, sets `written` to how many it took and
// returns 0 or the errno of the failure.
#pragma once

#include <cstddef>

namespace plyhost {

class ByteSink {
 public:
  virtual int Write(const char* data, size_t size, size_t& written) = 0;

 protected:
  ~ByteSink() = default;
};

}  // namespace plyhost
