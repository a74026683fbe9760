// Small helpers for the scene model and scene file tests: whole documents from a choreography body,
// and the one-line form of a load fault.
#pragma once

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

}  // namespace minihost::testing
