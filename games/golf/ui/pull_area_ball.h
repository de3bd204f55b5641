#pragma once
// The small ball in the swing meter's pull area: a white ball whose dimples turn with the spin the player chose and
// the twist of the pull, so the shot's spin can be seen before the swing. Its rotation is written by the meter.

#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace Tivra3PrimeGolf {

class PullAreaBall : public tivra::Graphic {
public:
    PullAreaBall() { raycastTarget = false; }

    tivra::Quat rotation{1, 0, 0, 0};
    tivra::Color dimple = tivra::Color::Hex(0x9aa3ad);

    void PaintRect(tivra::Painter& painter, const tivra::Mat4& matrix, tivra::RectF rect, float alpha) override;
};

}  // namespace Tivra3PrimeGolf
