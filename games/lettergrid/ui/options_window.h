#pragma once
// The settings dialog, which during a round is the "End Early?" dialog with an end button: effects and music
// volumes with their switches, the vibration switch and the build.

#include <functional>

#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "games/lettergrid/ui/window.h"

namespace Tivra3PrimeLexitileJumblex {

// An on/off picture: `_on` or `_off` in `_image`.
class SwitcherImage : public tivra::Component, public tivra::PointerClickHandler {
public:
    tivra::Ref<tivra::Image> _image;
    tivra::SpritePtr _on, _off;
    tivra::Ref<tivra::SceneObject> knob;
    std::function<void()> onClick;
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void OnPointerClick(tivra::PointerEvent& event) override;

private:
    bool _isOn = false;
};

class OptionsWindow : public Window, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    using Window::Show;
    tivra::Ref<tivra::Label> _header;
    tivra::Ref<tivra::Slider> _sound, _music;
    tivra::Ref<tivra::Label> _haptics, _build;
    tivra::Ref<SwitcherImage> _soundToggle, _musicToggle, _hapticsToggle;
    tivra::Ref<tivra::Label> _abortLabel;
    tivra::Ref<tivra::SceneObject> _buttons, _abortBtn, _keepPlayingBtn, _hapticsRootGO;
    tivra::Ref<tivra::Label> _keepPlayingText;
    tivra::Ref<tivra::CanvasGroup> _canvasGroup;
    tivra::Ref<tivra::SceneObject> _center, _block;
    std::function<void()> OnHideAction;  // the dialog's own completion action
    std::function<void()> OnAbort;
    float _lastPlayingTrigger = 0;

    void Show() override;
    void ShowWithAbort(std::function<void()> onAbort);
    void Hide(std::function<void()> onHide);
    void Hide() override { Hide(nullptr); }
    void HideOnGame();
    void ChangeSoundValue();
    void ChangeMusicValue();
    void MuteSound();
    void MuteMusic();
    void ChangeLocalHaptics();
    void AbortGame();
    bool IsOpen() const { return IsShown(); }
    bool InAbortMode() const { return abortMode; }

    void OnAssetsReady() override;

protected:
    void OnCreate() override;

private:
    void AnimatedShow();
    void SetHaptics();
    void HideAfterAnim();
    void StartSoundCheck();
    void EnableButtons(bool on);
    tivra::Routine SoundCheck();
    tivra::RoutineHandle soundCheck;
    bool abortMode = false;
};

}  // namespace Tivra3PrimeLexitileJumblex
