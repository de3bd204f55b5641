#pragma once
// The game side's event hub: thirty multicast callbacks through which the rules tell each other and the interface
// what happened. It holds nothing but its listener lists and decides nothing. A raise calls the listeners at once,
// in the order they attached; one attached twice runs twice, and a removal takes away one attachment (the token
// its add gave). The six mood and mini-game events have no add or remove of their own: their listeners
// attach to the event itself.

#include <vector>

#include "games/bingo/rules/deck.h"
#include "games/bingo/rules/event_list.h"
#include "games/bingo/rules/mini_games.h"
#include "games/bingo/rules/power_ups.h"
#include "games/bingo/rules/score.h"

namespace Tivra3PrimeLoteria {

enum class EState;
enum class EGameState;

class GameDelegates {
public:
    // The settings screen opened (true) or closed over the game.
    TIVRA_BINGO_EVENT(OnGamePause, EmitOnGamePause, bool)
    TIVRA_BINGO_EVENT(GameControllerStateChanged, EmitGameControllerStateChanged, EState)
    // After the new in-game state is prepared and before it is entered: the previous state, the new one.
    TIVRA_BINGO_EVENT(GameStateChanged, EmitGameStateChanged, EGameState, EGameState)
    TIVRA_BINGO_EVENT(LocaleUpdated, EmitLocaleUpdated, ELocaleType)
    TIVRA_BINGO_EVENT(CardDisplayed, EmitCardDisplayedEvent)
    TIVRA_BINGO_EVENT(ScreenBlockedUpdate, EmitScreenBlockedUpdate)
    TIVRA_BINGO_EVENT(SkippedCardEvent, EmitSkippedCardEvent)
    TIVRA_BINGO_EVENT(WrongDaubOrSkipEvent, EmitWrongDaubOrSkipEvent, int)
    TIVRA_BINGO_EVENT(WrongMultipleDaubOrSkipEvent, EmitMultipleWrongDaubOrSkipEvent, const std::vector<int>&)
    TIVRA_BINGO_EVENT(BuenaAvailableUpdated, EmitBuenaAvailableUpdated)
    TIVRA_BINGO_EVENT(BuenaActive, EmitBuenaActiveEvent)
    TIVRA_BINGO_EVENT(StreakActive, EmitStreakActiveEvent)
    TIVRA_BINGO_EVENT(StreakStateUpdate, EmitStreakStateUpdateEvent)
    TIVRA_BINGO_EVENT(StreakLostByTimeout, EmitStreakLostByTimeoutEvent)
    TIVRA_BINGO_EVENT(BeginEndGame, EmitBeginEndGame, EEndgameType)
    // After the score was handed on: the report and the run's numbers.
    TIVRA_BINGO_EVENT(EndGame, EmitEndGame, const ScoreReport&, const DataLockerState&)
    TIVRA_BINGO_EVENT(ActiveWildCardsUpdated, EmitActiveWildCardsUpdated)
    TIVRA_BINGO_EVENT(PowerUpActive, EmitPowerUpActive, PowerUpType)
    TIVRA_BINGO_EVENT(PowerUpUnlocked, EmitPowerUpUnlocked, PowerUpType, bool)
    // A power-up ended: by time-out (true) or by use.
    TIVRA_BINGO_EVENT(PowerUpEnds, EmitPowerUpEnds, PowerUpType, bool)
    TIVRA_BINGO_EVENT(TimeFreezeStart, EmitTimeFreezeStart)
    TIVRA_BINGO_EVENT(TimeFreezeEnds, EmitTimeFreezeEnds)
    // A power-up won in a mini-game: its type, whether its first-time popup may show, whether its callout plays.
    TIVRA_BINGO_EVENT(ForceUnlockPowerUpByType, EmitForceUnlockPowerUp, PowerUpType, bool, bool)

    TIVRA_BINGO_PLAIN_EVENT(MoodExcitementLevelChange, EmitMoodExcitementLevelChange, int)
    TIVRA_BINGO_PLAIN_EVENT(MoodTensionLevelChange, EmitMoodTensionLevelChange, int)
    // Points, a count of drawn power-ups, or a given power-up's type.
    TIVRA_BINGO_PLAIN_EVENT(MiniGameRewardEarned, EmitMiniGameRewardEarned, int, int, PowerUpType)
    TIVRA_BINGO_PLAIN_EVENT(CompleteMiniGameRunning, EmitCompleteMiniGameRunning, bool)
    TIVRA_BINGO_PLAIN_EVENT(CompleteMiniGameOutro, EmitCompleteMiniGameOutro)
    TIVRA_BINGO_PLAIN_EVENT(ForceMiniGameAbort, EmitForceMiniGameAbort)
    // Holding the accelerate button took effect.
    TIVRA_BINGO_EVENT(AccelActivatedEvent, EmitAccelActivatedEvent)
};

}  // namespace Tivra3PrimeLoteria
