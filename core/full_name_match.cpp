#include "core/full_name_match.h"

namespace plyforge {

void FullNameMatcher::Take(const HTreeObject& property) {
  property_ = &property;
  objectType_ = property.GetObjectType();
  fullNameTaken_ = false;
}

bool FullNameMatcher::Matches(const char* text, int objectType) const {
  if (property_ == nullptr || objectType_ != objectType) return false;
  if (!fullNameTaken_) {
    fullName_ = property_->GetFullName();
    fullNameTaken_ = true;
  }
  // A failed allocation leaves the search text null; the host searches it as the empty
  // text, which is found at 0 and so never matches.
  const String searchText(text);
  return fullName_.Find(searchText) > 0;
}

}  // namespace plyforge
