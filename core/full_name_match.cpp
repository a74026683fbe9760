#include "core/full_name_match.h"

namespace plyforge {

void FullNameMatcher::Take(const HTreeObject& property) {
  fullName_ = property.GetFullName();
  property_ = &property;
}

bool FullNameMatcher::Matches(const char* text, int objectType) const {
  if (property_ == nullptr) return false;
  // A failed allocation leaves the search text null; the host searches it as the empty
  // text, which is found at 0 and so never matches.
  const String searchText(text);
  return fullName_.Find(searchText) > 0 && property_->GetObjectType() == objectType;
}

}  // namespace plyforge
