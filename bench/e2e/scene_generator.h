// Synthetic scene documents for the end-to-end benchmark. Both writers stream text to a
// file and return its size in bytes; they hold no scene in memory, so a generated
// gigabyte costs only the page cache. Throws std::runtime_error when the file cannot be
// written.
#pragma once

#include <cstdint>
#include <string>

namespace e2e {

// Models with surfaces, keyed values, decals with clips, groups and material subtrees,
// lights in rigs and cameras, repeated until the document holds about `targetBytes`.
std::uint64_t WriteMixedScene(const std::string& path, std::uint64_t targetBytes);

// One material node holding `entries` containers, each with an attributes property whose
// seventeen surface settings are left to the loader's defaults.
std::uint64_t WriteDefaultsScene(const std::string& path, std::uint64_t entries);

// The wide scene: one model, one material holding `containers` containers of three
// properties each (an attributes property left to its defaults, a marker, a percent),
// one container a line: about 186 bytes a container, 20 properties each once the
// attributes' members are made.
std::uint64_t WriteWideScene(const std::string& path, std::uint64_t containers);

}  // namespace e2e
