/*
 * Plays the end show as a routine on the world: a wait, the flash and the props, the rest of the
 * wait, the flash off, then the caller's callback.
 */
#include "games/hiddenobject/world/end_sequence.h"

#include <algorithm>

#include "games/hiddenobject/world/animated_object.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"

namespace Tivra3PrimeHiddenObject {

void EndSequenceHandler::StartSequence(std::function<void()> onFinish) {
    if (duration <= 0) {
        if (onFinish) {
            onFinish();
        }
        return;
    }
    world.Start(Sequence(std::move(onFinish)));
}

void EndSequenceHandler::EnableFlash(bool on) {
    if (LevelView* view = world.levelView.TryGet()) {
        for (int object : world.level.HiddenObjects) {
            view->EnableFlash(object, on);
        }
    }
}

tivra::Routine EndSequenceHandler::Sequence(std::function<void()> onFinish) {
    // With a duration of 3 the flash starts at 1.5 s and lasts 1.5 s; with 1 it starts at 1 s, the
    // second wait is skipped and it goes off in the same step.
    co_await tivra::WaitSeconds(std::min(duration, 1.5f));
    EnableFlash(true);
    // The props open by themselves: no click is reported and nothing is scored.
    for (int prop : world.mode->GetObjectsProps()) {
        AnimatedObject(world, prop).Interact(nullptr, glm::vec2(0));
    }
    if (duration > 1.5f) {
        co_await tivra::WaitSeconds(duration - 1.5f);
    }
    EnableFlash(false);
    if (onFinish) {
        onFinish();
    }
}

}  // namespace Tivra3PrimeHiddenObject
