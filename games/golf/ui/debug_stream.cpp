/*
 * Collects lines and labels until Clear empties them; rays and pillars are reduced to lines
 * through DrawLine, and Draw passes the whole recorder to the hook without clearing it, or does
 * nothing when no hook is set.
 */
#include "games/golf/ui/debug_stream.h"

namespace Tivra3PrimeGolf {

void DebugStream::Clear() {
    DbgLines.clear();
    DbgLabels.clear();
}

void DebugStream::Draw() const {
    if (drawHook) {
        drawHook(*this);
    }
}

void DebugStream::DrawLine(Vec3 a, Vec3 b, tivra::Color color) {
    DbgLines.push_back({a, b, color});
}

void DebugStream::DrawRay(Vec3 a, Vec3 direction, tivra::Color color) {
    DrawLine(a, a + direction, color);
}

void DebugStream::DrawPillar(Vec3 a, const std::string& label, std::optional<tivra::Color> color, float height) {
    const tivra::Color c = color.value_or(tivra::Color::White());
    const Vec3 top = a + Vec3(0, height, 0);
    DrawLine(a, top, c);
    DbgLabels.push_back({top, label, c});
}

}  // namespace Tivra3PrimeGolf
