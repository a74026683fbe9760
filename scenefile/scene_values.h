// Reading the values of a scene document's fields: texts, booleans, integers, ticks,
// floats, colours, key lists, node and property types, each checked as the format asks.
// A fault of the format is thrown as SceneError at the reader's current JSON path; a
// token that is not well-formed JSON as JsonSyntaxFault. The document reader's frame
// machine (scene_reader.cpp) keeps the path and builds on these readers.
#pragma once

#include <simdjson.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "minihost/scene_data.h"
#include "scenefile/json_path.h"
#include "scenefile/json_tokens.h"
#include "scenefile/scene_file.h"
#include "scenefile/scene_reader.h"

namespace scenefile {

// What an element of a node list is: a child, or the element of a decals/groups/clips array.
enum class Role : uint8_t { kChild, kDecal, kGroup, kClip };

// The node type an element of a decals, groups or clips array has; -1 for a child.
int32_t ImpliedType(Role role);

class ValueReader {
 protected:
  explicit ValueReader(minihost::SceneData& scene) : scene_(scene) {}

  [[noreturn]] static void Syntax() { throw JsonSyntaxFault{}; }
  [[noreturn]] void Fail(const char* message) { throw SceneError(path_.Render(), message); }
  [[noreturn]] void Fail(const std::string& message) { throw SceneError(path_.Render(), message); }
  // A scalar that is not well-formed JSON is a syntax fault; anything else is `message`.
  [[noreturn]] void ExpectedFail(std::string_view token, TokenShape shape, const char* message);

  static std::string_view TokenOf(simdjson::ondemand::value& value);
  simdjson::ondemand::object ExpectObject(simdjson::ondemand::value& value);
  simdjson::ondemand::array ExpectArray(simdjson::ondemand::value& value,
                                        const char* message = "expected an array");
  // A field's name, decoded.
  std::string_view KeyText(simdjson::ondemand::field& field);

  // A type given by its name (looked up with codeOf; "unknown KIND type" when it has no
  // code) or by an integer code from 0 to 2147483647.
  int32_t ReadTypeCode(simdjson::ondemand::value& value, std::optional<int32_t> (*codeOf)(std::string_view),
                       const char* kind);
  int32_t ReadNodeType(simdjson::ondemand::value value, Role role);
  static std::string TypeText(int32_t type);
  // A property's name. Property names repeat (the well-known names, a material's own), so
  // a name this reader met lately is shared with the property that had it, not copied
  // again; no text of a scene is changed in place, so sharing one is safe.
  const char* ReadName(simdjson::ondemand::value value);
  int32_t ReadPropertyType(simdjson::ondemand::value value);

  uint32_t ReadValueBits(const minihost::Object& property, simdjson::ondemand::value& value);
  int64_t ReadInteger(simdjson::ondemand::value& value, int64_t min, int64_t max,
                      const char* wrongKind, const char* outOfRange);
  uint32_t ReadTicks(simdjson::ondemand::value& value);
  uint32_t ReadBool(simdjson::ondemand::value& value);
  uint32_t ReadColor(simdjson::ondemand::value& value);
  void ReadKeys(minihost::Object& property, simdjson::ondemand::value& value);
  const char* ReadTextOrNull(simdjson::ondemand::value& value, size_t maxBytes = SIZE_MAX);
  const char* ReadText(std::string_view token, size_t maxBytes = SIZE_MAX);
  // The text of a string token, checked (valid until the next text is decoded).
  std::string_view DecodeText(std::string_view token, size_t maxBytes);

  minihost::SceneData& scene_;
  JsonPath path_;
  std::string scratch_;  // decoded texts

 private:
  struct SharedName {
    const char* text = nullptr;
    size_t size = 0;
  };
  static constexpr size_t kSharedNames = 64;

  std::string keyScratch_;
  std::array<SharedName, kSharedNames> names_{};  // property names met lately, by a hash
};

}  // namespace scenefile
