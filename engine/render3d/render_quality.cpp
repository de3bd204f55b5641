/*
 * Holds the one current set of quality settings, bringing shadow distance and sample count into
 * range as they are set and handing the latter to Graphics.
 */
#include "engine/render3d/render_quality.h"

#include <algorithm>

#include "engine/gfx/graphics.h"

namespace tivra {
namespace {
RenderQuality current;
}

int RenderQuality::ShadowMapSize() const {
    // Set stores shadowResolution as given, so it is held here: 2 gives 2048, 9 gives 4096.
    return 512 << std::clamp(shadowResolution, 0, 3);
}

const RenderQuality& RenderQuality::Current() {
    return current;
}

void RenderQuality::Set(const RenderQuality& quality) {
    current = quality;
    current.shadowDistance = std::max(quality.shadowDistance, 0.0f);
    current.antiAliasing = std::clamp(quality.antiAliasing, 0, 8);
    Graphics::SetAntiAliasing(current.antiAliasing);
}

void RenderQuality::Reset() {
    Set(RenderQuality());
}

}  // namespace tivra
