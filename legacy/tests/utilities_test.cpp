/*
 * Tests the deferred callbacks, tweens, stopwatch, device type, singleton prefix, log helpers and
 * scene theming on the fixture's scene and clock. Callbacks and tweens run as routines, so nothing
 * they do shows until frames are run, and the expected values follow from 16 ms a frame and the
 * time scale. Several of the helpers keep static state, such as the screen size, the stopwatch and
 * the prefix, which outlives a single call and has to be considered when tests are added.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "legacy/tests/runtime_fixture.h"
#include "legacy/themes.h"

namespace Tivra3PrimeLegacy {
namespace {

using UtilitiesTest = testing::RuntimeFixture;

TEST_F(UtilitiesTest, DeferredCallbacksWaitInScaledEngineTime) {
    int ran = 0;
    TweenUtils::ExecuteDeferredCallback([&] { ++ran; }, 0);
    EXPECT_EQ(ran, 0);  // never within the call
    Frame(16);
    EXPECT_EQ(ran, 1);

    // Each callback adds a different amount, so the total tells which ones ran: the final 101 is 1
    // + 100, without the cancelled 10.
    auto cancelled = TweenUtils::ExecuteDeferredNativeCallback([&] { ran += 10; }, 100);
    TweenUtils::CancelCallback(cancelled);
    tivra::Time::SetTimeScale(0.5f);
    TweenUtils::ExecuteDeferredCallback([&] { ran += 100; }, 750);
    Frames(90);  // 1440 ms of real time, 720 ms scaled
    EXPECT_EQ(ran, 1);
    // Six more frames add 48 ms of scaled time, 768 ms in all, which passes the 750 ms delay.
    Frames(6);
    EXPECT_EQ(ran, 101);
    EXPECT_EQ(TweenUtils::GetTweenUtils(), TweenUtils::GetTweenUtils());
    EXPECT_EQ(TweenUtils::GetTweenUtils()->Owner().Name(), SingletonHelper::SelfAssignablePrefix() + "_TweenUtils");
}

// A deferred callback with a parameter gets a shared object as it is when the callback runs, a value as it was
// when the callback was asked for.
TEST_F(UtilitiesTest, DeferredCallbacksCarryTheirParameter) {
    auto shared = std::make_shared<std::string>("asked");
    std::string value = "asked";
    std::vector<std::string> got;
    TweenUtils::ExecuteDeferredNativeCallbackClass<std::string>(
        [&](std::shared_ptr<std::string> p) { got.push_back("class " + *p); }, 20, shared);
    TweenUtils::ExecuteDeferredNativeCallbackStruct<std::string>([&](std::string p) { got.push_back("struct " + p); },
                                                                 20, value);
    *shared = "changed";
    value = "changed";
    // One frame of 16 ms is short of the 20 ms delay; the second, at 32 ms, lets both callbacks
    // run in the order they were asked for.
    Frame(16);
    EXPECT_TRUE(got.empty());
    Frame(16);
    EXPECT_EQ(got, (std::vector<std::string>{"class changed", "struct asked"}));
}

// The crash reporter turns exceptions that reach the log into error lines until it is disposed; verbose lines join
// their values without separators.
TEST_F(UtilitiesTest, TheCrashReporterAndVerboseLines) {
    {
        WebGLCrashReporter reporter;
        EXPECT_TRUE(log.Contains("WebGLCrashReporter initialized"));
        tivra::Log::Warning("only a warning");
        tivra::Log::Exception("out of range");
        EXPECT_TRUE(log.Contains("Error: out of range"));
        EXPECT_FALSE(log.Contains("Error: only a warning"));
        // Disposing inside the scope removes the sink early, so the destructor that follows has
        // nothing left to remove.
        reporter.Dispose();
        EXPECT_TRUE(log.Contains("WebGLCrashReporter disposed"));
        tivra::Log::Exception("after");
        EXPECT_FALSE(log.Contains("Error: after"));
    }
    PNUtilities::Dev::VerboseLog("moves ", 3, ", score ", 2.5);
    PNUtilities::Dev::VerboseWarning("again");
    // Guards the index two from the end below, which would wrap around on a shorter log.
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[log.Lines().size() - 2].text, "moves 3, score 2.5");
    EXPECT_EQ(log.Lines().back().text, "again");
    log.Clear();  // the exceptions above were meant
}

// A launch after another in one process draws from the unseeded generator as a first launch does, so the same
// entropy gives it the same effects.
TEST_F(UtilitiesTest, EachLaunchDrawsItsOwnPrefix) {
    tivra::UnseededRandom::Seed(7);
    const std::string first = SingletonHelper::SelfAssignablePrefix();
    // The draw after the prefix is kept too. If the reset left the old prefix in place, nothing
    // would be drawn for it and the generator would be one value behind here.
    const uint64_t after = tivra::UnseededRandom::Next();
    tivra::Engine::Get().ResetSubsystems();
    tivra::UnseededRandom::Seed(7);
    EXPECT_EQ(SingletonHelper::SelfAssignablePrefix(), first);
    EXPECT_EQ(tivra::UnseededRandom::Next(), after);
}

TEST_F(UtilitiesTest, AnAlphaTweenEndsExactlyOrSilently) {
    auto* target = scene->CreateObject("Fade");
    float alpha = -1;
    TweenUtils::AlphaTween(target, [&](float a) { alpha = a; }, 0, 1, 750);
    // 320 of 750 ms is a progress of about 0.43, well inside the bounds.
    Frames(20);
    EXPECT_GT(alpha, 0.3f);
    EXPECT_LT(alpha, 0.6f);
    Frames(40);
    // An exact comparison, since the tween sets its final value itself after the last step.
    EXPECT_EQ(alpha, 1.0f);

    auto* gone = scene->CreateObject("Gone");
    float other = -1;
    TweenUtils::AlphaTween(gone, [&](float a) { other = a; }, 0, 1, 750);
    Frame(16);
    // The tween has shown about one frame's progress, roughly 0.02, when its target goes. It must
    // then stop without the closing write of 1, so the value stays below 0.1.
    tivra::Destroy(gone);
    Frames(60);
    EXPECT_LT(other, 0.1f);
}

TEST_F(UtilitiesTest, DeviceTypeByRatioAndSize) {
    // A ratio of 1.78 is too long for a tablet whatever the size. The second screen has a ratio of
    // 1.25 and a diagonal of about 2561 pixels, which at 260 dpi is 9.85 inches.
    DeviceUtils::SetScreen(1080, 1920, 420);
    EXPECT_EQ(DeviceUtils::GetDeviceType(), "Phone");
    DeviceUtils::SetScreen(1600, 2000, 260);
    EXPECT_NEAR(DeviceUtils::DeviceDiagonalSizeInInches(), 9.85f, 0.01f);
    EXPECT_EQ(DeviceUtils::GetDeviceType(), "Tablet");
    // Puts back the initial values of the static screen fields, so later tests do not run on a
    // tablet.
    DeviceUtils::SetScreen(540, 1170, 320);
}

TEST_F(UtilitiesTest, TheStopwatchSaysWhenItWasNotStarted) {
    EXPECT_EQ(TimeUtils::GetStopwatch(), "Stopwatch not started!");
    TimeUtils::StartStopwatch();
    Advance(25);
    // Compares the total alone; the time since the last reading follows in brackets.
    EXPECT_EQ(TimeUtils::GetStopwatch().substr(0, 5), "25ms ");
}

using namespace Halvex::Skill::Games::Themes;

// Both a component and a theme target, so a placer on the same object finds it. It starts as
// "none" to tell an untouched picture from a cleared one, which is empty.
struct Picture : tivra::Component, ThemeTarget {
    std::string picture = "none";
    void SetThemePicture(const std::string& p) override { picture = p; }
    void SetThemeColor(tivra::Vec4) override {}
    void SetThemeMaterial(const std::string&) override {}
};

TEST_F(UtilitiesTest, ThemesReachInactiveObjectsAndLatePlacers) {
    auto* manager = scene->CreateObject("ThemeManager")->AddComponent<ThemeManager>();
    manager->Theme.Background = "night";
    auto* hidden = scene->CreateObject("Hidden");
    hidden->SetActive(false);
    auto* inner = hidden->CreateChild("Back");
    auto* picture = inner->AddComponent<Picture>();
    inner->AddComponent<ImageThemePlacer>()->ImageFeature = GameplayThemeFeature::Background;
    auto* plain = scene->CreateObject("Plain");
    auto* untouched = plain->AddComponent<Picture>();
    // This placer names no feature, so applying the theme must leave its picture alone.
    plain->AddComponent<ImageThemePlacer>();
    manager->ApplyTheme();
    EXPECT_EQ(picture->picture, "night");
    EXPECT_EQ(untouched->picture, "none");
    manager->ClearTheme();
    EXPECT_EQ(picture->picture, "");

    tivra::SceneObject* late = nullptr;
    Picture* latePicture = nullptr;
    // The feature is set after AddComponent, so the placer's OnCreate has to wait until the whole
    // object is built; run earlier, it would see no feature and place nothing. Clearing the theme
    // did not undo the manager's completed state, which is why the late placer still themes
    // itself.
    tivra::Instantiate([&] {
        late = scene->CreateObject("Late");
        latePicture = late->AddComponent<Picture>();
        late->AddComponent<ImageThemePlacer>()->ImageFeature = GameplayThemeFeature::Background;
        return late;
    });
    EXPECT_EQ(latePicture->picture, "night");
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
