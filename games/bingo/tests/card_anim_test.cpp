// A board card's coins and state clips: the silver coin drops on a daub and then covers the picture, the gold one
// rises inside the window for a claimed line and takes the silver one's place, a second claim replays it, a refresh
// sends the coins off and brings the picture back with the new card, a blackout spins the gold coin and ends
// Completed; coins shake at a miss and glow while their line waits; a board's blackout cheers in its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/clock.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/bingo/ui/board_views.h"

namespace Tivra3PrimeLoteria {
namespace {

struct CardScene {
    CardScene() {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::SceneObject* root = tivra::Engine::Get().Scenes().CreateScene("Cards").CreateObject("Root");
        view = BuildBoardView(root, "Board", BoardLayout{}, 3);
        anim = &view.cells[4].anim;
        anim->daubTint = tivra::Color(0.5f, 0.6f, 0.7f, 1);
        anim->buenaTint = tivra::Color(1, 0.8f, 0.4f, 1);
        anim->onMarkedSound = [this] { ++sounds; };
        anim->onRefreshCard = [this] { ++swaps; };
        anim->Settle(ECardState::Unmarked);
    }
    ~CardScene() { tivra::Engine::Get().Reset(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            anim->Step(1.0f / 60);
        }
    }
    bool ArtShown() const { return anim->_artContainer->ActiveSelf(); }
    bool Silver() const { return anim->_SilverCoinAnim.IsActive(); }
    bool Gold() const { return anim->_GoldCoinAnim.IsActive(); }
    tivra::Color Face() const { return anim->picture->color; }

    BoardView view;
    CardAnimation* anim = nullptr;
    int sounds = 0, swaps = 0;
};

TEST(BingoCardStates, ADaubDropsTheSilverCoinThenAClaimRaisesTheGoldOneInsideTheWindow) {
    CardScene s;
    EXPECT_EQ(s.anim->State(), ECardState::Unmarked);
    EXPECT_TRUE(s.ArtShown());
    EXPECT_FALSE(s.Silver());
    EXPECT_FALSE(s.Gold());
    EXPECT_EQ(s.view.cells[4].daub.TryGet(), s.anim->_SilverCoinAnim.object.TryGet()) << "the daub is the silver coin";

    // A daub: the coin drops in, unmasked, and the daub's sound plays; the picture stays until it lands.
    s.anim->SetState(ECardState::Marked);
    EXPECT_EQ(s.sounds, 1);
    EXPECT_TRUE(s.Silver());
    EXPECT_EQ(s.anim->_SilverCoinAnim.Playing(), AztecManPlayer::Clip::Reveal);
    EXPECT_EQ(s.anim->_SilverCoinAnim.sprite->maskInteraction, tivra::MaskInteraction::None);
    EXPECT_TRUE(s.ArtShown());
    EXPECT_FLOAT_EQ(s.Face().g, 0.6f) << "the picture takes the daub's tint";
    EXPECT_GT(s.anim->_SilverCoinAnim.object->LocalScale().x, 1.3f) << "dropped from above, larger";
    s.Run(kSilverRevealTime + 0.02f);
    EXPECT_FALSE(s.ArtShown()) << "the landed coin covers the picture";
    EXPECT_EQ(s.anim->_SilverCoinAnim.Playing(), AztecManPlayer::Clip::None);
    EXPECT_NEAR(s.anim->_SilverCoinAnim.object->LocalScale().y, 1, 0.05f);

    // A second daub on a covered card shakes the coin instead of dropping it again.
    s.anim->SetState(ECardState::Marked);
    EXPECT_NE(s.anim->_SilverCoinAnim.Playing(), AztecManPlayer::Clip::Reveal);
    EXPECT_NE(s.anim->_SilverCoinAnim.Playing(), AztecManPlayer::Clip::None);

    // The line is claimed: the gold coin rises inside the card's own window, which shows for the rise only.
    s.anim->SetState(ECardState::Completed);
    EXPECT_TRUE(s.Gold());
    EXPECT_EQ(s.anim->_GoldCoinAnim.sprite->maskInteraction, tivra::MaskInteraction::VisibleInsideMask);
    EXPECT_TRUE(s.anim->_GoldCoinAnim.mask->ActiveSelf());
    EXPECT_FLOAT_EQ(s.Face().b, 0.4f) << "the picture takes the Buena's tint";
    EXPECT_TRUE(s.Silver());
    s.Run(kGoldRevealTime + 0.02f);
    EXPECT_FALSE(s.Silver()) << "the gold coin takes the silver one's place";
    EXPECT_TRUE(s.Gold());
    EXPECT_FALSE(s.anim->_GoldCoinAnim.mask->ActiveSelf());
    EXPECT_EQ(s.anim->_GoldCoinAnim.sprite->maskInteraction, tivra::MaskInteraction::None);

    // Claimed again: the completion replays (the coin, being shown, shakes) and the tint stays.
    s.anim->picture->color = tivra::Color(0.1f, 0.1f, 0.1f, 1);
    s.anim->SetState(ECardState::Completed);
    EXPECT_EQ(s.anim->State(), ECardState::Completed);
    EXPECT_NE(s.anim->_GoldCoinAnim.Playing(), AztecManPlayer::Clip::None);
    EXPECT_FLOAT_EQ(s.Face().r, 0.1f);
}

TEST(BingoCardStates, ARefreshSendsTheCoinsOffAndTheNewCardComesOpen) {
    CardScene s;
    s.anim->SetState(ECardState::Marked);
    s.Run(0.3f);
    s.anim->SetState(ECardState::Completed);
    s.Run(0.4f);
    s.anim->SetAztecCoinReadyForBuena(true);
    s.anim->SetState(ECardState::Refresh);
    EXPECT_EQ(s.anim->_GoldCoinAnim.Playing(), AztecManPlayer::Clip::Leave);
    EXPECT_FALSE(s.anim->_GoldCoinAnim.IsFresh()) << "the glow goes with the coins";
    s.Run(kCardRefreshSwapAt - 0.05f);
    EXPECT_EQ(s.swaps, 0);
    EXPECT_EQ(s.anim->State(), ECardState::Refresh);
    s.Run(0.07f);
    EXPECT_EQ(s.swaps, 1) << "the new card takes the face once";
    EXPECT_EQ(s.anim->State(), ECardState::Unmarked);
    EXPECT_FALSE(s.Silver());
    EXPECT_FALSE(s.Gold());
    EXPECT_TRUE(s.ArtShown());
    EXPECT_FLOAT_EQ(s.Face().r, 1);
    s.Run(1);
    EXPECT_EQ(s.swaps, 1);
}

TEST(BingoCardStates, ABlackoutSpinsTheGoldCoinAndEndsCompleted) {
    CardScene s;
    s.anim->Settle(ECardState::Completed);
    ASSERT_TRUE(s.Gold());
    ASSERT_FALSE(s.Silver());
    ASSERT_FALSE(s.ArtShown());
    s.anim->SetState(ECardState::Blackout);
    EXPECT_EQ(s.anim->_GoldCoinAnim.Playing(), AztecManPlayer::Clip::Celebrate);
    s.Run(kCoinCelebrateTime / 4);
    EXPECT_LT(s.anim->_GoldCoinAnim.object->LocalScale().x, 0.2f) << "a quarter turn in, the coin is seen edge on";
    EXPECT_EQ(s.anim->State(), ECardState::Blackout);
    s.Run(kCardBlackoutTime);
    EXPECT_EQ(s.anim->State(), ECardState::Completed);
    EXPECT_TRUE(s.Gold());
}

TEST(BingoCardStates, CoinsShakeAtAMissAndGlowWhileTheirLineWaits) {
    CardScene s;
    // An open card has no coin to shake or light.
    s.anim->SetShockHighlight();
    s.anim->SetAztecCoinReadyForBuena(true);
    EXPECT_FALSE(s.Silver());
    EXPECT_FALSE(s.anim->_SilverCoinAnim.IsFresh());

    s.anim->Settle(ECardState::Marked);
    s.anim->SetShockHighlight();
    const AztecManPlayer::Clip shake = s.anim->_SilverCoinAnim.Playing();
    EXPECT_TRUE(shake == AztecManPlayer::Clip::Shock1 || shake == AztecManPlayer::Clip::Shock2);
    s.Run(kCoinShockTime + 0.02f);
    EXPECT_EQ(s.anim->_SilverCoinAnim.Playing(), AztecManPlayer::Clip::None);
    // A coin that knows no shake stands still.
    s.anim->_SilverCoinAnim.numShockAnims = 0;
    s.anim->SetShockHighlight();
    EXPECT_EQ(s.anim->_SilverCoinAnim.Playing(), AztecManPlayer::Clip::None);

    // A combo's line glows fresh, any other waiting line stale; the glow is drawn only while one is set.
    s.anim->SetAztecCoinReadyForBuena(true);
    s.Run(0.05f);
    EXPECT_TRUE(s.anim->_SilverCoinAnim.IsFresh());
    EXPECT_TRUE(s.anim->_SilverCoinAnim.glow->Owner().ActiveSelf());
    s.anim->SetAztecCoinReadyForBuena(false);
    EXPECT_TRUE(s.anim->_SilverCoinAnim.IsStale());
    EXPECT_FALSE(s.anim->_SilverCoinAnim.IsFresh());
    s.anim->ResetBuenaGlow();
    s.Run(0.05f);
    EXPECT_FALSE(s.anim->_SilverCoinAnim.glow->Owner().ActiveSelf());
}

TEST(BingoCardStates, AShakeThatCutsTheGoldCoinsRiseShortStillSendsTheSilverCoinAway) {
    CardScene s;
    s.anim->SetState(ECardState::Marked);
    s.Run(0.3f);
    s.anim->SetState(ECardState::Completed);
    s.Run(0.05f);
    s.anim->SetShockHighlight();
    s.Run(0.05f);
    EXPECT_FALSE(s.Silver());
    EXPECT_TRUE(s.Gold());
    EXPECT_FALSE(s.anim->_GoldCoinAnim.mask->ActiveSelf());
    EXPECT_EQ(s.anim->_GoldCoinAnim.sprite->maskInteraction, tivra::MaskInteraction::None);
}

TEST(BingoCardStates, ABoardsBlackoutRunsItsRowsThenItsColumnsThenBothDiagonals) {
    EXPECT_EQ(BlackoutPattern(2), (std::vector<int>{0, 1, 2, 3, 0, 2, 1, 3, 0, 3, 1, 2}));
    EXPECT_EQ(BlackoutPattern(3).size(), 9u + 9u + 6u);
    EXPECT_TRUE(BlackoutPattern(0).empty());
}

// The picture's idle sways from a point of its cycle drawn within the card's offset range, each card its own; a card
// cheering a blackout swings wider.
TEST(BingoCardAnimation, ThePictureSwaysFromItsOwnPointOfTheCycleAndWiderInABlackout) {
    CardScene s;
    std::set<float> offsets;
    for (LCard& card : s.view.cells) {
        card.anim.RandomizeOffset();
        EXPECT_GE(card.anim.FaceOffset(), 0.2f);
        EXPECT_LT(card.anim.FaceOffset(), 0.3f);
        offsets.insert(card.anim.FaceOffset());
    }
    EXPECT_GT(offsets.size(), 4u);
    auto widest = [&s](float seconds) {
        float most = 0;
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            s.anim->Step(1.0f / 60);
            most = std::max(most, std::abs(s.anim->FaceAngle()));
        }
        return most;
    };
    const float before = s.anim->FaceAngle();
    const float rest = widest(kFaceIdleCycle);
    EXPECT_NE(s.anim->FaceAngle(), before);
    EXPECT_NEAR(rest, kFaceIdleSwing, 0.1f);
    s.anim->SetState(ECardState::Blackout);
    EXPECT_GT(widest(kCardBlackoutTime / 2), rest * 2);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
