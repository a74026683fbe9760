/*
 * Sends one output either to standard output or through an atomic save, and returns its byte count
 * and digest. For standard output the document runs through a DigestingSink, which counts and
 * hashes it, into an FdWriter, which buffers it and keeps the first write error.
 */
#include "plyhost/document_save.h"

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
                               const DigestingSink::Progress& progress) {
  StandardOutputSink standardOutput;
  FdWriter writer(standardOutput);
  DigestingSink digesting(writer, progress);
  try {
    write(digesting);
  } catch (const std::runtime_error&) {
    // A stored errno tells the real reason, so it replaces the exception; without one the fault
    // arose elsewhere and passes on.
    if (writer.Error() != 0) FailOnStandardOutput(writer.Error());
    throw;
  }
  // A write can also fail without the document writer throwing.
  if (writer.Error() != 0) FailOnStandardOutput(writer.Error());
  return SavedBytes{digesting.Bytes(), digesting.Hex()};
}

}  // namespace

SavedBytes SaveDocument(const std::string& output, bool replace, const DocumentWriter& write,
                        const DigestingSink::Progress& progress) {
  if (output == kStandardStream) return WriteStandardOutput(write, progress);
  return SaveAtomically(output, replace, write, progress);
}

SavedBytes SaveSceneDocument(std::unique_ptr<minihost::Scene> scene, const std::string& output,
                             bool replace, const DigestingSink::Progress& progress) {
  if (output != kStandardStream) return SaveSceneAtomically(std::move(scene), output, replace, progress);
  // Capturing the scene by reference works because the lambda is called before this function
  // returns.
  return WriteStandardOutput(
      [&scene](minihost::SceneSink& sink) { minihost::SaveScene(*scene, sink, WritingThreads()); },
      progress);
}

}  // namespace plyhost
