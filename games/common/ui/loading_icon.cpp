/*
 * Builds a ring of ten dots with a line of text below it, and turns the ring on each update. Build
 * leaves the layer inactive; Show switches the whole layer and hands the choice of text to
 * SetMessage. The angle is never reset, so a ring shown again goes on from where it stopped.
 */
#include "games/common/ui/loading_icon.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

LoadingIcon* LoadingIcon::Build(tivra::Ui canvas, std::string_view bundle) {
    tivra::Ui layer = canvas.Child("Loading");
    layer.Rect().Stretch();
    auto* icon = layer.Object()->AddComponent<LoadingIcon>();
    tivra::Ui ring = layer.Child("Ring");
    ring.At({0.5f, 0.5f}, {0, 0}, {90, 90});
    constexpr int kDots = 10;
    for (int i = 0; i < kDots; ++i) {
        // Dot 0 stands at the top (sine 0, cosine 1) and the rest follow clockwise, growing and
        // becoming more opaque: dot 5 is at the bottom, 12 points wide with alpha 0.625.
        const float a = float(i) / kDots * 6.2831853f;
        tivra::Ui dot = ring.Child("Dot");
        const float size = 8 + 8 * float(i) / kDots;
        dot.At({0.5f, 0.5f}, {std::sin(a) * 36, std::cos(a) * 36}, {size, size});
        auto image = dot.Add<tivra::Image>();
        image->sprite = bundle.empty() ? ArtLibrary::Ui("dot") : ArtLibrary::UiFrom(bundle, "dot");
        image->color = tivra::Color(1, 0.83f, 0.3f, 0.25f + 0.75f * float(i) / kDots);
        image->raycastTarget = false;
    }
    icon->ring = ring.Object();
    tivra::Ui line = layer.Child("Message");
    line.At({0.5f, 0.5f}, {0, -80}, {440, 40});
    icon->text = TextLabel(line, "Text", kStartingText, 20, tivra::Color::White(), tivra::TextAlign::Center);
    icon->text->effects.shadow = true;
    layer.Object()->SetActive(false);
    return icon;
}

void LoadingIcon::Show(bool on, bool startGame) {
    Owner().SetActive(on);
    SetMessage(startGame);
}

void LoadingIcon::SetMessage(bool startGame) {
    if (tivra::Label* t = text.TryGet()) {
        t->Owner().SetActive(startGame);
    }
}

void LoadingIcon::OnUpdate() {
    // Unscaled time keeps the ring turning while the game clock is stopped.
    angle -= tivra::Time::UnscaledDeltaTime() * 300;
    if (tivra::SceneObject* r = ring.TryGet()) {
        r->SetLocalRotation(tivra::AngleAxis(angle, tivra::Vec3(0, 0, 1)));
    }
}

}  // namespace Tivra3PrimeCommon
