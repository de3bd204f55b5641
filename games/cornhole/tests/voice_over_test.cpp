// The announcer: the reactions a turn offers by the cases worked out by hand, the pick by priority and weight, the
// energy that silences low-threshold lines after a run of reactions; in a game, the greeting, a line that gives
// way or replaces the one playing, and the crowd and voice hushed while a throw is pulled.

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/cornhole/rules/voice_over.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/voice_over_controller.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using E = EVoiceOverEventType;

// Flattens the picks to their types in the order given, so one vector comparison checks both which
// lines are offered and in what order. Each pointer is dereferenced unchecked, so the list must
// hold no null.
std::vector<E> Types(const std::vector<const VoiceOverEventTuning*>& candidates) {
    std::vector<E> out;
    for (const VoiceOverEventTuning* c : candidates) {
        out.push_back(c->Type);
    }
    return out;
}

TEST(CornholeVoiceOver, ATurnOffersItsReactionsInTheirOrder) {
    // The expectations rest on the shipped tuning, so a change to its thresholds can change which
    // types a row should list.
    const VoiceOverTuning& t = ShippedVoiceOverTuning();
    TurnScoreBlob holeAndAirmail;
    holeAndAirmail.playerHoledCount = 1;
    holeAndAirmail.playerAirmailCount = 1;
    // The airmail count of 1 earns no line of its own here: with three holed, TripleBagger is
    // expected alone.
    TurnScoreBlob triple;
    triple.playerHoledCount = 3;
    triple.playerAirmailCount = 1;
    TurnScoreBlob bullyAndBoard;
    bullyAndBoard.playerBullyCount = 1;
    bullyAndBoard.playerBoardedCount = 1;
    TurnScoreBlob nothing;
    TurnScoreBlob badTurn;
    badTurn.scoreAccum = -400;
    // Run under both owners. On the player's turn the opponent's count offers nothing, and with no
    // player count set the turn falls to PlayerBadThrow.
    TurnScoreBlob opponentHole;
    opponentHole.opponentHoledCount = 1;
    // The two bully-and-board rows differ only in energy, 0 against 0.5, so the loss of
    // PlayerWoody in the second can come from nothing else.
    const struct {
        const char* name;
        TurnScoreBlob blob;
        EOwner owner;
        float energy;
        std::vector<E> expected;
    } cases[] = {
        {"a hole and an airmail", holeAndAirmail, EOwner::Player, 0, {E::PlayerCornhole, E::PlayerAirmail}},
        {"three holed, no airmail", triple, EOwner::Player, 0, {E::TripleBagger}},
        {"a bully and a board", bullyAndBoard, EOwner::Player, 0, {E::PlayerBully, E::PlayerWoody}},
        {"the board's line is for a calm announcer", bullyAndBoard, EOwner::Player, 0.5f, {E::PlayerBully}},
        {"nothing scored", nothing, EOwner::Player, 0, {E::PlayerBadThrow}},
        {"a heavy loss", badTurn, EOwner::Player, 0, {E::HighNegativeScore, E::PlayerBadThrow}},
        {"Thokk's hole on his turn", opponentHole, EOwner::Opponent, 0, {E::OpponentCornhole}},
        {"Thokk's lines not on the player's turn", opponentHole, EOwner::Player, 0, {E::PlayerBadThrow}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Types(VoiceOverCandidates(t, c.blob, c.owner, c.energy)), c.expected) << c.name;
    }
}

TEST(CornholeVoiceOver, TheTopPriorityIsPickedByWeightAndEnergyRisesAndFalls) {
    // The lines differ in priority, 0.3 against 0.8 twice, and the two at the top differ in
    // weight, 1 against 3.
    VoiceOverEventTuning low{E::PlayerWoody, "a", EVoiceOverEventTurn::Both, 0.3f, 1, 1};
    VoiceOverEventTuning one{E::PlayerBully, "b", EVoiceOverEventTurn::Both, 0.8f, 1, 1};
    VoiceOverEventTuning three{E::PlayerFeed, "c", EVoiceOverEventTurn::Both, 0.8f, 3, 1};
    // A fixed seed makes the draws repeatable.
    Tivra3PrimeAPI::Tivra3PrimeRandom random(1234);
    int threes = 0;
    for (int i = 0; i < 4000; ++i) {
        const VoiceOverEventTuning* pick = PickVoiceOver({&low, &one, &three}, random);
        // Compares addresses: the pick is one of the pointers passed in, not a copy.
        ASSERT_NE(pick, &low) << "a lower priority never speaks";
        threes += pick == &three;
    }
    // Weight 3 of 1 + 3 gives 0.75. If the low line shared the draw it would be 3 of 5, or 0.6,
    // well outside the tolerance.
    EXPECT_NEAR(threes / 4000.0, 0.75, 0.03);
    // No candidates gives null, which a caller has to expect.
    EXPECT_EQ(PickVoiceOver({}, random), nullptr);

    const VoiceOverTuning& t = ShippedVoiceOverTuning();
    float energy = 0;
    for (int i = 0; i < 5; ++i) {
        energy = NextVoiceOverEnergy(t, energy, true);
    }
    // An exact comparison, so the rise must be cut off at 1 and not merely come near it.
    EXPECT_EQ(energy, 1) << "kept at most 1";
    const float afterQuiet = NextVoiceOverEnergy(t, energy, false);
    EXPECT_LT(afterQuiet, energy);
    EXPECT_EQ(NextVoiceOverEnergy(t, 0.01f, false), 0) << "kept at least 0";
}

TEST(CornholeVoiceOver, InAGameTheAnnouncerGreetsGivesWayOrReplacesAndHushesForThePull) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    VoiceOverController& vo = *World()->voiceOver;
    EXPECT_EQ(vo.lastLine, "GameStart");
    // The next step needs the greeting still playing, or the line that gives way would have
    // nothing to give way to.
    ASSERT_TRUE(vo.singleVOSound->IsPlaying());
    // With true the new line is dropped while another plays, so lastLine stays; with false, below,
    // it takes over at once.
    vo.TriggerSingleVO("OpponentGrunt", true);
    EXPECT_EQ(vo.lastLine, "GameStart") << "a line that gives way waits for none";
    vo.TriggerSingleVO("RoundStart", false);
    EXPECT_EQ(vo.lastLine, "RoundStart");

    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    // Raised by hand, so the listeners hear of the pull without a throw being played.
    World()->Delegates().GameControllerStateChanged.Raise(EState::ThrowH1);
    // The levels are read only after these frames, which leave time for a fade.
    player.Step(30);
    // The crowd drops further than the voice: -12 dB is about a quarter of full amplitude, -6 dB
    // about half.
    EXPECT_NEAR(mixer.GroupVolumeDb(CrowdGroup()), -12, 0.01);
    EXPECT_NEAR(mixer.GroupVolumeDb(VoiceGroup()), -6, 0.01);
    World()->Delegates().GameControllerStateChanged.Raise(EState::PreThrow);
    player.Step(60);
    EXPECT_NEAR(mixer.GroupVolumeDb(CrowdGroup()), 0, 0.01);
}

// The settings' voice line: its bar sets the announcer's level under the throw's hush, 0 switches it off, the switch
// brings it back at full level, and a new launch keeps the setting.
TEST(CornholeVoiceOver, TheVoiceSettingSetsTheAnnouncersLevelAndItsSwitch) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    ASSERT_TRUE(player.Tap("SETTINGS"));
    player.Step(30);
    Tivra3PrimeCommon::SettingsScreen& settings = *Find<CornholeUI>()->settings;
    // Stops the test here if the count is wrong, before index 0 is used below.
    ASSERT_EQ(settings.gameSliders.size(), 1u);
    tivra::Slider& bar = *settings.gameSliders[0];
    tivra::Toggle& toggle = *settings.gameSliderSwitches[0];
    EXPECT_TRUE(bar.Owner().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    EXPECT_TRUE(toggle.IsOn());

    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    bar.SetValue(0.5f);
    // Half amplitude in decibels: 20 * log10(0.5) = -6.02.
    EXPECT_NEAR(mixer.GroupVolumeDb(VoiceSettingGroup()), -6.02f, 0.01f);
    // The bar sets the setting group's level, yet the voice group's gain follows it. The throw's
    // hush is read on the voice group itself, so the two can combine without overwriting each
    // other.
    EXPECT_NEAR(mixer.GroupGain(VoiceGroup()), 0.5f, 0.001f);
    EXPECT_TRUE(toggle.IsOn());
    bar.SetValue(0);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(VoiceEnabled());
    // Gain is checked here because zero amplitude has no finite decibel value.
    EXPECT_LT(mixer.GroupGain(VoiceGroup()), 0.001f);
    toggle.SetIsOn(true);
    // The switch returns the bar to 1, not to the 0.5 it held before it was silenced.
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    EXPECT_NEAR(mixer.GroupVolumeDb(VoiceSettingGroup()), 0, 0.01f);
    bar.SetValue(0.25f);
    EXPECT_FLOAT_EQ(VoiceVolume(), 0.25f) << "kept in the per-game settings";
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
