/*
 * Checks how prize amounts are written and read, and which bubble colours an index gives.
 * FormatAmount turns numbers into text and passes text through ParseAmount's kind of reading
 * first, so the two are tested from both ends. The colour table is checked at and just beyond its
 * limits.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tournament/mode/prizes/bubble_colors.h"
#include "tournament/mode/prizes/prize_format.h"

using TivSuperTournament::BubbleColorConfigSO;
using TivSuperTournament::GildburstPrizeFormat;

TEST(GildburstPrizeFormat, WholeAmountsWithoutDecimalsOthersWithTwoAndTextThatIsNoNumberAsItIs) {
    struct Case {
        double amount;
        const char* text;
    };
    // 0.125 is exact in binary, so it is a true tie and goes to the even digit, 0.12; 0.135 is
    // stored slightly above its value and goes up to 0.14. 19.999 rounds to 20.00 and then counts
    // as whole.
    for (const Case& c : {Case{25, "25"}, Case{2.5, "2.50"}, Case{1000, "1000"}, Case{0.125, "0.12"},
                          Case{0.135, "0.14"}, Case{19.999, "20"}}) {
        EXPECT_EQ(GildburstPrizeFormat::FormatAmount(c.amount), c.text) << c.amount;
    }
    EXPECT_EQ(GildburstPrizeFormat::FormatAmount(3.0f), "3");
    EXPECT_EQ(GildburstPrizeFormat::FormatAmount(2.1f), "2.10");
    EXPECT_EQ(GildburstPrizeFormat::FormatAmount(std::string("12.5")), "12.50");
    EXPECT_EQ(GildburstPrizeFormat::FormatAmount(std::string("a lot")), "a lot");
    EXPECT_EQ(GildburstPrizeFormat::FormatAmount(std::string("")), "");
    EXPECT_EQ(GildburstPrizeFormat::PrizeText(12.5), "<size=75%>$</size>12.50");
}

TEST(GildburstPrizeFormat, AmountsReadTheSameInEveryStyleTheyAreWrittenIn) {
    struct Case {
        const char* text;
        std::optional<double> amount;
    };
    // Commas must split off groups of three digits, so "1,00" is refused. "1e400" is too large for
    // a double and gives no amount, not infinity.
    for (const Case& c : {Case{"1,000", 1000}, Case{"$1,000.50", 1000.5}, Case{" 25 ", 25}, Case{"2.5", 2.5},
                          Case{"1,234,567", 1234567}, Case{"-3", -3}, Case{"1000", 1000}, Case{"1,00", std::nullopt},
                          Case{"12abc", std::nullopt}, Case{"a lot", std::nullopt}, Case{"", std::nullopt},
                          Case{"1e400", std::nullopt}, Case{"1.2.3", std::nullopt}}) {
        EXPECT_EQ(GildburstPrizeFormat::ParseAmount(c.text), c.amount) << c.text;
    }
    EXPECT_EQ(GildburstPrizeFormat::FormatAmount(std::string("1,000")), "1000");
}

TEST(BubbleColors, SevenTiersAndATransparentEntryOutsideThem) {
    const BubbleColorConfigSO& colors = BubbleColorConfigSO::Default();
    EXPECT_EQ(colors.Count(), 7);
    EXPECT_GT(colors.GetColor(6).colorA.a, 0);
    // Valid indices run from 0 to 6, so -1 and 7 are the nearest ones outside.
    for (int index : {-1, 7, 1000}) {
        EXPECT_EQ(colors.GetColor(index).colorA.a, 0) << index;
        EXPECT_EQ(colors.GetColor(index).penultimateWeight, 0) << index;
    }
}
