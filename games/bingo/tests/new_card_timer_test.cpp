// The called card's timer wheel: its states, what it draws at each point of the card's time, the combo ring, and
// the grey and frozen looks.
#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/new_card_timer.h"

namespace Tivra3PrimeLoteria {
namespace {

struct WheelScene {
    NewCardTimer* timer = nullptr;
    NewCardTimerFeed run;

    WheelScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Wheel");
        timer = NewCardTimer::Build(tivra::Ui::Screen(scene));
        timer->feed = [this] { return run; };
        timer->Enabled = true;
        // Five seconds of card time after a delay of one.
        timer->SetTimer(5, 1);
    }
    ~WheelScene() { tivra::Engine::Get().Reset(); }

    float CardFill() const { return timer->img_CardTimeFill->fillAmount; }
    float ComboFill() const { return timer->img_ComboTimeFill->fillAmount; }
    // The rules publish the card's remaining time; the wheel draws it on its next frame.
    void Publish(float remaining) {
        timer->OnCardDisplayTimerUpdated(remaining);
        timer->Step(1.0f / 60);
    }
};

TEST(BingoNewCardTimer, StaysOffWhileNotEnabled) {
    WheelScene s;
    s.timer->Enabled = false;
    s.timer->Owner().SetActive(false);
    s.timer->StartTimer();
    EXPECT_FALSE(s.timer->Owner().ActiveSelf());
    EXPECT_EQ(s.timer->State(), ETimerState::Off);
    // Enabled again mid-card, a pause or a resume from off changes nothing either.
    s.timer->Enabled = true;
    s.timer->Pause(true);
    s.timer->Resume();
    EXPECT_EQ(s.timer->State(), ETimerState::Off);
    s.timer->Enabled = false;
    s.timer->Owner().SetActive(true);
    s.timer->StartTimer();
    s.timer->Enabled = true;
    EXPECT_EQ(s.timer->State(), ETimerState::Off);
}

TEST(BingoNewCardTimer, EmptiesWithTheCardsTimeAndFlashesThroughItsLastSecond) {
    WheelScene s;
    s.timer->StartTimer();
    EXPECT_EQ(s.timer->State(), ETimerState::On);
    EXPECT_FLOAT_EQ(s.timer->CurrentTime(), -1);
    // The rules start the card's time at the delay plus the display time: the wheel stays full through the delay.
    s.Publish(6);
    EXPECT_FLOAT_EQ(s.timer->CurrentTime(), 0);
    EXPECT_FLOAT_EQ(s.CardFill(), 1);
    s.Publish(5);
    EXPECT_FLOAT_EQ(s.CardFill(), 1);
    // 2.5 s of 5 left: half the ring.
    s.Publish(2.5f);
    EXPECT_FLOAT_EQ(s.CardFill(), 0.5f);
    EXPECT_FALSE(s.timer->AnimLook().isFlashing);
    s.Publish(1.2f);
    EXPECT_FALSE(s.timer->AnimLook().isFlashing);
    s.Publish(0.8f);
    EXPECT_TRUE(s.timer->AnimLook().isFlashing);
    EXPECT_NEAR(s.CardFill(), 0.16f, 1e-5f);
    // Once the time is used up the wheel is drawn no more.
    s.Publish(0);
    EXPECT_NEAR(s.CardFill(), 0.16f, 1e-5f);
    // A new card starts it full again, and a stop turns it off.
    s.timer->StopTimer();
    EXPECT_EQ(s.timer->State(), ETimerState::Off);
    s.timer->StartTimer();
    EXPECT_FLOAT_EQ(s.CardFill(), 1);
}

TEST(BingoNewCardTimer, APauseHoldsTheDrawingOrFillsItAndAStartKeepsThePause) {
    WheelScene s;
    s.timer->StartTimer();
    s.Publish(3);
    EXPECT_FLOAT_EQ(s.CardFill(), 0.6f);
    s.timer->Pause(false);
    EXPECT_EQ(s.timer->State(), ETimerState::Paused);
    s.Publish(1);
    EXPECT_FLOAT_EQ(s.CardFill(), 0.6f);
    s.timer->Pause(true);
    EXPECT_EQ(s.timer->State(), ETimerState::PausedFilled);
    s.Publish(1);
    EXPECT_FLOAT_EQ(s.CardFill(), 0);
    // A new card while paused restarts the time but stays paused.
    s.timer->StartTimer();
    EXPECT_EQ(s.timer->State(), ETimerState::PausedFilled);
    s.timer->Resume();
    EXPECT_EQ(s.timer->State(), ETimerState::On);
    s.Publish(4);
    EXPECT_FLOAT_EQ(s.CardFill(), 0.8f);
}

TEST(BingoNewCardTimer, TheComboRingRunsOnlyWhileTheStreakWaitsOnThisCard) {
    struct Case {
        int streak, remaining;
        float left;  // of 5 s
        bool combo, grace;
        float comboFill;
    };
    const Case cases[] = {
        {2, 1, 2.5f, true, false, 0.5f},                                         // the streak's last card, half way
        {2, 1, 5, false, false, 1},                                              // just shown: not yet
        {2, 1, 0.001f, true, false, 0.0002f}, {1, 1, 2.5f, false, false, 0.5f},  // a single line is no streak
        {3, 2, 2.5f, false, true, 1},  // cards to spare: the calm glow, the ring full
    };
    for (const Case& c : cases) {
        WheelScene s;
        s.run.activeStreakCount = c.streak;
        s.run.remainingCardsToLoseStreak = c.remaining;
        s.timer->StartTimer();
        s.Publish(c.left);
        SCOPED_TRACE(testing::Message() << c.streak << " " << c.remaining << " " << c.left);
        EXPECT_EQ(s.timer->AnimLook().isCombo, c.combo);
        EXPECT_EQ(s.timer->AnimLook().isComboGrace, c.grace);
        EXPECT_NEAR(s.ComboFill(), c.comboFill, 1e-5f);
        EXPECT_EQ(s.timer->img_ComboTimeFill->Owner().ActiveSelf(), c.combo || c.grace);
    }
}

TEST(BingoNewCardTimer, GreyWhileTheClockIsHeldAndBlueWhileFrozen) {
    WheelScene s;
    s.timer->StartTimer();
    s.Publish(3);
    EXPECT_FALSE(s.timer->img_PausedGray->Owner().ActiveSelf());
    s.run.gameTimerPaused = true;
    s.timer->Step(1.0f / 60);
    EXPECT_TRUE(s.timer->img_PausedGray->Owner().ActiveSelf());
    s.run.gameTimerPaused = false;
    s.timer->Step(1.0f / 60);
    EXPECT_FALSE(s.timer->img_PausedGray->Owner().ActiveSelf());

    // A freeze draws the wheel full, shows the frost and lets flakes drift.
    s.timer->SetFreeze(true);
    EXPECT_TRUE(s.timer->img_FrozenBlue->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(s.CardFill(), 0);
    s.timer->Pause(true);
    for (int i = 0; i < 30; ++i) {
        s.timer->Step(1.0f / 60);
    }
    EXPECT_TRUE(s.timer->_freezeParticles->emission);
    EXPECT_TRUE(s.timer->_freezeParticles->AnyAlive());
    // Its end hides the frost, stops new flakes and lets the live ones finish.
    s.timer->SetFreeze(false);
    EXPECT_FALSE(s.timer->img_FrozenBlue->Owner().ActiveSelf());
    EXPECT_FALSE(s.timer->_freezeParticles->emission);
    EXPECT_TRUE(s.timer->_freezeParticles->AnyAlive());
    for (int i = 0; i < 240; ++i) {
        s.timer->Step(1.0f / 60);
    }
    EXPECT_FALSE(s.timer->_freezeParticles->AnyAlive());
}

TEST(BingoNewCardTimer, HidingKeepsTheWheelActive) {
    WheelScene s;
    s.timer->StartTimer();
    s.timer->Hide(true);
    EXPECT_FLOAT_EQ(s.timer->_canvas->alpha, 0);
    EXPECT_TRUE(s.timer->Owner().ActiveSelf());
    EXPECT_EQ(s.timer->State(), ETimerState::On);
    s.timer->Hide(false);
    EXPECT_FLOAT_EQ(s.timer->_canvas->alpha, 1);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
