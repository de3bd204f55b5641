// Every key the pyramid's rules and screens play names a sound of its bundle, its own or one all card games share.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/bundle.h"
#include "games/common/audio/card_game_sounds.h"
#include "games/pyramid/rules/global_config.h"

namespace Tivra3PrimeStonerise {
namespace {

// Looks up sound keys in the table built from the pyramid's own sounds and the shared ones, then
// asks the built bundle whether it holds the asset that each key leads to. A key can therefore
// fail in two ways: the table has no entry for it, or the entry names an asset that was not
// packed. Music keys go through a separate lookup, and the last checks compare pitches.
TEST(PyramidSounds, EveryKeyPlaysASoundOfTheBundle) {
    // Reads the zip from the build folder, so the bundle has to be built before this test runs.
    auto bundle =
        tivra::Bundle::Open(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles" / "pyramidtivra3prime_scene.zip");
    const Tivra3PrimeCommon::CardGameSounds table(OwnSounds());
    // The list is kept by hand: a new key played by the rules or a screen is covered only once it
    // is added here.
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
        // An empty name means that the key is unknown. It is checked apart from the bundle so that
        // the failure shows which half is wrong.
        const std::string_view asset = table.Sound(key);
        EXPECT_FALSE(asset.empty()) << key;
        EXPECT_TRUE(bundle->HasSound(asset)) << key << " -> " << asset;
    }
    for (const char* key : {"MusicStartScreen", "MusicInGame", "MusicResultsScreen"}) {
        EXPECT_TRUE(bundle->HasMusic(Tivra3PrimeCommon::CardGameSounds::Music(key))) << key;
    }
    // The combo notes climb, across the gap in their numbering too.
    EXPECT_LT(table.Pitch("ScoreSound1"), table.Pitch("ScoreSound2"));
    // Note 10 is followed by 21, so a pitch taken straight from the number would still climb, but
    // the two runs must join without falling back.
    EXPECT_LT(table.Pitch("ScoreSound10"), table.Pitch("ScoreSound21"));
    // A sound that is not a combo note plays at its natural pitch.
    EXPECT_EQ(table.Pitch("MoveCard"), 1.0f);
}

}  // namespace
}  // namespace Tivra3PrimeStonerise
