/*
 * Turns a score into a styled, formatted number and passes it to the `showFlyout` and `playPop`
 * callbacks. SpawnFlyout settles the style at once, then either calls Show or queues the flyout;
 * Update counts the queue down and sends the due ones through the same Show. `flyoutsToRemove` is
 * scratch space for Update and is empty between frames.
 */
#include "games/bubbles/world/score_flyout_factory.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/format.h"

namespace Tivra3PrimeBubblePopper {

const BreakpointData& ScoreFlyoutFactory::GetBreakpointData(int score) const {
    static const BreakpointData kNone;
    if (breakpoints.empty()) {
        return kNone;
    }
    for (auto it = breakpoints.rbegin(); it != breakpoints.rend(); ++it) {
        // The comparison is strict: with the default list a score of 40 still gets the style of 0
        // and 41 the style of 40. A score of 0 is above none of them and falls through to the
        // first.
        if (it->Score < score) {
            return *it;
        }
    }
    return breakpoints.front();
}

std::string ScoreFlyoutFactory::FormatScore(int score) {
    if (score <= 999) {
        return tivra::Format("{0:N0}", score);
    }
    // Counts tenths of a thousand, in 64 bits so that adding 50 can't overflow near the top of
    // int: 1250 gives 13 and reads "1.3K", 1049 gives 10 and reads "1K".
    const int64_t tenths = (int64_t(score) + 50) / 100;
    return tenths % 10 == 0 ? tivra::Format("{0:N0}K", int(tenths / 10))
                            : tivra::Format("{0:N0}.{1}K", int(tenths / 10), int(tenths % 10));
}

void ScoreFlyoutFactory::SpawnFlyout(glm::vec2 position, int score, float delay,
                                     std::optional<int> breakpointOverride) {
    FlyoutData flyout;
    flyout.Position = position;
    flyout.Delay = delay;
    flyout.Score = score;
    if (breakpointOverride && !breakpoints.empty()) {
        // With five styles, an override of -1 takes the first and 9 the last.
        flyout.style = breakpoints[size_t(std::clamp(*breakpointOverride, 0, int(breakpoints.size()) - 1))];
    } else {
        flyout.style = GetBreakpointData(score);
    }
    if (delay <= 0) {
        Show(flyout);
    } else {
        delayedFlyouts.push_back(flyout);
    }
}

void ScoreFlyoutFactory::Show(const FlyoutData& flyout) {
    if (showFlyout) {
        showFlyout(flyout, FormatScore(flyout.Score));
    }
    if (playPop) {
        playPop();
    }
}

void ScoreFlyoutFactory::Update(float dt) {
    if (delayedFlyouts.empty()) {
        return;
    }
    for (size_t i = 0; i < delayedFlyouts.size(); ++i) {
        if (delayedFlyouts[i].Tick(dt) <= 0) {
            flyoutsToRemove.push_back(int(i));
            Show(delayedFlyouts[i]);
        }
    }
    // Highest position first, so the positions still to go stay where they were.
    for (auto it = flyoutsToRemove.rbegin(); it != flyoutsToRemove.rend(); ++it) {
        delayedFlyouts.erase(delayedFlyouts.begin() + *it);
    }
    flyoutsToRemove.clear();
}

}  // namespace Tivra3PrimeBubblePopper
