/*
 * Turns the finger's state on each update into drag events, and lets vibration through only when
 * both switches allow it.
 */
#include "games/golf/flow/golf_services.h"

#include "games/common/services/haptics_gate.h"
#include "games/golf/flow/golf_local_storage.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeGolf {

void DragReporter::Update(AnticheatEvents& events, bool fingerDown, Tivra3PrimeCommon::TouchPoint at) {
    if (!fingerDown) {
        if (dragging) {
            // Ends at the last point seen while down; the release's own position is not used.
            events.OnDragEnd(last);
        }
        pressed = dragging = false;
        return;
    }
    if (!pressed) {
        pressed = true;
        pressedAt = last = at;
        return;
    }
    const float dx = at.x - pressedAt.x, dy = at.y - pressedAt.y;
    if (!dragging && dx * dx + dy * dy > kDragStartPixels * kDragStartPixels) {
        dragging = true;
        // Reported from the press point, then the same update goes on to log the move to the
        // current one.
        events.OnDragStart(pressedAt);
    }
    if (dragging && (at.x != last.x || at.y != last.y)) {
        events.OnDrag(at);
    }
    last = at;
}

void Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    if (GlobalHapticsEnabled() && GolfLocalStorage::LocalHapticsEnabled()) {
        Tivra3PrimeCommon::HapticsGate::Vibrate(type, true);
    }
}

}  // namespace Tivra3PrimeGolf
