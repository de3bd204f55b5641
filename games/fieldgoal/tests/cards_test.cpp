// The power-up cards in the goal: which card a kick's power-up takes, the pickup timer with its bars, its blinking
// and its lapse, the sub-points of a card of extra strikes, and the margin a made kick may collect a card by.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"
#include "games/fieldgoal/ui/powerup_btn.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/powerup_mgr.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// Builds a goal with three cards at x -2, 0 and 2, all at height 4, and stands in for the game
// around them. A test sets `running` or `strikes`, steps frames, and reads the outcome from the
// cards or from `picked`, which fills in the order of pickup.
struct CardsScene {
    PowerupWHud* hud = nullptr;
    bool running = true;
    int strikes = 0;
    std::vector<EPowerupType> picked;

    CardsScene() {
        // The engine is one shared instance, so it is emptied before the scene is built; otherwise
        // objects of an earlier test could still be stepped.
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Cards");
        tivra::SceneObject* goal = scene.CreateObject("Goal");
        hud = goal->AddComponent<PowerupWHud>();
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            tivra::SceneObject* card = goal->CreateChild("Card");
            card->SetLocalPosition({x, 4, 0});
            tivra::SceneObject* positive = card->CreateChild("Positive");
            tivra::SceneObject* negative = card->CreateChild("Negative");
            tivra::SceneObject* points = card->CreateChild("Points");
            card->SetActive(false);
            hud->Targets.push_back({.object = tivra::Ref(card),
                                    .mask_Positive = tivra::Ref(positive),
                                    .mask_Negative = tivra::Ref(negative),
                                    .val_Points = tivra::Ref(points)});
        }
        // These callbacks read the fixture's fields when called, so a test can change them between
        // frames. They hold its address, so the fixture must not be copied or moved.
        hud->timersRun = [this] { return running; };
        hud->strikes = [this] { return strikes; };
        hud->onPickup = [this](const PowerupTuning& t, tivra::Vec3) { picked.push_back(t.Type); };
    }
    // The destructor's body runs before the fields are destroyed, so the reset comes while the
    // callbacks' captured fixture is still whole.
    ~CardsScene() { tivra::Engine::Get().Reset(); }
    static PowerupTuning Tuning(EPowerupType type, float seconds, int subPoints = 0) {
        PowerupTuning t;
        t.Type = type;
        t.SecondsToPickup = seconds;
        t.SubPoints = subPoints;
        return t;
    }
};

TEST(FieldGoalCards, AKicksPowerupTakesTheFirstFreeCardFromItsIndexRoundTheCards) {
    CardsScene s;
    s.hud->Activate(1, CardsScene::Tuning(EPowerupType::DoubleScore, 5));
    s.hud->Activate(2, CardsScene::Tuning(EPowerupType::DoubleScore, 5));
    // Cards 1 and 2 are taken, so the search from 1 goes on past the last card and wraps to 0.
    EXPECT_EQ(s.hud->GetAvailableTarget(1, nullptr), 0);
    EXPECT_EQ(s.hud->GetAvailableTarget(0, nullptr), 0);
    s.hud->Activate(0, CardsScene::Tuning(EPowerupType::DoubleScore, 5));
    // With all three cards taken the search comes full circle and gives -1, which callers must not
    // use as an index.
    EXPECT_EQ(s.hud->GetAvailableTarget(1, nullptr), -1);
    EXPECT_TRUE(s.hud->HasTargetWithPowerup(EPowerupType::DoubleScore));
    s.hud->ClearAllTargets();
    EXPECT_FALSE(s.hud->HasTargetWithPowerup(EPowerupType::DoubleScore));
}

TEST(FieldGoalCards, ACardsTimerShowsItsShareLeftBlinksAtTheEndAndLapsesOnlyWhilePlayRuns) {
    CardsScene s;
    s.running = false;
    s.hud->Activate(0, CardsScene::Tuning(EPowerupType::DoubleScore, 2));
    // A reference into the `Targets` vector: it holds only as long as no card is added.
    PowerupCard& card = s.hud->Targets[0];
    // 120 frames are 2 s, the card's whole time, so a timer that ignored `timersRun` would have
    // lapsed here.
    tivra::Engine::Get().StepFrames(120, 1.0f / 60);
    EXPECT_FLOAT_EQ(card.fill, 1) << "before the first action the timer stands still";
    EXPECT_FALSE(card.mask_Negative->ActiveSelf());
    s.running = true;
    // 60 frames use up 1 s of the 2, leaving a share of 0.5; the tolerance of 0.02 is 0.04 s, a
    // little over two frames.
    tivra::Engine::Get().StepFrames(60, 1.0f / 60);
    EXPECT_NEAR(card.fill, 0.5f, 0.02f);
    EXPECT_NEAR(card.mask_Positive->LocalScale().x, 0.5f, 0.02f);
    EXPECT_LT(card.mask_Positive->LocalPosition().x, 0) << "the bar shrinks towards its left end";
    EXPECT_TRUE(card.mask_Negative->ActiveSelf());
    EXPECT_FALSE(card.flickering);
    // 108 running frames make 1.8 s. The 0.2 s left is a tenth of the time, inside the last
    // eighth, which begins at 0.25 s.
    tivra::Engine::Get().StepFrames(48, 1.0f / 60);
    EXPECT_TRUE(card.flickering) << "its last eighth";
    EXPECT_TRUE(card.active);
    // 128 running frames are about 2.13 s, past the end.
    tivra::Engine::Get().StepFrames(20, 1.0f / 60);
    EXPECT_FALSE(card.active) << "the offer lapsed";
    EXPECT_FALSE(card.object->ActiveSelf());
}

TEST(FieldGoalCards, AnExtraStrikesCardOffersItsPointsOnlyWhileThereAreNoStrikes) {
    CardsScene s;
    s.hud->Activate(0, CardsScene::Tuning(EPowerupType::ExtraStrikes, 10, 150));
    s.hud->Activate(1, CardsScene::Tuning(EPowerupType::DoubleScore, 10, 0));
    tivra::Engine::Get().StepFrames(1);
    EXPECT_TRUE(s.hud->Targets[0].isSubPoints);
    EXPECT_TRUE(s.hud->Targets[0].val_Points->ActiveSelf());
    EXPECT_FALSE(s.hud->Targets[1].val_Points->ActiveSelf()) << "no points to give";
    s.strikes = 1;
    // `strikes` is a plain number that tells nobody it has changed; the card learns of it by
    // asking during a frame, so one has to pass before the check.
    tivra::Engine::Get().StepFrames(1);
    EXPECT_FALSE(s.hud->Targets[0].isSubPoints);
    EXPECT_FALSE(s.hud->Targets[0].val_Points->ActiveSelf());
}

TEST(FieldGoalCards, AMadeKickCollectsEveryCardItLiesOnOrWithinATenthOfItsSize) {
    CardsScene s;
    s.hud->Activate(0, CardsScene::Tuning(EPowerupType::DoubleScore, 10));
    s.hud->Activate(1, CardsScene::Tuning(EPowerupType::ExtraTime, 10));
    // Card 1 stands at x 0, 1.6 wide and 1.1 high: it reaches 0.96 to its side and 0.66 up with the margin.
    EXPECT_EQ(s.hud->PickupAt({0.97f, 4, 0}), 0);
    // The point is 0.67 above the card's centre, just past the reach of 0.66: half the height,
    // 0.55, and a tenth of it, 0.11.
    EXPECT_EQ(s.hud->PickupAt({0, 4.67f, 0}), 0);
    // Both offsets are now 0.01 inside the reach. Card 0, centred at x -2, ends at -1.04 with its
    // margin, so the count is 1.
    EXPECT_EQ(s.hud->PickupAt({0.95f, 4.65f, 0}), 1);
    EXPECT_EQ(s.picked, (std::vector<EPowerupType>{EPowerupType::ExtraTime}));
    EXPECT_FALSE(s.hud->Targets[1].active);
    EXPECT_TRUE(s.hud->Targets[0].active);
}

TEST(FieldGoalCards, TheDeadCentreRingFlashesWhereTheKickCrossedWideningAsItFades) {
    CardsScene s;
    // The ring hangs under the goal, which stands unmoved at the origin, so its world position can
    // be compared exactly with the point given.
    tivra::SceneObject* ring = s.hud->Owner().CreateChild("DeadCenterIndicator");
    ring->SetActive(false);
    s.hud->DeadCenterIndicator = tivra::Ref(ring);
    s.running = false;  // it shows whatever the cards' timers do
    s.hud->ShowDeadCenter({0.02f, 5, 0});
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_EQ(ring->Position(), tivra::Vec3(0.02f, 5, 0));
    const float first = ring->LocalScale().x;
    // 0.4 s in, the ring is still widening; the next 30 frames bring it to 0.9 s, when it is
    // hidden and its age is negative, meaning no flash is running.
    tivra::Engine::Get().StepFrames(24, 1.0f / 60);
    EXPECT_GT(ring->LocalScale().x, first);
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(ring->ActiveSelf());
    EXPECT_LT(s.hud->DeadCenterAge(), 0);
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// A slot's button follows its slot: hidden while the fly-off is under way, popping in once the power-up is bound,
// clickable only while it waits, its bar running down while it is active, shrinking away when it ends; each
// trigger fires once for its binding or activation.
TEST(FieldGoalCards, ASlotButtonFollowsItsSlotFromPickupToTheEndOfItsPowerup) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Slots");
    tivra::SceneObject* root = scene.CreateObject("Root");
    auto* mgr = root->AddComponent<PowerupMgr>();
    tivra::SceneObject* spot = root->CreateChild("Slot1");
    tivra::SceneObject* face = spot->CreateChild("Button");
    face->AddComponent<tivra::RectTransform>();
    auto* button = face->AddComponent<tivra::Button>();
    tivra::SceneObject* fill = face->CreateChild("Fill");
    auto* fillRect = fill->AddComponent<tivra::RectTransform>();
    tivra::SceneObject* caption = face->CreateChild("Caption");
    auto* label = caption->AddComponent<tivra::Label>();
    auto* btn = spot->AddComponent<PowerupBtn>();
    // Slots count from 0. Taking the second one leaves slot 0 free to show that another slot's
    // events do not reach this button.
    btn->Slot = 1;
    btn->powerups = tivra::Ref(mgr);
    btn->ButtonComp = tivra::Ref(button);
    btn->face = tivra::Ref(face);
    btn->img_Fill = tivra::Ref(fillRect);
    btn->txt_whiteName = tivra::Ref(label);
    // The manager reaches the button only through this hook; without it a change of slot would not
    // call `ShowState`.
    mgr->onSlotsChanged = [btn] { btn->ShowState(); };
    face->SetActive(false);

    // The returned index is the slot taken. These are asserted because everything below relies on
    // SlowAim being in slot 1.
    ASSERT_EQ(mgr->AddPowerup(EPowerupType::DoubleScore), 0);
    ASSERT_EQ(mgr->AddPowerup(EPowerupType::SlowAim), 1);
    EXPECT_FALSE(face->ActiveSelf()) << "the fly-off is still on its way";
    // Adding only reserves the slot; completing the bind is what makes the power-up usable and
    // shows its button.
    mgr->CompleteBind(1);
    const PowerupTuning& t = mgr->Slot(1).Tuning;
    // Rounding `halfway` down loses less than one frame, which for a time over 1 s is a share
    // under 0.017, within the 0.02 allowed below.
    ASSERT_GT(t.SecondsActive, 1);
    EXPECT_TRUE(face->ActiveSelf());
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(btn->LastTrigger(), PowerupBtn::ETrigger::Pickup);
    EXPECT_EQ(label->Text(), t.ButtonTxt);
    EXPECT_FLOAT_EQ(btn->Fill(), 1);
    tivra::Engine::Get().StepFrames(6, 1.0f / 60);
    EXPECT_LT(face->LocalScale().x, 1) << "popping in";
    mgr->CompleteBind(0);
    EXPECT_EQ(btn->LastTrigger(), PowerupBtn::ETrigger::Pickup) << "another slot's binding fires nothing here";

    // The development key clicks the waiting button only once one is set.
    tivra::InterfaceSystem::Install();  // the frame's input stage
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    // The release gets a frame of its own, so the next press starts from a key that is up. Each
    // call moves time on by two frames.
    auto press = [] {
        tivra::Input::Key("P", true);
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
        tivra::Input::Key("P", false);
        tivra::Engine::Get().StepFrames(1, 1.0f / 60);
    };
    press();
    EXPECT_EQ(clicks, 0);
    btn->DbgKey = "P";
    press();
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(mgr->ActivatePowerupBySlotIndex(1));
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(btn->LastTrigger(), PowerupBtn::ETrigger::StartAbility);
    // At 60 frames a second, 30 frames for each second of the active time make half of it: 10 s
    // would give 300 frames, or 5 s.
    const int halfway = int(t.SecondsActive * 30);
    tivra::Engine::Get().StepFrames(halfway, 1.0f / 60);
    EXPECT_NEAR(btn->Fill(), 0.5f, 0.02f);
    // The bar is drawn by moving its right anchor, so the anchor must equal the share left.
    EXPECT_NEAR(fillRect->anchorMax.x, btn->Fill(), 1e-6f);
    // Three extra frames make up for rounding down twice: 5.05 s gives 151 and 151, one short of
    // the 303 needed, and the extra three pass it.
    tivra::Engine::Get().StepFrames(halfway + 3, 1.0f / 60);
    press();
    EXPECT_EQ(clicks, 1) << "an active power-up's button takes no click";
    EXPECT_EQ(mgr->Slot(1).state, PowerupSlot::EState::Unbound);
    EXPECT_EQ(btn->LastTrigger(), PowerupBtn::ETrigger::EndAbility);
    EXPECT_TRUE(face->ActiveSelf()) << "shrinking away";
    tivra::Engine::Get().StepFrames(30, 1.0f / 60);
    EXPECT_FALSE(face->ActiveSelf());

    // Slot 1 is free again while DoubleScore still waits in slot 0, so the new power-up lands in
    // 1.
    ASSERT_EQ(mgr->AddPowerup(EPowerupType::SlowAim), 1);
    mgr->CompleteBind(1);
    EXPECT_EQ(btn->LastTrigger(), PowerupBtn::ETrigger::Pickup) << "a new binding pops in again";
    // A type switched off keeps its button from taking a click until it is on again; only a change is told.
    int told = 0;
    mgr->PowerupsEnabledChanged = [&] {
        ++told;
        btn->ShowState();
    };
    EXPECT_TRUE(mgr->IsPowerupTypeEnabled(EPowerupType::SlowAim));
    mgr->SetPowerupTypeEnabled(EPowerupType::SlowAim, false);
    // Setting the same value again is no change, so the count stays at 1.
    mgr->SetPowerupTypeEnabled(EPowerupType::SlowAim, false);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(mgr->IsPowerupTypeEnabled(EPowerupType::DoubleScore));
    mgr->SetPowerupTypeEnabled(EPowerupType::SlowAim, true);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(button->interactable);
    // The invalid type counts as disabled although nothing switched it off.
    EXPECT_FALSE(mgr->IsPowerupTypeEnabled(EPowerupType::_INVALID));
    // Clearing a waiting power-up gives Reset, not EndAbility, and hides the face at once: no
    // frame is stepped here, whereas an ended one shrinks first.
    mgr->ClearAllPowerups();
    EXPECT_EQ(btn->LastTrigger(), PowerupBtn::ETrigger::Reset) << "cleared before it was used";
    EXPECT_FALSE(face->ActiveSelf());
    // No fixture cleans up here. The reset comes while `clicks` and `told`, which the callbacks
    // hold by reference, still exist.
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
