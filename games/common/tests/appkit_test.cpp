// The app framework of the slots game and the derby: managers found by path, the named-state machine and its
// screens, safe timers, the channel audio manager and its music stack, the string table, the component pool,
// the stored settings, the small conversions and the gleams' shared delay. On a bare scene with the virtual clock.

#include <gtest/gtest.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_system.h"
#include "engine/text/label.h"
#include "framework/core/data_locker_type.h"
#include "framework/tests/framework_fixture.h"
#include "games/common/appkit/asset_loader.h"
#include "games/common/appkit/audio_manager.h"
#include "games/common/appkit/component_pool.h"
#include "games/common/appkit/gleam.h"
#include "games/common/appkit/localization.h"
#include "games/common/appkit/prefs_manager.h"
#include "games/common/appkit/safe_timer_manager.h"
#include "games/common/appkit/state_machine.h"
#include "games/common/appkit/utils.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeAppKit {
namespace {

using TivProto::testing::FrameworkTest;

// Each test gets a bare scene holding one root object, with managers hung below it by name so that
// their Instance() lookups find them by path. The audio engine is reset before and after each
// test, because its mixer is shared by whatever runs in the process and volumes set in one test
// would carry into the next.
class AppKitTest : public FrameworkTest {
protected:
    // The base set-up goes first because it provides the scene the root is created in. The
    // singleton prefix is static and one test changes it to "/RZ", so it is set again here for
    // each test, before any manager is looked up.
    void SetUp() override {
        FrameworkTest::SetUp();
        tivra::Audio::Reset();
        AppRoot::SetSingletonPrefix("/RZSystemManager/RZ");
        rootObject = scene->CreateObject("RZSystemManager");
        root = rootObject->AddComponent<AppRoot>();
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        tivra::Audio::Reset();
    }
    // Makes the manager where Instance() looks for it: with the prefix "/RZSystemManager/RZ",
    // AudioManager has to stand at "/RZSystemManager/RZAudioManager", so the child is named "RZ"
    // plus the short type name. The manager isn't initialised here, since the audio tests first
    // add sounds below it and then call Initialize themselves.
    template <typename T>
    T* Manager() {
        return rootObject->CreateChild("RZ" + TivProto::ShortTypeName<T>())->template AddComponent<T>();
    }
    // A sound below the manager: a clip of that many frames of 1/60 s, at a priority.
    tivra::AudioSource* AddSound(tivra::SceneObject* parent, const std::string& name, int frames, int priority = 128) {
        auto* source = parent->CreateChild(name)->AddComponent<tivra::AudioSource>();
        // The sample count is frames * kRate / 60, so 60 frames make kRate samples, one second of
        // sound. Tests can then count a sound's length in the same frames that Step takes.
        source->SetClip(std::make_shared<const tivra::AudioClip>(
            name, tivra::Mixer::kRate, 1, std::vector<float>(size_t(frames * tivra::Mixer::kRate / 60), 0.1f)));
        // A smaller number is a more important sound: the channel-stealing test relies on 10
        // beating 128 and 200.
        source->SetPriority(priority);
        return source;
    }

    tivra::SceneObject* rootObject = nullptr;
    AppRoot* root = nullptr;
};

// Managers and the root.

TEST_F(AppKitTest, SingletonsAreFoundByPathUnderTheRootAndAMissingOneNamesItsPath) {
    auto* audio = Manager<AudioManager>();
    EXPECT_EQ(&AudioManager::Instance(), audio);
    // A component that isn't a direct child of the prefix path still reaches the same root through
    // SystemManager().
    auto* child = rootObject->CreateChild("Deep")->AddComponent<State>();
    EXPECT_EQ(child->SystemManager(), root);
    try {
        // Instance() throws when nothing stands at the path, and the message carries the whole
        // path, prefix included, so a misnamed object can be told from a missing one.
        Localization::Instance();
        FAIL() << "no string table stands at its path";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unable to retrieve /RZSystemManager/RZLocalization");
    }
    // The derby keeps its singletons at the top of the scene.
    AppRoot::SetSingletonPrefix("/RZ");
    // With the prefix now "/RZ", the same type is looked for at the scene's top level under
    // "/RZLocalization", outside the root object.
    auto* top = scene->CreateObject("RZLocalization")->AddComponent<Localization>();
    EXPECT_EQ(&Localization::Instance(), top);
}

// The state machine.

struct Recorder : State {
    // The states of one test share this vector, so the order of exits and enters between different
    // states can be compared as one sequence. It must be set before the machine first calls the
    // state, as each override writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    void EnterState(State* previous) override {
        log->push_back("enter " + m_stateName + " from " + (previous ? previous->m_stateName : "none"));
    }
    void ExitState() override { log->push_back("exit " + m_stateName); }
    void UpdateState() override { log->push_back("update " + m_stateName); }
};

// The expected log is the whole contract: an exit comes before the matching enter, the state being
// left is handed over as the previous one, and a change that doesn't happen leaves no entry.
TEST_F(AppKitTest, AMachineEntersByNameIgnoresUnknownNamesReentersAndRefusesATakenName) {
    std::vector<std::string> log;
    auto* machine = rootObject->CreateChild("AppStateMachine")->AddComponent<StateMachine>();
    auto make = [&](const char* name) {
        // The name is set before AddState because the machine files the state under it; a state
        // named afterwards could not be found by that name.
        auto* s = rootObject->CreateChild(name)->AddComponent<Recorder>();
        s->m_stateName = name;
        s->log = &log;
        machine->AddState(s);
        return s;
    };
    Recorder* menu = make("MainMenu");
    make("IngameController");
    machine->SMUpdate();  // nothing current: nothing runs
    machine->SetState("MainMenu");
    // An unknown name leaves MainMenu current, with neither an exit nor an enter, which is why the
    // next log entry is a plain "update MainMenu".
    machine->SetState("Nowhere");
    machine->SMUpdate();
    // Setting the state that is already current is a real change: it exits, then enters with
    // itself as the previous state. Code that sets a state repeatedly would therefore restart it
    // each time.
    machine->SetState("MainMenu");
    machine->SetState("IngameController");
    // Null exits the current state and enters nothing, leaving the machine with no current state.
    machine->SetState(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"enter MainMenu from none", "update MainMenu", "exit MainMenu",
                                             "enter MainMenu from MainMenu", "exit MainMenu",
                                             "enter IngameController from MainMenu", "exit IngameController"}));
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(menu->GetStateMachine(), machine);
    // A second state with a taken name is refused with an exception, and the name still leads to
    // the first one afterwards.
    auto* twin = rootObject->CreateChild("Twin")->AddComponent<Recorder>();
    twin->m_stateName = "MainMenu";
    EXPECT_THROW(machine->AddState(twin), std::logic_error);
    EXPECT_EQ(machine->GetState("MainMenu"), menu);
}

TEST_F(AppKitTest, AScreenWithoutAnimatorIsActiveAtOnceAndItsAnimatedTransitionsWaitForTheirStates) {
    auto* machine = rootObject->CreateChild("Machine")->AddComponent<StateMachine>();
    auto* plainObject = rootObject->CreateChild("Plain");
    tivra::SceneObject* base = plainObject->CreateChild("Base");
    // The fields are filled inside the Instantiate callback so that the base objects are already
    // listed when the screen's creation switches them off.
    auto* plain = tivra::Instantiate([&] {
        auto* c = plainObject->AddComponent<BaseController>();
        c->m_stateName = "Plain";
        c->baseObjects = {tivra::Ref<tivra::SceneObject>(base)};
        // With no animator and the transition skipped, entering has nothing to wait for, so the
        // screen is Active by the next frame.
        c->skipTransition = true;
        return c;
    });
    machine->AddState(plain);
    Step();
    EXPECT_FALSE(base->ActiveSelf());  // switched off at creation
    machine->SetState("Plain");
    Step();
    EXPECT_TRUE(plain->IsActive());
    EXPECT_TRUE(base->ActiveSelf());

    // An animated screen: "TransitionOn" runs 0.5 s into "Active"; the bool "TransitionOff" leads to "Inactive".
    auto clip = [](const char* name, float length) {
        auto c = std::make_shared<tivra::AnimationClip>();
        c->name = name;
        c->length = length;
        return std::shared_ptr<const tivra::AnimationClip>(c);
    };
    auto controller = std::make_shared<tivra::AnimatorController>();
    controller->parameters = {{"TransitionOff", tivra::AnimatorParameter::Kind::Bool}};
    tivra::AnimatorLayer layer;
    tivra::AnimatorState inactive{.name = "Inactive", .clip = clip("Inactive", 1)};
    tivra::AnimatorState on{.name = "TransitionOn", .clip = clip("TransitionOn", 0.5f)};
    // The exit time is a share of the clip, so 1 means its end: 0.5 s, or 30 frames. After 10
    // frames the screen is still in TransitionOn; after 40 it has passed into Active.
    on.transitions = {{.to = "Active", .hasExitTime = true, .exitTime = 1, .duration = 0}};
    tivra::AnimatorState active{.name = "Active", .clip = clip("Active", 1)};
    active.transitions = {{.to = "Inactive",
                           .conditions = {{"TransitionOff", tivra::AnimatorCondition::Mode::If, 0}},
                           .hasExitTime = false,
                           .duration = 0}};
    layer.states = {inactive, on, active};
    controller->layers = {layer};
    auto* animatedObject = rootObject->CreateChild("Animated");
    auto* animator = animatedObject->AddComponent<tivra::Animator>();
    animator->controller = controller;
    auto* animated = animatedObject->AddComponent<BaseController>();
    animated->m_stateName = "Animated";
    machine->AddState(animated);
    Step();
    // One machine drives both kinds of screen, so this change covers leaving a screen without an
    // animator and entering one with it.
    machine->SetState("Animated");
    EXPECT_EQ(plain->controllerState, BaseController::ControllerState::Inactive);  // no animator: left at once
    Step(10);
    EXPECT_EQ(animated->controllerState, BaseController::ControllerState::TransitionOn);
    Step(30);
    EXPECT_TRUE(animated->IsActive());
    // Leaving an animated screen isn't immediate: the TransitionOff bool has to carry the animator
    // from Active to Inactive first. The transition's duration is 0, so three frames are enough
    // for the screen to notice the new state.
    machine->SetState("Plain");
    Step(3);
    EXPECT_EQ(animated->controllerState, BaseController::ControllerState::Inactive);
    // Once the screen is Inactive its animator is switched off too, so a hidden screen does no
    // animation work.
    EXPECT_FALSE(animator->Enabled());
}

TEST_F(AppKitTest, AnInGameScreenDrawsItsFirstTwoFramesThenHidesUntilEntered) {
    auto* object = rootObject->CreateChild("Playing");
    tivra::SceneObject* ui = object->CreateChild("UI");
    // The UI starts switched off to show that the screen itself turns it on at creation, rather
    // than finding it on.
    ui->SetActive(false);
    auto* state = tivra::Instantiate([&] {
        auto* s = object->AddComponent<GameState>();
        s->m_uiRoot = tivra::Ref<tivra::SceneObject>(ui);
        return s;
    });
    EXPECT_TRUE(ui->ActiveSelf());
    // While the UI is being drawn before anyone has entered the screen, its canvas group takes no
    // input; it becomes interactable again as soon as the UI is hidden, ready for a real entry.
    EXPECT_FALSE(state->m_canvasGroup->interactable);
    Step();
    EXPECT_TRUE(ui->ActiveSelf());
    Step();
    EXPECT_FALSE(ui->ActiveSelf());
    EXPECT_TRUE(state->m_canvasGroup->interactable);
    state->EnterState(nullptr);
    // Five frames is more than the two of the first showing, so this proves that an entered screen
    // isn't caught by the start-up hiding.
    Step(5);
    EXPECT_TRUE(ui->ActiveSelf());
    // Leaving hides the UI within the call, with no frame in between.
    state->ExitState();
    EXPECT_FALSE(ui->ActiveSelf());
}

// Safe timers.

TEST_F(AppKitTest, ASafeTimerReadsItsStartFromTheStoreAndPausesResumesAndTakesTime) {
    auto* timers = rootObject->AddComponent<SafeTimerManager>();
    TivProto::DataLockerDouble duration(10.0);
    // The timer keeps a reference to where its duration comes from, not a fixed number, which is
    // what lets the later change to 5 seconds reach it while it runs.
    SafeTimer* timer = timers->GetNewSafeTimer(SafeDuration::Of(duration), true);
    // The identifier has the shape of a version 4 UUID: 36 characters, with the version digit at
    // index 14.
    EXPECT_EQ(timer->Guid().size(), 36u);
    EXPECT_EQ(timer->Guid()[14], '4');
    Step(60);
    EXPECT_NEAR(timer->TimeRemaining(), 9.0f, 1e-3f);
    // The start lives in the store: moving it there moves the timer.
    auto& store = sdk->GetSafeDataLocker();
    // Remaining time is the duration less the time since the stored start. One second has passed,
    // so moving the start 2 s later makes the elapsed time -1 s, and 10 + 1 gives 11.
    store.SetDouble(timer->TimeStartId(), store.GetDouble(timer->TimeStartId(), 0) + 2.0);
    EXPECT_NEAR(timer->TimeRemaining(), 11.0f, 1e-3f);
    // The same elapsed time of -1 s against a duration of 5 gives 6.
    duration.Set(5.0);  // a change of the source changes a running timer
    EXPECT_NEAR(timer->TimeRemaining(), 6.0f, 1e-3f);

    timer->Pause();
    Step(60);
    // Two seconds of pause pass in total. If this second call replaced the first pause time,
    // resuming would give back only one of them and the timer would read 5 instead of 6.
    timer->Pause();  // the first pause time stands
    Step(60);
    EXPECT_NEAR(timer->TimeRemaining(), 6.0f, 1e-3f);
    timer->Resume(0);
    EXPECT_NEAR(timer->TimeRemaining(), 6.0f, 1e-3f);
    timer->Resume(0);  // not paused: nothing
    timer->Pause();
    Step(60);
    // The argument is how much of the pause still counts as run time: of the one second paused,
    // 0.5 s is charged, so 6 becomes 5.5.
    timer->Resume(0.5f);  // half a second of the pause counts after all
    EXPECT_NEAR(timer->TimeRemaining(), 5.5f, 1e-3f);

    timer->AddTime(5);
    EXPECT_NEAR(timer->TimeRemaining(), 10.5f, 1e-3f);
    // Thirteen seconds against the 10.5 left puts the timer 2.5 s past its end, which sets up the
    // next step.
    Step(60 * 13);  // 2.5 s past its end
    EXPECT_TRUE(timer->IsFinished());
    // Time added to a finished timer counts from now. Were the 2.5 s overrun charged first, only
    // 2.5 s would be left instead of 5.
    timer->AddTime(5);
    EXPECT_NEAR(timer->TimeRemaining(), 5.0f, 1e-2f);

    // The derby's timers read their duration under a value-store name.
    store.SetDouble("PitchDelay", 3.0);
    // A keyed duration is looked up in the value store by name, and the timer can report that name
    // as its source; a duration taken from a configuration object has none to report.
    SafeTimer* keyed = timers->GetNewSafeTimer(SafeDuration::Key("PitchDelay"), false);
    EXPECT_FLOAT_EQ(keyed->Duration(), 3.0f);
    EXPECT_EQ(keyed->GetSrcId(), "PitchDelay");
    EXPECT_EQ(timer->GetSrcId(), "") << "a configuration value has no name in the store";
}

TEST_F(AppKitTest, ARepeatingCountdownFiresOnceASecondForItsCountAndTheManagerReusesReleasedTimers) {
    auto* timers = rootObject->AddComponent<SafeTimerManager>();
    SafeTimer* countdown = timers->GetNewUnsafeTimer(1.0f, true);
    EXPECT_EQ(timers->Constructed(), 1u);
    std::vector<int> fired;
    std::vector<int> left;
    // The callback is given a count of 3 and a parameter list that is handed back unchanged on
    // each call, as std::any values the callback has to cast to the right type itself.
    countdown->SetCallback(
        [&](const SafeTimer::Params& params) {
            // Turns the current time back into a frame number, so the firing times can be compared
            // exactly in spite of floating point.
            fired.push_back(int(std::lround(tivra::Time::UnscaledNow() * 60)));
            left.push_back(std::any_cast<int>(params[0]));
        },
        3, {7});
    // Five seconds pass but the count is 3, so the timer fires at frames 60, 120 and 180 and stays
    // quiet at 240 and 300.
    Step(300);
    EXPECT_EQ(fired, (std::vector<int>{60, 120, 180}));
    EXPECT_EQ(left, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(countdown->CallsRemaining(), 0);

    // A callback may release its own timer while the manager walks them.
    SafeTimer* once = timers->GetNewUnsafeTimer(0.5f, false);
    // The callback captures the timer variable by reference, so it must outlive the calls.
    // Releasing from inside the callback changes the manager's collection during its own update,
    // which the manager has to withstand.
    once->SetCallback([&](const SafeTimer::Params&) { timers->ReleaseTimer(once); }, 1);
    Step(40);
    // The one still alive is the countdown: using up its calls doesn't release it, so an owner
    // that is finished with a timer has to release it.
    EXPECT_EQ(timers->LiveCount(), 1u);
    // A second release must not put the timer in the pool twice, or two later requests would be
    // given the same object.
    timers->ReleaseTimer(once);  // twice is harmless
    EXPECT_EQ(timers->PoolSize(), 1u);
    // The pool serves both kinds of timer: one made as an unsafe timer comes back as a safe one,
    // with nothing new constructed.
    EXPECT_EQ(timers->GetNewSafeTimer(SafeDuration::Key("x"), false), once);
    EXPECT_EQ(timers->Constructed(), 2u);
}

TEST_F(AppKitTest, AnInGameScreenMayShowOnlyWhileItIsItsMachinesCurrentState) {
    auto* object = rootObject->CreateChild("Screens");
    auto* machine = object->AddComponent<StateMachine>();
    tivra::SceneObject* ui = object->CreateChild("UI");
    auto* state = object->CreateChild("Paused")->AddComponent<GameState>();
    state->m_stateName = "Paused";
    state->m_uiRoot = tivra::Ref<tivra::SceneObject>(ui);
    // The flag replaces the two-frame first showing: the UI, active when created, is already
    // hidden after one frame because the machine has no current state yet.
    state->shownOnlyWhileCurrent = true;
    machine->AddState(state);
    Step();
    EXPECT_FALSE(ui->ActiveSelf()) << "hidden from its first frame, not drawn twice first";
    machine->SetState("Paused");
    Step(3);
    EXPECT_TRUE(ui->ActiveSelf());
    // The cast picks the overload that takes a state rather than the one that takes a name.
    machine->SetState(static_cast<State*>(nullptr));
    EXPECT_FALSE(ui->ActiveSelf());
}

// The two ways of naming a duration differ in what a missing key means: Key treats it as zero, so
// the timer is finished at once, while KeyOrEndless treats it as no limit, with a normalised time
// that stays at 0.
TEST_F(AppKitTest, ADurationKeyTheStoreLacksIsNoTimeOrNoEnd) {
    SafeTimer zero(&sdk->GetSafeDataLocker());
    zero.InitSafe(SafeDuration::Key("absent"), false);
    SafeTimer endless(&sdk->GetSafeDataLocker());
    endless.InitSafe(SafeDuration::KeyOrEndless("absent"), false);
    Step(60);
    EXPECT_TRUE(zero.IsFinished());
    EXPECT_FALSE(endless.IsFinished());
    EXPECT_EQ(endless.NormalisedTime(), 0);
    // One second has already run, so the newly written 0.5 s is past and the timer that had no end
    // is now finished.
    sdk->GetSafeDataLocker().SetDouble("absent", 0.5);
    EXPECT_TRUE(endless.IsFinished()) << "written later, the duration is read again";
}

TEST_F(AppKitTest, ASafeTimerWithoutItsStoredStartNeverFinishes) {
    SafeTimer timer(&sdk->GetSafeDataLocker());
    timer.InitSafe(SafeDuration::Key("missing"), false);
    // The duration key is absent, so the duration is zero and an ordinary start would count as
    // finished at once. With the largest double as the start, the elapsed time is hugely negative
    // and doesn't reach even zero, so a lost start holds the timer open instead of ending it
    // early.
    sdk->GetSafeDataLocker().SetDouble(timer.TimeStartId(), std::numeric_limits<double>::max());
    Step(600);
    EXPECT_FALSE(timer.IsFinished());
}

// The audio manager.

TEST_F(AppKitTest, ChannelsAreStolenOnlyByMoreImportantSoundsAndOldHandlesGoQuiet) {
    auto* audio = Manager<AudioManager>();
    // Two channels for three sounds force a choice. The limit is set before Initialize.
    audio->m_maxChannels = 2;
    AddSound(&audio->Owner(), "Low", 120, 200);
    AddSound(&audio->Owner(), "Mid", 120, 128);
    AddSound(&audio->Owner(), "High", 120, 10);
    audio->Initialize();
    AudioHandle low = audio->PlaySound("Low");
    AudioHandle mid = audio->PlaySound("Mid");
    // Both channels are busy with priorities 200 and 128, and a new sound of 200 is more important
    // than neither. It is dropped and its handle is invalid, which callers have to expect from any
    // play.
    EXPECT_FALSE(audio->PlaySound("Low").IsValid());  // nothing playing matters less: dropped
    AudioHandle high = audio->PlaySound("High");
    EXPECT_TRUE(high.IsPlaying());
    EXPECT_FALSE(low.IsPlaying());  // its channel went to the more important sound
    // High took the channel of the least important sound, Low, and not Mid's. Both handles now
    // carry the same channel number, so a handle must also know which play it belongs to; the old
    // one reports no name and not playing instead of speaking for the new sound.
    EXPECT_EQ(high.GetChannel(), low.GetChannel());
    EXPECT_EQ(low.Name(), "");
    EXPECT_TRUE(mid.IsPlaying());
    EXPECT_FALSE(audio->PlaySound("Nothing").IsValid());
}

TEST_F(AppKitTest, AnInstanceLimitFromTheCallOrTheExtensionCapsASound) {
    auto* audio = Manager<AudioManager>();
    AddSound(&audio->Owner(), "Tick", 60);
    auto* capped = AddSound(&audio->Owner(), "Capped", 60);
    // The limit sits on the sound's own object, so it holds for plain calls that pass no limit,
    // while Tick is capped only because each call passes 2.
    capped->Owner().AddComponent<AudioSourceExtension>()->m_maxInstances = 2;
    audio->Initialize();
    EXPECT_TRUE(audio->PlaySound("Tick", 0, 0, 0, 0, 2).IsValid());
    EXPECT_TRUE(audio->PlaySound("Tick", 0, 0, 0, 0, 2).IsValid());
    EXPECT_FALSE(audio->PlaySound("Tick", 0, 0, 0, 0, 2).IsValid());
    EXPECT_TRUE(audio->PlaySound("Capped").IsValid());
    EXPECT_TRUE(audio->PlaySound("Capped").IsValid());
    EXPECT_FALSE(audio->PlaySound("Capped").IsValid());
    EXPECT_EQ(audio->SoundPlayingCount("Tick"), 2);
    // The sounds last 60 frames; two frames more let them end, which frees their places in the
    // count.
    Step(62);
    EXPECT_EQ(audio->SoundPlayingCount("Tick"), 0);
}

// The catalogue: every object below the manager at any depth is a sound, grouping objects too, and a second
// object of a name already taken is logged and left out; another root's sounds join and leave with their root,
// stopping what they were playing. A sound's extension plays its additional sounds with it, and a disabled
// manager plays nothing.
TEST_F(AppKitTest, TheCatalogueTakesSoundsByNameFromItsRootsAndPlaysTheirAdditionalSounds) {
    auto* audio = Manager<AudioManager>();
    auto* chimeSource = AddSound(&audio->Owner(), "Chime", 60);
    // The chime is the one looping sound in the effects group, and Sparkle is a non-looping one in
    // the same group. That contrast is what the later StopAllInSubBus call is measured against.
    chimeSource->SetLoop(true);
    chimeSource->SetGroup(tivra::Audio::GetMixer().Effects());
    AddSound(&audio->Owner(), "Sparkle", 60)->SetGroup(tivra::Audio::GetMixer().Effects());
    tivra::SceneObject* folder = audio->Owner().CreateChild("Folder");
    AddSound(folder, "Deep", 60);
    // This name is already taken by the chime directly below the manager, so this object is the
    // one logged and left out.
    AddSound(folder, "Chime", 60);
    auto* extension = chimeSource->Owner().AddComponent<AudioSourceExtension>();
    // Sparkle starts together with the chime. Deep has its own delay of 0.5 s, or 30 frames, so it
    // is silent at first and playing after 31.
    extension->m_additionalAudio = {{"Sparkle"}, {"Deep", true, 0.5f}};
    tivra::LogCapture log;
    audio->Initialize();
    EXPECT_TRUE(log.Contains("ERROR!!! --------------------- Duplicate Sound Name (or Hash) : Chime"));
    EXPECT_TRUE(audio->HasSound("Folder")) << "a grouping object is registered too";
    EXPECT_EQ(audio->GetAudioSource("Folder"), nullptr);
    EXPECT_FALSE(audio->PlaySound("Folder").IsValid());

    AudioHandle chime = audio->PlaySound("Chime");
    ASSERT_TRUE(chime.IsPlaying());
    EXPECT_TRUE(audio->IsSoundPlaying("Sparkle"));
    EXPECT_FALSE(audio->IsSoundPlaying("Deep")) << "its own delay";
    Step(31);
    EXPECT_TRUE(audio->IsSoundPlaying("Deep"));
    // With the flag true the call stops the looping chime in the effects group, but not the
    // one-shot Sparkle there, which is counted again below. Deep was put in no group by this test
    // and plays on.
    audio->StopAllInSubBus("effects", true);
    EXPECT_FALSE(chime.IsPlaying()) << "the looping sound stops";
    EXPECT_TRUE(audio->IsSoundPlaying("Deep"));

    tivra::SceneObject* extra = scene->CreateObject("LevelSounds");
    AddSound(extra, "Roar", 600);
    audio->AddSounds(extra, false);
    AudioHandle roar = audio->PlaySound("Roar");
    EXPECT_TRUE(roar.IsPlaying());
    // Removing a root both stops its sounds and takes their names out of the catalogue; the
    // manager's own sounds are untouched.
    audio->RemoveSounds(extra);
    EXPECT_FALSE(roar.IsPlaying());
    EXPECT_FALSE(audio->HasSound("Roar"));
    EXPECT_TRUE(audio->HasSound("Deep"));

    audio->Sound_MenuClick();
    EXPECT_EQ(audio->SoundPlayingCount("Sparkle"), 1) << "no menu click is set: only the chime's sparkle";
    // Sparkle's first play is 31 frames into its 60, so it is still counted, and the menu click
    // makes it two.
    audio->m_MenuClick = tivra::Ref<tivra::AudioSource>(audio->GetAudioSource("Sparkle"));
    audio->Sound_MenuClick();
    EXPECT_EQ(audio->SoundPlayingCount("Sparkle"), 2);

    audio->SetTempDisable(true);
    EXPECT_FALSE(audio->PlaySound("Sparkle").IsValid());
    audio->SetTempDisable(false);
    EXPECT_TRUE(audio->PlaySound("Sparkle").IsValid());
}

// An audio event plays its sound as it is switched on, then switches itself off when asked; its handle plays keep
// one sound going at a time, and its music calls go through the music stack.
TEST_F(AppKitTest, AnAudioEventPlaysWhenSwitchedOnAndKeepsOneHandleSoundAtATime) {
    auto* audio = Manager<AudioManager>();
    AddSound(&audio->Owner(), "Whoosh", 60);
    AddSound(&audio->Owner(), "Theme", 600)->SetLoop(true);
    audio->Initialize();
    tivra::SceneObject* banner = scene->CreateObject("Banner");
    // The object is switched off before the component is added, so the fields below are set before
    // the event first sees itself switched on, which is the moment it plays.
    banner->SetActive(false);
    auto* event = banner->AddComponent<AudioEvent>();
    event->m_audioName = "Whoosh";
    event->m_disableOnComplete = true;
    banner->SetActive(true);
    EXPECT_EQ(audio->SoundPlayingCount("Whoosh"), 1);
    // It switches off the component without waiting for the sound to end: the sound still counts
    // as playing here.
    EXPECT_FALSE(event->Enabled());

    // One play is already going from the switch-on. The first handle call adds a second; the next
    // is refused because the sound held by the handle is still playing.
    event->PlaySound2DHandle("Whoosh");
    event->PlaySound2DHandle("Whoosh");
    EXPECT_EQ(audio->SoundPlayingCount("Whoosh"), 2) << "the handle's sound is still going";
    event->PlaySound2D("");
    EXPECT_EQ(audio->SoundPlayingCount("Whoosh"), 2);

    event->PlayMusic("Theme");
    EXPECT_EQ(audio->GetCurrentMusicName(), "Theme");
    // A restart replaces the current entry instead of stacking the same track on itself, so the
    // count stays at 1.
    event->PlayMusicRestart("Theme");
    EXPECT_EQ(audio->GetCurrentMusicCount(), 1);
    event->StopAllMusic();
    EXPECT_EQ(audio->GetCurrentMusicName(), "");
}

// A particle effect's sounds: each frame that the count rises plays the birth sound once and each that it falls the
// death sound once, whatever the number of particles; with the birth held to a rise from none, a burst's later
// particles stay quiet until the effect has emptied.
TEST_F(AppKitTest, AnAudioParticlePlaysOneSoundForEachRiseAndFallOfItsCount) {
    auto* audio = Manager<AudioManager>();
    AddSound(&audio->Owner(), "Birth", 600);
    AddSound(&audio->Owner(), "Death", 600);
    audio->Initialize();
    // Whatever its name suggests, the flag changes when the birth sound plays: if it is set, a
    // rise counts only when it begins at zero. The death sound is the same in both rounds.
    for (const bool atZero : {false, true}) {
        // The sounds last 600 frames, so those of the first round would still be counted in the
        // second without this.
        audio->StopAll();
        tivra::SceneObject* effect = scene->CreateObject(atZero ? "AtZero" : "Plain");
        auto* particles = effect->AddComponent<tivra::ParticleSystem>();
        auto* sounds = effect->AddComponent<AudioParticle>();
        sounds->m_particleBirthSFX = "Birth";
        sounds->m_particleDeathSFX = "Death";
        sounds->m_DeathSFXAtZero = atZero;
        // The lifetime is set before each burst so that one effect holds two kinds: two particles
        // that die after 0.1 s, or 6 frames, and three that outlast the test. Twelve frames later
        // the count falls from 5 to 3.
        particles->lifetime = {0.1f, 0.1f};
        particles->Emit(2);
        particles->lifetime = {30, 30};
        particles->Emit(3);
        Step(1);
        EXPECT_EQ(sounds->m_particleCount, 5);
        EXPECT_EQ(audio->SoundPlayingCount("Birth"), 1) << "0 -> 5: one birth sound";
        EXPECT_EQ(audio->SoundPlayingCount("Death"), 0);
        Step(12);
        EXPECT_EQ(sounds->m_particleCount, 3);
        EXPECT_EQ(audio->SoundPlayingCount("Death"), 1) << "5 -> 3: one death sound";
        EXPECT_EQ(audio->SoundPlayingCount("Birth"), 1);
        particles->Emit(1);
        Step(1);
        EXPECT_EQ(audio->SoundPlayingCount("Birth"), atZero ? 1 : 2) << "3 -> 4, held to a rise from none: " << atZero;
        particles->Stop(true);
        Step(1);
        EXPECT_EQ(audio->SoundPlayingCount("Death"), 2) << "4 -> 0";
        particles->Emit(2);
        Step(1);
        EXPECT_EQ(audio->SoundPlayingCount("Birth"), atZero ? 2 : 3) << "0 -> 2 plays either way";
        tivra::Destroy(effect);
    }
}

TEST_F(AppKitTest, TheMusicStackRestartsOnAskCrossFadesAndDropsItsBottomPastTwoTracks) {
    auto* audio = Manager<AudioManager>();
    for (const char* name : {"Menu", "Game", "Scores"}) {
        AddSound(&audio->Owner(), name, 6000)->SetLoop(true);
    }
    audio->Initialize();
    EXPECT_TRUE(audio->PlayMusic("Menu"));
    AudioHandle menu = audio->GetCurrentMusicHandle();
    // Asking for the track that is already current does nothing and returns false; the restart
    // flag on the next call makes it a new play with a new handle, so a handle kept from before
    // goes stale.
    EXPECT_FALSE(audio->PlayMusic("Menu"));
    EXPECT_TRUE(audio->PlayMusic("Menu", true));
    EXPECT_EQ(audio->GetCurrentMusicCount(), 1);
    EXPECT_FALSE(menu.IsPlaying());  // restarted into a new play
    EXPECT_TRUE(audio->PlayMusic("Game", false, 0, 2, false));
    AudioHandle game = audio->GetCurrentMusicHandle();
    // The fade rate is in volume per second: 15 frames are 0.25 s, and 0.25 * 2 gives 0.5.
    Step(15);  // a quarter second at rate 2: half way
    EXPECT_NEAR(game.GetCurrentVolume(), 0.5f, 0.02f);
    Step(30);
    EXPECT_EQ(audio->GetCurrentMusicName(), "Game");
    // The last argument also fades out the track being covered, which the call for Game left
    // alone. A third track would pass the limit of two, so Menu goes at once, and Game goes when
    // its fade ends after 0.5 s; 40 frames cover that.
    EXPECT_TRUE(audio->PlayMusic("Scores", false, 0, 2, true));
    EXPECT_EQ(audio->GetCurrentMusicCount(), 2);  // the bottom ("Menu") left at once
    Step(40);
    EXPECT_FALSE(game.IsPlaying());  // faded out and stopped
    EXPECT_EQ(audio->GetCurrentMusicCount(), 1);
    EXPECT_EQ(audio->GetCurrentMusicName(), "Scores");
    EXPECT_TRUE(audio->StopAllMusic());
    EXPECT_EQ(audio->GetCurrentMusicName(), "");
}

// Music of a priority goes above every entry of no higher one; music of a lower priority than all waits unheard
// under them, and one lower than every entry is not played at all.
TEST_F(AppKitTest, TheMusicStackPlacesATrackByItsPriority) {
    auto* audio = Manager<AudioManager>();
    for (const char* name : {"Menu", "Sting", "Low"}) {
        AddSound(&audio->Owner(), name, 6000)->SetLoop(true);
    }
    audio->Initialize();
    EXPECT_EQ(audio->CheckMusicPriority(5), 0) << "an empty stack";
    // The last argument is the priority. The stack is now Menu (1) at index 0 and Sting (3) at
    // index 1.
    EXPECT_TRUE(audio->PlayMusic("Menu", false, 0, 0, false, false, 1));
    EXPECT_TRUE(audio->PlayMusic("Sting", false, 0, 0, false, false, 3));
    // The result is the index of the topmost entry whose priority is no higher than the one asked
    // about: 3 matches Sting at 1, 2 gets no further than Menu at 0, and 0 is below both, giving
    // -1, which PlayMusic turns into a refusal.
    EXPECT_EQ(audio->CheckMusicPriority(3), 1);
    EXPECT_EQ(audio->CheckMusicPriority(2), 0);
    EXPECT_EQ(audio->CheckMusicPriority(0), -1);
    EXPECT_FALSE(audio->PlayMusic("Low", false, 0, 0, false, false, 0)) << "below every entry";
    EXPECT_EQ(audio->GetCurrentMusicCount(), 2);
    EXPECT_TRUE(audio->PlayMusic("Low", false, 1, 0, false, false, 2)) << "waits under the sting";
    EXPECT_EQ(audio->GetCurrentMusicName(), "Sting");
    // Its delay is a delay there too, not a start a second into the track.
    EXPECT_TRUE(audio->StopCurrentMusic());
    EXPECT_EQ(audio->GetCurrentMusicName(), "Low");
    EXPECT_FALSE(audio->GetCurrentMusicHandle().IsPlaying());
    EXPECT_TRUE(audio->GetCurrentMusicHandle().IsPlayingOrDelayed());
}

TEST_F(AppKitTest, MixerLevelsFollowTheSquareLawAndFocusLossMutesTheMaster) {
    auto* audio = Manager<AudioManager>();
    audio->Initialize();
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    // Puts the duck group at a level of 0.8, about -1.94 dB, in the mixer itself, for the next
    // Initialize to pick up as the base level.
    mixer.SetGroupVolumeDb(audio->ParameterGroup(AudioManager::kDuckParameter), 20 * std::log10(0.8f));
    audio->Initialize();  // reads the duck level of 0.8
    // Decibels are 20 * log10 of the level: 0.5 gives -6.02. The duck group follows the effects
    // volume on top of its own base, so it gets 0.5 * 0.8 = 0.4, which is -7.96 dB.
    audio->SetSFXVolume(0.5f);
    EXPECT_NEAR(mixer.GroupVolumeDb(mixer.Effects()), -6.02f, 0.01f);
    EXPECT_NEAR(mixer.GroupVolumeDb(audio->ParameterGroup(AudioManager::kDuckParameter)), -7.96f, 0.01f);
    EXPECT_NEAR(audio->GetSFXVolume(), 0.5f, 1e-4f);
    EXPECT_NEAR(AudioManager::GetMinimumMasterVolume(), 0.0001f, 1e-7f);

    tivra::Engine::Get().SetFocus(false);
    Step();
    // Losing focus takes the master down to the minimum of 0.0001 rather than to zero, a level
    // that still has a finite value in decibels (-80).
    EXPECT_NEAR(audio->GetMasterVolume(), AudioManager::GetMinimumMasterVolume(), 1e-6f);
    tivra::Engine::Get().SetFocus(true);
    Step();
    EXPECT_NEAR(audio->GetMasterVolume(), 1.0f, 1e-6f);
    audio->MuteMasterMixer(false, false, true);
    tivra::Engine::Get().SetFocus(false);
    Step();
    EXPECT_NEAR(audio->GetMasterVolume(), 1.0f, 1e-6f);  // told to ignore focus
    // Gives the focus back, so the rest of the test doesn't run with the engine out of focus.
    tivra::Engine::Get().SetFocus(true);

    // A manager given a mixer of its own drives that one and leaves the engine's alone.
    tivra::Mixer own;
    // The manager takes up the new mixer through the Initialize that follows.
    audio->masterMixer = &own;
    audio->Initialize();
    const float engineMusic = mixer.GroupVolumeDb(mixer.Music());
    audio->SetMusicVolume(0.5f);
    EXPECT_NEAR(own.GroupVolumeDb(own.Music()), -6.02f, 0.01f);
    EXPECT_FLOAT_EQ(mixer.GroupVolumeDb(mixer.Music()), engineMusic);
    // The manager lives until the scene is torn down, after this local mixer is gone, so its
    // pointer is cleared and it is initialised again on the engine's mixer first.
    audio->masterMixer = nullptr;
    audio->Initialize();
}

// A camera's listener is switched by its object, its camera or its object's name; a camera without a listener, or
// a name no camera has, changes nothing.
TEST_F(AppKitTest, ACamerasListenerIsSwitchedByObjectCameraOrName) {
    auto* audio = Manager<AudioManager>();
    audio->Initialize();
    auto addCamera = [&](const char* name) { return scene->CreateObject(name)->AddComponent<tivra::Camera>(); };
    tivra::Camera* main = addCamera("MainCamera");
    tivra::Camera* hud = addCamera("HudCamera");
    tivra::Camera* bare = addCamera("BareCamera");
    auto* mainEar = main->Owner().AddComponent<tivra::AudioListener>();
    auto* hudEar = hud->Owner().AddComponent<tivra::AudioListener>();

    // The HUD listener is switched off here and not touched again by a call that should work, so
    // its state at the end shows whether one of the calls that should change nothing did.
    audio->SetCamAudioListener("HudCamera", false);
    EXPECT_FALSE(hudEar->Enabled());
    EXPECT_TRUE(mainEar->Enabled());
    audio->SetCamAudioListener(main, false);
    EXPECT_FALSE(mainEar->Enabled());
    audio->SetCamAudioListener(&main->Owner(), true);
    EXPECT_TRUE(mainEar->Enabled());

    audio->SetCamAudioListener("NoSuchCamera", true);
    audio->SetCamAudioListener("BareCamera", false);
    // The cast selects the camera overload; a null camera is accepted and ignored.
    audio->SetCamAudioListener(static_cast<tivra::Camera*>(nullptr), false);
    EXPECT_FALSE(hudEar->Enabled());
    EXPECT_TRUE(mainEar->Enabled());
    // Switching a listener must not create one where the camera had none.
    EXPECT_EQ(bare->Owner().GetComponent<tivra::AudioListener>(), nullptr);
}

// The string table.

TEST_F(AppKitTest, TheDeviceLanguageWinsOverEnglishWhateverTheOrderAndEnglishFillsTheRest) {
    auto* loc = Manager<Localization>();
    // Set before reading, because the reader picks the language while it parses: the CONV line
    // pairs the device's name for a language with the code used by the entries, here French with
    // fr.
    loc->systemLanguage = "French";
    loc->ReadLocConfig(
        "VERSION: 1\n"
        "CONV: English,en,French,fr\n"
        "KEY: PLAY\n  en: Play\n  fr: Jouer\n"
        "KEY: QUIT\n  fr: Quitter\n  en: Quit\n"
        "KEY: ONLY_EN\n  en: Only\\ english\n"
        "KEY: SAME\n  ALL: Same\\nTwice\n"
        "KEY: BLOCK\n  fr: @@\nline one\nline two\n@@\n"
        "KEY: NONE\n  de: Nein\n");
    EXPECT_EQ(loc->GetDeviceLanguage(), "fr");
    EXPECT_EQ(loc->Translate("PLAY"), "Jouer");
    EXPECT_EQ(loc->Translate("QUIT"), "Quitter");
    // A backslash in the text form escapes the next character: before a space it keeps the space,
    // and before an n it becomes a line break, as the SAME entry shows. Text between @@ marks is
    // taken line by line, with its last line break kept.
    EXPECT_EQ(loc->Translate("ONLY_EN"), "Only english");
    EXPECT_EQ(loc->Translate("SAME"), "Same\nTwice");
    EXPECT_EQ(loc->Translate("BLOCK"), "line one\nline two\n");
    EXPECT_EQ(loc->Translate("NONE"), "NONE");  // neither language: the key itself
    EXPECT_FALSE(loc->IsEnglish());

    loc->developmentBuild = true;
    loc->ReadLocConfig("VERSION: 1\nCONV: French,fr\nKEY: ONLY_EN\n  en: Only\n");
    // A development build puts the wanted language's code before a text that fell back to English
    // and logs the key, so untranslated strings can be seen on screen.
    EXPECT_EQ(loc->Translate("ONLY_EN"), "FR:Only");
    EXPECT_TRUE(log.Contains("Missing language: fr for key: ONLY_EN"));
    loc->ReadLocConfig("VERSION: 1\nCONV: German,de\nKEY: A\n  en: A\n");
    EXPECT_EQ(loc->GetDeviceLanguage(), "en");  // no conversion for the device's language
}

// The offline load takes the cached loc config when the data folder has one, else the packaged text, and says
// which it took.
TEST_F(AppKitTest, TheOfflineLoadTakesTheCachedLocConfigElseThePackagedOne) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tivra-loc-" + std::to_string(::getpid()));
    // The process id keeps test programs running side by side apart, and removing the folder first
    // clears whatever an earlier process with the same id left behind.
    std::filesystem::remove_all(folder);
    tivra::Paths::SetDataFolder(folder);
    // The data folder is a process-wide setting. Restoring it in a destructor clears it and
    // deletes the files even when something in the test throws.
    struct Restore {
        std::filesystem::path folder;
        ~Restore() {
            tivra::Paths::SetDataFolder({});
            std::filesystem::remove_all(folder);
        }
    } restore{folder};
    auto* loc = Manager<Localization>();
    loc->m_bundleLocConfig = "VERSION: 1\nKEY: PLAY\n  en: Play\n";
    // A capture of its own, hiding the fixture's, so that it can be cleared between the two loads
    // and the second checked for messages it must not contain.
    tivra::LogCapture log;
    loc->LoadLocConfig(*loc);
    EXPECT_EQ(loc->Translate("PLAY"), "Play");
    EXPECT_TRUE(log.Contains("Translation: Unable to load loc config from local cache"));
    EXPECT_TRUE(log.Contains("Translation: Attempting to load loc config from package"));

    std::filesystem::create_directories(folder / "Cache");
    // The cached copy is in the XML form while the packaged one is plain text, and its wording
    // differs, so the translation shows both which was taken and that either form is read.
    tivra::WriteFileAtomically(folder / "Cache" / Localization::ConfigName,
                               R"(<localization><conv engine="English" standard="en"/>)"
                               R"(<loc key="PLAY" en="Play ball"/></localization>)");
    log.Clear();
    loc->LoadLocConfig(*loc);
    EXPECT_EQ(loc->Translate("PLAY"), "Play ball");
    EXPECT_TRUE(log.Contains("Translation: Loaded loc config from local cache"));
    EXPECT_FALSE(log.Contains("from package"));
}

TEST_F(AppKitTest, MacrosNestAndFormatAndLinkTagsBecomeColouredBoldLinks) {
    auto* loc = Manager<Localization>();
    loc->ReadLocConfig(
        "VERSION: 1\n"
        "MACRO: cLink, #FFD54A\n"
        "KEY: SCORE_LINE\n  en: {0} scores {1}\n"
        "KEY: HAND\n  en: a full house\n"
        "KEY: SAY\n  en: Now @#SCORE_LINE,!HAND,3#!\n"
        "KEY: HELP\n  en: Help\n"
        "KEY: TAP\n  en: Tap <l=HELP> or <l=\"HELP\",here/>.\n"
        "KEY: ODD\n  en: Tap <x=HELP>.\n"
        "KEY: BROKEN\n  en: @#SCORE_LINE,1\n");
    // The macro names a key and its arguments between @# and #. An argument starting with ! is
    // itself a key and is translated first, so {0} becomes "a full house", and the plain 3 goes
    // into {1}.
    EXPECT_EQ(loc->Translate("SAY"), "Now a full house scores 3!");
    // Without a text of its own a link shows the translation of its key; with one, "here" is shown
    // while the link still leads to HELP. The colour comes from the cLink macro.
    EXPECT_EQ(loc->Translate("TAP"),
              "Tap <color=#FFD54A><link=\"HELP\"><b>Help</b></link></color> or "
              "<color=#FFD54A><link=\"HELP\"><b>here</b></link></color>.");
    // An unknown tag is left in the text as written, while a macro without its closing mark gives
    // an empty text. Both are logged.
    EXPECT_EQ(loc->Translate("ODD"), "Tap <x=HELP>.");
    EXPECT_TRUE(log.Contains("Unknown macro command: x"));
    EXPECT_EQ(loc->Translate("BROKEN"), "");
    EXPECT_TRUE(log.Contains("Missing macro delimiter: "));
    EXPECT_EQ(loc->Translate(""), "");

    // Labels below a tree take their translations, and can be put back to their keys.
    auto* label = rootObject->CreateChild("Label")->AddComponent<tivra::Label>();
    label->SetText("HELP");
    loc->Translate(rootObject);
    EXPECT_EQ(label->Text(), "Help");
    // Going back works because the label's key can be recovered from the translation it shows.
    loc->ReverseTranslate("", rootObject);
    EXPECT_EQ(label->Text(), "HELP");
}

TEST_F(AppKitTest, TheXmlFormIsCheckedAndReadWithoutEnglishFallback) {
    auto* loc = Manager<Localization>();
    loc->systemLanguage = "French";
    // Text that begins as XML is read in that form, and a failure is reported through both the
    // return value and the log.
    EXPECT_FALSE(loc->ReadLocConfig("<broken"));
    EXPECT_TRUE(log.Contains("Problem loading the XML content: "));
    EXPECT_FALSE(loc->ReadLocConfig("<other/>"));
    EXPECT_TRUE(log.Contains("XML content doesn't contain a localization node"));
    EXPECT_TRUE(
        loc->ReadLocConfig("<localization version=\"x\"><conv engine=\"French\" standard=\"fr\"/>"
                           "<loc key=\"A\" en=\"Yes\" fr=\"Oui\"/><loc key=\"B\" en=\"Only\"/>"
                           "<loc key=\"C\" fr=\"Non\" a_fr=\"Android\"/></localization>"));
    EXPECT_EQ(loc->Translate("A"), "Oui");
    // Unlike the text form, the XML form doesn't fill a missing language from English: the key
    // itself comes back. For C the a_fr text wins over the plain fr one.
    EXPECT_EQ(loc->Translate("B"), "B");
    EXPECT_EQ(loc->Translate("C"), "Android");

    // The derby's form adds to what was read, keeps the device's language as the current one whatever the
    // override picks, and says which keys it lacks.
    loc->xmlAddsToTable = true;
    loc->warnMissingKeys = true;
    loc->useLanguageOverride = true;
    loc->languageOverride = "German";
    EXPECT_TRUE(
        loc->ReadLocConfig("<localization><conv engine=\"German\" standard=\"de\"/>"
                           "<loc key=\"D\" de=\"Ja\"/></localization>"));
    // The override chose German for this read, so D has a text, while the French texts read
    // earlier remain in the table because it is being added to.
    EXPECT_EQ(loc->Translate("D"), "Ja");
    EXPECT_EQ(loc->Translate("A"), "Oui") << "the earlier table stays";
    EXPECT_EQ(loc->CurrentLanguage, "French");
    EXPECT_EQ(loc->Translate("Z"), "Z");
    EXPECT_TRUE(log.Contains("No translation for key: <Z>"));

    pugi::xml_document doc;
    doc.load_string(
        "<n><t Language=\"English\">first</t><t Language=\"French\"></t>"
        "<t Language=\"English\">second</t><t Language=\"French\">late</t>"
        "<i v=\" 12 \" f=\"2.5\" b=\"TRUE\" bad=\"x\"/></n>");
    pugi::xml_node n = doc.child("n");
    using F = XmlExtensions::EnglishFallback;
    // The first French node is empty, which ends the search with the English fallback; the later
    // French "late" isn't considered.
    EXPECT_EQ(XmlExtensions::GetLocalizedText(n, "t", "French", F::First), "first");
    EXPECT_EQ(XmlExtensions::GetLocalizedText(n, "t", "German", F::First), "first");
    // No German node exists, so the whole list is walked. First keeps the first English text,
    // while SeenSoFar is overwritten by each later one and ends on "second".
    EXPECT_EQ(XmlExtensions::GetLocalizedText(n, "t", "German", F::SeenSoFar), "second");
    EXPECT_EQ(XmlExtensions::GetLocalizedText(n, "t", "Klingon", F::SeenSoFar), "second");
    pugi::xml_node i = n.child("i");
    // Numbers may have spaces around them and booleans any case; a value that doesn't parse gives
    // the caller's default, here -1.
    EXPECT_EQ(XmlExtensions::GetAttributeInt(i, "v", 0), 12);
    EXPECT_FLOAT_EQ(XmlExtensions::GetAttributeFloat(i, "f", 0), 2.5f);
    EXPECT_TRUE(XmlExtensions::GetAttributeBool(i, "b", false));
    EXPECT_EQ(XmlExtensions::GetAttributeInt(i, "bad", -1), -1);
}

TEST_F(AppKitTest, ALabelTakesTheAppsReplacementAndTheMenusEventStartsItsLoop) {
    auto* object = rootObject->CreateChild("Caption");
    auto* label = object->AddComponent<tivra::Label>();
    label->SetText("Play {0} today");
    // The replacement word is set inside the callback so that it is there before the component
    // first works on the label in the next frame.
    tivra::Instantiate([&] {
        object->AddComponent<TextReplacement>()->_appReplacement = "free";
        return 0;
    });
    Step();
    EXPECT_EQ(label->Text(), "Play free today");
    auto* menu = rootObject->CreateChild("Menu");
    auto* animator = menu->AddComponent<tivra::Animator>();
    menu->AddComponent<AnimationEventHandler>()->MainMenuStartCamera();
    EXPECT_TRUE(animator->GetBool("StartMenuLoop"));
    // The path runs from the topmost object to the component's own and ends with the component's
    // type, without a leading slash.
    EXPECT_EQ(ComponentExtensions::GetPath(*label), "RZSystemManager/Caption/Label");
}

// Pools, settings and small things.

struct Coin : tivra::Component {};

TEST_F(AppKitTest, APoolHandsOutInactiveInstancesGrowsOnlyWhenAskedAndFreesOnce) {
    // The pool parents its instances to this object, as checked below, so it has to exist before
    // Init.
    tivra::SceneObject* misc = scene->CreateObject("MiscRoot");
    auto* pool = rootObject->CreateChild("Pool")->AddComponent<ComponentPool<Coin>>();
    auto coin = [](tivra::SceneObject* parent) {
        tivra::SceneObject* o = parent->CreateChild("Coin");
        o->AddComponent<Coin>();
        return o;
    };
    // One instance is made in advance and growth is off, so a second Alloc while the first is out
    // returns null, which callers must handle.
    pool->Init(coin, 1, false);
    Coin* first = pool->Alloc();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->Owner().Parent(), misc);
    EXPECT_EQ(pool->Alloc(), nullptr);
    pool->Free(first);
    // Freeing twice neither lists the instance twice, which would hand it to two owners, nor logs
    // anything, since it is found in the dead list.
    pool->Free(first);
    EXPECT_EQ(pool->GetDeadList().size(), 1u);
    EXPECT_FALSE(log.Contains("neither in alive or dead"));

    auto* growing = rootObject->CreateChild("Growing")->AddComponent<ComponentPool<Coin>>();
    growing->Init(coin, 0, true);
    Coin* made = growing->Alloc();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->Owner().ActiveSelf());
    // An instance made on demand doesn't raise the pool's size, which stays at what Init was
    // given.
    EXPECT_EQ(growing->Size(), 0);
    // Given to a pool that didn't make it, an instance is in neither of its lists and is reported
    // instead of being taken in.
    pool->Free(made);
    EXPECT_TRUE(log.Contains("Failed to free an object that is neither in alive or dead - Coin"));
}

TEST_F(AppKitTest, SettingsLoadWithTheMixerAsDefaultMuteBothEffectsAndSaveTheVoiceAsTheEffects) {
    auto* audio = Manager<AudioManager>();
    audio->Initialize();
    auto* vibration = rootObject->AddComponent<VibrationManager>();
    auto* prefs = Manager<PrefsManager>();
    prefs->audio = tivra::Ref<AudioManager>(audio);
    prefs->vibration = tivra::Ref<VibrationManager>(vibration);
    // The store is still empty, so each setting keeps a default; for the volume that is what the
    // mixer has now.
    prefs->Initialize(&sdk->storage);
    EXPECT_NEAR(audio->GetSFXVolume(), 1.0f, 1e-5f);
    EXPECT_FALSE(audio->SFXMute());
    EXPECT_TRUE(vibration->HapticsEnabled());

    sdk->storage.values["VolSFX"] = 0.5;
    sdk->storage.values["MuteSFX"] = 1;
    sdk->storage.values["Vibrations"] = 0;
    prefs->SetDefaultPrefs();
    EXPECT_TRUE(audio->SFXMute());
    // Muting effects mutes the voice too. The stored 0.5 is remembered behind the mute, and so
    // comes back when the mute is lifted below.
    EXPECT_NEAR(audio->GetSFXVolume(), AudioManager::GetMinimumMasterVolume(), 1e-6f);
    EXPECT_NEAR(audio->GetVOVolume(), AudioManager::GetMinimumMasterVolume(), 1e-6f);
    EXPECT_FALSE(vibration->HapticsEnabled());
    audio->MuteSFXMixer(false);
    EXPECT_NEAR(audio->GetSFXVolume(), 0.5f, 1e-4f);
    prefs->SaveSettingPrefs();
    // The voice has no setting of its own: saving writes the effects volume under its key as well.
    EXPECT_DOUBLE_EQ(sdk->storage.values["VolVO"].AsDouble(), 0.5);
    EXPECT_EQ(sdk->storage.values["MuteSFX"].AsInt(), 0);

    // The derby keeps its switch under another key.
    prefs->hapticsKey = "haptics";
    prefs->SaveSettingPrefs();
    // The switch was loaded as off under the old key, and that state is what is written under the
    // new one.
    EXPECT_EQ(sdk->storage.values["haptics"].AsInt(), 0);
    EXPECT_FALSE(prefs->GetHowToPlay());
    prefs->SetHowToPlay();
    EXPECT_TRUE(prefs->GetHowToPlay());
}

TEST_F(AppKitTest, TimesPrintAsMinutesAndSecondsWithinTheHour) {
    // Whole hours are dropped: 3725 s is one hour and 125 s, which prints as 2:05, and 3605 s
    // prints as 0:05.
    const std::pair<int, const char*> cases[] = {{59, "0:59"},  {45, "0:45"},   {5, "0:05"},    {65, "1:05"},
                                                 {330, "5:30"}, {600, "10:00"}, {3605, "0:05"}, {3725, "2:05"}};
    for (auto [seconds, text] : cases) {
        EXPECT_EQ(Utils::ColonSeparateTime(seconds), text) << seconds;
    }
    EXPECT_EQ(Utils::ReplaceChar("00000", 2, '1'), "00100");
    // An index past the end leaves the text as it was.
    EXPECT_EQ(Utils::ReplaceChar("00", 5, '1'), "00");
    // Two generators with one seed give the same draws, so b can repeat the draw that RandomRange
    // takes from a.
    Tivra3PrimeAPI::Tivra3PrimeRandom a(7), b(7);
    float r = RandomExtensions::RandomRange(a, 2, 4);
    // Dividing a 32-bit draw by 2^31 spreads it over 0 to 2, the width of the range, and adding 2
    // moves it to 2 to 4; a draw of 2^31 gives 3.
    EXPECT_FLOAT_EQ(r, float(b.GetNext()) / (4294967296.0f / 2.0f) + 2.0f);
}

TEST_F(AppKitTest, AlignedGleamsWaitForOneSharedDelayThatTakesTheLargerRequest) {
    auto* manager = Manager<GleamFXManager>();
    auto make = [&](const char* name, float delay) {
        tivra::SceneObject* o = rootObject->CreateChild(name);
        return tivra::Instantiate([&] {
            auto* gleam = o->AddComponent<GleamFX>();
            gleam->m_glowFXMoveTime = 0.5f;
            gleam->m_glowFXMoveDelay = delay;
            // Equal bounds of 0 take the randomness out of the repeat, so the shared delay can be
            // predicted.
            gleam->m_repeatRandMin = gleam->m_repeatRandMax = 0;
            gleam->m_repeatFrequency = 1;
            return gleam;
        });
    };
    GleamFX* quick = make("Quick", 0.2f);
    GleamFX* slow = make("Slow", 0.6f);
    Step(35);  // both sweep at once (no shared delay yet) and ask for another
    // The sweeps end after 0.5 s, or 30 frames, and each gleam asks for its own delay plus the
    // repeat of 1 s: 1.2 for Quick and 1.6 for Slow. The larger stands and has been running down
    // for a few frames by now.
    EXPECT_NEAR(manager->GleamDelayTimer(), 1.55f, 0.1f);
    EXPECT_FALSE(quick->CompletedDelay());
    EXPECT_FALSE(slow->CompletedDelay());
    manager->SetGleamDelayTimer(0.1f);  // only ever raised
    EXPECT_GT(manager->GleamDelayTimer(), 1.0f);
    // 100 frames are about 1.67 s, more than the delay left, so both gleams are released by the
    // same timer despite their different delays.
    Step(100);
    EXPECT_TRUE(quick->CompletedDelay());
    EXPECT_TRUE(slow->CompletedDelay());
}

TEST_F(AppKitTest, AssetsGoByNameALaterOneReplacingAnEarlierAndAMissingNameIsAnError) {
    auto* loader = tivra::Instantiate([&] {
        auto* l = scene->CreateObject("Assets")->AddComponent<AssetLoader>();
        // Two entries share the name Hero, and the build function of the later one is expected to
        // answer for it.
        l->assets = {AssetLoader::Template("Hero", [](tivra::Ui parent) { return parent.Child("First").Object(); }),
                     Asset{.name = "Atlas", .bundle = "b", .sprites = {"a", "b"}},
                     AssetLoader::Template("Hero", [](tivra::Ui parent) { return parent.Child("Second").Object(); })};
        return l;
    });
    const Asset* hero = loader->LoadAsset("Hero");
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->IsTemplate());
    EXPECT_EQ(hero->build(tivra::Ui(scene->CreateObject("Parent")))->Name(), "Second");
    const Asset* atlas = loader->LoadAsset("Atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_FALSE(atlas->IsTemplate());
    EXPECT_EQ(atlas->sprites.size(), 2u);
    EXPECT_EQ(loader->LoadAsset("Nothing"), nullptr);
    // The single error is for the missing name; replacing the earlier Hero doesn't count as one.
    EXPECT_EQ(log.Count(tivra::LogLevel::Error), 1);
    // An atlas of a bundle that isn't loaded holds no pictures.
    EXPECT_TRUE(AssetLoader::Atlas("UIMain", "no_such_bundle", "ui_main").sprites.empty());
}

}  // namespace
}  // namespace Tivra3PrimeAppKit
