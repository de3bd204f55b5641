// The penguin as it is seen: the director's clips and their events, the views over it, and a run's controller
// telling its view what to play.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/value.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/penguin/rules/config.h"
#include "games/penguin/world/character_views.h"
#include "games/penguin/world/collectable_views.h"
#include "games/penguin/world/collectables.h"
#include "games/penguin/world/game_logic.h"
#include "games/penguin/world/hazard_triggers.h"

namespace Tivra3PrimeGlaciby {
namespace {

// One frame at sixty a second, the step by which the tests below advance views, directors and the
// run, so a time in seconds is rounded up to whole frames.
constexpr float kDt = 1.0f / 60;

// Each test gets a fresh engine on a virtual clock with one empty scene. A view is a plain object
// here, not a component, so the test has to call Update itself for any time to pass in it.
struct CharacterViews : ::testing::Test {
    void SetUp() override {
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>());
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Views");
    }
    // The engine is reset while the test SDK is still installed, so whatever goes down with the
    // scenes can still reach an instance.
    void TearDown() override {
        tivra::Engine::Get().Reset();
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr);
    }
    // Runs whole frames until the sum reaches the seconds asked, so it may overshoot by part of a
    // frame. The checks around a timed change therefore keep a margin on either side of it.
    static void Step(PlayerCharacterView& view, float seconds) {
        for (float t = 0; t < seconds; t += kDt) {
            view.Update(kDt);
        }
    }
    // Borrowed from the engine: the pointer is good only until the next Reset.
    tivra::Scene* scene = nullptr;
};

TEST_F(CharacterViews, ASlideAfterASlideStaysInItsLoopAndOnlyTheLastOneEnds) {
    PlayerCharacterView again;
    again.PlaySlide(0.14f);
    Step(again, 0.6f);
    // EndSlide only asks for the end, which comes after a wait. The 0.1 s that follow are shorter
    // than that wait, so the second PlaySlide arrives with the end still pending and has to cancel
    // it.
    again.EndSlide();
    Step(again, 0.1f);
    // The clip's time is kept to tell a loop that runs on from one that was restarted: both would
    // show slideLoop as the state, but a restart would put the time back.
    const float looped = again.Director().meshAnimCon.time;
    again.PlaySlide(0.14f);
    EXPECT_FALSE(again.EndSlidePending());
    EXPECT_EQ(again.Director().meshAnimCon.state, "slideLoop");
    EXPECT_FLOAT_EQ(again.Director().meshAnimCon.time, looped) << "the slide's start played again";
    again.EndSlide();
    // Together the two steps bracket the wait: still looping after 0.14 s, ended by about 0.24 s.
    Step(again, 0.14f);
    EXPECT_EQ(again.Director().meshAnimCon.state, "slideLoop") << "ended before its wait";
    Step(again, 0.1f);
    EXPECT_EQ(again.Director().meshAnimCon.state, "endSlide");
}

TEST_F(CharacterViews, TheIdleChooserNeverRepeatsAnIdleButThePlainOne) {
    PenguinAnimDirector director;
    const std::vector<int> draws{3, 3, 0, 0, 2, 4, 4, 1};
    // One draw is used per call. A draw equal to the idle just played falls back to idle0, so 3, 3
    // gives idle3, idle0 and 4, 4 gives idle4, idle0, while 0, 0 may stand as it is.
    size_t next = 0;
    director.randomIdle = [&] { return draws[next++]; };
    std::vector<std::string> played;
    for (size_t k = 0; k < draws.size(); ++k) {
        director.PlayRandomIdle();
        played.push_back(director.meshAnimCon.state);
    }
    EXPECT_EQ(played,
              (std::vector<std::string>{"idle3", "idle0", "idle0", "idle0", "idle2", "idle4", "idle0", "idle1"}));
    // Each idle's end chooses the next one.
    next = 0;
    // The last idle played was idle1. With the draw fixed at 2 the chain can go on only to idle2
    // or, on a repeat, to idle0, so LastIdle must differ from before once a clip has ended within
    // the 2.5 s.
    director.randomIdle = [] { return 2; };
    const int before = director.LastIdle();
    for (float t = 0; t < 2.5f; t += kDt) {
        director.Step(kDt);
    }
    EXPECT_NE(director.LastIdle(), before);
    // Cashing out, and any death, stop the chain.
    director.SetCashingOut(true);
    // The request is refused while the penguin cashes out, so the state stays as SetCashingOut
    // left it.
    director.PlayRandomIdle();
    EXPECT_EQ(director.meshAnimCon.state, "cashingOut");
    director.SetCashingOut(false);
    // An empty callback is allowed here: the death clip plays with nobody to tell.
    director.PlayFreeze({});
    director.PlayRandomIdle();
    EXPECT_EQ(director.meshAnimCon.state, "freeze");
    EXPECT_FALSE(director.CanPlayRandomIdle());
}

TEST_F(CharacterViews, EachDeathPlaysItsClipAndCallsBackOnceWhenItIsOver) {
    // The expected seconds are the time from the call to its callback, and the clip is a prefix of
    // the state's name. An empty clip means that no name is checked and that the model must be
    // hidden at the end.
    struct Case {
        const char* what;
        void (PlayerCharacterView::*play)(std::function<void()>);
        float seconds;
        const char* clip;
    };
    // The chasm shares the drowning clip, and the feather burst is over in 0.5 s where the others
    // take 1.2 s.
    for (const Case& c : {Case{"drown", &PlayerCharacterView::PlayDrownDeath, 1.2f, "drown"},
                          Case{"chasm", &PlayerCharacterView::PlayChasmDeath, 1.2f, "drown"},
                          Case{"car", &PlayerCharacterView::PlayCarCollisionDeath, 1.2f, "smash"},
                          Case{"freeze", &PlayerCharacterView::PlayTimeoutDeath, 1.2f, "freeze"},
                          Case{"feathers", &PlayerCharacterView::PlayFeatherBurstDeath, 0.5f, ""}}) {
        SCOPED_TRACE(c.what);
        tivra::SceneObject* model = scene->CreateObject("Model");
        LocalPlayerCharacterView view;
        view.Initialize(model, nullptr, nullptr);
        int calls = 0;
        (view.*c.play)([&] { ++calls; });
        // Copied right after the call, before any Update: the death starts its clip at once, and
        // the copy is compared again at the end to show that nothing replaced it.
        const std::string clip = view.Director().meshAnimCon.state;
        if (*c.clip) {
            EXPECT_EQ(clip.substr(0, std::string(c.clip).size()), c.clip);
        }
        EXPECT_FALSE(view.Director().meshAnimCon.GetBool("isAlive"));
        // The callback must fall within 0.1 s of the expected time: for 1.2 s, not yet at 1.1 s
        // but done by 1.3 s.
        Step(view, c.seconds - 0.1f);
        EXPECT_EQ(calls, 0) << "called back before its fall played";
        Step(view, 0.2f);
        EXPECT_EQ(calls, 1);
        // A hop asked of a fallen penguin plays nothing, and the fall calls back no more.
        view.PlayJump(0.14f, false);
        // Two more seconds are longer than any death in the table, so a callback that fired a
        // second time would show in the count.
        Step(view, 2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(view.Director().meshAnimCon.state, clip);
        // The feather burst leaves nothing of the model to see.
        EXPECT_EQ(model->ActiveSelf(), *c.clip != 0);
    }
}

TEST_F(CharacterViews, TheCashOutRingFadesInOverTheFirstThirdAndTurnsRedOnAFall) {
    LocalPlayerCharacterView view;
    tivra::SceneObject* ring = scene->CreateObject("Ring");
    view._extractionRingGO = ring;
    view.SetCashingOut(true);
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_EQ(view.Director().meshAnimCon.state, "cashingOut");
    // Opacity is three times the fill, capped at 1: 0.1 gives 0.3, 0.2 gives 0.6, and 0.5 would
    // give 1.5 but stays at 1. The fill itself is passed on unchanged.
    for (auto [fill, opacity] : {std::pair{0.1f, 0.3f}, {0.2f, 0.6f}, {0.5f, 1.0f}, {1.0f, 1.0f}}) {
        view.SetExtractionRingFillAmount(fill);
        EXPECT_FLOAT_EQ(view.RingOpacity(), opacity) << fill;
        EXPECT_FLOAT_EQ(view.RingFill(), fill);
    }
    EXPECT_FALSE(view.RingRed());
    view.SetExtractionRingFillToRed();
    EXPECT_TRUE(view.RingRed());
    EXPECT_EQ(view.RingFillColor(), view._extractionRingRedColor);
    EXPECT_EQ(view.RingBackingColor(), view._extractionRingBackingEndColor);
    // Letting go hides the ring and the penguin stands at ease again.
    view.SetCashingOut(false);
    EXPECT_FALSE(ring->ActiveSelf());
    // Only the first four letters are compared, because which idle follows is drawn at random.
    EXPECT_EQ(view.Director().meshAnimCon.state.substr(0, 4), "idle");
}

TEST_F(CharacterViews, TheCashOutTurnsThePenguinToTheSideAndBringsItToTheFront) {
    LocalPlayerCharacterView view;
    view.Initialize(scene->CreateObject("Model"), nullptr, nullptr);
    // Yaw is in degrees, with -x at -90 and +x at 90, so the turn to the side below covers a half
    // circle through 0.
    view.LookAt({-1, 0});
    EXPECT_FLOAT_EQ(view.Yaw(), -90);
    view.SetFloatingPlatform(scene->CreateObject("Log"));
    view.PlayCashOut();
    // Cashing out lets go of the platform, so the view no longer refers to the log.
    EXPECT_EQ(view.FloatingPlatform(), nullptr);
    Step(view, 0.3f);
    // Half way from -90 to 90 is 0. The tolerance of 8 degrees covers the whole-frame rounding, as
    // the eased turn is quick in its middle.
    EXPECT_NEAR(view.Yaw(), 0, 8) << "half way, eased";
    Step(view, 0.4f);
    EXPECT_FLOAT_EQ(view.Yaw(), 90);
    EXPECT_FLOAT_EQ(view.Director().SortingScale(), 1.3f);
    EXPECT_EQ(view.Director().meshAnimCon.state, "victory");
}

TEST_F(CharacterViews, ARivalsFallLeavesItsMarkerAndThePlayersPenguinHasNone) {
    tivra::SceneObject* marker = scene->CreateObject("Marker");
    RemoteCharacterView rival;
    // Set before Initialize, which is what hides the marker until the fall.
    rival._deathMarker = marker;
    rival.Initialize(scene->CreateObject("Model"), nullptr, nullptr);
    EXPECT_FALSE(marker->ActiveSelf());
    rival.DisplayDeathMarker();
    EXPECT_TRUE(marker->ActiveSelf());

    LocalPlayerCharacterView local;
    // Called through the base type with no marker set: the call only has to return.
    PlayerCharacterView& base = local;
    base.DisplayDeathMarker();
    EXPECT_FALSE(rival.FloatingPlatform());
}

TEST_F(CharacterViews, ABabyWearsItsFeathersFallsIntoThemAndRisesWithItsLeader) {
    // Types 0 and 1 burst into blue feathers and type 2 into pink.
    for (auto [type, pink] : {std::pair{0, false}, {1, false}, {2, true}}) {
        SCOPED_TRACE(type);
        FollowerView view;
        view._characterGO = scene->CreateObject("Baby");
        view._featherBurstEffectBlueGameObject = scene->CreateObject("Blue");
        view._featherBurstEffectPinkGameObject = scene->CreateObject("Pink");
        // Starts at a value that none of the materials sets, so a material that was not applied
        // cannot pass for type 0.
        int worn = -1;
        // The type is the index into this list, so the list is filled before a type is set.
        view._availableMaterials = {[&] { worn = 0; }, [&] { worn = 1; }, [&] { worn = 2; }};
        view.SetMeshMaterialType(type);
        view.Clear();
        EXPECT_EQ(worn, type);
        EXPECT_TRUE(view._characterGO->ActiveSelf());
        EXPECT_FALSE(view._featherBurstEffectBlueGameObject->ActiveSelf());
        EXPECT_FALSE(view._featherBurstEffectPinkGameObject->ActiveSelf());
        view.PlayDeath();
        EXPECT_FALSE(view._characterGO->ActiveSelf());
        EXPECT_EQ(view._featherBurstEffectPinkGameObject->ActiveSelf(), pink);
        EXPECT_EQ(view._featherBurstEffectBlueGameObject->ActiveSelf(), !pink);
    }
    // This view has no scene objects, so its hop, turn and rise must work on the director and
    // numbers alone.
    FollowerView view;
    view.LookAt({0, -1});
    view.PlayJump(0.14f);
    EXPECT_EQ(view.Director().meshAnimCon.state, "hop");
    view.PlayCashout();
    for (float t = 0; t < 0.3f; t += kDt) {
        view.Update(kDt);
    }
    // At 0.3 s the rise is under way but not complete; by 0.7 s both the rise and the turn rest
    // exactly on their end values.
    EXPECT_GT(view.Rise(), 0);
    EXPECT_LT(view.Rise(), FollowerView::kCashOutRise);
    for (float t = 0; t < 0.4f; t += kDt) {
        view.Update(kDt);
    }
    EXPECT_FLOAT_EQ(view.Yaw(), 90);
    EXPECT_FLOAT_EQ(view.Rise(), FollowerView::kCashOutRise);
}

// A crossing's light shows its first state whatever its objects showed before, and one light at a time.
TEST_F(CharacterViews, ACrossingsLightShowsOneLightAndTheStartLineOneLine) {
    TrafficLightView light;
    light._redLightGO = scene->CreateObject("Red");
    light._greenLightGO = scene->CreateObject("Green");
    light.SetState(TrafficLightView::EState::Green);
    EXPECT_TRUE(light._greenLightGO->ActiveSelf());
    EXPECT_FALSE(light._redLightGO->ActiveSelf());
    light.SetState(TrafficLightView::EState::Red);
    EXPECT_TRUE(light._redLightGO->ActiveSelf());
    EXPECT_FALSE(light._greenLightGO->ActiveSelf());
    // The same state again changes nothing, even what another hand changed.
    light._greenLightGO->SetActive(true);
    // A repeated state returns before touching the objects, so the green light switched on by hand
    // stays on beside the red.
    light.SetState(TrafficLightView::EState::Red);
    EXPECT_TRUE(light._greenLightGO->ActiveSelf());

    StartLineView line;
    line._stopLineGO = scene->CreateObject("Stop");
    line._goLineGO = scene->CreateObject("Go");
    // The two lines are switched independently: hiding one does not show the other.
    line.SetStopLineVisible(false);
    line.SetGoLineVisible(true);
    EXPECT_FALSE(line._stopLineGO->ActiveSelf());
    EXPECT_TRUE(line._goLineGO->ActiveSelf());
}

// A crossing's warning starts as its light turns red within earshot of the penguin, and only then: a light already
// red as the penguin walks up stays silent, and a far one never rings.
TEST_F(CharacterViews, ACrossingWarnsAsItsLightTurnsRedNearThePenguin) {
    struct Case {
        float distance;
        int starts;
    };
    // The limit is exclusive: 10.9 still rings, 11 does not.
    for (const Case c : {Case{5, 1}, Case{10.9f, 1}, Case{11, 0}, Case{30, 0}}) {
        TrafficLightView light;
        light._redLightGO = scene->CreateObject("Red");
        light._greenLightGO = scene->CreateObject("Green");
        int starts = 0;
        // Far away while the light goes green, then moved just before it turns red, so the test
        // passes only if the distance is read at the change itself.
        float distance = 100;
        // Counts the starts and returns no source, so the view must cope with a null loop.
        light.startLoop = [&starts]() -> tivra::AudioSource* {
            ++starts;
            return nullptr;
        };
        light.distanceToLocal = [&distance] { return distance; };
        light.SetState(TrafficLightView::EState::Green);
        distance = c.distance;
        light.SetState(TrafficLightView::EState::Red);
        EXPECT_EQ(starts, c.starts) << c.distance;
        light.SetState(TrafficLightView::EState::Red);
        EXPECT_EQ(starts, c.starts) << "the same state again starts nothing";
    }
}

// A taken ticket is gone at once, a taken egg breaks for a moment first, and a nest, which stays, glows only
// while it waits for a baby.
TEST_F(CharacterViews, APickUpShowsAsItsControllerStands) {
    EggCollectableController egg(1);
    PromoTicketCollectableController ticket(2);
    NestController nest(3);
    EggCollectableView eggView;
    PromoTicketCollectableView ticketView;
    NestView nestView;
    eggView.root = scene->CreateObject("Egg");
    ticketView.root = scene->CreateObject("Ticket");
    ticketView._meshGO = ticketView.root->CreateChild("Model");
    nestView.root = scene->CreateObject("Nest");
    nestView._glowVFX = nestView.root->CreateChild("Glow");
    // The element type is spelled out because the three pointers have different types and only
    // their base is common.
    for (CollectableControllerBase* c : std::initializer_list<CollectableControllerBase*>{&egg, &ticket, &nest}) {
        c->active = true;
    }
    EXPECT_TRUE(eggView.Shown(egg));
    EXPECT_TRUE(ticketView.Shown(ticket));
    nest.SetGlowVisible(true);
    nestView.Update(nest, 0);
    EXPECT_TRUE(nestView._glowVFX->ActiveSelf());
    // The controllers' fields are set directly, standing in for a pick-up during a run. The nest's
    // glow flag is left on, so it is the taken state that must put the glow out.
    for (CollectableControllerBase* c : std::initializer_list<CollectableControllerBase*>{&egg, &ticket, &nest}) {
        c->taken = true;
        c->killIn = 1.5f;
    }
    ticketView.Update(ticket, 0);
    EXPECT_FALSE(ticketView.Shown(ticket));
    EXPECT_FALSE(ticketView._meshGO->ActiveSelf());
    EXPECT_TRUE(eggView.Shown(egg)) << "it breaks first";
    // Shown reads the time left: the egg is still seen at 1.5 and gone at 1.1, before its
    // controller's time has run out.
    egg.killIn = 1.1f;
    EXPECT_FALSE(eggView.Shown(egg));
    nestView.Update(nest, 0);
    EXPECT_TRUE(nestView.Shown(nest));
    EXPECT_FALSE(nestView._glowVFX->ActiveSelf()) << "a nest that took its baby glows no more";
}

TEST_F(CharacterViews, TheRunsPenguinTellsItsViewWhatToPlay) {
    GameDataLocker config(tivra::ParseJson(R"({"GM": 0})"));
    config.SetDefaults(tivra::ParseJson(R"({"PGI": 0, "ESR": 0})"), ShippedTuning());
    auto logic = GameLogic::Create(config, ShippedTuning(), 1, {});
    logic->SetHazardSensor(
        tivra::Engine::Get().Scenes().CreateScene("Hazards").CreateObject("Hazards")->AddComponent<HazardTriggers>());
    logic->Initialize(6);
    auto view = std::make_shared<LocalPlayerCharacterView>();
    tivra::SceneObject* ring = scene->CreateObject("Ring");
    // Hidden first, so that finding it active later proves the cash-out showed it.
    ring->SetActive(false);
    view->_extractionRingGO = ring;
    // The run and the test share the view: the controller tells it what to play, and the test
    // reads the result and advances it.
    logic->Local().SetView(view);
    logic->StartGame(0);
    float now = 0;
    // The run moves first and the view after it, so the view plays in the same frame what the run
    // has just told it. The time goes on from the 0 given to StartGame.
    auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            now += kDt;
            logic->Tick(kDt, now);
            view->Update(kDt);
        }
    };
    logic->HandleCharacterMovementInput({1, 0}, false);
    // Checked before any tick: the input reaches the view within the call. The flag after the
    // direction chooses between a hop and a slide.
    EXPECT_EQ(view->Director().meshAnimCon.state, "hop");
    EXPECT_FLOAT_EQ(view->Yaw(), 90);
    tick(20);
    logic->HandleCharacterMovementInput({0, 1}, true);
    EXPECT_EQ(view->Director().meshAnimCon.state, "slideIntro");
    // 45 frames are 0.75 s, enough for the slide, the wait after it and its end clip to give way
    // to an idle.
    tick(45);
    EXPECT_EQ(view->Director().meshAnimCon.state.substr(0, 4), "idle") << "the slide ends once it has landed";

    logic->HandleExtractionInputStart();
    tick(20);
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_GT(view->RingFill(), 0);
    // The cash-out is still held here, which is why the ring turns red.
    logic->DoAction(ECharacterAction::DeathByDrown);
    EXPECT_TRUE(view->RingRed()) << "fell holding CASH OUT";
    EXPECT_EQ(view->Director().meshAnimCon.state, "drown");
    EXPECT_FALSE(logic->Local().DeathAnimationComplete());
    // 80 frames are about 1.33 s, past the 1.2 s the drowning takes, so the view's callback has
    // reached the controller by then.
    tick(80);
    EXPECT_TRUE(logic->Local().DeathAnimationComplete());
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
