/*
 * Routes a document by its output name: the standard stream's name goes straight to standard
 * output, any other to the atomic save. Both ways end in the same counted and optionally hashed
 * result.
 */
#include "plyhost/save/document_save.h"

#include "plyhost/cli/run_options.h"
#include "plyhost/save/scene_file_threads.h"
#include "plyhost/standard_streams.h"

namespace plyhost {
namespace {

SavedBytes WriteStandardOutput(const DocumentWriter& write,
                               const DigestingSink::Progress& progress) {
  StandardOutputSink standardOutput;
  return WriteThroughSink(standardOutput, std::string(kStandardStream), write, progress);
}

}  // namespace

SavedBytes SaveDocument(const std::string& output, bool replace, const DocumentWriter& write,
                        const DigestingSink::Progress& progress) {
  if (output == kStandardStream) return WriteStandardOutput(write, progress);
  return SaveAtomically(output, replace, write, progress);
}

SavedBytes SaveSceneDocument(std::unique_ptr<minihost::Scene> scene, const std::string& output,
                             bool replace, const DigestingSink::Progress& progress,
                             scenefile::SceneForm form) {
  if (output != kStandardStream) {
    return SaveSceneAtomically(std::move(scene), output, replace, progress, form);
  }
  // The lambda only borrows the scene, which is enough because the write is over before this call
  // returns; until then the parameter keeps the scene alive.
  return WriteStandardOutput(
      [&scene, form](scenefile::SceneSink& sink) {
        scenefile::SaveScene(*scene, sink, SceneWriteThreads(), form);
      },
      progress);
}

}  // namespace plyhost
