#pragma once
// What happens around a run. Before it, alone: the mode's splash, the wait a first tap or swipe ends, the 3-2-1 and
// "GO!", or the promo ticket's popup in their place; in a round: the wait for the other players and the digits to
// the server's start. After it: the stinger, the infinite mode's babies and crash-out fly-offs, then the end
// screen (or the host), or, for a penguin that fell in a last-penguin round, the view of the rivals still hopping.

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/penguin/rules/modes.h"

namespace Tivra3PrimeGlaciby {

class GameProtoWorld;

class SequenceManager : public tivra::Component {
public:
    // Seconds from the start sequence's beginning before a tap may skip it, and after the end before a tap may
    // speed it up.
    static constexpr float kH2PDisplayDelay = 0.5f;

    // The scene root this component stands beside; it goes with it.
    tivra::Ref<GameProtoWorld> world;

    // The mode object exists: a round waits for its synchronised start, a single-player run plays its start sequence.
    void StartGame();
    // A tap or swipe before the run started skips the start (or shows the promo popup first); a touch after it
    // ended, once that is allowed, goes on to the end screen.
    void OnClick();
    // The score was submitted: the end sequence, or in a last-penguin round the view of the rivals.
    void StartEndGameSequence(std::shared_ptr<GameScore> result);
    // The pre-game wait ran out by itself.
    void HandlePreGameOver();

    // The glacier's light behind the screens: "MenuEnd" as PLAY starts a run, "GameEnd" as the end card opens.
    tivra::Ref<tivra::Animator> BGAnimator;
    void SetBackgroundTrigger(const std::string& trigger);

    tivra::RoutineHandle StartSequenceCoroutine;
    tivra::RoutineHandle EndGameSequenceCoroutine;
    bool allowedToSkipStart = false;
    bool allowedToSkipEnd = false;
    // The round's countdown digits already shown: a late arrival sees only those still ahead, each once.
    bool mpShow3 = false, mpShow2 = false, mpShow1 = false;

private:
    GameProtoWorld& World() const { return *world; }
    void SkipStartGameSequence();
    void CompleteCountdownSequence();
    // "GO!": the run's start as the player sees and hears it, the HUD in its in-game layout.
    void ShowRunStart();
    tivra::Routine StartGameSequence();
    tivra::Routine StartCountdownSequence();
    tivra::Routine LostLootSequence();
    void EndGame(std::shared_ptr<GameScore> result);
    // A round's end: the tournament hears of it first.
    void EndGameMP(std::shared_ptr<GameScore> result);
    tivra::Routine EndGameSequence(std::shared_ptr<GameScore> score);
    // The infinite mode's babies cashed out and its crash-out, each flying to the score under its banner.
    tivra::Routine PostGameScoreSequence(std::shared_ptr<GameScore> result);
    tivra::Routine StartGameMP();
    tivra::Routine SpectatorSequence();
};

}  // namespace Tivra3PrimeGlaciby
