#pragma once
// Tells a left or right swipe from a finished touch, for paging the how-to-play screens.

#include <glm/vec2.hpp>

namespace TivProto {

class HowToPlaySwipeDetector {
public:
    static constexpr float MaxSwipeTime = 0.4f;
    static constexpr float DirectionThreshold = 0.8f;
    static constexpr float MinSwipeDistanceInches = 0.15f;
    static constexpr float FallbackMinSwipeDistancePixels = 50;

    enum class SwipeResult { None = 0, Left = 1, Right = 2 };

    // Positions in screen pixels, times in seconds. A touch that took `maxSwipeTime` or longer is no swipe; a game
    // whose pages are swiped more slowly gives its own.
    static SwipeResult Detect(glm::vec2 startPos, float startTime, glm::vec2 endPos, float endTime,
                              float maxSwipeTime = MaxSwipeTime);
};

}  // namespace TivProto
