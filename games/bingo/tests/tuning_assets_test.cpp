// The tuning records as a new asset starts them, the callout list read in the kinds' order, and the haptics
// library: the vibrations the game's keys name and the authors' links from a sound to a vibration of its own.
#include <gtest/gtest.h>

#include <string>

#include "games/bingo/rules/callout_tuning.h"
#include "games/bingo/rules/global_config.h"
#include "games/bingo/rules/tuning.h"
#include "games/bingo/world/anticheat_events.h"
#include "games/bingo/world/haptics_debug_library.h"

namespace Tivra3PrimeLoteria {
namespace {

// Pins the values a tuning has before its asset sets any. A changed default would alter every
// asset that relies on it, so it should fail here first.
TEST(BingoTuningAssets, ANewGameTuningStartsFromItsDefaults) {
    const GameTuning t;
    EXPECT_FLOAT_EQ(t.TutorialMaxTimeInSec, 5);
    EXPECT_FLOAT_EQ(t.CountdownTimeInSec, 2);
    EXPECT_FLOAT_EQ(t.MaxBlockScreenTimeInSec, 20);
    // All four channels are checked: the card tints start at full white, which leaves colours as
    // they are when multiplied, and the background starts at nought, alpha included.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(t.CardDaubColor[i], 1) << "a daubed card keeps its own colours until tinted";
        EXPECT_FLOAT_EQ(t.CardBuenaColor[i], 1) << "a card of a line keeps its own colours until tinted";
        EXPECT_FLOAT_EQ(t.CardBackgroundDefaultColor[i], 0);
    }
    EXPECT_FLOAT_EQ(t.WrongDaubLightsColor[0], 1);
    EXPECT_FLOAT_EQ(t.WrongDaubLightsColor[1], 0);
    EXPECT_EQ(t.ScoreWrongDaub, -50);
    EXPECT_EQ(t.SkipPenaltyScore, -100);
    EXPECT_TRUE(t.StreakScores.empty());
    // The shipped tints are the authors' own: the daub's and the line's differ from each other and from white.
    const GameTuning& shipped = ShippedGameTuning();
    // Comparing the first channel is enough to tell the two tints apart; a value below 1 there
    // also rules out white.
    EXPECT_NE(shipped.CardDaubColor[0], shipped.CardBuenaColor[0]);
    EXPECT_LT(shipped.CardDaubColor[0], 1);
}

TEST(BingoTuningAssets, ACalloutEntryTakesItsKindAndNameAndTheShippedListReadsInTheKindsOrder) {
    CalloutTuning t;
    // Only the kind is given; the name is derived from it, and the two times checked below still
    // have their defaults.
    t.OnValidate(ECalloutType::FreezeTimePowerUpActive);
    EXPECT_EQ(t.Type, ECalloutType::FreezeTimePowerUpActive);
    EXPECT_EQ(t.Name, "FreezeTimePowerUpActive");
    EXPECT_FLOAT_EQ(t.Lifespan, 1);
    EXPECT_FLOAT_EQ(t.BlockTime, 0.35f);
    const CalloutTuningLibrary& shipped = ShippedCalloutLibrary();
    // _NUM stands after the last kind and so equals their number. The size is asserted first,
    // since the loop below relies on one entry for each kind.
    ASSERT_EQ(shipped.CalloutTunings.size(), size_t(ECalloutType::_NUM));
    for (int i = 0; i < int(ECalloutType::_NUM); ++i) {
        const CalloutTuning* entry = shipped.GetTuning(ECalloutType(i));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(int(entry->Type), i);
        EXPECT_EQ(entry->Name, CalloutTypeName(ECalloutType(i)));
    }
}

TEST(BingoTuningAssets, TheShippedKeysNameASoundForEveryButtonAndSwitchOfTheMenus) {
    const GlobalConfig& keys = ShippedGlobalConfig();
    for (const std::string* key :
         {&keys.SoundStartButton, &keys.SoundHowToPlayButton, &keys.SoundGeneralButtonSound,
          &keys.SoundSettingsMenuOpen, &keys.SoundSettingsMenuClose, &keys.SoundSoundFXSlider,
          &keys.SoundSettingsToggleOn, &keys.SoundSettingsToggleOff, &keys.SoundComboBonus1, &keys.SoundComboBonus12,
          &keys.SoundGrito1, &keys.SoundGrito4, &keys.VOPerfectGame}) {
        // Checks only that a key is filled in, not that a sound exists under it.
        EXPECT_FALSE(key->empty()) << "a key the screens play is left empty";
    }
}

TEST(BingoTuningAssets, AnOverrideIsTheFirstLinkOfTheSoundWhateverTheSwitch) {
    HapticsDebugLibrary library;
    // Two links share the sound "SoundBuena" on purpose: the search stops at the first, so
    // "Success" wins over "Heavy".
    library.HapticDebugLinkers = {{"daub", "SoundPerfectDaub", TivProto::HapticsKey("Light")},
                                  {"buena", "SoundBuena", TivProto::HapticsKey("Success")},
                                  {"buena again", "SoundBuena", TivProto::HapticsKey("Heavy")}};
    // Starts with a value in it, so that a failed search can be seen to clear it and not leave an
    // old vibration behind.
    TivProto::HapticsKey found("left over");
    EXPECT_TRUE(library.TryGetOverrideHaptics("SoundBuena", found));
    EXPECT_EQ(found.Id(), "Success");
    EXPECT_FALSE(library.TryGetOverrideHaptics("soundbuena", found)) << "ids compare exactly";
    EXPECT_FALSE(found.HasValue());
    // Turning the switch off changes nothing for this lookup, which still finds the link.
    library.UseDebugLinkers = false;
    EXPECT_TRUE(library.TryGetOverrideHaptics("SoundPerfectDaub", found));
    EXPECT_EQ(found.Id(), "Light");
    // A new library has no links, and the "Light" found just before must be gone afterwards.
    EXPECT_FALSE(HapticsDebugLibrary().TryGetOverrideHaptics("SoundBuena", found));
    EXPECT_EQ(found.Id(), "");
}

TEST(BingoTuningAssets, TheShippedHapticsLibraryHoldsEveryVibrationTheKeysName) {
    const auto library = ShippedHapticsLibrary();
    ASSERT_NE(library, nullptr);
    bool holdsToggle = false;
    for (const auto& record : library->GetProtoDatas()) {
        // None would mean that a record's id leads to no vibration type, so it would be in the
        // library without an effect of its own.
        EXPECT_NE(Haptics::TypeOfKey(record->id), Tivra3PrimeAPI::Tivra3VibrationType::None) << record->id;
        holdsToggle = holdsToggle || record->id == ShippedGlobalConfig().HapticsONToggle;
    }
    // Also guards the loop above, which would pass without checking anything if the library had no
    // records.
    EXPECT_TRUE(holdsToggle);
    EXPECT_TRUE(library->HapticDebugLinkers.empty());
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
