// The place in a scene document the reader is at, kept as a stack of field names and
// array indexes and rendered only when a fault is reported:
// "chor.children[3].properties[0].value", or "$" for the document itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace minihost {

class JsonPath {
 public:
  // REQUIRES: name outlives its segment (a literal, or text kept until the fault is thrown).
  void PushField(std::string_view name) { segments_.push_back({name, -1}); }
  void PushIndex(int64_t index) { segments_.push_back({{}, index}); }
  void Pop() { segments_.pop_back(); }

  std::string Render() const {
    if (segments_.empty()) return "$";
    std::string text;
    for (const Segment& segment : segments_) {
      if (segment.index >= 0) {
        text += '[';
        text += std::to_string(segment.index);
        text += ']';
      } else {
        if (!text.empty()) text += '.';
        text += segment.field;
      }
    }
    return text;
  }

 private:
  struct Segment {
    std::string_view field;
    int64_t index;
  };
  std::vector<Segment> segments_;
};

}  // namespace minihost
