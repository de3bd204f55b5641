#pragma once
// A line on an interface canvas (a path traced over a board of letters): points in its rectangle's own space, in
// canvas points, joined by a strip of `width` points. It catches no touches unless asked to.

#include <optional>
#include <vector>

#include "engine/ui/graphic.h"

namespace tivra {

class UiLine : public Graphic {
public:
    UiLine() { raycastTarget = false; }

    std::vector<Vec2> points;
    float width = 8;
    bool loop = false;
    // A colour for the far end; the line fades from `color` at the first point to it. None: one colour.
    std::optional<Color> endColor;
    // How far the line keeps off each of its points: above 0, each segment is drawn alone, short of both its ends
    // by this much (one no longer than twice it not at all), so that what stands at the points shows whole.
    float clearance = 0;

    void PaintRect(Painter& painter, const Mat4& matrix, RectF rect, float alpha) override;
};

}  // namespace tivra
