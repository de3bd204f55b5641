// The callouts as the manager lets them up: the queue held back in real time by the last callout's block time,
// the stacking of a region's callouts, a grade replacing the one before with its points, and how callouts leave.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/callouts.h"
#include "games/bingo/ui/screen_style.h"

namespace Tivra3PrimeLoteria {
namespace {

struct CalloutScene {
    CalloutManager* manager = nullptr;
    double now = 0;  // real seconds

    CalloutScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Callouts");
        tivra::Ui layer = tivra::Ui::Screen(scene).Child("Callouts");
        layer.Fill();
        manager = layer.Add<CalloutManager>().Get();
        manager->library = &ShippedCalloutLibrary();
        AddCalloutTemplates(*manager);
        auto region = [&layer](const char* name) {
            tivra::Ui r = layer.Child(name);
            r.At({0.5f, 0.5f}, {0, 0}, {0, 0});
            return tivra::Ref(r.Object());
        };
        manager->UpperRoot = region("Upper");
        manager->MiddleRoot = region("Middle");
        manager->LowerRoot = region("Lower");
        manager->CustomRoot = region("Custom");
        manager->gradePosition = [] { return tivra::Vec2{200, 300}; };
        manager->realTime = [this] { return now; };
        manager->gradeText = [](ECalloutType type) { return std::string(CalloutTypeName(type)); };
    }
    ~CalloutScene() { tivra::Engine::Get().Reset(); }

    static tivra::Vec2 At(const Callout* c) {
        return c->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition;
    }
};

TEST(BingoCallouts, TheQueueWaitsOutTheLastBlockTimeInRealTimeEvenWhileTheGameStandsStill) {
    CalloutScene s;
    const float block = ShippedCalloutLibrary().GetTuning(ECalloutType::PowerUpUnlock)->BlockTime;
    ASSERT_GT(block, 0);
    s.manager->TriggerCallout({.Type = ECalloutType::PowerUpUnlock, .Text = "Free Pick!"});
    s.manager->TriggerCallout({.Type = ECalloutType::PowerUpUnlock, .Text = "Time Freeze!"});
    // One comes up a frame; the second waits for the first's block time, with the rules' time at a standstill.
    s.now = 10;
    s.manager->Step(0);
    ASSERT_EQ(s.manager->Live().size(), 1u);
    EXPECT_EQ(s.manager->Live()[0]->_text->Text(), "Free Pick!");
    s.now = 10 + block - 0.01;
    s.manager->Step(0);
    EXPECT_EQ(s.manager->Live().size(), 1u);
    EXPECT_EQ(s.manager->Pending(), 1u);
    s.now = 10 + block + 0.01;
    s.manager->Step(0);
    ASSERT_EQ(s.manager->Live().size(), 2u);
    EXPECT_EQ(s.manager->Pending(), 0u);
    // An immediate callout holds the queue back just the same.
    s.now = 20;
    s.manager->TriggerCalloutImmediate({.Type = ECalloutType::GameEnd, .Text = "Time's up!"});
    s.manager->TriggerCallout({.Type = ECalloutType::MiniGameUnlock, .Text = "Bonus"});
    s.now = 20.1;
    s.manager->Step(0);
    EXPECT_EQ(s.manager->Pending(), 1u);
    s.now = 21;
    s.manager->Step(0);
    EXPECT_EQ(s.manager->Pending(), 0u);
}

TEST(BingoCallouts, ARegionsCalloutsStackDownwardsAndGradesStandWhereTheyAreSent) {
    CalloutScene s;
    Callout* first = s.manager->TriggerCalloutImmediate({.Type = ECalloutType::PowerUpUnlock});
    Callout* second = s.manager->TriggerCalloutImmediate({.Type = ECalloutType::FreezeTimePowerUpActive});
    Callout* third = s.manager->TriggerCalloutImmediate({.Type = ECalloutType::PowerUpUnlock});
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(CalloutScene::At(first).y, 0);
    EXPECT_EQ(CalloutScene::At(second).y, -CalloutManager::kPushDownOffset);
    EXPECT_EQ(CalloutScene::At(third).y, -2 * CalloutManager::kPushDownOffset);
    // Another region starts at its own top; a grade ignores the stack and stands at its point.
    EXPECT_EQ(CalloutScene::At(s.manager->TriggerCalloutImmediate({.Type = ECalloutType::GameEnd})).y, 0);
    Callout* grade = s.manager->TriggerDaubCallout(EDaubType::Good, 120, nullptr);
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(CalloutScene::At(grade), (tivra::Vec2{200, 300}));
    // Once the first has gone, the next of its region takes the place it left.
    first->Despawn();
    s.manager->Step(1);
    EXPECT_FALSE(first->IsShowing());
    EXPECT_EQ(CalloutScene::At(s.manager->TriggerCalloutImmediate({.Type = ECalloutType::PowerUpUnlock})).y,
              -2 * CalloutManager::kPushDownOffset);
}

TEST(BingoCallouts, AGradeReplacesTheOneBeforeAndCarriesItsPointsUntilTheyFlyOff) {
    CalloutScene s;
    Callout* flying = nullptr;
    Callout* good = s.manager->TriggerDaubCallout(EDaubType::Good, 120, [&flying](Callout& c) { flying = &c; });
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(flying, good);
    EXPECT_EQ(good->_text->Text(), "GoodDaub");
    EXPECT_EQ(good->_text2->Text(), "120");
    EXPECT_TRUE(good->_text2->Owner().ActiveSelf());
    good->HideText2();
    EXPECT_EQ(good->text2Group->alpha, 0);
    // A skip that costs points replaces it; a miss worth nothing shows no points.
    Callout* skip = s.manager->TriggerSkipCallout(ESkipType::Slow, -100, nullptr);
    EXPECT_TRUE(good->IsLeaving());
    EXPECT_EQ(s.manager->CurrentSkipDaubCallout(), skip);
    EXPECT_EQ(skip->_text->Text(), "SlowSkip");
    EXPECT_EQ(skip->_text2->Text(), "-100");
    Callout* miss = s.manager->TriggerSkipCallout(ESkipType::Miss, 0, nullptr);
    EXPECT_EQ(miss->_text->Text(), "MissDaub");
    EXPECT_FALSE(miss->_text2->Owner().ActiveSelf());
}

TEST(BingoCallouts, CalloutsLeaveAfterTheirLifespanTheFreezeWithItsTimeAndUnknownKindsAreRefused) {
    CalloutScene s;
    const CalloutTuning& t = *ShippedCalloutLibrary().GetTuning(ECalloutType::GameEnd);
    int left = 0;
    Callout* end = s.manager->TriggerCalloutImmediate(
        {.Type = ECalloutType::GameEnd, .Text = "Time's up!", .OnDespawnComplete = [&left](Callout&) { ++left; }});
    ASSERT_NE(end, nullptr);
    s.manager->Step(t.Lifespan - 0.05f);
    EXPECT_FALSE(end->IsLeaving());
    s.manager->Step(0.1f);
    EXPECT_TRUE(end->IsLeaving());
    EXPECT_EQ(left, 1);
    s.manager->Step(t.ExitSeconds + 0.01f);
    EXPECT_FALSE(end->IsShowing());
    EXPECT_FALSE(end->Owner().ActiveSelf());
    // Used again for the next of its template.
    EXPECT_EQ(s.manager->TriggerCalloutImmediate({.Type = ECalloutType::PerfectGame}), end);

    // The freeze's bar follows its time left and the callout goes once a tenth is left.
    float freezeLeft = 20;
    auto* freeze = dynamic_cast<TimeFreezeCallout*>(
        s.manager->TriggerCalloutImmediate({.Type = ECalloutType::FreezeTimePowerUpActive}));
    ASSERT_NE(freeze, nullptr);
    freeze->_totalPowerTime = 20;
    freeze->freezeTimeLeft = [&freezeLeft] { return freezeLeft; };
    for (float l : {20.0f, 10.0f, 2.1f}) {
        freezeLeft = l;
        s.manager->Step(1);
        EXPECT_FLOAT_EQ(freeze->_timerImage->LocalScale().x, l / 20);
        EXPECT_FALSE(freeze->IsLeaving()) << l;
    }
    freezeLeft = 1.9f;
    s.manager->Step(0.01f);
    EXPECT_TRUE(freeze->IsLeaving());
    // No freeze running, or one without a length: a full bar, and a callout with no freeze goes.
    EXPECT_EQ(TimeFreezeCallout::BarScale(-1, 20), 1);
    EXPECT_EQ(TimeFreezeCallout::BarScale(5, 0), 1);

    tivra::LogCapture log;
    EXPECT_EQ(s.manager->TriggerCalloutImmediate({.Type = ECalloutType::_NUM}), nullptr);
    EXPECT_TRUE(log.Contains("TriggerCallout failing - invalid callout type: _NUM"));
}

// A Buena's callout grows as lines join it: its count and points add up, and its time on screen starts again.
TEST(BingoCallouts, ABuenaGrowsAsLinesJoinAndStaysItsLifespanAfterTheLast) {
    CalloutScene s;
    const float life = ShippedCalloutLibrary().GetTuning(ECalloutType::Buena)->Lifespan;
    ASSERT_GT(life, 0.5f);
    s.manager->gradeText = [](ECalloutType type) { return type == ECalloutType::Buena ? "BUENA" : "GOOD"; };
    // It comes in at once in place of the grade still up.
    Callout* grade = s.manager->TriggerDaubCallout(EDaubType::Good, 100, nullptr);
    ASSERT_NE(grade, nullptr);
    int left = 0;
    std::vector<int> flown;
    BuenaCallout* c = s.manager->TriggerBuenaCallout(1, 100, [&](Callout&) { ++left; });
    ASSERT_NE(c, nullptr);
    c->flyPoints = [&flown](BuenaCallout&, int points) { flown.push_back(points); };
    EXPECT_TRUE(grade->IsLeaving() || !grade->IsShowing());
    EXPECT_EQ(c->_text->Text(), "BUENA");
    EXPECT_EQ(c->CurrentLineCount(), 1);
    EXPECT_EQ(c->_text2->Text(), "100");
    EXPECT_FALSE(c->_text3Holder->ActiveSelf()) << "one line shows no count";
    s.manager->Step(life - 0.2f);
    c->UpdateBuena(2, 250);
    EXPECT_EQ(c->CurrentLineCount(), 3);
    EXPECT_EQ(c->CurrentScore(), 350);
    EXPECT_EQ(c->_text2->Text(), "350");
    EXPECT_EQ(c->_text3->Text(), "3");
    EXPECT_TRUE(c->_text3Holder->ActiveSelf());
    // Past the first lifespan it stands on, bumped and fully shown, then leaves one lifespan after the last join.
    s.manager->Step(0.15f);
    EXPECT_GT(c->Owner().LocalScale().x, 1.0f);
    s.manager->Step(0.5f);
    EXPECT_TRUE(c->IsShowing());
    EXPECT_FALSE(c->IsLeaving());
    s.manager->Step(life);
    EXPECT_TRUE(c->IsLeaving() || !c->IsShowing());
    EXPECT_EQ(left, 1);
    // Every joined line's points leave together as it goes, its points text emptied.
    EXPECT_EQ(flown, std::vector<int>{350});
    EXPECT_EQ(c->_text2->Text(), "");
    // Once gone, its attach point is where it last stood.
    const tivra::Vec2 stood = c->GetFlyoffAttachPos();
    EXPECT_NE(stood, (tivra::Vec2{0, 0}));
    // Used again, it starts from nothing.
    for (int i = 0; i < 40; ++i) {
        s.manager->Step(0.05f);
    }
    ASSERT_FALSE(c->Owner().ActiveSelf());
    EXPECT_EQ(c->GetFlyoffAttachPos(), stood);
    BuenaCallout* again = s.manager->TriggerBuenaCallout(2, 200, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, c);
    EXPECT_EQ(again->CurrentLineCount(), 2);
    EXPECT_EQ(again->_text2->Text(), "200");
    EXPECT_EQ(again->_text3->Text(), "2");
    EXPECT_TRUE(again->_text3Holder->ActiveSelf()) << "two lines show their count as they come in";
}

// A power-up won shows the power-up of its request in that power-up's colour, with its popup's sound, and flies
// its icon to the slot it filled as it leaves; without one named it takes the last one won.
TEST(BingoCallouts, APowerUpWonShowsItsOwnPowerUpAndFliesItToItsSlot) {
    CalloutScene s;
    PowerUpTuning freezeTuning{.Type = PowerUpType::TIME_FREEZE, .BaseColor = 0xFF38BDF8};
    int sounds = 0;
    std::vector<std::pair<PowerUpType, int>> flights;
    s.manager->onCreated = [&](Callout& callout) {
        if (auto* c = dynamic_cast<PowerUpUnlockedCallout*>(&callout)) {
            c->lastPowerUpUnlocked = [] { return PowerUpType::INSTANT_CALLS; };
            c->powerUpTuning = [&](PowerUpType type) {
                return type == PowerUpType::TIME_FREEZE ? &freezeTuning : nullptr;
            };
            c->powerUpIcon = [](PowerUpType) { return std::string("pu_time_freeze"); };
            c->playPopupSound = [&sounds] { ++sounds; };
            c->flyToSlot = [&](PowerUpType type, int slot, const tivra::SceneObject&) {
                flights.emplace_back(type, slot);
            };
        }
    };
    auto* c = dynamic_cast<PowerUpUnlockedCallout*>(s.manager->TriggerCalloutImmediate(
        {.Type = ECalloutType::PowerUpUnlock, .powerUp = PowerUpType::TIME_FREEZE, .powerUpSlot = 2}));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->_powerUpType, PowerUpType::TIME_FREEZE);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(c->_BgSprite->look.top, Style::ColorOf(0xFF38BDF8));
    EXPECT_EQ(c->TextColor1->effects.gradientTop, Style::ColorOf(0xFF38BDF8));
    EXPECT_TRUE(flights.empty());
    c->Despawn();
    EXPECT_EQ(flights, (std::vector<std::pair<PowerUpType, int>>{{PowerUpType::TIME_FREEZE, 2}}));
    s.manager->Step(1);
    auto* last = dynamic_cast<PowerUpUnlockedCallout*>(
        s.manager->TriggerCalloutImmediate({.Type = ECalloutType::PowerUpUnlock}));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->_powerUpType, PowerUpType::INSTANT_CALLS);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
