/*
 * Builds one power-up slot and paints its state: empty, filling, full, or unlocked and glowing.
 * Build makes the child pictures once; ClearPowerUp and SetPowerUp choose what the slot holds, and
 * both end in UpdateProgress(0, false), which sets the flags and repaints through ApplyColors.
 * OnUpdate then animates from those flags on unscaled time. The colours follow `ready`, while the
 * glow needs `ready` and `unlocked` together, so the flags must be set before ApplyColors runs.
 */
#include "games/bingo/ui/power_up_button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ui;

namespace {

// The unlock's ring swells and fades over this long, and the ready glint comes round this often (real seconds).
constexpr float kUnlockSeconds = 0.55f;
constexpr float kGlintPeriod = 1.8f;

// Darkens or lightens the colour channels and leaves alpha alone; the result is not clamped, so a
// factor above 1 can pass 1.
Color Scaled(Color c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

// Places a picture by the middle of the parent's lower edge. It takes no raycasts, so a press on
// it goes to the slot beneath.
tivra::Ref<tivra::Image> Picture(Ui parent, const std::string& name, const char* sprite, tivra::Vec2 at,
                                 tivra::Vec2 size) {
    Ui ui = parent.Child(name);
    ui.At({0.5f, 0}, at, size);
    auto image = ui.Add<tivra::Image>();
    image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(sprite);
    image->raycastTarget = false;
    return image;
}

}  // namespace

PowerUpButton* PowerUpButton::Build(Ui slot) {
    auto* b = slot.Object()->AddComponent<PowerUpButton>();
    b->_backingImage = Style::Box(slot,
                                  {.top = Color::Hex(0x2c2050),
                                   .bottom = Color::Hex(0x1b1236),
                                   .radius = 18,
                                   .borderWidth = 2,
                                   .border = Color(1, 1, 1, 0.2f),
                                   .shadow = true},
                                  true);
    b->_button = slot.Add<tivra::Button>();
    b->_button->greyWhenDisabled = false;
    // The gauge stands round the icon, its open end above the name; its picture is drawn open at the top and
    // turned, so that the fill, which starts at the picture's top, starts at the foot.
    constexpr tivra::Vec2 kGaugeAt{0, 52}, kGaugeSize{68, 68};
    // The children are made from back to front: glow, groove, fill, icon, ring. Reordering these
    // calls changes what covers what.
    b->_readyImage = Picture(slot, "Ready", "timer_glow", kGaugeAt, {76, 76});
    b->_readyImage->Owner().GetComponent<tivra::RectTransform>()->pivot = {0.5f, 0.5f};
    b->_readyImage->Owner().SetActive(false);
    b->_backgroundImage = Picture(slot, "Groove", "pu_slot_gauge", kGaugeAt, kGaugeSize);
    b->_backgroundImage->color = Color(1, 1, 1, 0.13f);
    b->_fillImage = Picture(slot, "Gauge", "pu_slot_gauge", kGaugeAt, kGaugeSize);
    b->_fillImage->fill = tivra::FillMethod::Radial360;
    for (tivra::Image* gauge : {b->_backgroundImage.Get(), b->_fillImage.Get()}) {
        // With the pivot in the middle, the half turn spins each gauge picture in place instead of
        // swinging it away from the icon. Groove and fill get the same turn, so they stay aligned.
        gauge->Owner().GetComponent<tivra::RectTransform>()->pivot = {0.5f, 0.5f};
        gauge->Owner().SetLocalRotation(tivra::Quat(tivra::Vec3(0, 0, 3.14159265f)));
    }
    b->icon = Picture(slot, "Icon", "pu_time_freeze", kGaugeAt, {40, 40});
    b->icon->preserveAspect = true;
    b->icon->Owner().GetComponent<tivra::RectTransform>()->pivot = {0.5f, 0.5f};
    b->icon->Owner().SetActive(false);
    b->unlockRing = Picture(slot, "UnlockRing", "timer_burst", kGaugeAt, {80, 80});
    b->unlockRing->Owner().GetComponent<tivra::RectTransform>()->pivot = {0.5f, 0.5f};
    b->unlockRing->Owner().SetActive(false);
    Ui name = slot.Child("Name");
    Style::Anchor(name.Object(), {0.02f, 0.02f}, {0.98f, 0.3f});
    b->_labelText = Tivra3PrimeCommon::TextLabel(name, "Label", "???", 15, Color::White(), tivra::TextAlign::Center);
    b->_labelText->style.autoSize = true;
    b->_labelText->style.minSize = 11;
    b->_labelText->style.wrap = false;
    // This must follow the creation of the label, icon, gauge and glow, since clearing repaints
    // them all.
    b->ClearPowerUp();
    // The callback is looked up when the press comes, so SetPowerUpCallback may be called after
    // Build, and a press before that does nothing.
    b->_button->onClick.Add(b, [b] { b->OnPowerUpClicked(); });
    return b;
}

void PowerUpButton::Initialize(int powerUpIndex) {
    if (powerUpIndex != -1) {
        _powerUpIndex = powerUpIndex;
    }
    ClearPowerUp();
}

void PowerUpButton::OnPowerUpClicked() {
    if (_onClickFunction) {
        _onClickFunction(_powerUpIndex);
    }
}

float PowerUpButton::GaugeFill(float fillAmount) {
    // The share is squeezed into the visible part of the sweep: 0.25 gives 0.1667 + 0.25 * 0.6666
    // = 0.333, and 0.5 stays 0.5. A share of 1.4 is clamped and gives the same as 1.
    return fillBuffer + std::clamp(fillAmount, 0.0f, 1.0f) * (1 - 2 * fillBuffer);
}

void PowerUpButton::ClearPowerUp() {
    _labelText->SetText("???");
    icon->Owner().SetActive(false);
    Empty = true;
    // `Empty` and the colour are set before UpdateProgress because ApplyColors, which it calls,
    // reads both.
    powerUpColor = _baseColor;
    UpdateProgress(0, false);
}

void PowerUpButton::SetPowerUp(const std::string& picture, const std::string& name, Color baseColor) {
    icon->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(picture);
    icon->Owner().SetActive(true);
    _labelText->SetText(name);
    powerUpColor = baseColor;
    Empty = false;
    UpdateProgress(0, false);
}

void PowerUpButton::SetPowerUp(const PowerUpTuning& tuning, const std::string& name) {
    // An empty sprite name keeps the picture the gauge already has; an empty icon name falls back
    // on the style's picture for the power-up's type.
    if (!tuning.BackgroundSprite.empty()) {
        _backgroundImage->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(tuning.BackgroundSprite);
    }
    if (!tuning.FillSprite.empty()) {
        _fillImage->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(tuning.FillSprite);
    }
    SetPowerUp(tuning.IconSprite.empty() ? std::string(Style::PowerUpPicture(tuning.Type)) : tuning.IconSprite, name,
               Style::ColorOf(tuning.BaseColor));
}

void PowerUpButton::UpdateProgress(float fillAmount, bool shouldTween) {
    FillAmount = fillAmount;
    ready = fillAmount >= 1;
    // Falling below full also takes back the unlock, so that the next UnlockPowerUp plays its ring
    // again. At 1 or more `unlocked` is left as it was.
    if (!ready) {
        unlocked = false;
    }
    ApplyColors();
    tivra::Image* gauge = _fillImage.Get();
    // A tween still running from an earlier call would go on writing fillAmount over the new
    // value, so it is stopped on both paths. The new tween starts from the fill shown now, so the
    // gauge does not jump.
    tivra::KillTweens(gauge);
    const float target = GaugeFill(fillAmount);
    if (shouldTween) {
        tivra::TweenFromTo<float>(gauge, gauge->fillAmount, target, 0.15f, [gauge](float v) { gauge->fillAmount = v; });
    } else {
        gauge->fillAmount = target;
    }
}

void PowerUpButton::UnlockPowerUp() {
    UpdateProgress(1, false);
    // Calling this again on an unlocked slot stops here, so the ring and the pop do not restart.
    if (unlocked) {
        return;
    }
    unlocked = true;
    // UpdateProgress painted the slot before `unlocked` was set; this second pass turns the glow
    // on.
    ApplyColors();
    // Zero starts the ring's timer, which OnUpdate advances; a negative value means no ring is
    // playing.
    unlockTime = 0;
    unlockRing->Owner().SetActive(true);
    tivra::PunchScale(&icon->Owner(), tivra::Vec3(0.45f, 0.45f, 0), 0.45f);
}

// Resets the state by hand and keeps the icon, name, colour and `Empty`, so the slot still holds
// its power-up and can fill again. A ring cut short is hidden here, because OnUpdate leaves it
// alone once `unlockTime` is negative.
void PowerUpButton::OnPropagateActive() {
    FillAmount = 0;
    ready = false;
    unlocked = false;
    unlockTime = -1;
    unlockRing->Owner().SetActive(false);
    ApplyColors();
    tivra::KillTweens(_fillImage.Get());
    _fillImage->fillAmount = GaugeFill(0);
    Owner().SetLocalScale(1);
    // The button squashes the slot itself; its icon gives in deeper as the power-up leaves it.
    tivra::PunchScale(&icon->Owner(), tivra::Vec3(-0.3f, -0.3f, 0), 0.35f, 4, 0.6f);
}

void PowerUpButton::ApplyColors() {
    tivra::RoundedBox* face = _backingImage.Get();
    // A slot that is not full shows the base grey here; the power-up's own colour reaches its
    // gauge alone until then.
    const Color c = ready ? powerUpColor : _baseColor;
    // Dull: the slot's grey, sunk into the bar. Ready: its power-up's colour, lit at the rim.
    face->look.top = ready ? c : Scaled(Color::Hex(0x2c2050), 1);
    face->look.bottom = ready ? Scaled(c, 0.6f) : Color::Hex(0x1b1236);
    face->look.border = ready ? Color::White() : Color(1, 1, 1, 0.2f);
    face->look.gloss = ready ? 0.25f : 0;
    // A filling gauge takes its power-up's colour; on a ready slot, which has that colour, it shines white.
    _fillImage->color = ready   ? Color::White()
                        : Empty ? Color(1, 1, 1, 0.5f)
                                : Color(powerUpColor.r, powerUpColor.g, powerUpColor.b, 1);
    _backgroundImage->color = ready ? Color(0, 0, 0, 0.25f) : Color(1, 1, 1, 0.13f);
    icon->color = ready ? Color::White() : Color(1, 1, 1, 0.45f);
    // A slot filled through UpdateProgress(1, ...) alone gets the colours without the glow; that
    // waits for UnlockPowerUp.
    _readyImage->Owner().SetActive(ready && unlocked);
    _readyImage->color = Color(powerUpColor.r, powerUpColor.g, powerUpColor.b, 0.8f);
}

void PowerUpButton::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    clock += dt;
    if (unlockTime >= 0) {
        unlockTime += dt;
        const float t = std::min(1.0f, unlockTime / kUnlockSeconds);
        // The ring grows from 0.7 to 1.8 times its size, fast at first, while it fades evenly.
        // Halfway, at 0.275 s, the ease gives 0.875, so the scale is about 1.66 and the alpha 0.5.
        const float grow = tivra::Evaluate(tivra::Ease::OutCubic, t);
        unlockRing->Owner().SetLocalScale(0.7f + 1.1f * grow);
        unlockRing->color = Color(1, 1, 1, 1 - t);
        if (t >= 1) {
            unlockTime = -1;
            unlockRing->Owner().SetActive(false);
        }
    }
    if (ready && unlocked) {
        // The glow breathes, and a glint runs round the rim now and then.
        const float breathe = 0.5f + 0.5f * std::sin(clock * 4);
        _readyImage->color.a = 0.45f + 0.4f * breathe;
        const float phase = std::fmod(clock, kGlintPeriod) / kGlintPeriod;
        // The glint takes the first quarter of the period, 0.45 s of 1.8, as half a sine wave. At
        // phase 0.125 it peaks at 1, making the gloss 0.55 and the border 4 wide; for the rest it
        // is 0.
        const float glint = phase < 0.25f ? std::sin(phase / 0.25f * 3.14159265f) : 0;
        _backingImage->look.gloss = 0.2f + 0.35f * glint;
        _backingImage->look.borderWidth = 2 + 2 * glint;
        // The scale is written each frame while the slot glows, so the pressed size has to be
        // chosen here too.
        Owner().SetLocalScale(_button->IsPressed() ? 0.92f : 1 + 0.035f * breathe);
        breathing = true;
    } else if (breathing) {
        // Runs once after the glow ends, so the slot does not keep the size of its last breath;
        // later frames leave the scale to others.
        breathing = false;
        Owner().SetLocalScale(1);
    }
}

}  // namespace Tivra3PrimeLoteria
