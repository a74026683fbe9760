// SameShortText against plain equality, at every length across its 4-, 8- and 16-byte
// cases, with the texts differing at the first, a middle and the last byte.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace {

TEST(SameShortText, AgreesWithEqualityAtEveryLengthAndPlace) {
  for (size_t n = 0; n <= 20; ++n) {
    std::string a;
    for (size_t i = 0; i < n; ++i) a += static_cast<char>('a' + i);
    EXPECT_TRUE(base::SameShortText(a, std::string(a))) << n;
    EXPECT_FALSE(base::SameShortText(a, a + "x")) << n;
    if (n == 0) continue;
    for (size_t at : {size_t{0}, n / 2, n - 1}) {
      std::string b = a;
      b[at] = 'Z';
      EXPECT_FALSE(base::SameShortText(a, b)) << n << " at " << at;
    }
  }
}

}  // namespace
