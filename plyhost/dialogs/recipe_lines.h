// The lines a recipe selects, kept small: 4 bytes a line (an index, or a flag that the next
// text is the line's) and each text once, ended by a zero byte, in one buffer, so that a
// recipe of millions of lines takes little more memory than its file. Visited in order.
// REQUIRES: no text holds a zero byte; an index is from 0 to INT32_MAX.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plyhost {

// A line to select: its text (every line showing it, spaces around removed) or its index.
struct RecipeLine {
  std::optional<std::string_view> text;
  int index = 0;
};

class RecipeLines {
 public:
  // Room for `lines` lines holding `textBytes` bytes of text in all.
  void Reserve(size_t lines, size_t textBytes);
  void AddText(std::string_view text);
  void AddIndex(int index);
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  class Iterator {
   public:
    RecipeLine operator*() const;
    Iterator& operator++();
    bool operator!=(const Iterator& other) const { return entry_ != other.entry_; }

   private:
    friend class RecipeLines;
    Iterator(const RecipeLines* lines, size_t entry, size_t text)
        : lines_(lines), entry_(entry), text_(text) {}
    const RecipeLines* lines_;
    size_t entry_;
    size_t text_;  // where the next text starts in texts_
  };
  Iterator begin() const { return Iterator(this, 0, 0); }
  Iterator end() const { return Iterator(this, entries_.size(), texts_.size()); }

 private:
  static constexpr uint32_t kText = 0x80000000u;
  std::vector<uint32_t> entries_;
  std::string texts_;
};

}  // namespace plyhost
