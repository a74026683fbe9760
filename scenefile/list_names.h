// The names one property list has held so far while it is read, so that a second property
// of a name already in the list is found at once. A short list is searched in order; a
// long one by hash. Names are compared exactly, byte for byte.
// REQUIRES: the names added outlive the set's use (they are the scene's own texts).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace scenefile {

class ListNames {
 public:
  void Clear() {
    few_.clear();
    many_.clear();
  }
  // Adds the name at `index`; when the list holds it already, the index it has there.
  std::optional<int64_t> Add(std::string_view name, int64_t index) {
    if (many_.empty()) {
      for (const auto& [held, at] : few_) {
        if (held == name) return at;
      }
      if (few_.size() < kFew) {
        few_.emplace_back(name, index);
        return std::nullopt;
      }
      many_.insert(few_.begin(), few_.end());
    }
    const auto [place, added] = many_.emplace(name, index);
    if (!added) return place->second;
    return std::nullopt;
  }

 private:
  static constexpr size_t kFew = 32;
  std::vector<std::pair<std::string_view, int64_t>> few_;
  std::unordered_map<std::string_view, int64_t> many_;
};

}  // namespace scenefile
