// The outro's effects: the fireworks of a win, the rockets of a loss, and the tap-to-skip overlay.

#include "games/bubbles/ui/bubbles_screens.h"

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/skip_overlay.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

namespace {

// A win's fireworks grow with the score: a modest round gets a few bursts, a great one a long show.
constexpr BubblesScreens::FireworksLevel kWinFireworks[] = {{0, 4}, {5000, 6}, {20000, 9}, {60000, 12}, {150000, 16}};

std::vector<uint32_t> DisplayColours(const GridConfigSO& config, const std::vector<int>& colors) {
    std::vector<uint32_t> out;
    for (int id : colors) {
        out.push_back(config.ColorOf(id));
    }
    return out;
}

}  // namespace

const BubblesScreens::FireworksLevel& BubblesScreens::WinFireworks(int score) {
    for (size_t i = std::size(kWinFireworks); i-- > 0;) {
        if (kWinFireworks[i].scoreBreakpoint <= score) {
            return kWinFireworks[i];
        }
    }
    return kWinFireworks[0];
}

float BubblesScreens::PlayWinEffect(int score, const std::vector<int>& colors) {
    Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet();
    BubblePopperWorld* w = World();
    if (!f) {
        return 0;
    }
    if (w && w->match && !colors.empty()) {
        f->options.colours = DisplayColours(w->match->Config(), colors);
    }
    const int bursts = WinFireworks(score).bursts;
    f->Launch(bursts);
    return f->options.interval * float(bursts + 1) + f->options.life / 2;
}

float BubblesScreens::PlayLoseEffect(const std::vector<int>& colors) {
    BubblePopperWorld* w = World();
    Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet();
    if (colors.empty() || !w || !w->match || !f) {
        return 0;
    }
    loseRockets = DisplayColours(w->match->Config(), colors);
    rocketWait = 0;
    return (float(colors.size()) - 0.5f) * kRocketInterval + f->options.life / 2;
}

void BubblesScreens::CoverWithSkipOverlay(std::function<void()> onTap) {
    if (Tivra3PrimeCommon::SkipOverlay* s = skipOverlay.TryGet()) {
        s->CoverWithOverlay(std::move(onTap), true);
    }
}

void BubblesScreens::HideSkipOverlay() {
    if (Tivra3PrimeCommon::SkipOverlay* s = skipOverlay.TryGet()) {
        s->HideOverlay();
    }
}

}  // namespace Tivra3PrimeBubblePopper
