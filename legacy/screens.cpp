/*
 * Holds the flow behind a legacy game's screens and popups: starting a game, changing the volume,
 * showing the rules, presenting the result and confirming an early close. Each screen first builds
 * its controls and binds callbacks to them; the callbacks then act on the runtime, the sound
 * manager or the host and push the outcome back to the display. The start screen ends in the
 * runtime's StartGame, and the end screen waits for the end-of-game event and returns to the host
 * on submit. Popups and pausable views register with the pause handler and have to leave it when
 * they are destroyed.
 */
#include "legacy/screens.h"

#include "engine/core/clock.h"
#include "legacy/halvex_math.h"
#include "legacy/runtime.h"
#include "legacy/sound_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLegacy {

namespace {

std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> Sdk() {
    return Tivra3PrimeAPI::Tivra3Prime::Instance();
}

// The scene's runtime's road to the host; without a runtime, the SDK directly.
const HostRoad& Road() {
    // Static because a reference to it is returned.
    static const HostRoad kDirect;
    // Find rather than GetTivra3Runtime, so that asking for the road does not create a runtime as
    // a side effect.
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    return runtime ? runtime->hostRoad : kDirect;
}

}  // namespace

// Start screen

void StartScreenBase::OnComponentsInitialized() {
    // A repeated call must not build the controls or register the callbacks a second time.
    if (uiElementsCreated) {
        return;
    }
    uiElementsCreated = true;
    InitializeUI();
    RegisterStartGameCallback([this] { StartGame(); });
    RegisterShowSettingsCallback([this] { ShowSettings(); });
}

// Asks for the start record and fades out side by side; CheckStartComplete starts the game once
// both are done, in whichever order they finish. The flag makes further presses do nothing, so the
// record is asked for once here.
void StartScreenBase::StartGame() {
    if (_startGameIssued) {
        return;
    }
    _startGameIssued = true;
    OnStartScreenIssued();
    DisableUI();
    // The answer and the timers can arrive after the screen is gone, so they hold a Ref and do
    // nothing when TryGet gives null.
    tivra::Ref<StartScreenBase> self(this);
    Road().AskStartRecord(*this, [self](const tivra::Value& record) {
        if (StartScreenBase* screen = self.TryGet()) {
            screen->OnStartRecordObtained(record);
        }
    });
    TweenUtils::ExecuteDeferredCallback(
        [self] {
            if (StartScreenBase* screen = self.TryGet()) {
                screen->CheckStartComplete();
            }
        },
        CHECK_INTERVAL_MS);
    if (FadeOutOnStart()) {
        FadeOut(ViewConstants::START_GAME_FADE_OUT_DURATION);
        // This timer is separate from the tween, so OnFadeoutComplete is still called when FadeOut
        // has no image and returns early.
        TweenUtils::ExecuteDeferredCallback(
            [self] {
                if (StartScreenBase* screen = self.TryGet()) {
                    screen->OnFadeoutComplete();
                }
            },
            ViewConstants::START_GAME_FADE_OUT_DURATION);
    } else {
        // With no fade to wait for, only the start record holds the game back.
        fadeoutComplete = true;
    }
}

void StartScreenBase::OnStartRecordObtained(const tivra::Value& startRecord) {
    _startRecord = startRecord;
    hasStartRecord = true;
}

// Polls every CHECK_INTERVAL_MS until the fade-out and the record are both in, by setting a new
// timer for itself. There is no time limit: without a record it keeps waiting. Once both are in,
// no further timer is set, so this chain starts the game at most once.
void StartScreenBase::CheckStartComplete() {
    if (fadeoutComplete && hasStartRecord) {
        if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
            runtime->StartGame(_startRecord);
        }
        return;
    }
    tivra::Ref<StartScreenBase> self(this);
    TweenUtils::ExecuteDeferredCallback(
        [self] {
            if (StartScreenBase* screen = self.TryGet()) {
                screen->CheckStartComplete();
            }
        },
        CHECK_INTERVAL_MS);
}

void StartScreenBase::FadeOut(int milliseconds) {
    if (!fadeUIImage || !fadeUIImageAlpha) {
        Logger::Error("Assign fadeUIImage");
        return;
    }
    // Input is blocked before the fade begins, so the controls under the image cannot be used
    // while it is still partly clear.
    if (fadeUIImageBlocksInput) {
        fadeUIImageBlocksInput(true);
    }
    // From 0 to 1: the screen fades out by an image becoming opaque over it.
    TweenUtils::AlphaTween(fadeUIImage.TryGet(), fadeUIImageAlpha, 0, 1, float(milliseconds));
}

// Without a runtime the settings pointer is null too, so both cases end in the same log line.
// OnSettingsShown has its counterpart in OnSettingsClosed, which the settings screen calls on
// apply and on cancel.
void StartScreenBase::ShowSettings() {
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    SettingsScreenBase* settings = runtime ? runtime->GetLifeCycle().GetSettingsScreen() : nullptr;
    if (!settings) {
        Logger::Error("StartScreenBase: no settings screen in the scene");
        return;
    }
    settings->Display();
    OnSettingsShown();
}

// The short way into a game: the record goes straight to StartGame, with no fade-out and no
// polling.
void StartScreenBase::Skip() {
    tivra::Ref<StartScreenBase> self(this);
    Road().AskStartRecord(*this, [self](const tivra::Value& record) {
        if (StartScreenBase* screen = self.TryGet()) {
            screen->SkipScreen(record);
        }
    });
}

void StartScreenBase::SkipScreen(const tivra::Value& startRecord) {
    _startRecord = startRecord;
    hasStartRecord = true;
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->StartGame(_startRecord);
    }
}

// Settings screen: music is channel 3, effects channel 2.

void SettingsScreenBase::OnComponentsInitialized() {
    if (uiElementsCreated) {
        return;
    }
    uiElementsCreated = true;
    InitializeUI();
    RegisterMusicVolumeSliderChange([this](float v) { OnMusicVolumeSliderChange(v); });
    RegisterMusicToggleCallback([this](bool on) { OnMusicToggle(on); });
    RegisterEffectsVolumeSliderChange([this](float v) { OnEffectsVolumeSliderChange(v); });
    RegisterEffectsToggleCallback([this](bool on) { OnEffectsToggle(on); });
    RegisterApplyCallback([this] { OnApply(); });
    RegisterCancelCallback([this] { OnCancel(); });
}

// Reads the current levels before DisplayImpl, so that the screen opens with the right values and
// OnCancel has a state to return to.
void SettingsScreenBase::Display() {
    auto sdk = Sdk();
    DisplayBuildNumber(sdk ? sdk->GetBuildHash() : "");
    UpdateSettingValues();
    DisplayImpl();
}

// Shows the levels in force and remembers them as the state that a cancel restores. A channel
// counts as on when its volume is above 0, so a volume of 0 appears as a switch that is off.
void SettingsScreenBase::UpdateSettingValues() {
    SoundManager::GetSoundManager();
    float music = ContainerInterface::GetChannelVolume(ViewConstants::MUSIC_CHANNEL);
    float effects = ContainerInterface::GetChannelVolume(ViewConstants::SFX_CHANNEL);
    DisplayMusicVolume(music);
    DisplayEffectsVolume(effects);
    DisplayMusicState(music > 0);
    DisplayEffectsState(effects > 0);
    _previousMusicVolume = music;
    _previouSoundFXVolume = effects;
    _previousMusicSwitch = music > 0;
    _previousSoundFXSwitch = effects > 0;
}

// Applies the slider at once, so the player hears the level before pressing apply. Any channel
// other than music is handled as effects.
void SettingsScreenBase::OnVolumeSliderChange(int channel, float volume) {
    SoundManager* sound = SoundManager::GetSoundManager();
    if (!sound) {
        return;
    }
    sound->SetChannelVolume(channel, volume, true);
    // The mute state is touched only when it has to change or the volume is 0: a muted channel
    // moved to 0.4 is unmuted, one moved to 0 is muted, and an unmuted one moved to 0.4 is left
    // alone.
    if (!(volume > 0) || sound->IsChannelMuted(channel)) {
        if (volume > 0) {
            sound->UnmuteChannel(channel);
        } else {
            sound->MuteChannel(channel);
        }
    }
    // Read back from the sound manager, so the switch shows the channel's actual state and not an
    // assumed one.
    bool unmuted = !sound->IsChannelMuted(channel);
    if (channel == ViewConstants::MUSIC_CHANNEL) {
        DisplayMusicState(unmuted);
        PlayMusicSample();
    } else {
        DisplayEffectsState(unmuted);
        PlayEffectsSample();
    }
}

void SettingsScreenBase::OnToggle(int channel, bool on) {
    SoundManager* sound = SoundManager::GetSoundManager();
    if (!sound) {
        return;
    }
    // Switching on gives the default volume, not the level the slider had before; the slider is
    // then moved to match.
    float volume = on ? ViewConstants::DEFAULT_VOLUME : 0.0f;
    sound->SetChannelVolume(channel, volume, true);
    // Switching on after the slider went to 0 must bring the sound back, not leave the channel muted.
    if (on && sound->IsChannelMuted(channel)) {
        sound->UnmuteChannel(channel);
    }
    if (channel == ViewConstants::MUSIC_CHANNEL) {
        DisplayMusicVolume(volume);
    } else {
        DisplayEffectsVolume(volume);
    }
}

void SettingsScreenBase::OnMusicVolumeSliderChange(float volume) {
    OnVolumeSliderChange(ViewConstants::MUSIC_CHANNEL, volume);
}

void SettingsScreenBase::OnEffectsVolumeSliderChange(float volume) {
    OnVolumeSliderChange(ViewConstants::SFX_CHANNEL, volume);
}

void SettingsScreenBase::OnMusicToggle(bool on) {
    OnToggle(ViewConstants::MUSIC_CHANNEL, on);
}

void SettingsScreenBase::OnEffectsToggle(bool on) {
    OnToggle(ViewConstants::SFX_CHANNEL, on);
}

// The sliders and switches have already taken effect, so applying only makes the present levels
// the new state for a later cancel.
void SettingsScreenBase::OnApply() {
    UpdateSettingValues();
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    if (StartScreenBase* start = runtime ? runtime->GetLifeCycle().GetStartScreen() : nullptr) {
        start->OnSettingsClosed();
    }
    Hide();
}

void SettingsScreenBase::OnCancel() {
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    if (StartScreenBase* start = runtime ? runtime->GetLifeCycle().GetStartScreen() : nullptr) {
        start->OnSettingsClosed();
    }
    RollbackSettingsScreenValues();
    Hide();
}

// Restores the display first, which works even without a sound manager, and then the sound itself.
void SettingsScreenBase::RollbackSettingsScreenValues() {
    DisplayMusicState(_previousMusicSwitch);
    DisplayMusicVolume(_previousMusicVolume);
    DisplayEffectsState(_previousSoundFXSwitch);
    DisplayEffectsVolume(_previouSoundFXVolume);
    SoundManager* sound = SoundManager::GetSoundManager();
    if (!sound) {
        return;
    }
    sound->SetChannelVolume(ViewConstants::MUSIC_CHANNEL, _previousMusicVolume, true);
    sound->SetChannelVolume(ViewConstants::SFX_CHANNEL, _previouSoundFXVolume, true);
    // Volume alone is not enough. If the screen opened at 0.6 and the slider was dragged to 0, the
    // channel is muted, and setting 0.6 again without unmuting it would leave it muted.
    if (_previousMusicSwitch) {
        sound->UnmuteChannel(ViewConstants::MUSIC_CHANNEL);
    } else {
        sound->MuteChannel(ViewConstants::MUSIC_CHANNEL);
    }
    if (_previousSoundFXSwitch) {
        sound->UnmuteChannel(ViewConstants::SFX_CHANNEL);
    } else {
        sound->MuteChannel(ViewConstants::SFX_CHANNEL);
    }
}

// How-to-play popup

void HowToPlayPopUpBase::Show() {
    // Every page is switched off before the first is switched on, so the popup reopens at the
    // start wherever the player left it. This happens before the owner is activated, so no old
    // page shows for a moment.
    for (auto& page : _pages) {
        if (page) {
            page->SetActive(false);
        }
    }
    if (!_pages.empty() && _pages.front()) {
        _pages.front()->SetActive(true);
    }
    InitPages(IsWebGL());
    Owner().SetActive(true);
    OnShow();
}

void HowToPlayPopUpBase::Hide() {
    // Closing the popup in any way that comes through here ends the first-time state, whether or
    // not the player went through the pages.
    ContainerInterface::SetPlayerFirstTimePlaying(false);
    Owner().SetActive(false);
    OnHide();
}

void HowToPlayPopUpBase::InitPages(bool isWebGL) {
    for (auto* list : {&_pagesHideForWebGL, &_pagesHideForPhone}) {
        for (auto& object : *list) {
            if (object) {
                object->SetActive(!isWebGL);
            }
        }
    }
}

// End screen

void EndScreenBase::OnComponentsInitialized() {
    InitializeUI();
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    if (runtime) {
        runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameEventType,
                                  {this, &EndScreenBase::HandleEndOfGameEvent});
        // Shared ownership keeps this report alive for the screen; HandleHighScores reads the one
        // fetched here.
        _scoreReport = runtime->GetScoreReportShared();
    }
    BindSubmitButton([this] { HandleSubmitButtonClick(); });
    _initialized = true;
}

bool EndScreenBase::HighscoreInitialized() {
    auto sdk = Sdk();
    return sdk && sdk->GetHighScoreGetter().GetStatus() == Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE;
}

// Raises the stored bests to the new score where it beats them. A score of 500 against a daily 300
// and a lifetime 800 shows 500 as new and 800 as it was. Equalling a best is not new, and neither
// is a score of 0. Until the high scores have loaded, both figures show the current score and
// nothing is marked as new.
void EndScreenBase::HandleHighScores() {
    int score = _scoreReport ? _scoreReport->GetCurrentScore() : 0;
    auto sdk = Sdk();
    float daily = sdk ? sdk->GetHighScoreGetter().GetDailyHighscore() : 0;
    float lifetime = sdk ? sdk->GetHighScoreGetter().GetLifetimeHighscore() : 0;
    bool newDaily = false;
    bool newLifetime = false;
    if (HighscoreInitialized()) {
        if (daily < float(score) && score >= 1) {
            daily = float(score);
            newDaily = true;
        }
        if (lifetime < float(score) && score >= 1) {
            lifetime = float(score);
            newLifetime = true;
        }
    } else {
        daily = lifetime = float(score);
    }
    SetHighscore(HalvexMath::IntegerPart(daily), newDaily, HalvexMath::IntegerPart(lifetime), newLifetime);
}

void EndScreenBase::HandleSubmitButtonClick() {
    // Disabled before the return to the host, so that a second click cannot ask for it again.
    SetSubmitInteractable(false);
    Road().ReturnToHost();
}

void EndScreenBase::HandleEndOfGameEvent(const EndOfGameEvent& event) {
    // The figures are set before Display, so the screen opens with them in place.
    HandleHighScores();
    Display(event);
}

// Close-confirmation popup

void CloseConfirmationPopupBase::InitializeUIElements() {
    // The guard also keeps the popup from being added twice as a pause listener.
    if (uiElementsCreated) {
        return;
    }
    uiElementsCreated = true;
    InitializeUI();
    RegisterYesCallback([this] { OnYes(); });
    RegisterNoCallback([this] { OnNo(); });
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->GetPauseHandler().AddPauseListener(this);
    }
}

// Shows the popup that the life cycle holds, which need not be the object receiving the call.
void CloseConfirmationPopupBase::OnGamePaused(bool intentional, int pauseTimeLeft) {
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    if (CloseConfirmationPopupBase* popup = runtime ? runtime->GetLifeCycle().GetCloseConfirmationPopup() : nullptr) {
        popup->Display(intentional, pauseTimeLeft);
    }
}

void CloseConfirmationPopupBase::OnGameResumed(bool intentional) {
    // Only an intentional resume closes the popup; after any other it stays up until the player
    // answers or something else hides it.
    if (!intentional) {
        return;
    }
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    if (CloseConfirmationPopupBase* popup = runtime ? runtime->GetLifeCycle().GetCloseConfirmationPopup() : nullptr) {
        popup->Hide();
    }
}

void CloseConfirmationPopupBase::OnPauseRemainingTimeUpdate(int remainingPauseMS) {
    // Whole seconds rounded up in integers: in single precision 180000 ms would show as 3:01.
    int ms = remainingPauseMS < 0 ? 0 : remainingPauseMS;
    // Widened to 64 bits because adding 999 could overflow an int near its limit. 1 ms gives 1
    // second and 59001 ms gives 60, so 0 is reached only when no time is left.
    int seconds = int((int64_t(ms) + 999) / 1000);
    UpdatePauseRemainingTime(remainingPauseMS, GetDefaultPopupTitle(seconds), GetDefaultPopupMessage(seconds));
}

std::string CloseConfirmationPopupBase::GetDefaultPopupTitle(int seconds) {
    // Zero seconds means that no pause time is left, so there is no countdown to show. The message
    // below switches at the same limit, which keeps title and text in step.
    if (seconds < 1) {
        return "End Early?";
    }
    std::string title = "Game Paused.\nResumes in XXX";
    return title.replace(title.find("XXX"), 3, GetSecondsInFormattedString(seconds));
}

std::string CloseConfirmationPopupBase::GetDefaultPopupMessage(int seconds) {
    if (seconds < 1) {
        return "The game can no longer be\npaused. Our games require timely\nscore submission and cannot be\n"
               "paused indefinitely.";
    }
    return "If paused for too long, the game will\nend & submit your current score.";
}

// Minutes are not padded and do not roll over into hours: 125 gives 2:05 and 3600 gives 60:00.
std::string CloseConfirmationPopupBase::GetSecondsInFormattedString(int remainingSeconds) {
    int minutes = HalvexMath::Floor(float(remainingSeconds / 60));
    int rest = HalvexMath::Floor(float(remainingSeconds % 60));
    return std::to_string(minutes) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
}

// The game is resumed before the abort message is sent, so the abort does not go into a game that
// this popup still holds paused. Hide runs even without a runtime, so the popup closes in any
// case.
void CloseConfirmationPopupBase::OnYes() {
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    if (runtime) {
        runtime->GetPauseHandler().Resume(true);
    }
    Hide();
    if (runtime) {
        runtime->Send(std::make_shared<AbortGameInputMessage>());
    }
}

void CloseConfirmationPopupBase::OnNo() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->GetPauseHandler().Resume(true);
    }
    Hide();
}

void CloseConfirmationPopupBase::Destroy() {
    // Find, so that tearing down the popup does not create a runtime just to leave its listener
    // list.
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->GetPauseHandler().RemovePauseListener(this);
    }
}

void CloseConfirmationPopupBase::OnDestroy() {
    Destroy();
}

// Pausable view

void PausableView::OnStart() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->GetPauseHandler().AddPauseListener(this);
    }
}

void PausableView::OnDestroy() {
    // A destroyed view must not stay behind as a listener.
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->GetPauseHandler().RemovePauseListener(this);
    }
}

void PausableView::OnGamePaused(bool intentional, int pauseTimeLeft) {
    _isGamePaused = true;
    // Wall-clock time, because the length of the pause is wanted in real time and not in game
    // time.
    _pauseTime = TimeUtils::GetUnixTimeStampMS();
}

// Passes the length of the pause in seconds to OnResumeView: paused at 10000 ms and resumed at
// 12500 gives 2.5. A resume with no pause before it gives 0 instead of a span from an old stamp.
// The flag is cleared first, so the view already counts as running inside that call.
void PausableView::OnGameResumed(bool intentional) {
    int64_t now = TimeUtils::GetUnixTimeStampMS();
    double length = _isGamePaused ? double(now - _pauseTime) / 1000.0 : 0.0;
    _isGamePaused = false;
    OnResumeView(length);
    _pauseTime = now;
}

}  // namespace Tivra3PrimeLegacy
