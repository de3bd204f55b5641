/*
 * Checks the settings screen, the close confirmation popup, the how-to-play pages and the pausable
 * view against a real runtime. The test screens stand in for the UI: they store the callbacks the
 * base classes register and record what they are told to show, so a test acts as the player by
 * calling a stored callback. Results are then read from the screen, the sound manager, the pause
 * handler and the fake SDK's storage and submissions. The screens must be in the scene before the
 * runtime is created, because it looks for them then.
 */
#include <gtest/gtest.h>

#include "legacy/screens.h"
#include "legacy/sound_manager.h"
#include "legacy/tests/runtime_fixture.h"

namespace Tivra3PrimeLegacy {
namespace {

// Keeps the registered callbacks as members and remembers the last music state, volume and build
// number shown. The effects displays are ignored, as the tests here follow the music channel.
struct TestSettings : SettingsScreenBase {
    std::function<void(bool)> musicToggle, effectsToggle;
    std::function<void(float)> musicSlider, effectsSlider;
    IAction apply, cancel;
    bool musicOn = false;
    // Lies outside the volume range, so a volume that was never shown can't pass for a real one.
    float musicVolume = -1;
    std::string build;
    int samples = 0;
    void InitializeUI() override {}
    void RegisterMusicToggleCallback(std::function<void(bool)> c) override { musicToggle = c; }
    void RegisterMusicVolumeSliderChange(std::function<void(float)> c) override { musicSlider = c; }
    void RegisterEffectsToggleCallback(std::function<void(bool)> c) override { effectsToggle = c; }
    void RegisterEffectsVolumeSliderChange(std::function<void(float)> c) override { effectsSlider = c; }
    void PlayEffectsSample() override { ++samples; }
    void PlayMusicSample() override { ++samples; }
    void RegisterApplyCallback(IAction a) override { apply = a; }
    void RegisterCancelCallback(IAction a) override { cancel = a; }
    void DisplayMusicState(bool on) override { musicOn = on; }
    void DisplayMusicVolume(float v) override { musicVolume = v; }
    void DisplayEffectsState(bool) override {}
    void DisplayEffectsVolume(float) override {}
    void DisplayBuildNumber(const std::string& b) override { build = b; }
    void DisplayImpl() override {}
    void Hide() override {}
    void Destroy() override {}
};

class SettingsTest : public testing::RuntimeFixture {
protected:
    void SetUp() override {
        // The base set-up creates the scene used on the next lines, so it has to run first.
        RuntimeFixture::SetUp();
        settings = scene->CreateObject("Settings")->AddComponent<TestSettings>();
        sound = scene->CreateObject("SoundManager")->AddComponent<SoundManager>();
        MakeRuntime();
        sound->OnAssetsReady();
        // Comes last, so that the screen shows the state of a ready sound manager. The volume
        // shown here is also what cancel later returns to.
        settings->Display();
    }
    // Reads the stored value directly rather than through the sound manager, so a change that was
    // applied but not saved is noticed.
    int StoredMusicMute() { return sdk->storage.ints["blockstivra3prime_MusicMute"]; }
    float StoredMusicVolume() { return sdk->storage.floats["blockstivra3prime_MusicVolume"]; }
    TestSettings* settings = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SettingsTest, TheSliderMutesAtZeroAndUnmutesAbove) {
    EXPECT_EQ(settings->build, "abc123");
    EXPECT_FLOAT_EQ(settings->musicVolume, 0.5f);
    // Channel 3 is the one the music slider drives. At 0 the mute is both applied and stored, and
    // the screen's switch goes off with it.
    settings->musicSlider(0);
    EXPECT_TRUE(sound->IsChannelMuted(3));
    EXPECT_EQ(StoredMusicMute(), 1);
    EXPECT_FALSE(settings->musicOn);
    settings->musicSlider(0.3f);
    EXPECT_FALSE(sound->IsChannelMuted(3));
    EXPECT_EQ(StoredMusicMute(), 0);
    EXPECT_FLOAT_EQ(StoredMusicVolume(), 0.3f);
    EXPECT_TRUE(settings->musicOn);
    // Each slider move plays a sample, including the one to 0.
    EXPECT_EQ(settings->samples, 2);
}

TEST_F(SettingsTest, SwitchingOnAfterTheSliderWentToZeroBringsTheSoundBack) {
    settings->musicSlider(0);
    // The stored volume is 0 at this point, so unmuting alone would stay silent. Switching on also
    // restores a volume, here the 0.5 the screen opened with.
    settings->musicToggle(true);
    EXPECT_FLOAT_EQ(StoredMusicVolume(), 0.5f);
    EXPECT_FALSE(sound->IsChannelMuted(3));
    EXPECT_EQ(StoredMusicMute(), 0);
    EXPECT_FLOAT_EQ(sound->GetChannelVolume(3), 0.5f);
    // Off stores volume 0 and leaves the mute state alone.
    settings->musicToggle(false);
    EXPECT_FLOAT_EQ(StoredMusicVolume(), 0.0f);
    EXPECT_FALSE(sound->IsChannelMuted(3));
}

TEST_F(SettingsTest, CancelPutsBackWhatWasShownInStorageToo) {
    settings->musicSlider(0.9f);
    // Two moves before the cancel show that it returns to the 0.5 first displayed, not to the
    // previous 0.9.
    settings->musicSlider(0);
    settings->cancel();
    EXPECT_FLOAT_EQ(settings->musicVolume, 0.5f);
    EXPECT_TRUE(settings->musicOn);
    EXPECT_FLOAT_EQ(StoredMusicVolume(), 0.5f);
    EXPECT_EQ(StoredMusicMute(), 0);
    settings->musicSlider(0.8f);
    // Apply makes 0.8 the new value to return to, so the later cancel undoes only the move to 0.1.
    settings->apply();
    settings->musicSlider(0.1f);
    settings->cancel();
    EXPECT_FLOAT_EQ(StoredMusicVolume(), 0.8f);
}

// Journals displays and hides as text: "display 1 180000" means an intentional display with 180000
// ms of pause left. Titles are kept apart, so their updates don't add to the journal.
struct TestPopup : CloseConfirmationPopupBase {
    std::vector<std::string> seen;
    IAction yes, no;
    std::string title;
    void Display(bool intentional, int left) override {
        seen.push_back("display " + std::to_string(intentional) + " " + std::to_string(left));
    }
    void Hide() override { seen.push_back("hide"); }
    void InitializeUI() override {}
    void RegisterYesCallback(IAction a) override { yes = a; }
    void RegisterNoCallback(IAction a) override { no = a; }
    void UpdatePauseRemainingTime(int, const std::string& t, const std::string&) override { title = t; }
};

class PopupTest : public testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        popup = scene->CreateObject("Popup")->AddComponent<TestPopup>();
        MakeRuntime();
        // The pause allowance is worked out at the start of the game. The empty start record gives
        // the default of 180000 ms that the tests below expect.
        Start();
        Frame(16);
    }
    TestPopup* popup = nullptr;
};

TEST_F(PopupTest, TitlesCountDownInWholeSecondsRoundedUp) {
    // Part seconds round up: 179001 ms becomes 180 s and shows 3:00, and 1 ms still shows 0:01.
    // Only exactly 0 switches to the other title.
    for (auto [ms, title] :
         std::initializer_list<std::pair<int, const char*>>{{180000, "Game Paused.\nResumes in 3:00"},
                                                            {179001, "Game Paused.\nResumes in 3:00"},
                                                            {65000, "Game Paused.\nResumes in 1:05"},
                                                            {1, "Game Paused.\nResumes in 0:01"},
                                                            {0, "End Early?"}}) {
        popup->OnPauseRemainingTimeUpdate(ms);
        EXPECT_EQ(popup->title, title) << ms;
    }
    // With no pause time left the message differs. Only its first 25 characters are compared.
    EXPECT_EQ(popup->GetDefaultPopupMessage(0).substr(0, 25), "The game can no longer be");
}

TEST_F(PopupTest, EndEarlyPausesThenConfirmingAbortsOneStepLater) {
    runtime->GetLifeCycle().DisplayCloseConfirmationPopup();
    EXPECT_EQ(popup->seen, (std::vector<std::string>{"display 1 180000"}));
    Frame(16);
    // At most 16 ms of the pause can be used up by now, which still rounds up to 3:00.
    EXPECT_EQ(popup->title, "Game Paused.\nResumes in 3:00");
    // Confirming hides the popup and ends the pause at once, but the aborted result is submitted
    // only in the next frame.
    popup->yes();
    EXPECT_EQ(popup->seen.back(), "hide");
    EXPECT_FALSE(runtime->GetPauseHandler().IsPaused());
    EXPECT_TRUE(sdk->submissions.empty());
    Frame(16);
    ASSERT_EQ(sdk->submissions.size(), 1u);
    EXPECT_TRUE(sdk->submissions[0].aborted);
    // The popup has left the pause listeners with the end of the game.
    size_t seen = popup->seen.size();
    // A popup that was still listening would add a journal entry here.
    runtime->GetPauseHandler().Pause(true);
    EXPECT_EQ(popup->seen.size(), seen);
}

TEST_F(PopupTest, AnUnintentionalResumeLeavesThePopupUp) {
    runtime->GetLifeCycle().DisplayCloseConfirmationPopup();
    // False marks a resume that the player didn't ask for. The popup must stay until it is
    // answered, and answering no hides it without submitting anything.
    runtime->GetPauseHandler().Resume(false);
    EXPECT_EQ(popup->seen, (std::vector<std::string>{"display 1 180000"}));
    popup->no();
    EXPECT_EQ(popup->seen.back(), "hide");
    EXPECT_TRUE(sdk->submissions.empty());
}

TEST_F(PopupTest, WithoutUserPausesThePopupShowsAndTheGameRuns) {
    // Switched off after the game has started, this still takes effect: the popup reports 0 ms
    // left and the scheduler isn't paused.
    runtime->GetPauseHandler().SetUserPauseEnabled(false);
    runtime->GetLifeCycle().DisplayCloseConfirmationPopup();
    EXPECT_EQ(popup->seen, (std::vector<std::string>{"display 1 0"}));
    EXPECT_FALSE(runtime->GetPauseHandler().IsPaused());
}

struct TestPages : HowToPlayPopUpBase {};

TEST_F(PopupTest, HowToPlayShowsTheFirstPageAndHidingClearsTheFirstTimeFlag) {
    auto* object = scene->CreateObject("HowTo");
    auto* pages = object->AddComponent<TestPages>();
    for (int i = 0; i < 3; ++i) {
        pages->_pages.emplace_back(object->CreateChild("Page" + std::to_string(i)));
    }
    int shown = 0;
    pages->OnShow = [&] { ++shown; };
    // Leaves a later page active, so Show has to turn it off and not merely turn the first one on.
    pages->_pages[2]->SetActive(true);
    pages->Show();
    EXPECT_TRUE(pages->_pages[0]->ActiveSelf());
    EXPECT_FALSE(pages->_pages[2]->ActiveSelf());
    EXPECT_EQ(shown, 1);
    // Showing the pages doesn't clear the flag; only hiding them does.
    EXPECT_TRUE(ContainerInterface::IsPlayerFirstTimePlaying());
    pages->Hide();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(ContainerInterface::IsPlayerFirstTimePlaying());
}

// Records the pause length in seconds passed to each resume.
struct TestView : PausableView {
    std::vector<double> resumes;
    void OnResumeView(double seconds) override { resumes.push_back(seconds); }
};

TEST_F(PopupTest, APausableViewMeasuresThePause) {
    auto* view = scene->CreateObject("View")->AddComponent<TestView>();
    Frame(16);  // its start hook registers it
    // A resume with no pause before it still reaches the view and reports 0 seconds.
    runtime->GetPauseHandler().Resume(true);
    runtime->GetPauseHandler().Pause(true);
    // Moves the wall clock without running a frame, so the 2.5 s must come from the clock and not
    // from summed frame times.
    Advance(2500);
    runtime->GetPauseHandler().Resume(true);
    EXPECT_EQ(view->resumes, (std::vector<double>{0.0, 2.5}));
    tivra::Destroy(view);
    Frame(16);
    runtime->GetPauseHandler().Pause(true);  // a destroyed view is no longer called
}

}  // namespace
}  // namespace Tivra3PrimeLegacy
