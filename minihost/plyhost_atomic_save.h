// Writes a scene document so that the output is either the old file or the complete new
// one: a temporary file in the output's folder, flushed to disk, renamed over the output.
// A new file gets 0666 less the umask; a replaced file keeps its permission bits; a
// symbolic link is replaced by the file (its target is left alone). Without replace an
// output that has appeared meanwhile is not overwritten. Throws PlyhostError (exit
// status 1) on any failure, after removing the temporary file.
#pragma once

#include <string>

#include "minihost/scene.h"

namespace plyhost {

void SaveSceneAtomically(const minihost::Scene& scene, const std::string& output, bool replace);

}  // namespace plyhost
