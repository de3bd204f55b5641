// The floating numbers of a shot's points.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "games/common/ui/score_flyouts.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

std::string BubblesScreens::FlyoutText(int points) {
    if (points <= 999) {
        return tivra::Format("{0:N0}", points);
    }
    const int64_t tenths = (int64_t(points) + 50) / 100;
    return tenths % 10 == 0 ? tivra::Format("{0:N0}K", int(tenths / 10))
                            : tivra::Format("{0:N0}.{1}K", int(tenths / 10), int(tenths % 10));
}

const std::vector<BubblesScreens::FlyoutStyle>& BubblesScreens::FlyoutStyles() {
    // Every number goes a second after it shows; the bigger ones take longer over their fade.
    static const std::vector<FlyoutStyle> kStyles{{0, {.textScale = 0.8f, .lifeTime = 0.85f, .fadeOut = 0.15f}},
                                                  {40, {.textScale = 0.95f, .lifeTime = 0.85f, .fadeOut = 0.15f}},
                                                  {100, {.textScale = 1.1f, .lifeTime = 0.8f, .fadeOut = 0.2f}},
                                                  {1000, {.textScale = 1.3f, .lifeTime = 0.75f, .fadeOut = 0.25f}},
                                                  {5000, {.textScale = 1.5f, .lifeTime = 0.7f, .fadeOut = 0.3f}}};
    return kStyles;
}

Tivra3PrimeCommon::FlyoutLook BubblesScreens::FlyoutLookOf(int points, int styleOverride) {
    const std::vector<FlyoutStyle>& styles = FlyoutStyles();
    if (styleOverride >= 0) {
        return styles[size_t(std::min(styleOverride, int(styles.size()) - 1))].look;
    }
    for (auto it = styles.rbegin(); it != styles.rend(); ++it) {
        if (it->breakpoint < points) {
            return it->look;
        }
    }
    return styles.front().look;
}

void BubblesScreens::Flyouts(const std::vector<Flyout>& shown) {
    Ref<BubblesScreens> self(this);
    for (const Flyout& f : shown) {
        const tivra::Vec2 at = OnCanvas(f.position);
        const int points = f.points;
        const Tivra3PrimeCommon::FlyoutLook look = FlyoutLookOf(f.points, f.styleOverride);
        tivra::DelayedCall(this, f.delay, [self, at, points, look] {
            if (BubblesScreens* s = self.TryGet(); s && s->flyouts) {
                s->flyouts->Spawn(points, at, false, false, look);
                const double now = tivra::Time::UnscaledNow();
                if (s->lastPop < 0 || now - s->lastPop >= s->popCooldown) {
                    s->lastPop = now;
                    s->PlaySound("Pop");
                }
            }
        });
    }
}

}  // namespace Tivra3PrimeBubblePopper
