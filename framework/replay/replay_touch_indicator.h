#pragma once
// Cursors where the player's fingers touch, drawn over every recorded frame so that a reviewer sees the touches.
// A lifted finger's cursor fades out over 0.2 s of game time.

#include <array>
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace TivProto {

class ReplayTouchIndicator : public tivra::Component {
public:
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr int MAX_TOUCHES = 6;
    static constexpr int TOUCH_MAP_SIZE = 7;  // slot 0: the mouse pointer; 1 to 6: fingers 0 to 5
    static constexpr float kHeld = FLT_MAX;

    struct Cursor {
        tivra::Vec2 position{0};  // screen pixels from the lower left
        float alpha = 0;
    };

    // Made at creation; at least one.
    int cursorCount = 6;
    std::vector<Cursor> cursors;
    std::vector<float> cursorFadeTimers;
    std::array<int, TOUCH_MAP_SIZE> touchToCursorMap{};
    std::vector<bool> cursorInUse;
    std::vector<bool> processedCursors;
    int nextAvailableCursor = 0;
    float currentTime = 0;
    int touchCount = 0;
    std::string settingsText;

    void SetSettingsText(const std::string& settings) { settingsText = settings; }
    void SetEnabledTouchRecording(bool isEnabled) { SetEnabled(isEnabled); }
    void HandleTouch(int fingerId, tivra::Vec2 position, bool touchActive);
    int GetNextAvailableCursor();
    // One frame of cursor state, from the given touches (finger and position) at that game time.
    void Advance(float gameTime, const std::vector<std::pair<int, tivra::Vec2>>& touches);
    // Draws the visible cursors into a frame of RGBA rows from the top.
    void DrawInto(std::vector<uint8_t>& rgba, int width, int height) const;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;
};

}  // namespace TivProto
