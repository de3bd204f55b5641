// The adaptive hints: their spacing and conditions by the cases worked out by hand; in a game, the counters kept in
// local storage under their own keys, a hint offered on repeated bad releases and completed by good ones, and a
// hint's tooltip opened in its state and closed once the player does what it asks.

#include <gtest/gtest.h>

#include <set>

#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/hint_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using H = EHintType;

// Every hint the game may offer has its words, a place to stand and a state to show in; all twelve kinds are
// offered.
TEST(CornholeHints, EveryOfferedHintHasItsTooltip) {
    const HintTuningLibrary& lib = ShippedHintTuning();
    std::set<H> offered;
    for (const HintTuning& t : lib.Tunings) {
        offered.insert(t.Type);
        const HintMessage* m = lib.GetHintMessage(t.Type);
        ASSERT_TRUE(m) << t.Name;
        EXPECT_FALSE(m->Text.empty()) << t.Name;
        EXPECT_NE(m->Location, ETutorialLocation::_INVALID) << t.Name;
    }
    EXPECT_EQ(offered.size(), 12u) << "every kind of hint is offered";
}

TEST(CornholeHints, SpacingAndConditions) {
    const struct {
        H hint;
        int turn, last;
        H shown;
        int lastAfter;
    } spacing[] = {
        {H::HighThrow, 0, -1, H::HighThrow, 0},  // nothing given yet
        {H::HighThrow, 2, 1, H::HighThrow, 2},   // the next player turn after one
        {H::HighThrow, 3, 1, H::Off, 1},         // two turns on: dropped
        {H::BadThrows, 5, 1, H::BadThrows, 5},   // bad releases always pass
        {H::Off, 4, 1, H::Off, 1},
    };
    for (const auto& c : spacing) {
        int last = c.last;
        EXPECT_EQ(SpaceHint(c.hint, c.turn, last, 2), c.shown) << int(c.hint) << " at " << c.turn;
        EXPECT_EQ(last, c.lastAfter) << int(c.hint) << " at " << c.turn;
    }
    HintConstraint sequence;
    sequence.StartGame = 1;
    sequence.EndGame = 3;
    sequence.Round = 1;
    sequence.Turn = 2;
    sequence.CheckRatio = true;
    sequence.RequiredRatio = 0.25f;
    EXPECT_TRUE(sequence.SequenceValid(0, 0, 1, 0.2f));
    EXPECT_FALSE(sequence.SequenceValid(3, 0, 1, 0.2f)) << "past its games";
    EXPECT_FALSE(sequence.SequenceValid(0, 0, 0, 0.2f)) << "another turn";
    EXPECT_FALSE(sequence.SequenceValid(0, 0, 1, 0.3f)) << "the player does it often enough";
    HintConstraint error;
    error.FailAttemptsInARow = 2;
    error.MinGamesPlayed = 1;
    EXPECT_TRUE(error.ErrorValid(1, 2, 0));
    EXPECT_FALSE(error.ErrorValid(1, 1, 0));
    EXPECT_FALSE(error.ErrorValid(0, 3, 0)) << "too few games finished";
    EXPECT_STREQ(HintTypeName(H::Spin), "Spin");
}

TEST(CornholeHints, BadReleasesBringTheirHintAndGoodOnesCompleteIt) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::AimingIdle));
    HintManager& hints = *World()->hints;
    auto stored = [](const char* key) {
        return Tivra3PrimeAPI::Tivra3Prime::Instance()->GetLocalStorage().GetInt(key, 0);
    };
    const int before = hints.TotalThrowsCount();
    hints.TrackThrow(EThrowQuality::Bad, EThrowType::MidFlat, 0, 0);
    hints.TrackThrow(EThrowQuality::Bad, EThrowType::HighCutLeft, 0.8f, 0.6f);
    EXPECT_EQ(stored("kGoodThrowCount"), before + 2);
    EXPECT_EQ(hints.BadThrowsCount(), 2);
    EXPECT_EQ(stored("kHighThrowCount"), 1);
    EXPECT_EQ(stored("kCutThrowCount"), 1);
    EXPECT_EQ(stored("kSpintThrowCount"), 1);
    EXPECT_EQ(hints.FailsInARow[H::BadThrows], 2);

    hints.TriggerHint(H::BadThrows);
    ASSERT_EQ(hints.TrackActionInstance.count(H::BadThrows), 1u);
    EXPECT_EQ(hints.TrackActionInstance[H::BadThrows].Tooltip, 0) << "its tooltip waits for the pull";
    hints.TrackThrow(EThrowQuality::Good, EThrowType::MidFlat, 0, 0);
    EXPECT_EQ(hints.TrackActionInstance.count(H::BadThrows), 1u) << "one good release of two";
    hints.TrackThrow(EThrowQuality::Perfect, EThrowType::MidFlat, 0, 0);
    EXPECT_EQ(hints.TrackActionInstance.count(H::BadThrows), 0u);
    EXPECT_EQ(stored("kBadThrowsHint"), 1);
}

// The idle hint: twelve seconds at the aim bring it, on the throw button.
TEST(CornholeHints, AHintsTooltipStandsInItsStateUntilThePlayerDoesIt) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::AimingIdle));
    HintManager& hints = *World()->hints;
    player.Step(60 * 11);
    EXPECT_EQ(hints.TrackActionInstance.count(H::ThrowIdle), 0u);
    player.Step(60 * 2);  // twelve seconds standing at the aim
    ASSERT_EQ(hints.TrackActionInstance.count(H::ThrowIdle), 1u);
    EXPECT_NE(hints.TrackActionInstance[H::ThrowIdle].Tooltip, 0) << "offered while aiming: shown at once";
    player.Step(30);
    bool seen = false;
    for (const Value& node : player.Nodes()) {
        seen = seen || node["text"].StringOr("").find("Press the throw button") != std::string::npos;
    }
    EXPECT_TRUE(seen);
    ASSERT_TRUE(player.Tap("THROW"));
    ASSERT_TRUE(StepUntil(player, EState::ThrowIdle, 2));
    ASSERT_EQ(hints.TrackActionInstance.count(H::ThrowIdle), 1u);
    EXPECT_EQ(hints.TrackActionInstance[H::ThrowIdle].Tooltip, 0) << "leaving its state takes the tooltip down";
    EXPECT_FALSE(hints.HasShownHint(H::ThrowIdle));
    hints.RegisterEvent(H::ThrowIdle);  // the pull begins
    EXPECT_EQ(hints.TrackActionInstance.count(H::ThrowIdle), 0u);
    EXPECT_TRUE(hints.HasShownHint(H::ThrowIdle));
}

// From the third game, standing at the aim brings the ring's hint first, which the first move of the ring completes;
// a tip without a text shows nothing and never calls its close.
TEST(CornholeHints, AnIdleAimInALaterGameBringsTheRingsHintAndATiplessTextShowsNothing) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle, [] {
        if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
            sdk->GetLocalStorage().SetInt("kGameCount", 2);
        }
    }));
    HintManager& hints = *World()->hints;
    player.Step(60 * 10);
    ASSERT_EQ(hints.TrackActionInstance.count(H::AimIdle), 1u);
    EXPECT_EQ(hints.TrackActionInstance.count(H::ThrowIdle), 0u) << "one idle hint a state";
    EXPECT_NE(hints.TrackActionInstance[H::AimIdle].Tooltip, 0);
    hints.OnAimPointWorldChanged();
    EXPECT_EQ(hints.TrackActionInstance.count(H::AimIdle), 0u);
    EXPECT_TRUE(hints.HasShownHint(H::AimIdle));

    CornholeUI* ui = Find<CornholeUI>();
    int closes = 0;
    EXPECT_EQ(ui->OpenTutorialTip("", ui->aimButton.TryGet(), EToolTipOrientation::Above, {0, 0}, false, 2,
                                  [&closes] { ++closes; }),
              0);
    player.Step(180);
    EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
