/*
 * Stores lines as entries beside one buffer of zero-ended texts; iteration walks both in step,
 * since a text entry does not record where its text lies.
 */
#include "plyhost/dialogs/recipe_lines.h"

#include <cstring>

namespace plyhost {

void RecipeLines::Reserve(size_t lines, size_t textBytes) {
  entries_.reserve(lines);
  texts_.reserve(textBytes);
}

void RecipeLines::AddText(std::string_view text) {
  texts_.append(text);
  texts_.push_back('\0');
  entries_.push_back(kText);
}

void RecipeLines::AddIndex(int index) { entries_.push_back(static_cast<uint32_t>(index)); }

RecipeLine RecipeLines::Iterator::operator*() const {
  const uint32_t entry = lines_->entries_[entry_];
  if ((entry & kText) == 0) return RecipeLine{std::nullopt, static_cast<int>(entry)};
  // The view points into texts_, so adding lines may leave it dangling.
  return RecipeLine{std::string_view(lines_->texts_.c_str() + text_), 0};
}

RecipeLines::Iterator& RecipeLines::Iterator::operator++() {
  // Only a text entry moves the text offset: past "Robot" it goes from 0 to 6, the zero byte
  // included.
  if ((lines_->entries_[entry_] & kText) != 0) text_ += std::strlen(lines_->texts_.c_str() + text_) + 1;
  ++entry_;
  return *this;
}

}  // namespace plyhost
