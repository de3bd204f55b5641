/*
 * Hangs the track with its fill and the prize label under the given panel, then puts the meter
 * component on the panel's own object and hands it the fill image and the label.
 */
#include "games/common/hud/prize_meter_bar.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/common/hud/prize_meter.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeCommon {

PrizeMeter* BuildPrizeMeterBar(tivra::Ui meter, tivra::Color fillColour) {
    tivra::Ui track = meter.Child("Track");
    track.Rect().Stretch(16, 12, 150, 12);
    // Neither the track nor the fill is a raycast target, so the bar itself takes no touches.
    track.Box({.top = tivra::Color::Hex(0x06203f), .bottom = tivra::Color::Hex(0x0b3060), .radius = 10})
        ->raycastTarget = false;
    tivra::Ui fillArea = track.Child("Fill");
    fillArea.Rect().Stretch(2, 2, 2, 2);
    auto fill = fillArea.Add<tivra::Image>();
    fill->color = fillColour;
    fill->fill = tivra::FillMethod::Horizontal;
    // The bar starts empty, in step with the "$0.00" the label starts with.
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    tivra::Ui prize = meter.Child("Prize");
    prize.Rect().Stretch(370, 4, 16, 4);
    auto amount = TextLabel(prize, "Text", "$0.00", 24, tivra::Color::Hex(0x5ee08a), tivra::TextAlign::Right,
                            tivra::FontWeight::ExtraBold);
    auto* prizeMeter = meter.Object()->AddComponent<PrizeMeter>();
    prizeMeter->fill = fill;
    prizeMeter->amount = amount;
    return prizeMeter;
}

}  // namespace Tivra3PrimeCommon
