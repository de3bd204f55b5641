#pragma once
// The start of play and the hint's clean-up: one frame after the start record is applied the wait goes and the
// game controller starts play; the hint sequence clears the tool-tips once the first points are on the board.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;

class SequenceManager : public tivra::Component {
public:
    static constexpr double kHintSeconds = 1.5;

    tivra::Ref<FGWorld> world;

    // Hides the wait, and a frame later starts play.
    void StartGame();
    bool StartSequenceRunning() const { return startSequence.IsRunning(); }
    // After 1.5 s: nothing when points are already shown; otherwise, as soon as they are, the tool-tips go.
    // Nothing in play calls it; an animation or a control may.
    void PlayHintSequence();

private:
    tivra::Routine StartSequence();
    tivra::Routine HintSequence();

    tivra::RoutineHandle startSequence;
    tivra::RoutineHandle hintSequence;
};

}  // namespace Tivra3PrimeFieldGoalKicker
