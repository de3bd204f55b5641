// Places with their suffixes, across the teens of each hundred.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "games/common/ui/ordinal.h"

namespace Tivra3PrimeCommon {
namespace {

TEST(Ordinal, EachPlaceTakesItsSuffixAndTheTeensTakeTh) {
    // 11, 12 and 13 take "th" despite their last digit, and 111 and 112 show that this holds in
    // later hundreds. Negative places follow their magnitude.
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},     {0, "0th"},   {11, "11th"},
        {12, "12th"},   {13, "13th"},   {21, "21st"}, {22, "22nd"},   {23, "23rd"}, {101, "101st"},
        {111, "111th"}, {112, "112th"}, {-1, "-1st"}, {-12, "-12th"},
    };
    for (const auto& [place, shown] : cases) {
        EXPECT_EQ(Ordinal(place), shown) << place;
    }
    // Negating INT_MIN overflows an int. Its digits end in 48, hence "th".
    EXPECT_EQ(Ordinal(INT_MIN), std::to_string(INT_MIN) + "th") << "the lowest int has no positive twin";
}

}  // namespace
}  // namespace Tivra3PrimeCommon
