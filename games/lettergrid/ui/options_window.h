#pragma once
// The settings dialog, which during a round is the "End Early?" dialog with an end button: effects and music
// volumes with their switches, the vibration switch and the build. It is the family's settings screen, which keeps
// its look and layout; this dialog gives it the game's volumes, its question and its entrance.

#include <functional>

#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/lettergrid/ui/window.h"

namespace Tivra3PrimeCommon {
class FitPanel;
class SettingsScreen;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeLexitileJumblex {

class OptionsWindow : public Window, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    static constexpr const char* kAbortMessage = "Your score so far will be submitted.";

    using Window::Show;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settingsScreen;
    tivra::Ref<Tivra3PrimeCommon::FitPanel> fitPanel;
    tivra::Ref<tivra::Label> _header;
    tivra::Ref<tivra::Slider> _sound, _music;
    tivra::Ref<tivra::Label> _build;
    tivra::Ref<tivra::Toggle> _soundToggle, _musicToggle, _hapticsToggle;
    tivra::Ref<tivra::Label> _abortLabel;
    tivra::Ref<tivra::SceneObject> _buttons, _abortBtn, _keepPlayingBtn, _hapticsRootGO;
    tivra::Ref<tivra::Label> _keepPlayingText;
    tivra::Ref<tivra::CanvasGroup> _canvasGroup;
    tivra::Ref<tivra::SceneObject> _center, _block;
    std::function<void()> onHideAction;  // the dialog's own completion action
    std::function<void()> OnAbort;
    float _lastPlayingTrigger = 0;
    tivra::Ref<SoundManager> _soundManager;
    tivra::Ref<Haptics> _hapticsManager;

    // Shows `screen` as this dialog: its parts, the game's volumes, and its buttons' actions.
    void Use(Tivra3PrimeCommon::SettingsScreen& screen);

    void Show() override;
    void ShowWithAbort(std::function<void()> onAbort);
    void Hide(std::function<void()> onHide);
    void Hide() override { Hide(nullptr); }
    void HideOnGame();
    void ChangeSoundValue();
    void ChangeMusicValue();
    void MuteSound();
    void MuteMusic();
    // The vibration switch: the player's own setting turned over, with one firm tap when it comes on.
    void ChangeLocalHaptics();
    void AbortGame();
    bool IsOpen() const { return IsShown(); }
    bool InAbortMode() const { return abortMode; }

    void OnAssetsReady() override;

protected:
    void OnCreate() override;

private:
    void AnimatedShow();
    void HideAfterAnim();
    void StartSoundCheck();
    void EnableButtons(bool on);
    tivra::Routine SoundCheck();
    tivra::RoutineHandle soundCheck;
    bool abortMode = false;
    bool closing = false;
};

}  // namespace Tivra3PrimeLexitileJumblex
