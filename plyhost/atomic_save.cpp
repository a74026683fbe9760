/*
 * Saves a document by writing a temporary file in the output's folder and then moving it to the
 * output's name, so a failure before the move leaves the output as it was. Bytes run from the
 * stream through DigestingBuffer to FdWriter. The stream is flushed, errors are checked and the
 * file is synced before the move, so that incomplete content does not take the output's name.
 */
#include "plyhost/atomic_save.h"

#include <cerrno>
#include <ostream>
#include <stdexcept>

#include "plyhost/commands.h"
#include "plyhost/fd_writer.h"
#include "plyhost/output.h"
#include "plyhost/temporary_file.h"
#include "scenefile/scene_file.h"

namespace plyhost {
namespace {

void FailIf(int error, const std::string& output) {
  if (error != 0) {
    throw PlyhostError(kExitFailure,
                       "cannot write " + minihost::FileLabel(output) + ": " + SaveErrorText(error));
  }
}

}  // namespace

SavedBytes SaveSceneAtomically(const minihost::Scene& scene, const std::string& output,
                               bool replace, const DigestingBuffer::Progress& progress) {
  return SaveAtomically(
      output, replace, [&scene](std::ostream& out) { minihost::SaveScene(scene, out); }, progress);
}

SavedBytes SaveAtomically(const std::string& output, bool replace, const DocumentWriter& write,
                          const DigestingBuffer::Progress& progress) {
  TemporaryFile temporary;
  FailIf(temporary.Create(FolderOf(output)), output);
  FailIf(temporary.TakePermissionsOf(output), output);

  FdWriter writer(temporary);
  DigestingBuffer digesting(writer, progress);
  std::ostream stream(&digesting);
  try {
    write(stream);
    stream.flush();
  } catch (const std::runtime_error&) {
    // A write error recorded by the writer is reported first; without one, the exception is passed
    // on unchanged.
    FailIf(writer.Error(), output);
    throw;
  }
  FailIf(writer.Error(), output);
  // The stream can fail without an error number in the writer, so EIO stands for it.
  if (!stream) FailIf(EIO, output);
  FailIf(temporary.Sync(), output);

  const int moved = temporary.MoveTo(FileNameOf(output), replace);
  if (moved == EEXIST && !replace) throw PlyhostError(kExitBadInput, OutputExistsLine(output));
  FailIf(moved, output);
  temporary.SyncFolder();
  return SavedBytes{digesting.Bytes(), digesting.Digest().FinishHex()};
}

}  // namespace plyhost
