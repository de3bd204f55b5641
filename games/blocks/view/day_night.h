#pragma once
// The sky behind the board turns from day to night over the game, in game time, so that a pause holds it.
// A short game starts a third of the way in.

#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"

namespace Tivra3PrimeTilepath {

class DayNightBackground : public tivra::Component {
public:
    static constexpr int SHORT_GAME_MS = 60000;
    // 0 is full day, 1 full night.
    static float Phase(int durationMs, int leftMs);

    // The night sky's picture, laid over the day's and faded in with the phase.
    tivra::Ref<tivra::Image> night;

protected:
    void OnLateUpdate() override;
};

}  // namespace Tivra3PrimeTilepath
