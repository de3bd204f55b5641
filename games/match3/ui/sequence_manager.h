#pragma once
// The two edges of a run as timed presentation: the start sequence from the start record to the board taking
// input, and the end sequence from the end of the game to the end screen or the return to the host. A tap on the
// play area skips what is left of the start, or, once the end has shown for a moment, opens the end screen at
// once. The score has reached the host before the end sequence begins, so leaving during it loses nothing.

#include "engine/scene/routine.h"
#include "games/match3/world/game_proto_comp.h"
#include "legacy/runtime_events.h"

namespace Tivra3PrimeMatch3 {

class Match3Screens;

class SequenceManager : public GameProtoComp {
public:
    // The screens the sequences show and clear.
    tivra::Ref<Match3Screens> ui;

    // The run has started and the board view exists: the start sequence begins.
    void StartGame();
    // Once a run, as the game ends: the end's banner, the end screen's values and the end sequence.
    void StartEndGameSequence(Tivra3PrimeLegacy::GameEndType reason);
    // A press on the play area.
    void OnClick();
    void SkipSpawnSequence();
    void SpeedUpEndGameSequence();
    bool AllowedToSkipEnd() const { return allowedToSkipEnd; }
    bool InStartSequence() const { return startSequence.IsRunning(); }

private:
    tivra::RoutineHandle startSequence, endSequence;
    bool startSequenceSet = false, endSequenceSet = false;
    bool allowedToSkipEnd = false;

    tivra::Routine StartGameSequence();
    tivra::Routine SkippedStart();
    tivra::Routine EndGameSequence(Tivra3PrimeLegacy::GameEndType reason);
};

}  // namespace Tivra3PrimeMatch3
