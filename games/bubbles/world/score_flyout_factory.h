#pragma once
// The floating numbers of a shot's points: each shows at its bubble, now or after its delay, in the style its size
// calls for. The delayed ones wait in one list, ticked once a frame, so a big shot's burst ripples outwards from
// its impact and each number shows exactly once.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Tivra3PrimeBubblePopper {

// A flyout style, from the points above its `Score` up.
struct BreakpointData {
    int Score = 0;
    float FontSize = 45;
    // Seconds a number stands before it fades, and the fade's.
    float LifeTime = 1;
    float Fadeout = 0.15f;
};

struct FlyoutData {
    glm::vec2 Position{0};
    float Delay = 0;
    int Score = 0;
    BreakpointData style;
    // Lowers the delay by the frame's time; what is left.
    float Tick(float timeDelta) {
        Delay -= timeDelta;
        return Delay;
    }
};

class ScoreFlyoutFactory {
public:
    // Ascending by score: the bigger the number, the larger it stands and the longer it takes over its fade.
    std::vector<BreakpointData> breakpoints{{0, 32, 0.85f, 0.15f},
                                            {40, 38, 0.85f, 0.15f},
                                            {100, 44, 0.8f, 0.2f},
                                            {1000, 52, 0.75f, 0.25f},
                                            {5000, 60, 0.7f, 0.3f}};
    std::vector<FlyoutData> delayedFlyouts;
    std::vector<int> flyoutsToRemove;
    // Shows a number where the flyouts' layer has it, with its text and style; and the pop that goes with it,
    // which a burst plays only so often.
    std::function<void(const FlyoutData& flyout, const std::string& text)> showFlyout;
    std::function<void()> playPop;

    // A number at a position of the flyouts' layer, after `delay` seconds (at once for none), in the style of
    // its size or of the style `breakpointOverride` names, clamped to the list.
    void SpawnFlyout(glm::vec2 position, int score, float delay, std::optional<int> breakpointOverride = {});
    // Scanning from the biggest, the first style whose score is below the number; the first when none is.
    const BreakpointData& GetBreakpointData(int score) const;
    // How a number reads: up to 999 as it is, above in thousands with at most one decimal, halves up ("1.5K").
    static std::string FormatScore(int score);
    // Each frame: the waiting numbers come due in order and show.
    void Update(float dt);

private:
    void Show(const FlyoutData& flyout);
};

}  // namespace Tivra3PrimeBubblePopper
