// Writing one output of `plyhost run`: a path is saved atomically (atomic_save.h); `-` is
// standard output, written straight to it with no temporary file, a failed write (a
// closed pipe, a full disk) being PlyhostError exit status 1, `cannot write -: REASON`.
// SaveSceneDocument writes a scene's text on the machine's cores and takes the scene, so
// that a save to a path frees it while the file is flushed to disk.
#pragma once

#include <memory>
#include <string>

#include "minihost/scene.h"
#include "plyhost/save/atomic_save.h"
#include "scenefile/scene_form.h"

namespace plyhost {

SavedBytes SaveDocument(const std::string& output, bool replace, const DocumentWriter& write,
                        const DigestingSink::Progress& progress = {});
SavedBytes SaveSceneDocument(std::unique_ptr<minihost::Scene> scene, const std::string& output,
                             bool replace, const DigestingSink::Progress& progress,
                             scenefile::SceneForm form);

}  // namespace plyhost
