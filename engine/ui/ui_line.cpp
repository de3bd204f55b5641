#include "engine/ui/ui_line.h"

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
        float t = n > 1 ? float(i) / float(n - 1) : 0;
        colors[i] = endColor ? Lerp(color, *endColor, t) : color;
        colors[i].a *= alpha;
    }
    PaintPolyline(painter, matrix, at, widths, colors, loop);
}

}  // namespace tivra
