#include "games/common/world/screen_turn.h"

#include "engine/gfx/display.h"
#include "engine/scene/tween.h"
#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeCommon {

void ScreenTurn::TurnTo(bool landscape) {
    const int w = tivra::Display::Width(), h = tivra::Display::Height();
    if (tivra::Display::TurnTo(landscape) && !shapeBeforeTurn) {
        shapeBeforeTurn = std::pair(w, h);
    }
}

void ScreenTurn::TurnSoon(tivra::Object* owner, const char* landscapeKey) {
    // The call dies with its owner, and the owner holds this turn, so `this` lives while it can run.
    tivra::DelayedCall(owner, 0.5f, [this, landscapeKey] { TurnTo(StoredSettings::GetFlag(landscapeKey, 0)); }, true);
}

void ScreenTurn::GiveBack() {
    if (shapeBeforeTurn) {
        tivra::Display::SetSize(shapeBeforeTurn->first, shapeBeforeTurn->second);
        shapeBeforeTurn.reset();
    }
}

}  // namespace Tivra3PrimeCommon
