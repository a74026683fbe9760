// The full-name match: a property matches a text and a code when the text occurs in the
// property's full name at a position greater than 0 and the property's object type is
// the code. Take() replaces the one held full name; each Matches() makes the search text
// as a host String and releases it after its test. The held name is freed with the matcher.
#pragma once

#include "host/object.h"

namespace plyforge {

class FullNameMatcher {
 public:
  FullNameMatcher() = default;
  FullNameMatcher(const FullNameMatcher&) = delete;
  FullNameMatcher& operator=(const FullNameMatcher&) = delete;

  // REQUIRES: property outlives the Matches() calls that follow.
  void Take(const HTreeObject& property);
  bool Matches(const char* text, int objectType) const;

 private:
  String fullName_;
  const HTreeObject* property_ = nullptr;
};

}  // namespace plyforge
