/*
 * Exercises the scene layer by stepping the engine frame by frame on a virtual clock: component
 * hooks, the object tree, routines, tweens and scene loading. Most tests use SceneTest, which
 * resets the engine around each one and counts the exceptions logged meanwhile. Small components
 * defined here record what the engine calls, and the tests compare those records with exact frame
 * counts at 1/60 s a frame. The last two tests stand apart from the fixture and cover the
 * subsystem reset and the page faults saved by HeapReserve.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace tivra {
namespace {

// Records its hooks into a shared journal.
struct Journal : Component {
    // Null until a test wires it, and hooks that run before then leave no entry.
    std::vector<std::string>* log = nullptr;
    std::string tagName = "a";
    void Note(const char* hook) {
        if (log) {
            log->push_back(tagName + "." + hook);
        }
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Gives each test a fresh engine with one scene. A test that provokes exceptions must set
// expectedExceptions to their exact number, because TearDown fails on any other count, zero by
// default.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Get().UseVirtual(Clock::kVirtualEpoch);
        Engine::Get().Reset();
        scene = &Engine::Get().Scenes().CreateScene("Test");
    }
    void TearDown() override {
        Engine::Get().Reset();
        // Compared after the reset, so that exceptions logged while the scene is torn down count
        // too.
        EXPECT_EQ(log.Count(LogLevel::Exception), expectedExceptions);
    }
    void Step(int frames = 1) { Engine::Get().StepFrames(frames); }

    Scene* scene = nullptr;
    std::vector<std::string> journal;
    LogCapture log;
    int expectedExceptions = 0;
};

TEST_F(SceneTest, HooksRunInOrder) {
    auto* object = scene->CreateObject("A");
    auto* j = object->AddComponent<Journal>();
    j->log = &journal;  // wired after creation: OnCreate ran already, outside a batch
    journal.clear();
    Step();
    object->SetActive(false);
    object->SetActive(true);
    Destroy(object);
    // SetActive runs its hooks at once, while Destroy has only marked the object: neither a second
    // disable nor a destroy is in the journal until the next step.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.update", "a.disable", "a.enable"}));
    Step();
    EXPECT_EQ(journal.back(), "a.destroy");
}

// Inside Instantiate the hooks are held back until the builder returns, which leaves time to set
// fields that OnCreate reads. The child is deactivated within the builder and so gets no hook at
// all.
TEST_F(SceneTest, ABuilderWiresBeforeOnCreate) {
    Journal* made = Instantiate([&] {
        auto* root = scene->CreateObject("Root");
        auto* j = root->AddComponent<Journal>();
        j->log = &journal;
        j->tagName = "root";
        auto* child = root->CreateChild("Child")->AddComponent<Journal>();
        child->log = &journal;
        child->tagName = "child";
        root->Find("Child")->SetActive(false);
        EXPECT_TRUE(journal.empty());
        return j;
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"root.create", "root.enable"}));
    EXPECT_TRUE(made->IsActiveAndEnabled());
    EXPECT_EQ(made->Owner().Path(), "Root");
}

TEST_F(SceneTest, SetParentChecksForCyclesBeforeChangingAnything) {
    auto* a = scene->CreateObject("A");
    auto* b = a->CreateChild("B");
    auto* c = b->CreateChild("C");
    EXPECT_THROW(a->SetParent(c), std::invalid_argument);
    EXPECT_THROW(a->SetParent(a), std::invalid_argument);
    // Both refused calls must leave the tree as it was: the path still has its three levels and A
    // is still a root.
    EXPECT_EQ(c->Path(), "A/B/C");
    EXPECT_EQ(a->Parent(), nullptr);
    c->SetParent(a);
    EXPECT_EQ(c->Path(), "A/C");
    EXPECT_EQ(scene->Find("A/C"), c);
}

TEST_F(SceneTest, TransformsCompose) {
    auto* a = scene->CreateObject("A");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale(2);
    auto* b = a->CreateChild("B");
    b->SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: x is 10 + 2 * 1 = 12 and y is 0 + 2 * 1 = 2.
    EXPECT_EQ(b->Position(), Vec3(12, 2, 0));
    // With true the object keeps its place in the world, so the parent's scale of 2 moves into its
    // own local scale.
    b->SetParent(nullptr, true);
    EXPECT_EQ(b->Position(), Vec3(12, 2, 0));
    EXPECT_EQ(b->LocalScale(), Vec3(2, 2, 2));
}

// Destroys its own object from inside a running call: a routine, a tween callback, OnUpdate or an
// event listener, as chosen by the one flag the test sets.
struct SelfDestroyer : Component {
    int updates = 0;
    bool inRoutine = false, inTween = false, inHook = false, inEvent = false;
    Event<>* event = nullptr;
    void OnStart() override {
        if (inRoutine) {
            Start(Run());
        }
        if (inTween) {
            DelayedCall(this, 0.05f, [this] {
                Destroy(&Owner());
                Owner().SetName("still-usable");  // `this` outlives the running call
            });
        }
        if (inEvent) {
            event->Add(this, [this] { Destroy(&Owner()); });
        }
    }
    void OnUpdate() override {
        ++updates;
        if (inHook) {
            Destroy(&Owner());
        }
    }
    Routine Run() {
        co_await NextFrame();
        Destroy(&Owner());
        co_await NextFrame();
        // Reached only if the routine is resumed after its object has gone.
        ADD_FAILURE() << "a routine of a destroyed object ran on";
    }
};

TEST_F(SceneTest, ObjectsDestroyedInsideTheirOwnCallsEndCleanly) {
    Event<> event;
    for (int kind = 0; kind < 4; ++kind) {
        auto* object = scene->CreateObject("Doomed");
        auto* d = object->AddComponent<SelfDestroyer>();
        d->inRoutine = kind == 0;
        d->inTween = kind == 1;
        d->inHook = kind == 2;
        d->inEvent = kind == 3;
        d->event = &event;
        Ref<SceneObject> ref(object);
        // Two frames let OnStart run and register the listener before the raise; the ten after it
        // cover the 0.05 s delayed call, which is due after three frames.
        Step(2);
        event.Raise();
        Step(10);
        EXPECT_FALSE(ref) << "kind " << kind;
    }
    event.Raise();  // the dead listener is dropped, not called
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_EQ(scene->RootCount(), 0u);
}

TEST_F(SceneTest, AnExceptionInAHookEndsThatCallOnly) {
    struct Thrower : Component {
        int updates = 0;
        void OnUpdate() override {
            ++updates;
            throw std::runtime_error("bad move");
        }
    };
    auto* t = scene->CreateObject("T")->AddComponent<Thrower>();
    Step(3);
    // The count goes on rising after the first throw, so a throwing component stays enabled and is
    // called again in the next frame. Each throw is logged, which makes three exceptions.
    EXPECT_EQ(t->updates, 3);
    expectedExceptions = 3;
    EXPECT_TRUE(log.Contains("in OnUpdate of T"));
    EXPECT_TRUE(log.Contains("bad move"));
}

TEST_F(SceneTest, AnEmptyRefThrowsAndTheThrowIsLogged) {
    struct User : Component {
        Ref<SceneObject> target;
        void OnUpdate() override { target->SetName("x"); }
    };
    auto* user = scene->CreateObject("U")->AddComponent<User>();
    auto* target = scene->CreateObject("Target");
    user->target = target;
    Step();
    Destroy(target);
    // Two steps but one exception: the object is still there when OnUpdate runs in the first
    // frame, as Destroy takes effect later in it, and only the second frame finds the Ref empty.
    Step(2);
    expectedExceptions = 1;  // the frame after the target went: the use throws, and is logged
    EXPECT_TRUE(log.Contains("destroyed"));
}

TEST_F(SceneTest, RoutinesWaitAndStop) {
    struct Waiter : Component {
        std::vector<int64_t> frames;
        RoutineHandle handle;
        Routine Inner() {
            frames.push_back(Time::FrameCount());
            co_await WaitSeconds(0.1);
            frames.push_back(Time::FrameCount());
        }
        Routine Outer() {
            frames.push_back(Time::FrameCount());
            co_await NextFrame();
            co_await Inner();
            frames.push_back(Time::FrameCount());
            // Never true here, as only four entries are pushed, so the routine is still waiting
            // when the object is deactivated.
            co_await WaitUntil([this] { return frames.size() > 100; });
        }
    };
    auto* w = scene->CreateObject("W")->AddComponent<Waiter>();
    w->handle = w->Start(w->Outer());
    EXPECT_EQ(w->frames.size(), 1u);  // ran at once up to its first wait
    Step(10);
    ASSERT_EQ(w->frames.size(), 4u);
    // NextFrame resumes Outer in frame 1, where Inner starts at once. Its wait takes six frames, 1
    // + 6 = 7, and Outer goes on in the same frame in which Inner ends.
    EXPECT_EQ(w->frames[1], 1);
    EXPECT_EQ(w->frames[2], 7);  // 0.1 s of 1/60 s frames
    EXPECT_EQ(w->frames[3], 7);
    EXPECT_TRUE(w->handle.IsRunning());
    w->Owner().SetActive(false);  // deactivation ends a component's routines
    EXPECT_FALSE(w->handle.IsRunning());
    EXPECT_EQ(Engine::Get().Routines().Count(), 0u);
}

TEST_F(SceneTest, ARoutineStartedInOnCreateRunsAndResumes) {
    struct Early : Component {
        std::vector<int64_t> frames;
        void OnCreate() override { Start(Run()); }
        Routine Run() {
            frames.push_back(Time::FrameCount());
            co_await WaitSeconds(0.1);
            frames.push_back(Time::FrameCount());
        }
    };
    auto* e = scene->CreateObject("E")->AddComponent<Early>();
    Step(10);
    ASSERT_EQ(e->frames.size(), 2u);
    EXPECT_EQ(e->frames[1] - e->frames[0], 6);
    // On an inactive object nothing starts: it is not created until the object wakes.
    SceneObject* sleeping = scene->CreateObject("Asleep");
    sleeping->SetActive(false);
    auto* later = sleeping->AddComponent<Early>();
    Step(10);
    EXPECT_TRUE(later->frames.empty());
    // Waking the object runs the OnCreate that was put off, which starts the routine; ten frames
    // then cover its six-frame wait.
    sleeping->SetActive(true);
    Step(10);
    EXPECT_EQ(later->frames.size(), 2u);
}

TEST_F(SceneTest, ARoutineCanStopItself) {
    struct Quitter : Component {
        RoutineHandle self;
        int after = 0;
        Routine Run() {
            // The first part of Run executes inside Start, before the caller has stored the handle
            // in `self`. This wait puts Stop off until the handle is set.
            co_await NextFrame();
            // Stopping from within does not cut the running code short; the routine ends at its
            // next wait and is not resumed from there.
            self.Stop();
            co_await NextFrame();
            ++after;
        }
    };
    auto* q = scene->CreateObject("Q")->AddComponent<Quitter>();
    q->self = q->Start(q->Run());
    Step(5);
    EXPECT_EQ(q->after, 0);
    EXPECT_FALSE(q->self.IsRunning());
}

TEST_F(SceneTest, TweensEaseCompleteAndDieWithTheirOwner) {
    auto* card = scene->CreateObject("Card");
    bool landed = false;
    TweenHandle move = MoveTo(card, {100, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
    // 15 frames are 0.25 s, half of the 0.5 s move, so a linear ease stands at 50.
    Step(15);
    EXPECT_NEAR(card->Position().x, 50, 0.5);
    move.Kill(true);  // a cancelled move lands at once
    EXPECT_TRUE(landed);
    EXPECT_EQ(card->Position().x, 100);

    int calls = 0;
    auto* other = scene->CreateObject("Other");
    DelayedCall(other, 0.2f, [&] { ++calls; });
    Destroy(other);
    // The call was due after 12 frames, so 30 would have shown it had it outlived its owner. The
    // tween count of zero also covers the killed move.
    Step(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Engine::Get().Tweens().Count(), 0u);
}

TEST_F(SceneTest, SequencesRunInOrderAndYoyoLoopsReturn) {
    auto* a = scene->CreateObject("A");
    std::vector<std::string> events;
    Sequence sequence(a);
    sequence.Append(MoveLocalTo(a, {10, 0, 0}, 0.2f).OnComplete([&] { events.push_back("moved"); }))
        .AppendCallback([&] { events.push_back("signal"); })
        .AppendInterval(0.1f)
        .Append(ScaleTo(a, Vec3(2), 0.1f));
    sequence.Handle().OnComplete([&] { events.push_back("done"); });
    // 0.2 + 0.1 + 0.1 s; the callback takes no time. It shares its moment with the end of the
    // first move, whose OnComplete comes first.
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.4f);
    Step(30);
    EXPECT_EQ(events, (std::vector<std::string>{"moved", "signal", "done"}));
    EXPECT_EQ(a->LocalScale(), Vec3(2));

    float value = 0;
    // The second loop runs backwards, so the value ends at its start, 0, after 2 * 0.25 s or 30
    // frames.
    TweenFromTo<float>(a, 0, 1, 0.25f, [&](float v) { value = v; }).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Step(40);
    EXPECT_FLOAT_EQ(value, 0);
}

// A paused sequence scrubbed by hand: forward fires the signals passed, back winds them and the moves back.
TEST_F(SceneTest, ASeekedSequenceFiresWhatItPassesAndReplaysAfterAStepBack) {
    auto* a = scene->CreateObject("A");
    std::vector<std::string> events;
    Sequence sequence(a);
    sequence.Append(MoveLocalTo(a, {10, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .AppendCallback([&] { events.push_back("signal"); })
        .Append(MoveLocalTo(a, {10, 10, 0}, 0.2f).SetEase(Ease::Linear));
    TweenHandle handle = sequence.Handle();
    handle.Pause();
    // Halfway through the first move, x is 5, and the signal at 0.2 s has not been reached.
    handle.Goto(0.1f);
    EXPECT_NEAR(a->LocalPosition().x, 5, 1e-4);
    EXPECT_TRUE(events.empty());
    // Passes the signal at 0.2 s, finishes the first move and stands halfway through the second,
    // so y is 5.
    handle.Goto(0.3f);
    EXPECT_EQ(events, std::vector<std::string>{"signal"});
    EXPECT_NEAR(a->LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(a->LocalPosition().y, 5, 1e-4);
    // Back before the signal: the second move is undone to y 0 and the first is at 10 * 0.05 / 0.2
    // = 2.5. The signal does not fire on the way back.
    handle.Goto(0.05f);
    EXPECT_NEAR(a->LocalPosition().x, 2.5f, 1e-4);
    EXPECT_NEAR(a->LocalPosition().y, 0, 1e-4);
    Step(10);  // paused: the seek alone moves it
    EXPECT_NEAR(a->LocalPosition().x, 2.5f, 1e-4);
    handle.Play();
    Step(30);
    // The second entry comes from playing past 0.2 s again. From 0.05 s there are 0.35 s left, 21
    // frames, so 30 steps finish the sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"signal", "signal"}));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(a->LocalPosition(), Vec3(10, 10, 0));
}

TEST_F(SceneTest, PausingAnOwnersTweensLeavesEveryoneElsesRunning) {
    auto* camera = scene->CreateObject("Camera");
    auto* hud = scene->CreateObject("Hud");
    float cameraValue = 0, hudValue = 0;
    TweenFromTo<float>(camera, 0, 1, 0.5f, [&](float v) { cameraValue = v; }).SetEase(Ease::Linear);
    TweenFromTo<float>(hud, 0, 1, 0.5f, [&](float v) { hudValue = v; }).SetEase(Ease::Linear);
    Step(6);
    // Returns how many tweens it paused; PlayTweens counts in the same way and gives 0 once the
    // camera's tween has finished.
    EXPECT_EQ(PauseTweens(camera), 1);
    float held = cameraValue;
    Step(12);
    EXPECT_FLOAT_EQ(cameraValue, held);
    // The hud's tween has run for all 6 + 12 = 18 frames, 0.3 s of 0.5 s, which gives 0.6.
    EXPECT_NEAR(hudValue, 0.6f, 0.01f);
    EXPECT_EQ(PlayTweens(camera), 1);
    Step(40);
    EXPECT_FLOAT_EQ(cameraValue, 1);
    EXPECT_EQ(PlayTweens(camera), 0);
}

TEST_F(SceneTest, AScaledTimeOfZeroFreezesTweensButNotUnscaledOnes) {
    auto* a = scene->CreateObject("A");
    int scaled = 0, unscaled = 0;
    DelayedCall(a, 0.1f, [&] { ++scaled; });
    // The last argument makes the delay count unscaled time, so it comes due after six frames even
    // with the time scale at zero.
    DelayedCall(a, 0.1f, [&] { ++unscaled; }, true);
    Time::SetTimeScale(0);
    Step(20);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    Time::SetTimeScale(1);
    Step(20);
    EXPECT_EQ(scaled, 1);
}

TEST_F(SceneTest, ScenesLoadOverFramesAndUnloadWithWorkPending) {
    auto& scenes = Engine::Get().Scenes();
    int late = 0;
    scenes.Register("Game", [&](Scene& s) {
        auto* root = s.CreateObject("Board");
        auto* j = root->AddComponent<Journal>();
        j->log = &journal;
        j->tagName = "board";
        // Due 5 s after the scene is built, or 300 frames. The 400 steps after the unload go past
        // that, so a call that survived its scene would raise `late`.
        DelayedCall(root, 5, [&] { ++late; });
    });
    auto kept = scene->CreateObject("Loader");
    scenes.KeepAcrossScenes(kept);
    auto operation = scenes.Load("Game");
    // Load only queues the work; the scene is built in the steps that follow.
    EXPECT_FALSE(operation->done);
    Step(3);
    ASSERT_TRUE(operation->done);
    ASSERT_NE(scenes.Find("Game"), nullptr);
    EXPECT_EQ(scenes.Find("Test"), nullptr);  // a single load replaced it
    EXPECT_NE(scenes.KeptScene().Find("Loader"), nullptr);
    scenes.Unload("Game");
    Step(400);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(journal.back(), "board.destroy");
    EXPECT_EQ(scenes.Find("Game"), nullptr);
    // and again after an unload
    scenes.Load("Game", LoadMode::Additive);
    Step(3);
    EXPECT_NE(scenes.Find("Game"), nullptr);
    // The registered builder runs again for a fresh scene, so there is one root and not one for
    // each load.
    EXPECT_EQ(scenes.Find("Game")->RootCount(), 1u);
}

TEST_F(SceneTest, FocusAndPauseReachActiveComponents) {
    struct Listener : Component {
        std::vector<std::string> heard;
        void OnApplicationFocus(bool f) override { heard.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
    };
    auto* l = scene->CreateObject("L")->AddComponent<Listener>();
    auto* off = scene->CreateObject("Off")->AddComponent<Listener>();
    // Disabled on an active object: the component's own switch is enough to keep both events from
    // it.
    off->SetEnabled(false);
    Engine::Get().SetFocus(false);
    Engine::Get().SetPaused(true);
    EXPECT_EQ(l->heard, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_TRUE(off->heard.empty());
}

}  // namespace
}  // namespace tivra

namespace tivra {
namespace {

TEST(EngineReset, SubsystemsGoBackBetweenLaunches) {
    int heard = 0;
    int token = Engine::Get().subsystemsReset.Add([&] { ++heard; });
    Time::SetTimeScale(10);
    Engine::Get().ResetSubsystems();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(heard, 1);
    // The engine outlives this test, and the listener refers to the local `heard`, so it must be
    // removed before returning.
    Engine::Get().subsystemsReset.Remove(token);
}

}  // namespace
}  // namespace tivra

namespace tivra {
namespace {

long ThreadPageFaults() {
    rusage usage{};
    // Counts the calling thread alone, so work on other threads does not blur the figure. Minor
    // faults are those served without disk access, such as the first write to a fresh page.
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Small blocks written once each, as a frame that builds many objects makes them; freed by the caller.
std::vector<char*> WriteSmallBlocks(size_t bytes) {
    std::vector<char*> blocks;
    blocks.reserve(bytes / 200);
    // Rounds up to whole blocks: 1000 bytes give five, 1001 give six.
    for (size_t made = 0; made < bytes; made += 200) {
        auto* block = static_cast<char*>(std::malloc(200));
        // The write is what brings a page into memory; an allocation left untouched need not
        // fault.
        std::memset(block, 1, 200);
        blocks.push_back(block);
    }
    return blocks;
}

TEST(EngineHeap, ObjectsMadeAfterAReserveFindTheirPagesAlreadyInMemory) {
    // Clang names its sanitizers only through __has_feature, GCC through these macros.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps a heap of its own";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps a heap of its own";
#endif
#endif
    constexpr size_t kMiB = 1 << 20;
    // What the heap had free before is taken first, so that the blocks below would need fresh pages.
    std::vector<char*> held = WriteSmallBlocks(8 * kMiB);
    // Grown in four steps of 1 MiB and then released. The test rests on the freed memory staying
    // in the process with its pages resident, ready for the allocations that follow.
    HeapReserve reserve;
    for (int step = 0; step < 4; ++step) {
        reserve.Grow(kMiB);
    }
    EXPECT_EQ(reserve.Bytes(), 4 * kMiB);
    reserve.Release();
    EXPECT_EQ(reserve.Bytes(), 0u);
    const long before = ThreadPageFaults();
    // Less than the 4 MiB released, which leaves room for what the allocator adds to each block.
    std::vector<char*> made = WriteSmallBlocks(3 * kMiB);
    const long faults = ThreadPageFaults() - before;
    // 3 MiB of fresh pages would be 768 faults, and the list's own block a few more.
    EXPECT_LT(faults, 80);
    for (char* block : made) {
        std::free(block);
    }
    // Kept until after the measurement: freed earlier, these blocks could serve the new
    // allocations and hide whether the reserve had any effect.
    for (char* block : held) {
        std::free(block);
    }
}

}  // namespace
}  // namespace tivra
