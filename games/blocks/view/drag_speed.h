#pragma once
// The player's drag-speed setting, which the pieces' drag reads and the settings panels of the pause popup and the
// settings screen set.

namespace Tivra3PrimeTilepath {

namespace BPViewConstants {
constexpr const char* DRAG_SPEED = "BP_drag_speed";
constexpr float DRAG_DEFAULT_VALUE = 0.4f;
constexpr float DRAG_DEFAULT_VALUE_FOR_SETTINGS = 0.5f;
}  // namespace BPViewConstants

// The drag speed factor lives in global storage as invariant text; text that is no number gives the default.
class DragSpeedSetting {
public:
    static constexpr const char* DRAG_SPEED = BPViewConstants::DRAG_SPEED;
    static constexpr float DRAG_DEFAULT_VALUE = BPViewConstants::DRAG_DEFAULT_VALUE;
    static float Read();
    static void Store(float value);
};

}  // namespace Tivra3PrimeTilepath
