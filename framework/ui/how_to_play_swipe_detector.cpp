/*
 * Puts a touch through three tests in turn, time, sideways distance and direction, and lets the
 * sign of the x movement pick the side.
 */
#include "framework/ui/how_to_play_swipe_detector.h"

#include <cmath>

#include "framework/util/proto_convert.h"

namespace TivProto {

HowToPlaySwipeDetector::SwipeResult HowToPlaySwipeDetector::Detect(glm::vec2 startPos, float startTime,
                                                                   glm::vec2 endPos, float endTime,
                                                                   float maxSwipeTime) {
    if (endTime - startTime >= maxSwipeTime) {
        return SwipeResult::None;
    }
    glm::vec2 d = endPos - startPos;
    float density = ProtoConvert::DPI();
    if (density > 0) {
        // At 320 DPI the 0.15 inch minimum comes to 48 pixels.
        if (std::fabs(d.x) / density < MinSwipeDistanceInches) {
            return SwipeResult::None;
        }
    } else if (std::fabs(d.x) < FallbackMinSwipeDistancePixels) {
        return SwipeResult::None;
    }
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A move of (80, 60) has a ratio of 0.8 and is refused, while (90, 40) gives about 0.91 and
    // passes. The negated test also refuses NaN.
    if (!(length > 0) || std::fabs(d.x / length) <= DirectionThreshold) {
        return SwipeResult::None;
    }
    return d.x < 0 ? SwipeResult::Left : SwipeResult::Right;
}

}  // namespace TivProto
