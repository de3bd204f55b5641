// The opponent's reaction, by the cases worked out by hand: a tie of the good and bad sides goes to the bad one,
// calm turns are remembered, a reaction soon after a calm turn or on a big change, and the emote nearest the
// intensity when none lies in the window.

#include <gtest/gtest.h>

#include "games/cornhole/rules/emotes.h"

namespace Tivra3PrimeCornhole {
namespace {

OpponentEmoteTuning Tuning(std::vector<float> intensities) {
    OpponentEmoteTuning t;
    for (float i : intensities) {
        t.EmoteAnimTunings.push_back({"e", i > 0 ? EEmote::CheerClap : EEmote::SadShake, "T", 0, i});
    }
    return t;
}

TEST(CornholeEmotes, IntensityTakesTheLargerSideAndATieGoesToTheBadOne) {
    OpponentScoreWeight w;
    w.opponentHoled = 40;
    w.playerHoled = -40;
    TurnScoreBlob blob;
    blob.opponentHoledCount = 1;
    blob.playerHoledCount = 1;
    EXPECT_FLOAT_EQ(CalculateIntensity(blob, w), -0.4f);
    blob.opponentHoledCount = 2;
    EXPECT_FLOAT_EQ(CalculateIntensity(blob, w), 0.8f);
    blob.opponentHoledCount = 9;
    EXPECT_FLOAT_EQ(CalculateIntensity(blob, w), 1.0f);
    EXPECT_FLOAT_EQ(CalculateIntensity(TurnScoreBlob(), w), 0.0f);
}

TEST(CornholeEmotes, CalmTurnsSoonReactionsAndTheNearestEmote) {
    Tivra3PrimeAPI::Tivra3PrimeRandom secondary(3);
    OpponentEmoteTuning t = Tuning({0.2f, 0.5f, -0.5f});
    EmoteMemory memory;
    EXPECT_EQ(TryTriggerEmote(0.10f, 4, t, memory, secondary), nullptr);
    EXPECT_EQ(memory.lastTurnWithoutEmote, 4);
    // Two turns after the calm one: it reacts, with the emote in the window.
    const OpponentEmoteAnimTuning* near = TryTriggerEmote(0.2f, 6, t, memory, secondary);
    ASSERT_NE(near, nullptr);
    EXPECT_FLOAT_EQ(near->Intensity, 0.2f);
    // Five turns after it, the same intensity again: no reaction, nothing remembered.
    EXPECT_EQ(TryTriggerEmote(0.2f, 9, t, memory, secondary), nullptr);
    // A change of more than a half from the last emote reacts; 0.9 has nothing within 0.15: the nearest, 0.5.
    const OpponentEmoteAnimTuning* far = TryTriggerEmote(0.9f, 10, t, memory, secondary);
    ASSERT_NE(far, nullptr);
    EXPECT_FLOAT_EQ(far->Intensity, 0.5f);
    EXPECT_FLOAT_EQ(memory.lastEmoteIntensity, 0.9f);
    // With no emote nearer than 1 there is none to play.
    OpponentEmoteTuning lonely = Tuning({-0.5f});
    EmoteMemory fresh;
    EXPECT_EQ(TryTriggerEmote(0.9f, 1, lonely, fresh, secondary), nullptr);
}

TEST(CornholeEmotes, TheTextFormsNameTheTriggers) {
    const OpponentThrowAnimTuning throwAnim{.Trigger = "ThrowB", .Weight = 60};
    EXPECT_EQ(throwAnim.ToString(), "OpponentAnimTuning Throw: ThrowB Weight: 60");
    const OpponentEmoteAnimTuning emote{"Kick", EEmote::SadKick, "SadKick", 0.8f, -0.8f};
    EXPECT_EQ(emote.ToString(), "OpponentEmoteAnimTuning Throw: SadKick Intensity: -0.8 DurationOverride: 0.8");
    EXPECT_EQ(OpponentEmoteAnimInstance{"SadKick"}.ToString(), "OpponentAnimInstance Throw: SadKick.");
}

}  // namespace
}  // namespace Tivra3PrimeCornhole
