#pragma once
// A developer's recorder of debug drawing: lines, rays and labelled pillars that a prediction or a marker leaves
// in the world for someone to look at. Nothing in the game makes one; a developer sets one on a holder and gives
// it a drawing hook, which `Draw` hands what was recorded.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimeGolf {

using tivra::Vec3;

class DebugStream {
public:
    struct Line {
        Vec3 from{0}, to{0};
        tivra::Color color = tivra::Color::White();
    };
    struct Label {
        Vec3 at{0};
        std::string text;
        tivra::Color color = tivra::Color::White();
    };
    std::vector<Line> DbgLines;
    std::vector<Label> DbgLabels;
    std::function<void(const DebugStream&)> drawHook;

    void Clear();
    void Draw() const;
    void DrawLine(Vec3 a, Vec3 b, tivra::Color color);
    void DrawRay(Vec3 a, Vec3 direction, tivra::Color color);
    // A vertical line of `height` from the point, with its label at the top.
    void DrawPillar(Vec3 a, const std::string& label, std::optional<tivra::Color> color = std::nullopt,
                    float height = 10);
};

}  // namespace Tivra3PrimeGolf
