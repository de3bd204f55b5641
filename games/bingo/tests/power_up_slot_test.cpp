// A power-up slot's inset gauge, its unlock and ready look and its press, and the deck's count beside the called
// card with its bumps as the deck runs out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/bundles.h"
#include "engine/core/format.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "games/bingo/rules/run_state.h"
#include "games/bingo/rules/tuning.h"
#include "games/bingo/ui/hud.h"
#include "games/bingo/ui/power_up_button.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {
namespace {

struct SlotScene {
    PowerUpButton* slot = nullptr;

    SlotScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Slot");
        tivra::Ui screen = tivra::Ui::Screen(scene);
        slot = PowerUpButton::Build(screen.Child("PowerUp1").At({0.5f, 0.5f}, {0, 0}, {74, 84}));
    }
    ~SlotScene() { tivra::Engine::Get().Reset(); }

    float Gauge() const { return slot->_fillImage->fillAmount; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        }
    }
};

TEST(BingoPowerUpSlot, APressAsksForTheSlotsPowerUpByItsPlaceInTheBar) {
    SlotScene s;
    std::vector<int> asked;
    s.slot->_button->onClick();
    s.slot->_onClickFunction = [&asked](int index) { asked.push_back(index); };
    s.slot->Initialize(2);
    s.slot->_button->onClick();
    s.slot->Initialize(-1);
    s.slot->_button->onClick();
    EXPECT_EQ(asked, (std::vector<int>{2, 2}));
    EXPECT_EQ(s.slot->_labelText->Text(), "???");
}

TEST(BingoPowerUpSlot, TheGaugeFillsBetweenItsInsetEndsAndKeepsTheFillAsGiven) {
    SlotScene s;
    EXPECT_EQ(s.slot->_labelText->Text(), "???");
    s.slot->SetPowerUp("pu_free_image", "FREE", tivra::Color(0.2f, 0.8f, 0.6f, 1));
    EXPECT_EQ(s.slot->_labelText->Text(), "FREE");
    // An empty slot shows a sixth of the picture, a full one five sixths; the picture's fill is clamped, the
    // slot's own fill is not.
    const struct {
        float fill, gauge;
        bool ready;
    } cases[] = {
        {0, 0.1667f, false}, {0.5f, 0.5f, false}, {1, 0.8333f, true}, {-0.25f, 0.1667f, false}, {1.5f, 0.8333f, true}};
    for (const auto& c : cases) {
        s.slot->UpdateProgress(c.fill, false);
        EXPECT_NEAR(s.Gauge(), c.gauge, 1e-4f) << c.fill;
        EXPECT_EQ(s.slot->FillAmount, c.fill);
        EXPECT_EQ(s.slot->Ready(), c.ready) << c.fill;
    }
    // With a tween the gauge gets there in 0.15 seconds rather than at once.
    s.slot->UpdateProgress(0.25f, false);
    s.slot->UpdateProgress(0.75f, true);
    EXPECT_NEAR(s.Gauge(), PowerUpButton::GaugeFill(0.25f), 1e-4f);
    s.Frames(4);
    EXPECT_GT(s.Gauge(), PowerUpButton::GaugeFill(0.25f));
    EXPECT_LT(s.Gauge(), PowerUpButton::GaugeFill(0.75f));
    s.Frames(8);
    EXPECT_NEAR(s.Gauge(), PowerUpButton::GaugeFill(0.75f), 1e-4f);
}

TEST(BingoPowerUpSlot, APowerUpDrawnForTheSlotShowsItsTuningsIconGaugePicturesAndColour) {
    SlotScene s;
    tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
    tivra::Bundles::Require("bingotivra3prime_scene");
    Tivra3PrimeCommon::ArtLibrary::Configure("bingotivra3prime_scene", 0.01f);
    PowerUpTuning tuning = *ShippedPowerUpLibrary().GetPowerUp(PowerUpType::INSTANT_CALLS);
    tuning.BackgroundSprite = "timer_glow";
    tuning.FillSprite = "timer_burst";
    tuning.BaseColor = 0xFFFF0000;
    s.slot->SetPowerUp(tuning, "CALLS");
    auto named = [](const tivra::Image& image) { return image.sprite ? image.sprite->name : std::string("none"); };
    EXPECT_EQ(named(*s.slot->icon), "pu_instant_calls");
    EXPECT_EQ(named(*s.slot->_backgroundImage), "timer_glow");
    EXPECT_EQ(named(*s.slot->_fillImage), "timer_burst");
    EXPECT_EQ(s.slot->_labelText->Text(), "CALLS");
    s.slot->UnlockPowerUp();
    EXPECT_EQ(s.slot->_backingImage->look.top, tivra::Color(1, 0, 0, 1));
    // A tuning that names no pictures keeps the slot's gauge and shows the type's own icon.
    PowerUpTuning bare;
    bare.Type = PowerUpType::TIME_FREEZE;
    s.slot->SetPowerUp(bare, "FREEZE");
    EXPECT_EQ(named(*s.slot->icon), "pu_time_freeze");
    EXPECT_EQ(named(*s.slot->_fillImage), "timer_burst");
}

TEST(BingoPowerUpSlot, AFullSlotUnlocksOnceStandsReadyInItsColourAndAPressEmptiesIt) {
    SlotScene s;
    const tivra::Color colour(0.9f, 0.3f, 0.2f, 1);
    s.slot->SetPowerUp("pu_time_freeze", "FREEZE", colour);
    EXPECT_NE(s.slot->_backingImage->look.top, colour) << "dull until full";
    s.slot->UnlockPowerUp();
    EXPECT_TRUE(s.slot->unlocked);
    EXPECT_TRUE(s.slot->Ready());
    EXPECT_TRUE(s.slot->UnlockPlaying());
    EXPECT_TRUE(s.slot->unlockRing->Owner().ActiveSelf());
    EXPECT_EQ(s.slot->_backingImage->look.top, colour);
    EXPECT_NEAR(s.Gauge(), 0.8333f, 1e-4f);
    // The ring of light swells and fades, then the slot stands ready with its glow.
    s.Frames(10);
    const float ringScale = s.slot->unlockRing->Owner().LocalScale().x;
    EXPECT_GT(ringScale, 1);
    s.Frames(40);
    EXPECT_FALSE(s.slot->UnlockPlaying());
    EXPECT_FALSE(s.slot->unlockRing->Owner().ActiveSelf());
    EXPECT_TRUE(s.slot->_readyImage->Owner().ActiveSelf());
    // Unlocked again while it stands ready, it plays nothing more.
    s.slot->UnlockPowerUp();
    EXPECT_FALSE(s.slot->UnlockPlaying());
    // Pressed into use: the gauge empties and the slot dulls, its glow gone.
    s.slot->OnPropagateActive();
    EXPECT_EQ(s.slot->FillAmount, 0);
    EXPECT_FALSE(s.slot->unlocked);
    EXPECT_NEAR(s.Gauge(), 0.1667f, 1e-4f);
    EXPECT_NE(s.slot->_backingImage->look.top, colour);
    EXPECT_FALSE(s.slot->_readyImage->Owner().ActiveSelf());
    // A slot that falls below full loses its unlock, so the next fill plays it again.
    s.slot->UnlockPowerUp();
    s.slot->UpdateProgress(0.4f, false);
    EXPECT_FALSE(s.slot->unlocked);
    s.slot->UnlockPowerUp();
    EXPECT_TRUE(s.slot->UnlockPlaying());
}

TEST(BingoHud, TheDeckCountsTheCardsStillToComeAndBumpsHarderAsItRunsOut) {
    // Cards still to come: the deck less every card shown since it was filled (instant calls' cards too), and never
    // more than the cards after the current one, nor below none.
    auto left = [](int total, int index, int shown) {
        GameState run;
        run.DisplayDeckTotalAmount = total;
        run.CurrentDisplayCardIndex = index;
        for (int id = 0; id < shown; ++id) {
            run.DisplayedHistoryCards[id] = DisplayCardData{id};
        }
        return CardDisplayHUD::DeckAmountLeft(run);
    };
    EXPECT_EQ(left(20, 4, 5), 15);
    EXPECT_EQ(left(20, 4, 8), 12) << "three instant calls after the fifth card";
    EXPECT_EQ(left(20, 19, 20), 0);
    EXPECT_EQ(left(20, 19, 23), 0);
    EXPECT_EQ(left(20, -1, 0), 20);

    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Deck");
    tivra::Ui screen = tivra::Ui::Screen(scene);
    auto* hud = screen.Object()->AddComponent<CardDisplayHUD>();
    hud->_deckAmountTxt =
        Tivra3PrimeCommon::TextLabel(screen, "Deck", "", 26, tivra::Color::White(), tivra::TextAlign::Left);
    hud->_imgDeck =
        Tivra3PrimeCommon::TextLabel(screen, "DeckCaption", "DECK", 15, tivra::Color::White(), tivra::TextAlign::Left);
    // No bump while more than five are left; then a light one at five and four, a stronger one from three to one,
    // the strongest at none; the count and its caption warm from amber to red.
    const struct {
        int amount, pulse;
    } steps[] = {{9, 0}, {6, 0}, {5, 1}, {4, 1}, {3, 2}, {1, 2}, {0, 3}};
    for (const auto& step : steps) {
        hud->UpdateDeckAmount(step.amount);
        EXPECT_EQ(hud->_deckAmountTxt->Text(), std::to_string(step.amount));
        EXPECT_EQ(hud->deckPulseIndex, step.pulse) << step.amount;
    }
    EXPECT_EQ(hud->_deckAmountTxt->style.color, hud->clr_warningRanges[0]);
    EXPECT_EQ(hud->_imgDeck->style.color, hud->clr_warningRanges[0]);
    // A deck filled again for endless calls rests again.
    hud->UpdateDeckAmount(40);
    EXPECT_EQ(hud->deckPulseIndex, 0);
    EXPECT_NE(hud->_deckAmountTxt->style.color, hud->clr_warningRanges[0]);

    // The card's seconds: "..." for no card and through the wait before the next, whole seconds down otherwise,
    // never more than the boards' display time.
    hud->_timerTxt =
        Tivra3PrimeCommon::TextLabel(screen, "Time", "", 26, tivra::Color::White(), tivra::TextAlign::Center);
    hud->OnBoardAmountUpdate(ShippedGameTuning(), 1);
    ASSERT_GT(hud->_baseDaubTime, 2);
    const struct {
        float time, autoSkip;
        std::string shown;
    } times[] = {{-1, 0, "..."},
                 {2.9f, 0, "2s"},
                 {0.4f, 0, "0s"},
                 {2.9f, 0.2f, "..."},
                 {hud->_baseDaubTime + 3, 0, tivra::Format("{0}s", int(hud->_baseDaubTime))}};
    for (const auto& t : times) {
        hud->UpdateDisplayTimer(t.time, t.autoSkip);
        EXPECT_EQ(hud->_timerTxt->Text(), t.shown) << t.time << " " << t.autoSkip;
    }
    tivra::Engine::Get().Reset();
}

TEST(BingoHud, TheStreakCounterBumpsAsAStreakBeginsAndAsItGrowsOnly) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Streak");
    tivra::Ui screen = tivra::Ui::Screen(scene);
    auto* streak = screen.Object()->AddComponent<StreakHUD>();
    streak->txt_Count =
        Tivra3PrimeCommon::TextLabel(screen, "Count", "", 17, tivra::Color::White(), tivra::TextAlign::Center);
    // Index and streak length in turn, and the bumps counted so far.
    const struct {
        int index, count, bumps;
    } steps[] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 1}, {3, 2, 1}, {3, 3, 2}, {4, 3, 2},
                 {3, 2, 2}, {4, 4, 3}, {2, 0, 3}, {4, 1, 4}, {0, 0, 4}};
    for (const auto& step : steps) {
        streak->SetState(step.index, step.count);
        EXPECT_EQ(streak->Bumps(), step.bumps) << step.index << " x" << step.count;
        EXPECT_EQ(streak->lastKnownState, step.index);
    }
    streak->SetState(3, 7);
    EXPECT_EQ(streak->txt_Count->Text(), "STREAK <size=80%><voffset=2>x</voffset>7");
    streak->SetState(0, 0);
    EXPECT_EQ(streak->txt_Count->Text(), "");
    EXPECT_EQ(streak->lastKnownCount, 0);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
