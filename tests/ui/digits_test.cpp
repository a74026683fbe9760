/*
 * Checks that base::ParseDigits gives a number when the entire text is digits of the given base,
 * and no value otherwise.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/text.h"

namespace {

struct DigitsCase {
  std::string_view text;
  int base;
  std::optional<uint64_t> value;
};

class ParseDigitsCases : public testing::TestWithParam<DigitsCase> {};

TEST_P(ParseDigitsCases, ReadOnlyAWholeRunOfDigits) {
  EXPECT_EQ(base::ParseDigits(GetParam().text, GetParam().base), GetParam().value)
      << '"' << GetParam().text << "\" base " << GetParam().base;
}

// The two long numbers straddle the 64-bit limit: the largest value is accepted, and one more
// gives no value instead of wrapping to 0. Leading zeros are fine, but signs, blanks and a 0x
// prefix are not skipped.
INSTANTIATE_TEST_SUITE_P(
    Digits, ParseDigitsCases,
    testing::Values(DigitsCase{"0", 10, 0}, DigitsCase{"0042", 10, 42},
                    DigitsCase{"18446744073709551615", 10, UINT64_MAX},
                    DigitsCase{"18446744073709551616", 10, std::nullopt},
                    DigitsCase{"", 10, std::nullopt}, DigitsCase{"-1", 10, std::nullopt},
                    DigitsCase{"+1", 10, std::nullopt}, DigitsCase{" 1", 10, std::nullopt},
                    DigitsCase{"1 ", 10, std::nullopt}, DigitsCase{"1a", 10, std::nullopt},
                    DigitsCase{"fF", 16, 255}, DigitsCase{"0x1", 16, std::nullopt},
                    DigitsCase{"g", 16, std::nullopt}));

}  // namespace
