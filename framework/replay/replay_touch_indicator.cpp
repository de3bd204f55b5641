/*
 * Shows touches as discs that follow the fingers and fade out once they lift. Each late update
 * collects the finger positions and passes them to Advance, which ties every finger to a cursor
 * through a slot map, starts the fade of released cursors and updates their opacity. DrawInto only
 * reads that state and blends the visible cursors into a picture. A fade timer holds -1 when idle,
 * kHeld while touched, and otherwise the time at which the fade ends.
 */
#include "framework/replay/replay_touch_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/ui/input.h"

namespace TivProto {

void ReplayTouchIndicator::OnCreate() {
    // At least one cursor must exist, as GetNextAvailableCursor divides by their number and
    // returns an index into them.
    int n = std::max(cursorCount, 1);
    cursors.assign(size_t(n), Cursor{});
    cursorFadeTimers.assign(size_t(n), -1.0f);
    cursorInUse.assign(size_t(n), false);
    processedCursors.assign(size_t(n), false);
    touchToCursorMap.fill(-1);
}

void ReplayTouchIndicator::OnLateUpdate() {
    std::vector<std::pair<int, tivra::Vec2>> touches;
    for (int finger = 0; finger < 10; ++finger) {
        tivra::Vec2 position;
        if (tivra::Input::FingerPosition(finger, position)) {
            touches.emplace_back(finger, position);
        }
    }
    Advance(float(tivra::Time::Now()), touches);
}

void ReplayTouchIndicator::Advance(float gameTime, const std::vector<std::pair<int, tivra::Vec2>>& touches) {
    if (cursors.empty()) {
        OnCreate();
    }
    currentTime = gameTime;
    touchCount = int(touches.size());
    std::fill(processedCursors.begin(), processedCursors.end(), false);
    for (const auto& [finger, position] : touches) {
        HandleTouch(finger, position, true);
    }
    for (int slot = 0; slot < TOUCH_MAP_SIZE; ++slot) {
        int cursor = touchToCursorMap[size_t(slot)];
        if (cursor < 0 || processedCursors[size_t(cursor)]) {
            continue;
        }
        // Only the first frame without the finger sets the end time, so the fade is not extended.
        // The slot is freed at once, but the cursor stays in use until it has faded, and a new
        // touch prefers another one.
        if (cursorFadeTimers[size_t(cursor)] == kHeld) {
            cursorFadeTimers[size_t(cursor)] = currentTime + FADE_DURATION;
        }
        touchToCursorMap[size_t(slot)] = -1;
    }
    for (size_t i = 0; i < cursors.size(); ++i) {
        if (!(cursorFadeTimers[i] > 0)) {
            continue;
        }
        float remaining = cursorFadeTimers[i] == kHeld ? kHeld : cursorFadeTimers[i] - currentTime;
        if (remaining <= 0) {
            cursorFadeTimers[i] = -1;
            cursors[i].alpha = 0;
            cursorInUse[i] = false;
        } else {
            cursors[i].alpha = std::min(remaining / FADE_DURATION, 1.0f);
        }
    }
}

void ReplayTouchIndicator::HandleTouch(int fingerId, tivra::Vec2 position, bool touchActive) {
    if (!touchActive || cursors.empty()) {
        return;
    }
    // Slots are shifted by one: finger 0 uses slot 1, and slot 0 takes -1 and every ID outside the
    // map.
    int slot = fingerId + 1 < TOUCH_MAP_SIZE && fingerId + 1 >= 0 ? fingerId + 1 : 0;
    if (touchToCursorMap[size_t(slot)] < 0) {
        int cursor = GetNextAvailableCursor();
        touchToCursorMap[size_t(slot)] = cursor;
        cursorInUse[size_t(cursor)] = true;
    }
    int cursor = touchToCursorMap[size_t(slot)];
    processedCursors[size_t(cursor)] = true;
    cursors[size_t(cursor)].position = position;
    cursors[size_t(cursor)].alpha = 1;
    cursorFadeTimers[size_t(cursor)] = kHeld;
}

int ReplayTouchIndicator::GetNextAvailableCursor() {
    for (size_t i = 0; i < cursorInUse.size(); ++i) {
        if (!cursorInUse[i]) {
            return int(i);
        }
    }
    // With no cursor free, one in use is taken over in turn: with three cursors, 2 is followed by
    // 0.
    nextAvailableCursor = (nextAvailableCursor + 1) % int(cursors.size());
    return nextAvailableCursor;
}

void ReplayTouchIndicator::DrawInto(std::vector<uint8_t>& rgba, int width, int height) const {
    // A white disc with a dark rim, about a fingertip wide on a phone screen.
    float radius = std::max(8.0f, float(std::min(width, height)) * 0.035f);
    for (const Cursor& cursor : cursors) {
        if (cursor.alpha <= 0) {
            continue;
        }
        // Touch positions count up from the bottom while picture rows count down from the top: at
        // height 1920, y = 0 lands on row 1919.
        float cx = cursor.position.x, cy = float(height - 1) - cursor.position.y;
        int x0 = std::max(0, int(cx - radius) - 1), x1 = std::min(width - 1, int(cx + radius) + 1);
        int y0 = std::max(0, int(cy - radius) - 1), y1 = std::min(height - 1, int(cy + radius) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float d = std::hypot(float(x) - cx, float(y) - cy);
                if (d > radius) {
                    continue;
                }
                float shade = d > radius * 0.8f ? 40.0f : 255.0f;
                // Even a held cursor lets a quarter of the picture through: a value of 100 becomes
                // 216 under the disc and 55 under the rim.
                float a = cursor.alpha * 0.75f;
                uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
                for (int c = 0; c < 3; ++c) {
                    p[c] = uint8_t(float(p[c]) * (1 - a) + shade * a);
                }
            }
        }
    }
}

}  // namespace TivProto
