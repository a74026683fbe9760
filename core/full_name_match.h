// The full-name match: a property matches a text and a code when the property's object
// type is the code and the text occurs in the property's full name at a position greater
// than 0. The type decides first: Take() only notes the property, and its full name is
// taken from the host (once, then held) by the first Matches() whose code is its type, so
// a walk over many properties copies only the names that can match. Each such Matches()
// makes the search text as a host String and releases it after its test.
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
  mutable String fullName_;
  mutable bool fullNameTaken_ = false;
  const HTreeObject* property_ = nullptr;
  int objectType_ = 0;
};

}  // namespace plyforge
