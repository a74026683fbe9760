/*
 * Passes each buffer to the next sink first and only then hashes, counts and reports it, so a
 * write that throws leaves the figures untouched.
 */
#include "plyhost/save/digesting_sink.h"

#include <string_view>
#include <utility>

namespace plyhost {
namespace {

bool hashOutputs = false;

}  // namespace

void HashWrittenOutputs(bool hash) { hashOutputs = hash; }

// The switch is copied here, so changing it later does not affect this sink.
DigestingSink::DigestingSink(scenefile::SceneSink& next, Progress progress)
    : next_(next), progress_(std::move(progress)), hash_(hashOutputs) {}

std::string DigestingSink::Hex() { return hash_ ? digest_.FinishHex() : std::string(); }

void DigestingSink::Write(const char* data, size_t size) {
  if (size == 0) return;
  next_.Write(data, size);
  if (hash_) digest_.Add(std::string_view(data, size));
  bytes_ += size;
  if (progress_) progress_(bytes_);
}

}  // namespace plyhost
