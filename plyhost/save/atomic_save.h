// Writes a scene document so that the output is either the old file or the complete new
// one: a temporary file in the output's folder (temporary_file.h), flushed to
// disk, renamed over the output. POSIX: a new file gets 0666 less the umask; a replaced
// file keeps its permission bits but setuid and setgid; a symbolic link is replaced by the
// file (its target is left alone). Windows: a read-only output, or one another process
// holds open, stays as it was and the save fails. Without replace, an output that has appeared meanwhile is
// refused as an existing output is (exit status 2). Any other failure is exit status 1,
// `cannot write PATH: REASON`, after removing the temporary file.
// SaveAtomically writes any document the same way (the manifest); both return the bytes
// written, counted and hashed as they went (sinks.h). SaveSceneAtomically writes
// the scene in the form asked for (scene_form.h), the text on the cores the process may
// run on (SceneWriteThreads), and frees the scene while the file is flushed to disk.
#pragma once

#include <memory>
#include <string>

#include "minihost/scene.h"
#include "plyhost/save/sinks.h"
#include "scenefile/scene_file.h"

namespace plyhost {

SavedBytes SaveAtomically(const std::string& output, bool replace, const DocumentWriter& write,
                          const DigestingSink::Progress& progress = {});
SavedBytes SaveSceneAtomically(std::unique_ptr<minihost::Scene> scene, const std::string& output,
                               bool replace, const DigestingSink::Progress& progress,
                               scenefile::SceneForm form);

}  // namespace plyhost
