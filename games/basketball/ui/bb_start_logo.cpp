/*
 * Builds the start screen's two logos, one per skin, and animates whichever is chosen. The choice
 * is made once, by SetLogo or by the first call that needs a logo, and holds from then on.
 * ShowTitle and FadeIn only set the clock, length and style of an entrance; OnUpdate plays it
 * frame by frame and then goes idle.
 */
#include "games/basketball/ui/bb_start_logo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/common/decor/curve_text.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBasketball {

using tivra::Color;
using tivra::Ui;

namespace {

tivra::SceneObject* Logo(Ui parent, const char* name, const char* title, Color top, Color bottom, Color badgeTint) {
    Ui logo = parent.Child(name);
    logo.Rect().Stretch();
    // Pointer input passes through the logo to whatever lies behind it; OnUpdate fades the whole
    // logo through this same group.
    logo.Object()->AddComponent<tivra::CanvasGroup>()->blocksRaycasts = false;
    Ui badge = logo.Child("Badge");
    badge.At({0.5f, 1}, {0, 0}, {170, 170});
    auto* image = badge.Object()->AddComponent<tivra::Image>();
    image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("basketball_logo");
    image->preserveAspect = true;
    image->color = badgeTint;
    image->raycastTarget = false;
    Ui caption = logo.Child("Name");
    caption.At({0.5f, 0}, {0, 0}, {500, 110});
    tivra::Ref<tivra::Label> label =
        Tivra3PrimeCommon::BigNumber(caption, "Text", title, 80, top, bottom, tivra::TextAlign::Center);
    label->raycastTarget = false;
    // The name arches over the court like a banner, its letters bobbing a little.
    auto* arch = label->Owner().AddComponent<Tivra3PrimeCommon::CurveText>();
    arch->centerOffset = {0, -260, 0};
    arch->lineRotation = 22;
    arch->animMagnitude = 0.03f;
    arch->animSpeed = 3;
    return logo.Object();
}

// Overshoots a little and settles.
float BackOut(float t) {
    // Shifted to run from -1 to 0, so the curve gives 0 at the start, peaks near 1.1 at about 0.58
    // of the way and ends at exactly 1.
    t = std::clamp(t, 0.0f, 1.0f) - 1;
    constexpr float kOvershoot = 1.70158f;
    return 1 + t * t * ((kOvershoot + 1) * t + kOvershoot);
}

}  // namespace

BBStartLogo* BBStartLogo::Build(Ui parent) {
    Ui holder = parent.Child("Logo");
    holder.At({0.5f, 1}, {0, -90}, {520, 290});
    auto* logo = holder.Object()->AddComponent<BBStartLogo>();
    logo->_zwLogoAnimCon = tivra::Ref<tivra::SceneObject>(
        Logo(holder, "LogoZW", "SHOOT-OUT", Color::Hex(0xfff3c4), Color::Hex(0xff7a2e), Color::White()));
    logo->_pnLogoAnimCon = tivra::Ref<tivra::SceneObject>(
        Logo(holder, "LogoPN", "HOOP RUSH", Color::Hex(0xd9fff6), Color::Hex(0x2ec4b6), Color::Hex(0xffd9cf)));
    logo->_pnLogoAnimCon->SetActive(false);
    return logo;
}

void BBStartLogo::SetLogo(bool pn) {
    pnSkin = pn;
    // Once a logo is active, a later call records the skin but leaves the shown logo alone.
    if (_activeLogo) {
        return;
    }
    _activeLogo = pn ? _pnLogoAnimCon : _zwLogoAnimCon;
    if (tivra::SceneObject* p = _pnLogoAnimCon.TryGet()) {
        p->SetActive(pn);
    }
    if (tivra::SceneObject* z = _zwLogoAnimCon.TryGet()) {
        z->SetActive(!pn);
    }
}

tivra::SceneObject* BBStartLogo::LogoAnimCon() {
    // Falls back on the skin recorded so far. OnUpdate comes through here too, so a skin has to be
    // set before the first update to count.
    if (!_activeLogo) {
        SetLogo(pnSkin);
    }
    return _activeLogo.TryGet();
}

void BBStartLogo::ShowTitle() {
    LogoAnimCon();
    clock = 0;
    length = 0.45f;
    dropping = true;
}

void BBStartLogo::FadeIn() {
    LogoAnimCon();
    clock = 0;
    length = 0.3f;
    dropping = false;
}

void BBStartLogo::OnUpdate() {
    tivra::SceneObject* logo = LogoAnimCon();
    if (!logo || clock < 0) {
        return;
    }
    // Unscaled time keeps the entrance moving even when game time is slowed or stopped.
    clock += tivra::Time::UnscaledDeltaTime();
    const float t = std::clamp(clock / length, 0.0f, 1.0f);
    // Fully opaque at half the length: 0.225 s into the drop, 0.15 s into the fade.
    alpha = std::clamp(t * 2, 0.0f, 1.0f);
    // The drop shrinks from 1.8 to about 0.92, then settles at 1.
    logo->SetLocalScale(dropping ? 1.8f - 0.8f * BackOut(t) : 1.0f);
    if (auto* group = logo->GetComponent<tivra::CanvasGroup>()) {
        group->alpha = alpha;
    }
    // Tested after the last scale and alpha are applied, so the logo rests at its exact final
    // look; a negative clock means idle.
    if (t >= 1) {
        clock = -1;
    }
}

}  // namespace Tivra3PrimeBasketball
