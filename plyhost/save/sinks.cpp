/*
 * Carries a document from its writer function to a byte sink and turns errno values into
 * PlyhostError. Bytes pass the digesting sink, then the fd writer, then the byte sink. The
 * switches are process-wide: the two offsets are consulted during every write, the hash switch
 * once, when a digesting sink is built.
 */
#include "plyhost/save/sinks.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "base/process.h"
#include "plyhost/cli/exit_status.h"
#include "plyhost/temporary_file.h"

namespace plyhost {
namespace {

std::optional<uint64_t> failFrom;
std::optional<uint64_t> endAt;
bool hashOutputs = false;

}  // namespace

void FailWritesFromByte(std::optional<uint64_t> offset) { failFrom = offset; }

void EndProcessAtByte(std::optional<uint64_t> offset) { endAt = offset; }

FdWriter::FdWriter(ByteSink& sink) : sink_(sink) {}

void FdWriter::Write(const char* data, size_t size) {
  if (!WriteAll(data, size)) throw scenefile::SceneWriteError("cannot write the scene");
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
    if (endAt) {
      if (written_ >= *endAt) base::EndAtOnce();
      // With endAt 4, a 10-byte buffer is cut to 4 bytes and the next turn ends the process; a
      // document of exactly 4 bytes finishes, as the loop stops first.
      chunk = static_cast<size_t>(std::min<uint64_t>(chunk, *endAt - written_));
    }
    size_t done = 0;
    error_ = sink_.Write(data, chunk, done);
    // A short write is no error: the next turn goes on from the first byte not taken.
    data += done;
    written_ += done;
  }
  return error_ == 0;
}

void HashWrittenOutputs(bool hash) { hashOutputs = hash; }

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

void FailIfNotWritten(int error, const std::string& output) {
  if (error != 0) {
    throw PlyhostError(kExitFailure,
                       "cannot write " + scenefile::FileLabel(output) + ": " + SaveErrorText(error));
  }
}

SavedBytes WriteThroughSink(ByteSink& sink, const std::string& output, const DocumentWriter& write,
                            const DigestingSink::Progress& progress) {
  FdWriter writer(sink);
  DigestingSink digesting(writer, progress);
  try {
    write(digesting);
  } catch (const std::runtime_error&) {
    // The errno kept by the writer goes first, as it gives the reason the exception lacks. With no
    // write error the failure came from elsewhere and is passed on unchanged.
    FailIfNotWritten(writer.Error(), output);
    throw;
  }
  // Catches a failed write whose exception the writer function did not let through.
  FailIfNotWritten(writer.Error(), output);
  return SavedBytes{digesting.Bytes(), digesting.Hex()};
}

}  // namespace plyhost
