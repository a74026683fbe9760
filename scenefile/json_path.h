// The place in a scene document the reader is at, kept as a stack of field names and
// array indexes and rendered only when a fault is reported:
// "chor.children[3].properties[0].value", or "$" for the document itself. A field name
// that is empty or holds a control character, '"', '\', '.', '[' or ']' is rendered
// `["…"]` in JSON quoting (`chor["x\ny"]`), so the path stays one unambiguous line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace scenefile {

class JsonPath {
 public:
  JsonPath() { segments_.resize(64); }

  // REQUIRES: name outlives its segment (a literal, or text kept until the fault is thrown).
  void PushField(std::string_view name) { Push({name, -1}); }
  void PushIndex(int64_t index) { Push({{}, index}); }
  void Pop() { --size_; }

  std::string Render() const {
    if (size_ == 0) return "$";
    std::string text;
    for (size_t i = 0; i < size_; ++i) {
      const Segment& segment = segments_[i];
      if (segment.index >= 0) {
        text += '[';
        text += std::to_string(segment.index);
        text += ']';
      } else if (NeedsQuoting(segment.field)) {
        text += '[';
        base::PutJsonQuoted(segment.field, [&text](std::string_view piece) { text += piece; });
        text += ']';
      } else {
        if (!text.empty()) text += '.';
        text += segment.field;
      }
    }
    return text;
  }

 private:
  static bool NeedsQuoting(std::string_view field) {
    if (field.empty()) return true;
    for (const char c : field) {
      const bool special = c == '"' || c == '\\' || c == '.' || c == '[' || c == ']';
      if (special || static_cast<unsigned char>(c) < 0x20) return true;
    }
    return false;
  }

  struct Segment {
    std::string_view field;
    int64_t index = -1;
  };
  // Kept as a plain stack over a vector that only grows: pushes and pops stay inline.
  void Push(Segment segment) {
    if (size_ == segments_.size()) segments_.resize(2 * size_);
    segments_[size_++] = segment;
  }

  std::vector<Segment> segments_;
  size_t size_ = 0;
};

}  // namespace scenefile
