// The card games' sound lookup: a game's own keys come first, the shared keys and tunes stand behind them.

#include "games/common/audio/card_game_sounds.h"

#include <gtest/gtest.h>

namespace Tivra3PrimeCommon {
namespace {

// Looks up sounds through a table of two keys, one of the game's own and one that the shared keys
// also hold, to see which of the two answers. Music takes no such table: it is static.
constexpr SoundKey kOwn[] = {
    {"CardLand", "card_land"},
    {"SoundGeneralButtonSound", "soft_click"},
};

TEST(CardGameSounds, OwnKeysFirstThenTheSharedOnes) {
    const CardGameSounds sounds(kOwn);
    EXPECT_EQ(sounds.Sound("CardLand"), "card_land");
    EXPECT_EQ(sounds.Sound("SoundGeneralButtonSound"), "soft_click") << "a game may give a shared key its own sound";
    EXPECT_EQ(sounds.Sound("SoundSubmitScoreButton"), "ui_submit");
    EXPECT_EQ(sounds.Sound("SoundPayoutMax"), "payout_max");
    // A key found in neither table gives an empty name, not an error.
    EXPECT_EQ(sounds.Sound("NoSuchKey"), "");
    EXPECT_EQ(sounds.Sound(""), "");
    // Without the game's entry the same key falls through to the shared ui_click that soft_click
    // hid above.
    EXPECT_EQ(CardGameSounds(std::span<const SoundKey>{}).Sound("SoundGeneralButtonSound"), "ui_click");
}

TEST(CardGameSounds, TheThreeTunes) {
    EXPECT_EQ(CardGameSounds::Music("MusicStartScreen"), "start_screen");
    EXPECT_EQ(CardGameSounds::Music("MusicInGame"), "in_game");
    EXPECT_EQ(CardGameSounds::Music("MusicResultsScreen"), "results");
    // Music is called without an instance, so a key from kOwn finds no tune.
    EXPECT_EQ(CardGameSounds::Music("CardLand"), "");
}

}  // namespace
}  // namespace Tivra3PrimeCommon
