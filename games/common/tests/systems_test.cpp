// The pieces the 3D games are wired with: observable values, event channels with a cool-down, step processes,
// the flow's state machine, object pools, game-time waits, timed undo of input, the audio switches, panels and
// the skip overlay. Run on a bare scene with the virtual clock.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/systems/audio_controller.h"
#include "games/common/systems/event_channel.h"
#include "games/common/systems/object_pool.h"
#include "games/common/systems/observable_value.h"
#include "games/common/systems/panel.h"
#include "games/common/systems/state_machine.h"
#include "games/common/systems/step_process.h"
#include "games/common/systems/timed_undo.h"
#include "games/common/systems/wait_routines.h"
#include "games/common/ui/skip_overlay.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeCommon {
namespace {

// Gives each test a fresh engine with one scene on the virtual clock, so time moves only when Step
// is called. The scene and the host belong to the engine and are gone after its reset, as is
// anything a test adds to the scene.
struct SystemsTest : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Systems");
        host = scene->CreateObject("Host")->AddComponent<Host>();
    }
    void TearDown() override { tivra::Engine::Get().Reset(); }
    // Runs whole frames of the given length: Step(60) is one second, Step(1, 0.05f) a single frame
    // of 0.05 s.
    void Step(int frames, float seconds = 1.0f / 60) { tivra::Engine::Get().StepFrames(frames, seconds); }

    // A component to run routines on.
    struct Host : tivra::Component {};
    tivra::Scene* scene = nullptr;
    Host* host = nullptr;
};

TEST_F(SystemsTest, AnObservableValueNotifiesEverySetWithTheStoredValue) {
    ObservableValue<int> value;
    std::vector<int> heard;
    // The listener mixes the value it is handed with the one it reads back: 33 means both are 3,
    // where a late store would give 30 on the first set.
    value.OnValueChanged.Add([&](int v) { heard.push_back(v * 10 + value.Value()); });
    value.SetValue(3);
    value.SetValue(3);
    value.SetSilently(4);
    // The value is already 4 from the silent set, yet this still notifies, as a set is not
    // compared with what is stored.
    value.SetValue(4);
    EXPECT_EQ(heard, (std::vector<int>{33, 33, 44}));
}

TEST_F(SystemsTest, ACoolableChannelDropsRaisesInsideItsWindowAndTheDropDoesNotMoveIt) {
    // The default cool-down is 0.1 s, measured from the last raise that went through. The raise at
    // 5.05 is dropped; had it moved the window, the one at 5.10 would be dropped too.
    CoolableEventChannel<int> channel;
    std::vector<int> heard;
    channel.Subscribe([&](int v) { heard.push_back(v); });
    channel.Raise(0);       // the window starts at 0: the first tenth of a second drops everything
    Step(300, 5.0f / 300);  // 5.00 s
    channel.Raise(1);
    Step(1, 0.05f);  // 5.05
    channel.Raise(2);
    Step(1, 0.05f);  // 5.10: exactly the cool-down after the last accepted raise
    channel.Raise(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    channel.coolDown = 0;
    channel.Raise(4);
    channel.Raise(5);
    EXPECT_EQ(heard, (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(SystemsTest, AChannelRunsATwiceSubscribedListenerTwiceAndOneUnsubscribeSilencesBoth) {
    struct Ear : tivra::Component {
        int heard = 0;
        void Hear() { ++heard; }
    };
    auto* ear = scene->CreateObject("Ear")->AddComponent<Ear>();
    EventChannel<> channel;
    channel.Subscribe(ear, &Ear::Hear);
    channel.Subscribe(ear, &Ear::Hear);
    channel.Raise();
    EXPECT_EQ(ear->heard, 2);
    channel.Unsubscribe(ear, &Ear::Hear);
    channel.Raise();
    EXPECT_EQ(ear->heard, 2);
}

TEST_F(SystemsTest, QuickStepsCompleteInsideStartProcessAndCanRunAgain) {
    std::vector<std::string> ran;
    ActionStep a("A", [&] { ran.push_back("A"); });
    ActionStep b("B", [&] { ran.push_back("B"); });
    // A step that takes its time: it finishes when told.
    struct Later : ProcessStep {
        std::vector<std::string>* ran = nullptr;
        void StartStep() override { ran->push_back("Later"); }
    } later;
    later.ran = &ran;
    StepProcess process;
    int finished = 0;
    process.onProcessFinished.Add([&] { ++finished; });
    process.steps = {&a, &later, &b};
    // StartProcess runs A, which ends within its own call, then Later, and returns with the run
    // held there. B starts from inside later.FinishStep(), and the finished event follows in the
    // same call.
    process.StartProcess();
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "Later"}));
    EXPECT_EQ(finished, 0);
    later.FinishStep();
    EXPECT_EQ(finished, 1);
    ran.clear();
    process.StartProcess();
    later.FinishStep();
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "Later", "B"})) << "each step starts once a run";
    EXPECT_EQ(finished, 2);
    process.steps.clear();
    process.StartProcess();
    EXPECT_EQ(finished, 3) << "no steps: finished at once";
}

TEST_F(SystemsTest, SetUpInitialisesSystemsOnceAndReInitialisesThemEachLaterRound) {
    // Logs each life-cycle call under its name. The log and the name are set after AddComponent
    // and before the first process run, since the calls write through the pointer.
    struct Counted : GameSystem {
        std::vector<std::string>* log = nullptr;
        std::string name;
        void InitializeSystem() override { log->push_back(name + " init"); }
        void ReInitializeSystem() override { log->push_back(name + " reinit"); }
        void DeinitializeSystem() override { log->push_back(name + " deinit"); }
        void KeepMark() { keepsInitializedMark = true; }
    };
    struct Group : GroupAsset {
        int value = 0;
        // The two values differ so that a 0 after the set-up can only have come from
        // ReInitializeSO.
        void InitializeSO() override { value = 1; }
        void ReInitializeSO() override { value = 0; }
    };
    std::vector<std::string> log;
    auto* clock = scene->CreateObject("Clock")->AddComponent<Counted>();
    auto* grid = scene->CreateObject("Grid")->AddComponent<Counted>();
    clock->log = grid->log = &log;
    clock->name = "clock";
    grid->name = "grid";
    clock->KeepMark();
    Group group;
    group.InitializeSO();

    InitializeGameSystemsStep up;
    // The empty entry has to be passed over without stopping the grid from being initialised.
    up.systems = {clock, nullptr, grid};
    ReinitializeGroupSOStep reset;
    reset.groupSOs = {&group};
    std::function<void()> boardBuilt;
    // The step hands over its finish callback, which the test keeps and calls later to stand for
    // the board being built.
    DeferredStep board("Board", [&](std::function<void()> finish) { boardBuilt = std::move(finish); });
    DeinitializeGameSystemsStep down;
    down.systems = {clock, grid};

    StepProcess setup, teardown;
    setup.steps = {&up, &reset, &board};
    teardown.steps = {&down};
    int ready = 0;
    setup.onProcessFinished.Add([&] { ++ready; });
    for (int round = 0; round < 3; ++round) {
        group.value = 5;
        setup.StartProcess();
        EXPECT_EQ(ready, round) << "the board step holds the set-up until the board stands";
        boardBuilt();
        EXPECT_EQ(ready, round + 1);
        EXPECT_EQ(group.value, 0);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"clock init", "grid init", "clock reinit", "grid reinit", "clock reinit",
                                             "grid reinit"}));
    teardown.StartProcess();
    EXPECT_EQ(log.back(), "grid deinit");
    EXPECT_TRUE(clock->IsInitialized()) << "the clock keeps its mark through the tear-down";
    EXPECT_FALSE(grid->IsInitialized());
    log.clear();
    setup.StartProcess();
    boardBuilt();
    // The kept mark decides the call: the clock is still marked and is re-initialised, while the
    // grid lost its mark in the tear-down and starts anew.
    EXPECT_EQ(log, (std::vector<std::string>{"clock reinit", "grid init"}));
}

TEST_F(SystemsTest, AStateChangeAskedForWhileEnteringWaitsItsTurn) {
    enum class S { None, Menu, Intro, Play };
    // The flow starts in the enum's zero value, None, which has no definition here; leaving it
    // runs no exit action, and the first change is logged as 01.
    StateMachine<S> flow;
    std::vector<std::string> log;
    flow.Define(S::Menu, {.enter = [&] { log.push_back("enter menu"); }, .exit = [&] { log.push_back("exit menu"); }});
    flow.Define(S::Intro, {.enter = [&] {
                    log.push_back("enter intro");
                    // Asked for inside the enter action, this change is held until that action has
                    // returned and the change from Menu to Intro has been announced. Entering Play
                    // at once would put its lines before "intro entered" and announce 23 ahead of
                    // 12.
                    flow.ChangeState(S::Play);
                    log.push_back("intro entered");
                }});
    flow.Define(S::Play, {.enter = [&] { log.push_back("enter play"); }});
    flow.OnStateChanged.Add(
        [&](S from, S to) { log.push_back("changed " + std::to_string(int(from)) + std::to_string(int(to))); });
    flow.ChangeState(S::Menu);
    flow.ChangeState(S::Intro);
    EXPECT_TRUE(flow.Is(S::Play));
    EXPECT_EQ(log, (std::vector<std::string>{"enter menu", "changed 01", "exit menu", "enter intro", "intro entered",
                                             "changed 12", "enter play", "changed 23"}));
}

struct Marker : tivra::Component, Poolable {
    int activated = 0, deactivated = 0;
    void ObjectActivated() override { ++activated; }
    void ObjectDeactivated() override { ++deactivated; }
};

TEST_F(SystemsTest, APoolReusesIdleInstancesAndKeepsNoMoreThanItsSize) {
    auto* pool = scene->CreateObject("Pool")->AddComponent<ObjectPool<Marker>>();
    // This limits the idle instances, not the ones in use: three can be out at once, and only the
    // third to come back finds no room.
    pool->maxPoolSize = 2;
    int built = 0;
    pool->build = [&](tivra::SceneObject* parent) {
        ++built;
        return parent->CreateChild("Marker")->AddComponent<Marker>();
    };
    std::vector<Marker*> out;
    out.reserve(3);
    for (int i = 0; i < 3; ++i) {
        out.push_back(pool->GetInstance());
    }
    EXPECT_EQ(built, 3);
    for (Marker* m : out) {
        m->ReturnToPool();  // the instance asks, as a finished flyout does
    }
    EXPECT_EQ(pool->IdleCount(), 2u) << "the third returned is destroyed";
    EXPECT_FALSE(out[0]->Owner().ActiveSelf());
    Marker* again = pool->GetInstance();
    // The one returned first is handed out first. The last entry of out has been destroyed, so it
    // is not touched after its return.
    EXPECT_EQ(again, out[0]);
    EXPECT_EQ(again->activated, 2);
    EXPECT_TRUE(again->Owner().ActiveSelf());
    EXPECT_EQ(built, 3);
}

// Counts creation and putting away. An instance made ahead has already been put away once when it
// is first taken, while one built on demand has not.
struct Counted : tivra::Component, Poolable {
    int created = 0, deactivated = 0;
    void ObjectCreated() override { ++created; }
    void ObjectDeactivated() override { ++deactivated; }
};

// Made ahead: no more than the pool keeps, each created and put away at once; the first taken is one of them.
TEST_F(SystemsTest, APoolMadeAheadHoldsAtMostItsSizeIdle) {
    // Pairs of the count asked for and the idle instances expected. The pool's size is left at its
    // default of 10, so 25 is cut to 10, 3 stays 3, and 0 or a negative count builds nothing.
    for (const auto& [count, idle] : {std::pair{25, 10u}, std::pair{3, 3u}, std::pair{0, 0u}, std::pair{-2, 0u}}) {
        auto* pool = scene->CreateObject("Pool")->AddComponent<ObjectPool<Counted>>();
        int built = 0;
        pool->build = [&](tivra::SceneObject* parent) {
            ++built;
            return parent->CreateChild("Counted")->AddComponent<Counted>();
        };
        pool->CreatePool(count);
        EXPECT_EQ(pool->IdleCount(), idle) << count;
        EXPECT_EQ(built, int(idle)) << count;
        if (idle > 0) {
            Counted* first = pool->GetInstance();
            EXPECT_EQ(built, int(idle)) << "taken from those made ahead";
            EXPECT_EQ(first->created, 1);
            EXPECT_EQ(first->deactivated, 1);
            EXPECT_TRUE(first->Owner().ActiveSelf());
        }
    }
}

// An instance whose pool is gone asks to go back, and nothing happens: it stays where it is, in use.
TEST_F(SystemsTest, AnInstanceOutlivingItsPoolReturnsToNothing) {
    tivra::SceneObject* home = scene->CreateObject("Pool");
    auto* pool = home->AddComponent<ObjectPool<Counted>>();
    pool->build = [](tivra::SceneObject* parent) { return parent->CreateChild("Counted")->AddComponent<Counted>(); };
    Counted* counted = pool->GetInstance();
    // Moved out of the pool's object first, or it would be destroyed along with it.
    counted->Owner().SetParent(scene->CreateObject("Elsewhere"));
    tivra::Destroy(home);
    Step(1);
    counted->ReturnToPool();
    EXPECT_TRUE(counted->Owner().ActiveSelf());
    EXPECT_EQ(counted->deactivated, 0);
}

TEST_F(SystemsTest, GameTimeWaitsStandStillWhileTheScaleIsZero) {
    double scale = 1;
    std::vector<std::string> log;
    host->Start(Wait(0.0, [&] { return scale; }, [&] { log.push_back("zero"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"zero"})) << "a wait of nothing acts within the call";
    // Two waits of 2 s started together: this one adds up time multiplied by the scale, which it
    // reads as it runs, and the next one goes by engine time.
    host->Start(Wait(2.0, [&] { return scale; }, [&] { log.push_back("game"); }));
    host->Start(Wait(2.0f, [&] { log.push_back("engine"); }));
    Step(60);
    scale = 0;  // paused for five seconds
    Step(300);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "engine"}));
    scale = 1;
    // The game wait got through one second before the pause and still lacks one, which is sixty
    // frames; one more leaves room for rounding.
    Step(61);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "engine", "game"}));
}

TEST_F(SystemsTest, TimeDurationCountsDownWithoutReportingZeroAndItsThresholdActsOnce) {
    std::vector<float> parts;
    int thresholds = 0, done = 0;
    // The count runs down from 1 and each frame reports what is left. The routine ends without a
    // report of 0, so a listener that needs the final value has to set it in the done action.
    host->Start(TimeDurationThreshold(
        1.0f, nullptr, 0.5f, [&](float p) { parts.push_back(p); }, [&] { ++thresholds; }, [&] { ++done; }));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], 1.0f) << "the first report comes in the starting frame";
    // Forty frames of a thirtieth are about 1.33 s, well past the end, and the frames left over
    // must not call the threshold or the done action again.
    Step(40, 1.0f / 30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(thresholds, 1);
    EXPECT_GT(parts.back(), 0.0f);
    // The starting report and one for each of the 29 or so frames before the end make about 30;
    // one either way is allowed for rounding.
    EXPECT_GE(parts.size(), 29u);
    EXPECT_LE(parts.size(), 31u);
    // A threshold below every report acts just before the end.
    std::vector<std::string> order;
    host->Start(TimeDurationThreshold(
        0.1f, nullptr, 0.0f, nullptr, [&] { order.push_back("threshold"); }, [&] { order.push_back("done"); }));
    Step(10);
    EXPECT_EQ(order, (std::vector<std::string>{"threshold", "done"}));
}

TEST_F(SystemsTest, TheSpeedAdjustedDurationTakesWholeSubStepsAndStandsStillAtNoSpeed) {
    double speed = 2.5;
    int updates = 0, done = 0;
    host->Start(
        TimeDurationSpeedAdjust(1.0f, nullptr, [&] { return speed; }, [&](float) { ++updates; }, [&] { ++done; }));
    EXPECT_EQ(updates, 1);
    Step(1, 0.1f);
    EXPECT_EQ(updates, 1 + 3 + 1) << "three sub-steps for a speed of 2.5, and the frame's own report";
    speed = 0;
    Step(100, 0.1f);
    EXPECT_EQ(done, 0);
    speed = 2.5;
    // With the first frame these make five moving frames. At 0.25 s each, before any rounding up
    // to whole sub-steps, that is 1.25 s, past the duration of 1.
    Step(4, 0.1f);
    EXPECT_EQ(done, 1);
}

TEST_F(SystemsTest, ReleasingUndoesTheYoungCommandsButNotAFastSwipe) {
    FloatInvoker turns;
    float aim = 0;
    // Undoing sends the opposite amount through the same channel, so a listener that just adds
    // what it hears is put back without knowing of the undo.
    turns.channel.Add([&](float d) { aim += d; });
    // Commands 0.02 s apart: the last three are younger than 0.05 s when the finger lifts.
    for (float d : {1.0f, 0.1f, 0.1f, 0.1f}) {
        Step(1, 0.02f);
        turns.Process(d);
    }
    EXPECT_FLOAT_EQ(aim, 1.3f);
    // The ages are now 0.06, 0.04, 0.02 and 0 s, so the first command, the turn of 1.0, is too old
    // and stands.
    EXPECT_EQ(turns.UndoLastEvents(), 3);
    EXPECT_FLOAT_EQ(aim, 1.0f);
    // The history is cleared between the cases because no time passes from here on: earlier
    // commands would still be young and would add to the next sum.
    turns.ClearCommandHistory();
    EXPECT_EQ(turns.UndoCommand(), 0) << "nothing to undo";
    // 0.4 + 0.4 + 0.3 in the live window is a swipe: it stands.
    for (float d : {0.4f, 0.4f, 0.3f}) {
        turns.Process(d);
    }
    turns.ConsiderUndoLastEvents();
    // The sum of 1.1 is over the threshold of 1, so the aim goes from 1.0 to 2.1 and stays.
    EXPECT_FLOAT_EQ(aim, 2.1f);
    turns.ClearCommandHistory();
    for (float d : {0.4f, 0.4f, 0.2f}) {
        turns.Process(d);
    }
    turns.ConsiderUndoLastEvents();
    EXPECT_FLOAT_EQ(aim, 2.1f) << "a sum of exactly the threshold is undone";
    // A new command after an undo drops the undone ones.
    turns.Process(0.5f);
    EXPECT_EQ(turns.HistorySize(), 1u);
}

TEST_F(SystemsTest, AnUndonePointerMoveGoesBackToWhereItStarted) {
    PointerInvoker drags;
    std::vector<PointerMove> heard;
    drags.channel.Add([&](PointerMove m) { heard.push_back(m); });
    // A move holds its end position and the delta that led there. The undo sends the position less
    // the delta, (110, 50) less (10, 0), with the delta turned round.
    drags.Process({{110, 50}, {10, 0}});
    drags.UndoLastEvents();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].position, tivra::Vec2(100, 50));
    EXPECT_EQ(heard[1].delta, tivra::Vec2(-10, 0));
}

TEST_F(SystemsTest, APointerReleaseUndoesTheLastJerkButNotASwipeLongerThanTheThreshold) {
    PointerInvoker drags;
    drags.undoDeltaThreshold = 5;
    tivra::Vec2 aim{0};
    drags.channel.Add([&](PointerMove m) { aim = m.position; });
    // Three young moves of (3, 4) / 3 each: together exactly 5 pixels long, which is undone.
    drags.Process({{100, 100}, {100, 100}});
    // The pause makes the first placing too old to be undone, so only the three small moves count.
    Step(1, 0.2f);
    tivra::Vec2 at{100, 100};
    for (int i = 0; i < 3; ++i) {
        at += tivra::Vec2(1, 4.0f / 3);
        drags.Process({at, {1, 4.0f / 3}});
    }
    // The three deltas add up to (3, 4), whose length equals the threshold of 5; only a longer
    // movement is kept as a swipe.
    EXPECT_EQ(drags.ConsiderUndoLastEvents(), 3);
    EXPECT_NEAR(aim.x, 100, 1e-4);
    EXPECT_NEAR(aim.y, 100, 1e-4);
    // Longer than the threshold: a swipe, and the aim stands.
    Step(1, 0.2f);
    drags.Process({{140, 100}, {40, 0}});
    EXPECT_EQ(drags.ConsiderUndoLastEvents(), 0);
    EXPECT_EQ(aim, tivra::Vec2(140, 100));
}

// Local storage in memory.
class MemoryStorage : public Tivra3PrimeAPI::Tivra3PrimeLocalStorage {
public:
    // Numbers of both kinds are kept as doubles under their key alone, whatever the scope. A
    // missing key gives the caller's default and is not added to the map.
    std::map<std::string, double> values;
    bool IsInitialized() override { return true; }
    int32_t GetInt(const std::string& k, int32_t d, Tivra3PrimeAPI::StorageScope) override {
        return values.contains(k) ? int32_t(values[k]) : d;
    }
    void SetInt(const std::string& k, int32_t v, Tivra3PrimeAPI::StorageScope) override { values[k] = v; }
    float GetFloat(const std::string& k, float d, Tivra3PrimeAPI::StorageScope) override {
        return values.contains(k) ? float(values[k]) : d;
    }
    void SetFloat(const std::string& k, float v, Tivra3PrimeAPI::StorageScope) override { values[k] = v; }
    std::string GetString(const std::string&, const std::string& d, Tivra3PrimeAPI::StorageScope) override { return d; }
    void SetString(const std::string&, const std::string&, Tivra3PrimeAPI::StorageScope) override {}
    void DeleteKey(const std::string& k, Tivra3PrimeAPI::StorageScope) override { values.erase(k); }
};

TEST_F(SystemsTest, TheAudioSwitchAndVolumeFollowEachOtherAndReachTheMixer) {
    MemoryStorage storage;
    storage.values = {{"MusicEnabled", 0}, {"MusicVolume", 0.5}};
    AudioController music("MusicEnabled", "MusicVolume");
    music.storage = &storage;
    std::vector<float> levels;
    // Both the storage and this sink are set before Enable, which reads the stored pair and
    // applies it at once.
    music.applyDecibels = [&](float db) { levels.push_back(db); };
    music.Enable();
    // The stored pair reaches the mixer when the controller starts: muted, whatever the volume.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_FLOAT_EQ(levels.back(), -80);
    // The switch is stored as enabled but held as muted, so a stored 0 reads as true here.
    EXPECT_TRUE(music.isMuted.Value());
    EXPECT_DOUBLE_EQ(music.volume.Value(), 0.5);
    // A volume set while muted is stored as it is, and the channel stays muted.
    music.volume.SetValue(0);
    EXPECT_DOUBLE_EQ(storage.values["MusicVolume"], 0);
    EXPECT_TRUE(music.isMuted.Value());
    // Unmuting at volume 0 brings it back at full volume.
    music.isMuted.SetValue(false);
    EXPECT_DOUBLE_EQ(music.volume.Value(), 1);
    EXPECT_DOUBLE_EQ(storage.values["MusicVolume"], 1);
    EXPECT_EQ(storage.values["MusicEnabled"], 1);
    EXPECT_FLOAT_EQ(levels.back(), 0);
    // Dragging the volume to 0 mutes; raising it unmutes.
    music.volume.SetValue(0);
    EXPECT_TRUE(music.isMuted.Value());
    EXPECT_EQ(storage.values["MusicEnabled"], 0);
    music.volume.SetValue(0.1);
    EXPECT_FALSE(music.isMuted.Value());
    EXPECT_NEAR(levels.back(), -20, 1e-4);
    // By the usual twenty times the base-ten logarithm, 0.00001 would be -100 dB and 3 about +9.5
    // dB; both are held to the range from -80 to 0.
    EXPECT_FLOAT_EQ(AudioController::ToDecibels(0.00001), -80);
    EXPECT_FLOAT_EQ(AudioController::ToDecibels(3), 0);
    // A stored volume that is no number reads as full.
    storage.values["MusicVolume"] = std::nan("");
    EXPECT_DOUBLE_EQ(music.StoredVolume(), 1);
}

TEST_F(SystemsTest, APanelsShowRunsSetupFirstAndItsAnimationCallsBackOnce) {
    struct Model : PanelModel {
        int value = 0;
    };
    struct Shown : Panel<Model> {
        std::vector<std::string>* log = nullptr;
        void Init() override { log->push_back("init"); }
        void Deinit() override { log->push_back("deinit"); }
        void Setup(const Model& m) override { log->push_back("setup " + std::to_string(m.value)); }
        void OnShow() override { log->push_back("show"); }
        void OnHide() override { log->push_back("hide"); }
    };
    using Log = std::vector<std::string>;
    Log log;
    tivra::SceneObject* object = scene->CreateObject("Panel");
    // Inactive before the component is added, so Init waits until the first engage with a model
    // wakes the object.
    object->SetActive(false);
    auto* panel = object->AddComponent<Shown>();
    panel->log = &log;
    auto* controller = scene->CreateObject("Controller")->AddComponent<PanelControllerOf<Shown, Model>>();
    controller->view = tivra::Ref(panel);
    controller->EngageController();
    EXPECT_FALSE(controller->IsVisible()) << "the plain engage of a panel's controller shows nothing";
    EXPECT_TRUE(log.empty());
    controller->EngageController(Model{.value = 7});
    EXPECT_EQ(log, (Log{"setup 7", "init", "show"})) << "a panel never shown is set up before it first wakes";
    controller->EngageController(Model{.value = 8});
    EXPECT_TRUE(controller->IsVisible());
    EXPECT_TRUE(controller->IsEngaged());
    EXPECT_EQ(panel->dataModel.value, 8) << "engaging again shows the new model";
    controller->DisengageController();
    EXPECT_FALSE(controller->IsEngaged());
    controller->DisengageController();
    // Init does not run again: it belongs to the first waking, not to each show.
    controller->EngageController(Model{.value = 9});
    EXPECT_EQ(log, (Log{"setup 7", "init", "show", "setup 8", "show", "hide", "hide", "setup 9", "show"}))
        << "every engage shows and every disengage hides, whatever state the panel is in";
    controller->DisengageController();

    // A view whose object never woke is destroyed without Deinit; one that woke once, with it.
    Log quiet;
    tivra::SceneObject* sleeper = scene->CreateObject("Sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Shown>()->log = &quiet;
    tivra::Destroy(sleeper);
    Step(1);
    EXPECT_TRUE(quiet.empty());
    tivra::SceneObject* waking = scene->CreateObject("Waking");
    waking->SetActive(false);
    waking->AddComponent<Shown>()->log = &quiet;
    // Switching the object on and off by hand runs Init, but neither OnShow nor OnHide, which
    // belong to the panel's own show and hide.
    waking->SetActive(true);
    waking->SetActive(false);
    tivra::Destroy(waking);
    Step(1);
    EXPECT_EQ(quiet, (Log{"init", "deinit"}));

    auto* animation = object->AddComponent<PanelAnimation>();
    int visible = 0, hidden = 0;
    animation->ShowPanel(false, [&] { ++visible; });
    // Half a second is enough for the animation to end, with the object at its full scale.
    Step(30);
    EXPECT_EQ(visible, 1);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 1);
    animation->HidePanel([&] { ++hidden; });
    Step(30);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(object->ActiveSelf());
    Step(30);
    EXPECT_EQ(visible + hidden, 2) << "each callback runs once";
    // The panel writes to a log that lives only as long as this test, so it is destroyed here
    // rather than left to TearDown.
    tivra::Destroy(object);
    Step(1);
    EXPECT_EQ(log.back(), "deinit");
}

TEST_F(SystemsTest, ASkipOverlayRunsItsActionOnceAndHidingDropsIt) {
    auto* overlay = scene->CreateObject("Skip")->AddComponent<SkipOverlay>();
    int skipped = 0;
    overlay->CoverWithOverlay([&] { ++skipped; }, false);
    overlay->CoverWithOverlay([&] { skipped += 10; }, true);  // covering again keeps the second action alone
    tivra::PointerEvent tap;
    overlay->OnPointerDown(tap);
    overlay->OnPointerDown(tap);
    // The first tap runs the second action and lifts the cover before the next tap comes: 10,
    // where running both actions would give 11 and running the second twice 20.
    EXPECT_EQ(skipped, 10);
    EXPECT_FALSE(overlay->IsCovering());
    overlay->CoverWithOverlay([&] { ++skipped; }, false);
    // Hiding is not skipping: the pending action is thrown away, so the tap below finds nothing to
    // run.
    overlay->HideOverlay();
    overlay->OnPointerDown(tap);
    EXPECT_EQ(skipped, 10);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
