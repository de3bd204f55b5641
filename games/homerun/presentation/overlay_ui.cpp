/*
 * Puts one layer with a pill-shaped badge on the given canvas and hands back both objects, so that
 * the caller can hide the badge alone or the whole layer with it.
 */
#include "games/homerun/presentation/overlay_ui.h"

#include "engine/text/label.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeBaseball {

using tivra::Color;

OverlayUI BuildOverlayUI(tivra::Ui canvas) {
    tivra::Ui layer = canvas.Child("OverlayUI");
    layer.Fill();
    // The logo: the game's name in gold on a navy pill, the way the menu writes it.
    tivra::Ui logo = layer.Child("LogoUI");
    logo.At({0.5f, 0}, {0, 64}, {276, 50});
    // The radius is half the height of 50, which rounds each end of the pill into a half circle.
    logo.Box({.top = Color::Hex(0x1d3b7a).WithAlpha(0.92f),
              .bottom = Color::Hex(0x0b1a38).WithAlpha(0.92f),
              .radius = 25,
              .borderWidth = 2,
              .border = Color::Hex(0xffc53d).WithAlpha(0.85f)})
        ->raycastTarget = false;
    tivra::Ui words = logo.Child("Words");
    words.Fill();
    Tivra3PrimeCommon::TextLabel(words, "Text", "HOME RUN DERBY", 21, Color::Hex(0xfff1a6), tivra::TextAlign::Center)
        ->raycastTarget = false;
    return {tivra::Ref(layer.Object()), tivra::Ref(logo.Object())};
}

}  // namespace Tivra3PrimeBaseball
