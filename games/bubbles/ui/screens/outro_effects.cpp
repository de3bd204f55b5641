// The outro's effects: the fireworks of a win, the rockets of a loss, and the tap-to-skip overlay.

#include "games/bubbles/ui/bubbles_screens.h"

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "games/bubbles/ui/fireworks_effect.h"
#include "games/common/ui/skip_overlay.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

namespace {

// Starts the effects that close a game and passes back the number the effect returns, or 0 where
// none was started. Colour ids become packed colours through the match's grid config, in the order
// given and with repeats kept.
std::vector<uint32_t> DisplayColours(const GridConfigSO& config, const std::vector<int>& colors) {
    std::vector<uint32_t> out;
    for (int id : colors) {
        out.push_back(config.ColorOf(id));
    }
    return out;
}

}  // namespace

float BubblesScreens::PlayWinEffect(int score, const std::vector<int>& colors) {
    FireworksEffect* f = fireworksEffect.TryGet();
    BubblePopperWorld* w = World();
    if (!f) {
        return 0;
    }
    // A win plays even without a match; it then gets an empty colour list.
    return f->PlayWinEffect(score,
                            w && w->match ? DisplayColours(w->match->Config(), colors) : std::vector<uint32_t>{});
}

float BubblesScreens::PlayLoseEffect(const std::vector<int>& colors) {
    BubblePopperWorld* w = World();
    FireworksEffect* f = fireworksEffect.TryGet();
    // A loss, unlike a win, needs at least one colour and a match to look them up in.
    if (colors.empty() || !w || !w->match || !f) {
        return 0;
    }
    return f->PlayLoseEffect(DisplayColours(w->match->Config(), colors));
}

void BubblesScreens::CoverWithSkipOverlay(std::function<void()> onTap) {
    if (UISkipOverlay* s = skipOverlay.TryGet()) {
        // Without an overlay the tap action is dropped, not run.
        s->CoverWithOverlay(std::move(onTap), true);
    }
}

void BubblesScreens::HideSkipOverlay() {
    if (UISkipOverlay* s = skipOverlay.TryGet()) {
        s->HideOverlay();
    }
}

}  // namespace Tivra3PrimeBubblePopper
