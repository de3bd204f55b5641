/*
 * Runs the whole legacy runtime against a fake SDK and a virtual clock, from the start screen
 * through the start record to play. Tests place screens and components in the scene first, then
 * create the runtime, which finds them, and then step frames of known length. The cases cover how
 * record values are read, when play begins, which frames the statistics count, and how the runtime
 * notifies components and event listeners.
 */
#include <gtest/gtest.h>

#include "legacy/screens.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

// Writes each screen call into a journal and keeps the registered callbacks, so that a test can
// press a button by calling start or settings.
struct TestStartScreen : StartScreenBase {
    std::vector<std::string> calls;
    IAction start;
    IAction settings;
    void Display() override { calls.push_back("display"); }
    void RegisterStartGameCallback(IAction a) override { start = std::move(a); }
    void RegisterShowSettingsCallback(IAction a) override { settings = std::move(a); }
    void OnSettingsClosed() override { calls.push_back("settingsClosed"); }
    void OnDestroyImpl() override { calls.push_back("destroyed"); }
    void InitializeUI() override { calls.push_back("init"); }
    void OnSettingsShown() override { calls.push_back("settingsShown"); }
    void DisableUI() override { calls.push_back("disable"); }
    // Tests that want no fade clear this before calling start.
    bool fade = true;
    bool FadeOutOnStart() override { return fade; }
};

using RuntimeTest = testing::RuntimeFixture;

struct AllowanceCase {
    tivra::Value record;
    bool userPause;
    int allowance;
};

TEST_F(RuntimeTest, ThePauseAllowanceComesFromTheStartRecord) {
    auto record = [](std::initializer_list<std::pair<const char*, tivra::Value>> keys) {
        tivra::Value r = tivra::Value::MakeObject();
        for (auto& [k, v] : keys) {
            r[k] = v;
        }
        return r;
    };
    // Times in the record are seconds and may be text or numbers; the allowance is in
    // milliseconds. A valid override beats T, and unlike T it may be 0. With neither, the
    // allowance is 180000. Large values saturate: 3000000 s would be 3000000000 ms, more than an
    // int holds.
    for (const AllowanceCase& c : {
             AllowanceCase{record({}), true, 180000},
             AllowanceCase{record({{"T", "60"}}), true, 60000},
             AllowanceCase{record({{"T", 90}}), true, 90000},
             AllowanceCase{record({{"T", "60"}, {"PauseTimeDurationOverride", "30"}}), true, 30000},
             AllowanceCase{record({{"T", "60"}}), false, 0},
             // What is no whole number counts as absent rather than stopping the start.
             AllowanceCase{record({{"T", "abc"}}), true, 180000},
             // Nor does a time that is no positive number wrap into a negative allowance.
             AllowanceCase{record({{"T", "-600"}}), true, 180000},
             AllowanceCase{record({{"T", -600}}), true, 180000},
             AllowanceCase{record({{"T", "0"}}), true, 180000},
             AllowanceCase{record({{"T", "60"}, {"PauseTimeDurationOverride", "1.5"}}), true, 60000},
             AllowanceCase{record({{"T", "60"}, {"PauseTimeDurationOverride", "-30"}}), true, 60000},
             AllowanceCase{record({{"T", "60"}, {"PauseTimeDurationOverride", "0"}}), true, 0},
             AllowanceCase{record({{"T", "3000000"}}), true, INT32_MAX},
             AllowanceCase{record({{"PauseTimeDurationOverride", "2147483647"}}), true, INT32_MAX},
         }) {
        // Each case gets a fresh engine, because a runtime that has already started would carry
        // its state over. The reset drops the old scene, so the pointer must be renewed before
        // MakeRuntime uses it.
        tivra::Engine::Get().Reset();
        scene = &tivra::Engine::Get().Scenes().CreateScene("Game");
        MakeRuntime();
        runtime->GetPauseHandler().SetUserPauseEnabled(c.userPause);
        Start(c.record);
        EXPECT_EQ(runtime->GetFramePump().GetAllowedPauseTime(), c.allowance) << ToJson(c.record);
    }
}

TEST_F(RuntimeTest, GameStartedListenersStillSeeItNotStarted) {
    MakeRuntime();
    // Begins as true, so the test also fails if the listener is never called.
    bool startedSeen = true;
    runtime->AddEventListener(
        Tivra3GameEventsTypes::startGameEventType,
        IEventListener(this, "start", [&](const IEvent&) { startedSeen = runtime->GameStarted(); }));
    Start();
    EXPECT_FALSE(startedSeen);
    EXPECT_TRUE(runtime->GameStarted());
}

TEST_F(RuntimeTest, SkipEndTakesOnlyTheIntegerOne) {
    MakeRuntime();
    // Text and number forms of 1 both count. The true cases come first, so the later ones also
    // show that a new join record overwrites the flag instead of only setting it.
    for (const auto& [value, expected] : std::initializer_list<std::pair<tivra::Value, bool>>{
             {"1", true}, {1, true}, {"0", false}, {"2", false}, {"yes", false}, {tivra::Value(), false}}) {
        tivra::Value join = tivra::Value::MakeObject();
        join["SKIPEND"] = value;
        runtime->OnJoinRecordReceived(join);
        EXPECT_EQ(runtime->GetLifeCycle().SkipEnd, expected) << ToJson(join);
    }
    runtime->OnJoinRecordReceived(tivra::Value::MakeObject());
    EXPECT_FALSE(runtime->GetLifeCycle().SkipEnd);
}

TEST_F(RuntimeTest, SkipStartActsByItsPresence) {
    auto* screen = scene->CreateObject("Start")->AddComponent<TestStartScreen>();
    MakeRuntime();
    // Even the value "0" skips the start screen, because only the presence of the key counts. The
    // screen is still initialized but never displayed, and the start request goes out at once.
    sdk->joinRecord["SKIPSTART"] = "0";
    runtime->OnAssetsReady();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"init"}));
    EXPECT_EQ(sdk->startRequests, 1);
    // No fade is pending on this path, so the answer starts play without a frame being run.
    sdk->AnswerStart();
    EXPECT_TRUE(runtime->GameStarted());
    EXPECT_EQ(screen->calls.back(), "destroyed");
}

TEST_F(RuntimeTest, WithoutSkipStartTheScreenIsShownAndWaitsForFadeAndRecord) {
    auto* screen = scene->CreateObject("Start")->AddComponent<TestStartScreen>();
    MakeRuntime();
    runtime->OnAssetsReady();
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"init", "display"}));
    screen->start();
    // The second press must not send another request or disable the UI again.
    screen->start();
    EXPECT_EQ(sdk->startRequests, 1);
    EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "disable"), 1);
    // The test screen has no fade image. That is logged, but the fade still takes its full time.
    EXPECT_TRUE(log.Contains("Assign fadeUIImage"));
    sdk->AnswerStart();
    int ms = 0;
    // The 2000 ms limit ends the loop when play never starts, so the checks below fail instead of
    // the test hanging.
    while (!runtime->GameStarted() && ms < 2000) {
        Frame(10);
        ms += 10;
    }
    // The fade takes 750 ms; the first 30 ms check after it starts play.
    EXPECT_GE(ms, 750);
    EXPECT_LE(ms, 780);
}

TEST_F(RuntimeTest, WithoutAFadePlayStartsAtTheFirstCheckAfterTheRecord) {
    auto* screen = scene->CreateObject("Start")->AddComponent<TestStartScreen>();
    screen->fade = false;
    MakeRuntime();
    screen->start();
    // 100 ms without a record must not start play, even though there is no fade to wait for.
    Frames(10, 10);
    EXPECT_FALSE(runtime->GameStarted());
    sdk->AnswerStart();
    int ms = 0;
    while (!runtime->GameStarted() && ms < 1000) {
        Frame(10);
        ms += 10;
    }
    // The record is checked every 30 ms, so play begins within that time, but not inside the SDK's
    // answer itself.
    EXPECT_LE(ms, 30);
    EXPECT_GT(ms, 0);
}

TEST_F(RuntimeTest, FrameStatisticsCountTwoHundredMillisecondsAndLeaveOutMore) {
    MakeRuntime();
    Start();
    Frame(16);  // the first reading only notes the time
    Frame(200);
    Frame(201);
    Frame(60);
    // The totals take in the 200 ms and 60 ms frames, giving 2 frames and 260 ms. The 201 ms frame
    // is left out of them but still counts in the slow-frame counters: it alone is below 5 fps,
    // since 200 ms is exactly 5. The 200 ms frame joins it below 10 fps, and the 60 ms frame below
    // 20.
    const auto& monitor = runtime->GetPerformanceMonitor();
    EXPECT_EQ(monitor.TotalFrames(), 2);
    EXPECT_EQ(monitor.TotalGameTimeInMs(), 260);
    EXPECT_EQ(monitor.FramesBelow5fps(), 1);
    EXPECT_EQ(monitor.FramesBelow10fps(), 2);
    EXPECT_EQ(monitor.FramesBelow20fps(), 3);
}

TEST_F(RuntimeTest, TheAccessorFindsOrCreatesTheRuntime) {
    Tivra3Runtime* made = Tivra3Runtime::GetTivra3Runtime();
    ASSERT_NE(made, nullptr);
    // The accessor returns a runtime that is already initialized, before any frame has run.
    EXPECT_TRUE(made->GameInitialized());
    EXPECT_EQ(Tivra3Runtime::GetTivra3Runtime(), made);
    EXPECT_EQ(made->Owner().Name(), "Tivra3Runtime");
}

}  // namespace
}  // namespace Tivra3PrimeLegacy

namespace Tivra3PrimeLegacy {
namespace {

// Counts the start events it receives, so a test can tell a skipped listener from a called one.
struct Subscriber : tivra::Component {
    int heard = 0;
    void On(const GameStartedEvent&) { ++heard; }
};

// Notes its name when the runtime reports that components are ready. The journal pointer must be
// set before the runtime is created, because the hook uses it without a check.
struct Initialized : tivra::Component, IComponentsInitializeHandler {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void OnComponentsInitialized() override { journal->push_back(name); }
};

// The runtime tells every waiting component before the first frame: roots in order, a parent's components before
// its children, inactive objects too.
TEST_F(RuntimeTest, ComponentsAreToldDepthFirstInactiveOnesToo) {
    std::vector<std::string> journal;
    auto add = [&](tivra::SceneObject* on, const char* name) {
        auto* c = on->AddComponent<Initialized>();
        c->journal = &journal;
        c->name = name;
    };
    tivra::SceneObject* first = scene->CreateObject("First");
    first->SetActive(false);
    tivra::SceneObject* child = first->CreateChild("Child");
    // The child's component is added before its parent's, so the expected order can't come from
    // the order of adding.
    add(child, "child");
    add(first, "first");
    add(first, "first again");
    add(child->CreateChild("Grandchild"), "grandchild");
    add(first->CreateChild("Second child"), "second child");
    add(scene->CreateObject("Second"), "second");
    // Creating the runtime is enough to send the notifications; no frame is run before the journal
    // is compared.
    MakeRuntime();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first", "first again", "child", "grandchild", "second child", "second"}));
}

TEST_F(RuntimeTest, AComponentDestroyedWithoutLeavingIsNoLongerCalled) {
    MakeRuntime();
    // Under an inactive object it never wakes, so no destruction hook could take it off the hub.
    tivra::SceneObject* asleep = scene->CreateObject("Asleep");
    asleep->SetActive(false);
    auto* gone = asleep->AddComponent<Subscriber>();
    auto* kept = scene->CreateObject("Awake")->AddComponent<Subscriber>();
    runtime->AddEventListener(Tivra3GameEventsTypes::startGameEventType, {gone, &Subscriber::On});
    runtime->AddEventListener(Tivra3GameEventsTypes::startGameEventType, {kept, &Subscriber::On});
    // Destroyed in this very frame: it is passed over at once, not only once it has been freed.
    tivra::SceneObject* dying = scene->CreateObject("Dying");
    dying->SetActive(false);
    auto* leaving = dying->AddComponent<Subscriber>();
    runtime->AddEventListener(Tivra3GameEventsTypes::startGameEventType, {leaving, &Subscriber::On});
    tivra::Destroy(asleep);
    // This frame completes the first destruction, so gone must not be read afterwards. The second
    // object is destroyed after the frame and is still pending when Start raises the event, which
    // is why leaving can still be checked.
    Frame(16);
    tivra::Destroy(dying);
    Start();
    EXPECT_EQ(kept->heard, 1);
    EXPECT_EQ(leaving->heard, 0);
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
