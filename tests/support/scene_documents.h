// Small helpers for the scene model and scene file tests: whole documents from a choreography body,
// the one-line form of a load fault, the names a written document holds, a scene's text saved
// on threads.
#pragma once

#include <regex>
#include <string>
#include <string_view>

#include "scenefile/scene_file.h"

namespace minihost::testing {

// A document whose choreography object holds `chorFields` (without the braces).
inline std::string Document(std::string_view chorFields) {
  return std::string(R"({"format": "plyforge-scene", "version": 1, "chor": {)") + std::string(chorFields) + "}}";
}

// A document whose choreography has these children (a JSON array's elements).
inline std::string WithChildren(std::string_view children) {
  return Document(std::string(R"("children": [)") + std::string(children) + "]");
}

// "PLACE: message" of the fault loading `text` raises, or "loaded" when there is none.
inline std::string LoadFaultOn(std::string_view text, unsigned threads) {
  try {
    scenefile::LoadScene(text, threads);
    return "loaded";
  } catch (const scenefile::SceneError& error) {
    return error.place() + ": " + error.what();
  }
}

// The same, read on one thread and on four, which must agree; when they do not, both.
inline std::string LoadFault(std::string_view text) {
  const std::string alone = LoadFaultOn(text, 1);
  const std::string shared = LoadFaultOn(text, 4);
  return alone == shared ? alone : "one thread: " + alone + "; four threads: " + shared;
}

// The names a written document holds, in order, joined by spaces.
inline std::string NamesIn(const std::string& text) {
  static const std::regex name(R"re("name": "([^"]*)")re");
  std::string names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it) {
    if (!names.empty()) names += ' ';
    names += (*it)[1].str();
  }
  return names;
}

// The scene's text in `form`, written through a sink on `threads` threads.
inline std::string SavedOnThreads(const Scene& scene, unsigned threads, scenefile::SceneForm form) {
  struct Text final : scenefile::SceneSink {
    std::string out;
    void Write(const char* data, size_t size) override { out.append(data, size); }
  } sink;
  scenefile::SaveScene(scene, sink, threads, form);
  return sink.out;
}

}  // namespace minihost::testing
