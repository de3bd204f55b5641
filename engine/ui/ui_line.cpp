/*
 * Paints a list of points as a coloured strip, either as one polyline or, with a clearance, as
 * separate shortened segments.
 */
#include "engine/ui/ui_line.h"

#include <glm/geometric.hpp>

#include "engine/gfx/line_renderer.h"

namespace tivra {

void UiLine::PaintRect(Painter& painter, const Mat4& matrix, RectF, float alpha) {
    size_t n = points.size();
    if (n < 2 || !(width > 0))
        return;
    std::vector<Vec3> at(n);
    std::vector<float> widths(n, width);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        at[i] = Vec3(points[i], 0);
        // Fades by index, not by distance: three points get 0, 0.5 and 1.
        float t = n > 1 ? float(i) / float(n - 1) : 0;
        colors[i] = endColor ? Lerp(color, *endColor, t) : color;
        colors[i].a *= alpha;
    }
    if (!(clearance > 0)) {
        PaintPolyline(painter, matrix, at, widths, colors, loop);
        return;
    }
    const size_t segments = loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const size_t j = (i + 1) % n;
        const Vec3 along = at[j] - at[i];
        const float length = glm::length(along);
        // Nothing would be left between the two gaps. The test also keeps a zero length out of the
        // divisions below.
        if (!(length > 2 * clearance)) {
            continue;
        }
        const Vec3 step = along * (clearance / length);
        // With length 100 and clearance 10 this is 0.1: the piece runs from 10 to 90, and its
        // colours are taken a tenth of the way in from each end.
        const float t = clearance / length;
        PaintPolyline(painter, matrix, {at[i] + step, at[j] - step}, {width, width},
                      {Lerp(colors[i], colors[j], t), Lerp(colors[j], colors[i], t)}, false);
    }
}

}  // namespace tivra
