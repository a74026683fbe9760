#include "plyhost/document_save.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "plyhost/commands.h"
#include "plyhost/fd_writer.h"
#include "plyhost/run_options.h"
#include "plyhost/standard_streams.h"

namespace plyhost {
namespace {

[[noreturn]] void FailOnStandardOutput(int error) {
  throw PlyhostError(kExitFailure, "cannot write -: " + std::string(std::strerror(error)));
}

SavedBytes WriteStandardOutput(const DocumentWriter& write,
                               const DigestingBuffer::Progress& progress) {
  StandardOutputSink standardOutput;
  FdWriter writer(standardOutput);
  DigestingBuffer digesting(writer, progress);
  std::ostream stream(&digesting);
  try {
    write(stream);
    stream.flush();
  } catch (const std::runtime_error&) {
    if (writer.Error() != 0) FailOnStandardOutput(writer.Error());
    throw;
  }
  if (writer.Error() != 0) FailOnStandardOutput(writer.Error());
  if (!stream) FailOnStandardOutput(EIO);
  return SavedBytes{digesting.Bytes(), digesting.Digest().FinishHex()};
}

}  // namespace

SavedBytes SaveDocument(const std::string& output, bool replace, const DocumentWriter& write,
                        const DigestingBuffer::Progress& progress) {
  if (output == kStandardStream) return WriteStandardOutput(write, progress);
  return SaveAtomically(output, replace, write, progress);
}

}  // namespace plyhost
