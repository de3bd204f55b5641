/*
 * Slides each wave's texture through a scroller component on its image's object: `Init` finds or
 * adds the scrollers, each update hands them the wave's current speed and heading, and `Offset`
 * reads the result back. `scrolls` matches `waves` index for index, with an empty entry where a
 * wave has no image.
 */
#include "games/hiddenobject/ui/texture_scroll.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "games/common/decor/material_basic_scroll.h"

namespace Tivra3PrimeHiddenObject {

namespace {

float Wrap(float v) {
    // Rounding down keeps negatives in range too: -0.25 becomes 0.75.
    return v - std::floor(v);
}

// The scroller moves the picture along its vector, the texture's offset running the other way: a wave's offset runs
// along its heading, so its picture drifts against it.
tivra::Vec2 ScrollVector(const UIWave& wave) {
    const float length = std::hypot(wave.Direction.x, wave.Direction.y);
    // Only the heading's angle counts, not its length: {3, 4} at speed 0.1 gives {-0.06, -0.08}. A
    // zero heading stands still instead of dividing by zero.
    return length > 0 ? -wave.Direction / length * wave.Speed : tivra::Vec2{0, 0};
}

}  // namespace

void UITextureScrollAnimation::Init() {
    scrolls.clear();
    for (const UIWave& wave : waves) {
        tivra::Image* image = wave.Wave.TryGet();
        if (!image) {
            scrolls.emplace_back();
            continue;
        }
        auto* scroll = image->Owner().GetComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
        if (!scroll) {
            scroll = image->Owner().AddComponent<Tivra3PrimeCommon::MaterialBasicScroll>();
        }
        scroll->unscaledTime = false;
        scroll->scrollVector = ScrollVector(wave);
        scrolls.emplace_back(scroll);
    }
}

tivra::Vec2 UITextureScrollAnimation::Offset(size_t wave) const {
    const Tivra3PrimeCommon::MaterialBasicScroll* scroll = wave < scrolls.size() ? scrolls[wave].TryGet() : nullptr;
    if (!scroll) {
        return {0, 0};
    }
    return {Wrap(-scroll->Offset().x), Wrap(-scroll->Offset().y)};
}

void UITextureScrollAnimation::OnUpdate() {
    // Only a changed count rebuilds the list; an image swapped within an existing wave needs its
    // own call to `Init`.
    if (scrolls.size() != waves.size()) {
        Init();
    }
    for (size_t i = 0; i < waves.size(); ++i) {
        if (Tivra3PrimeCommon::MaterialBasicScroll* scroll = scrolls[i].TryGet()) {
            scroll->scrollVector = ScrollVector(waves[i]);
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
