/*
 * Passes each non-empty block to the next sink, then hashes it, counts it and reports the running
 * total.
 */
#include "plyhost/digesting_sink.h"

#include <string_view>
#include <utility>

namespace plyhost {

DigestingSink::DigestingSink(minihost::SceneSink& next, Progress progress)
    : next_(next), progress_(std::move(progress)) {}

void DigestingSink::Write(const char* data, size_t size) {
  if (size == 0) return;
  // Goes first, so a block whose write throws is neither hashed nor counted.
  next_.Write(data, size);
  digest_.Add(std::string_view(data, size));
  bytes_ += size;
  if (progress_) progress_(bytes_);
}

}  // namespace plyhost
