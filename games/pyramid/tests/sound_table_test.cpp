// Every key the pyramid's rules and screens play names a sound of its bundle, its own or one all card games share.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/bundle.h"
#include "games/pyramid/world/sound_table.h"

namespace Tivra3PrimeStonerise {
namespace {

TEST(PyramidSounds, EveryKeyPlaysASoundOfTheBundle) {
    auto bundle =
        tivra::Bundle::Open(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "pyramidtivra3prime_scene.zip");
    for (const char* key : {"SoundClockWarning1",
                            "SoundClockWarning2",
                            "SoundClockWarning3",
                            "SoundHowToPlayButton",
                            "SoundStartButton",
                            "SoundStingerVictory",
                            "SoundStingerTimesUp",
                            "SoundGeneralButtonSound",
                            "SoundSettingsMenuOpen",
                            "SoundSettingsMenuClose",
                            "SoundSoundFXSlider",
                            "SoundResultsScreenMenuSounds",
                            "SoundSubmitScoreButton",
                            "SoundSettingsToggleOn",
                            "SoundSettingsToggleOff",
                            "SoundScoreSubtotal",
                            "SoundScoreFinal",
                            "SoundNewDailyHighScoreReached",
                            "SoundNewLifetimeHighScoreReached",
                            "IntroAnim",
                            "SelectCard",
                            "DragSelectCard",
                            "MoveCard",
                            "DrawCards",
                            "ResetDeck",
                            "GameBackgroundAppears",
                            "CardSetup",
                            "CardSetup_Skip",
                            "DeckPlaced",
                            "ExtraCardPointsAtEnd",
                            "LastCardMatched",
                            "CardLand",
                            "FailMove",
                            "FireworksBkd",
                            "FireworksPop",
                            "CardLandInCell",
                            "PointsDeductedReset",
                            "ShapeMatched",
                            "ScoreSound1",
                            "ScoreSound28"}) {
        const std::string_view asset = SoundAssetFor(key);
        EXPECT_FALSE(asset.empty()) << key;
        EXPECT_TRUE(bundle->HasSound(asset)) << key << " -> " << asset;
    }
    for (const char* key : {"MusicStartScreen", "MusicInGame", "MusicResultsScreen"}) {
        EXPECT_TRUE(bundle->HasMusic(MusicAssetFor(key))) << key;
    }
    // The combo notes climb, across the gap in their numbering too.
    EXPECT_LT(SoundPitchFor("ScoreSound1"), SoundPitchFor("ScoreSound2"));
    EXPECT_LT(SoundPitchFor("ScoreSound10"), SoundPitchFor("ScoreSound21"));
    EXPECT_EQ(SoundPitchFor("MoveCard"), 1.0f);
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
