/*
 * Runs the settings dialog on a shared SettingsScreen, which Use wires to this window through
 * callbacks for volumes, vibration, ending the round and closing. Show and ShowWithAbort differ in
 * abortMode, set before the common entrance because the screen asks for it through gameRunning.
 * Volume changes go from slider to SoundManager, while the switches move the sliders and write no
 * volume themselves. A polling routine watches the effects slider and plays the sample. Both ways
 * of hiding end in HideAfterAnim, where the closing flag keeps the screen's own close report from
 * starting a second hide.
 */
#include "games/lettergrid/ui/options_window.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.h"
#include "games/common/ui/settings_lines.h"
#include "games/common/ui/settings_screen.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {

using tivra::Ease;

void OptionsWindow::Use(Tivra3PrimeCommon::SettingsScreen& screen) {
    settingsScreen = tivra::Ref(&screen);
    _window = tivra::Ref(&screen.Owner());
    _header = screen.title;
    _abortLabel = screen.body;
    _sound = screen.soundSlider;
    _music = screen.musicSlider;
    _soundToggle = screen.soundToggle;
    _musicToggle = screen.musicToggle;
    _hapticsToggle = screen.hapticsToggle;
    _build = screen.buildLabel;
    _buttons = screen.panel;
    _center = screen.panel;
    if (tivra::Toggle* t = screen.hapticsToggle.TryGet()) {
        _hapticsRootGO = tivra::Ref(&t->Owner());
    }
    if (tivra::Button* b = screen.endGameButton.TryGet()) {
        _abortBtn = tivra::Ref(&b->Owner());
    }
    if (tivra::Button* b = screen.resumeButton.TryGet()) {
        _keepPlayingBtn = tivra::Ref(&b->Owner());
        _keepPlayingText = tivra::Ref(b->Owner().GetComponentInChildren<tivra::Label>(true));
    }
    fitPanel = tivra::Ref(screen.Owner().GetComponent<Tivra3PrimeCommon::FitPanel>());
    _canvasGroup = tivra::Ref(screen.Owner().GetComponent<tivra::CanvasGroup>());
    // EnableButtons and the entrance fade both work through this group, so one is added when the
    // screen has none.
    if (!_canvasGroup) {
        _canvasGroup = tivra::Ref(screen.Owner().AddComponent<tivra::CanvasGroup>());
    }
    // During a round the dialog asks whether to end it; the screen stays open until this dialog hides it.
    screen.gameRunning = [this] { return abortMode; };
    screen.onEndGame = [this] { AbortGame(); };
    screen.onClosed = [this] {
        // HideAfterAnim closes the screen with closing set, and a report that arrives then is
        // ignored; a close begun by the screen itself goes through Hide.
        if (!closing) {
            Hide();
        }
    };
    // The values handed to the change callbacks are ignored: the Change methods read the sliders,
    // and the switches look at the stored volume.
    screen.volumes = {.sound = [] { return SoundManager::GetVolumeSound(); },
                      .music = [] { return SoundManager::GetVolumeMusic(); },
                      .soundChanged = [this](float) { ChangeSoundValue(); },
                      .musicChanged = [this](float) { ChangeMusicValue(); },
                      .soundSwitched = [this](bool) { MuteSound(); },
                      .musicSwitched = [this](bool) { MuteMusic(); }};
    screen.haptics.get = [] { return Haptics::LocalHapticsEnabled(); };
    screen.haptics.set = [this](bool) { ChangeLocalHaptics(); };
}

void OptionsWindow::OnCreate() {
    if (tivra::SceneObject* block = _block.TryGet()) {
        block->SetActive(false);
    }
    Window::OnCreate();
}

void OptionsWindow::EnableButtons(bool on) {
    if (tivra::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->interactable = on;
    }
}

void OptionsWindow::OnAssetsReady() {
    if (HasWorld()) {
        _soundManager = ProtoWorld()._soundManager;
        _hapticsManager = ProtoWorld()._haptics;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (tivra::Label* build = _build.TryGet()) {
        build->SetText("Build: " + (sdk ? sdk->GetBuildHash() : std::string()));
    }
    EnableButtons(false);
    StartSoundCheck();
}

void OptionsWindow::StartSoundCheck() {
    // Stopping the earlier loop first leaves one checker running, and taking the slider's current
    // value as the last one makes its first pass silent.
    soundCheck.Stop();
    _lastPlayingTrigger = _sound ? _sound->Value() : 0;
    soundCheck = Start(SoundCheck());
}

// Every 0.2 s: a moved effects slider plays a sample at its new volume.
tivra::Routine OptionsWindow::SoundCheck() {
    while (true) {
        const float v = _sound ? _sound->Value() : 0;
        // The tolerance grows with the value but never falls below 1e-6, so rounding isn't taken
        // for movement. A drag from 0.5 to 0.7 between two checks plays one sample; a drag that is
        // back at 0.5 in time plays none.
        if (std::fabs(v - _lastPlayingTrigger) > 1e-6f * std::max(1.0f, std::fabs(v))) {
            _lastPlayingTrigger = v;
            if (HasWorld() && ProtoWorld().GetSoundManager()) {
                ProtoWorld().GetSoundManager()->PlayWithOverlay("Select");
            }
        }
        co_await tivra::WaitRealSeconds(0.2);
    }
}

void OptionsWindow::Show() {
    abortMode = false;
    AnimatedShow();
}

void OptionsWindow::ShowWithAbort(std::function<void()> onAbort) {
    // Has to be set before AnimatedShow opens the screen, which reads it through gameRunning. The
    // callback is kept for AbortGame.
    abortMode = true;
    OnAbort = std::move(onAbort);
    AnimatedShow();
}

void OptionsWindow::AnimatedShow() {
    if (tivra::SceneObject* block = _block.TryGet()) {
        block->SetActive(true);
    }
    Window::Show();
    // The screen shows the stored volumes and vibration, and in a round the question, the end button and
    // "Keep Playing"; from the start screen "Settings" and "Close".
    if (Tivra3PrimeCommon::SettingsScreen* screen = settingsScreen.TryGet()) {
        screen->Open();
    }
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->ApplyVolumes();
    }
    // Opening may have moved the slider to the stored volume. Taking that as the last value keeps
    // the sound check from playing a sample the player didn't ask for.
    _lastPlayingTrigger = _sound ? _sound->Value() : 0;
    tivra::CanvasGroup* group = _canvasGroup.TryGet();
    Tivra3PrimeCommon::FitPanel* fit = fitPanel.TryGet();
    if (group) {
        group->alpha = 0.6f;
        tivra::TweenFromTo<float>(this, 0.6f, 1, 0.2f, [group = tivra::Ref(group)](float a) {
            if (group) {
                group->alpha = a;
            }
        }).SetEase(Ease::InOutSine);
    }
    if (!fit) {
        EnableButtons(true);
        return;
    }
    fit->entranceScale = 0.75f;
    tivra::TweenFromTo<float>(this, 0.75f, 1, 0.2f,
                              [fit = tivra::Ref(fit)](float s) {
                                  if (fit) {
                                      fit->entranceScale = s;
                                  }
                              })
        .SetEase(Ease::InOutSine)
        .OnComplete([this] {
            if (tivra::SceneObject* block = _block.TryGet()) {
                block->SetActive(false);
            }
            EnableButtons(true);
        });
}

void OptionsWindow::ChangeSoundValue() {
    const float v = _sound ? _sound->Value() : 0;
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->SetVolumeSound(v);
    }
}

void OptionsWindow::ChangeMusicValue() {
    const float v = _music ? _music->Value() : 0;
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->SetVolumeMusic(v);
    }
}

// The switches: off at any volume above 0, else back to full. Turning the effects back on restarts the sound check
// at full, so no sample plays for it.
void OptionsWindow::MuteSound() {
    tivra::Slider* s = _sound.TryGet();
    if (!s) {
        return;
    }
    // The choice rests on the stored volume, not on the switch: at 0.4 the slider goes to 0, and
    // turning back on takes it to 1, not to 0.4.
    if (SoundManager::GetVolumeSound() != 0) {
        s->SetValue(0);
    } else {
        s->SetValue(1);
        StartSoundCheck();
    }
}

void OptionsWindow::MuteMusic() {
    if (tivra::Slider* s = _music.TryGet()) {
        s->SetValue(SoundManager::GetVolumeMusic() == 0 ? 1.0f : 0.0f);
    }
}

void OptionsWindow::ChangeLocalHaptics() {
    // The stored setting is turned over whatever the toggle reports, and the toggle is then set to
    // match it.
    const bool on = !Haptics::LocalHapticsEnabled();
    Haptics::SetLocalHapticsEnabled(on);
    if (tivra::Toggle* t = _hapticsToggle.TryGet()) {
        t->SetIsOn(on, false);
    }
    if (!_hapticsManager && HasWorld()) {
        _hapticsManager = ProtoWorld()._haptics;
    }
    if (Haptics* haptics = _hapticsManager.TryGet(); haptics && on) {
        haptics->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Rigid);
    }
}

void OptionsWindow::AbortGame() {
    // The buttons go off first so that the end button can't be pressed twice. The dialog stays
    // open here; closing it is left to a later hide.
    EnableButtons(false);
    if (OnAbort) {
        OnAbort();
    }
}

void OptionsWindow::Hide(std::function<void()> onHide) {
    EnableButtons(false);
    onHideAction = std::move(onHide);
    if (tivra::SceneObject* block = _block.TryGet()) {
        block->SetActive(true);
    }
    HideAfterAnim();
}

void OptionsWindow::HideOnGame() {
    EnableButtons(false);
    HideAfterAnim();
}

void OptionsWindow::HideAfterAnim() {
    if (tivra::SceneObject* block = _block.TryGet()) {
        block->SetActive(false);
    }
    closing = true;
    if (Tivra3PrimeCommon::SettingsScreen* screen = settingsScreen.TryGet()) {
        screen->CloseQuietly();
    }
    closing = false;
    // An entrance cut off at, say, 0.85 would leave the panel small, so its scale is put back to
    // full.
    if (Tivra3PrimeCommon::FitPanel* fit = fitPanel.TryGet()) {
        fit->entranceScale = 1;
    }
    Window::Hide();
    // Runs last, so the action finds the window already hidden.
    if (onHideAction) {
        onHideAction();
    }
}

}  // namespace Tivra3PrimeLexitileJumblex
