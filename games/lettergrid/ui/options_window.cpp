#include "games/lettergrid/ui/options_window.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {

using tivra::Ease;
using tivra::Vec3;

void SwitcherImage::SetIsOn(bool on) {
    _isOn = on;
    if (tivra::Image* image = _image.TryGet()) {
        image->sprite = on ? _on : _off;
    }
    if (tivra::SceneObject* k = knob.TryGet()) {
        if (auto* rect = k->GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition.x = on ? 16 : -16;
        }
    }
}

void SwitcherImage::OnPointerClick(tivra::PointerEvent&) {
    if (onClick) {
        onClick();
    }
}

void OptionsWindow::OnCreate() {
    if (tivra::SceneObject* block = _block.TryGet()) {
        block->SetActive(false);
    }
    Window::OnCreate();
    if (tivra::Slider* sound = _sound.TryGet()) {
        sound->onValueChanged.Add(this, [this](float) { ChangeSoundValue(); });
    }
    if (tivra::Slider* music = _music.TryGet()) {
        music->onValueChanged.Add(this, [this](float) { ChangeMusicValue(); });
    }
    if (SwitcherImage* s = _soundToggle.TryGet()) {
        s->onClick = [this] { MuteSound(); };
    }
    if (SwitcherImage* s = _musicToggle.TryGet()) {
        s->onClick = [this] { MuteMusic(); };
    }
    if (SwitcherImage* s = _hapticsToggle.TryGet()) {
        s->onClick = [this] { ChangeLocalHaptics(); };
    }
}

void OptionsWindow::EnableButtons(bool on) {
    if (tivra::CanvasGroup* group = _canvasGroup.TryGet()) {
        group->interactable = on;
    }
}

void OptionsWindow::OnAssetsReady() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (tivra::Label* build = _build.TryGet()) {
        build->SetText("Build: " + (sdk ? sdk->GetBuildHash() : std::string()));
    }
    EnableButtons(false);
    StartSoundCheck();
}

void OptionsWindow::StartSoundCheck() {
    soundCheck.Stop();
    _lastPlayingTrigger = _sound ? _sound->Value() : 0;
    soundCheck = Start(SoundCheck());
}

// Every 0.2 s: a moved effects slider plays a sample at its new volume.
tivra::Routine OptionsWindow::SoundCheck() {
    while (true) {
        const float v = _sound ? _sound->Value() : 0;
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
    if (tivra::Label* l = _abortLabel.TryGet()) {
        l->Owner().SetActive(false);
    }
    if (tivra::SceneObject* b = _buttons.TryGet()) {
        b->SetActive(true);
    }
    if (tivra::SceneObject* b = _abortBtn.TryGet()) {
        b->SetActive(false);
    }
    if (tivra::SceneObject* b = _keepPlayingBtn.TryGet()) {
        b->SetActive(true);
    }
    if (tivra::Label* l = _keepPlayingText.TryGet()) {
        l->SetText("Close");
    }
    if (tivra::Label* l = _header.TryGet()) {
        l->SetText("Settings");
    }
    AnimatedShow();
}

void OptionsWindow::ShowWithAbort(std::function<void()> onAbort) {
    abortMode = true;
    OnAbort = std::move(onAbort);
    if (tivra::Label* l = _abortLabel.TryGet()) {
        l->Owner().SetActive(true);
    }
    if (tivra::SceneObject* b = _buttons.TryGet()) {
        b->SetActive(true);
    }
    if (tivra::Label* l = _header.TryGet()) {
        l->SetText("End Early?");
    }
    if (tivra::SceneObject* b = _abortBtn.TryGet()) {
        b->SetActive(true);
    }
    if (tivra::SceneObject* b = _keepPlayingBtn.TryGet()) {
        b->SetActive(true);
    }
    if (tivra::Label* l = _keepPlayingText.TryGet()) {
        l->SetText("Keep Playing");
    }
    AnimatedShow();
}

void OptionsWindow::AnimatedShow() {
    if (tivra::SceneObject* block = _block.TryGet()) {
        block->SetActive(true);
    }
    Window::Show();
    tivra::CanvasGroup* group = _canvasGroup.TryGet();
    tivra::SceneObject* center = _center.TryGet();
    if (group) {
        group->alpha = 0.6f;
    }
    if (center) {
        center->SetLocalScale(Vec3(0.75f, 0.75f, 1));
    }
    SetHaptics();
    const float music = SoundManager::GetVolumeMusic(), sound = SoundManager::GetVolumeSound();
    if (tivra::Slider* s = _music.TryGet()) {
        s->SetValue(music, false);
    }
    if (tivra::Slider* s = _sound.TryGet()) {
        s->SetValue(sound, false);
    }
    _lastPlayingTrigger = sound;
    if (SwitcherImage* t = _soundToggle.TryGet()) {
        t->SetIsOn(sound != 0);
    }
    if (SwitcherImage* t = _musicToggle.TryGet()) {
        t->SetIsOn(music != 0);
    }
    if (group) {
        tivra::TweenFromTo<float>(this, 0.6f, 1, 0.2f, [group = tivra::Ref(group)](float a) {
            if (group) {
                group->alpha = a;
            }
        }).SetEase(Ease::InOutSine);
    }
    if (center) {
        tivra::ScaleTo(center, Vec3(1, 1, 1), 0.2f).SetEase(Ease::InOutSine).OnComplete([this] {
            if (tivra::SceneObject* block = _block.TryGet()) {
                block->SetActive(false);
            }
            EnableButtons(true);
        });
    } else {
        EnableButtons(true);
    }
}

void OptionsWindow::SetHaptics() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    bool supported = false, enabled = false;
    if (sdk) {
        auto& haptics = sdk->GetHaptics();
        haptics.Initialize();
        supported = haptics.AreHapticsSupported();
        enabled = supported && haptics.AreHapticsEnabled();
    }
    if (SwitcherImage* t = _hapticsToggle.TryGet()) {
        t->Owner().SetActive(enabled);
        t->SetIsOn(Haptics::LocalHapticsEnabled());
    }
    if (!supported) {
        if (tivra::Label* l = _haptics.TryGet()) {
            l->SetText("");
        }
    }
    if (tivra::SceneObject* row = _hapticsRootGO.TryGet()) {
        row->SetActive(supported);
    }
}

void OptionsWindow::ChangeLocalHaptics() {
    const bool on = !Haptics::LocalHapticsEnabled();
    Haptics::SetLocalHapticsEnabled(on);
    if (SwitcherImage* t = _hapticsToggle.TryGet()) {
        t->SetIsOn(on);
    }
    if (on && HasWorld() && ProtoWorld().GetHaptics()) {
        ProtoWorld().GetHaptics()->Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Rigid);
    }
}

void OptionsWindow::ChangeSoundValue() {
    const float v = _sound ? _sound->Value() : 0;
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->SetVolumeSound(v);
    }
    if (SwitcherImage* t = _soundToggle.TryGet()) {
        t->SetIsOn(v != 0);
    }
}

void OptionsWindow::ChangeMusicValue() {
    const float v = _music ? _music->Value() : 0;
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->SetVolumeMusic(v);
    }
    if (SwitcherImage* t = _musicToggle.TryGet()) {
        t->SetIsOn(v != 0);
    }
}

void OptionsWindow::MuteSound() {
    tivra::Slider* s = _sound.TryGet();
    if (!s) {
        return;
    }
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

void OptionsWindow::AbortGame() {
    EnableButtons(false);
    if (OnAbort) {
        OnAbort();
    }
}

void OptionsWindow::Hide(std::function<void()> onHide) {
    EnableButtons(false);
    OnHideAction = std::move(onHide);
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
    Window::Hide();
    if (OnHideAction) {
        OnHideAction();
    }
}

}  // namespace Tivra3PrimeLexitileJumblex
