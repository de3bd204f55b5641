#pragma once
// The short show at the end of a game: a moment after play stops every hidden object shines and every prop the
// mode holds opens (without a click, so that nothing is scored), and when the show is over they stop shining.

#include <functional>

#include "engine/scene/routine.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class EndSequenceHandler {
public:
    explicit EndSequenceHandler(HiddenWorld& world) : world(world) {}

    float duration = 3;
    // onFinish runs at once when the show has no length; otherwise the show runs on the world first.
    void StartSequence(std::function<void()> onFinish);

private:
    tivra::Routine Sequence(std::function<void()> onFinish);
    void EnableFlash(bool on);
    HiddenWorld& world;
};

}  // namespace Tivra3PrimeHiddenObject
