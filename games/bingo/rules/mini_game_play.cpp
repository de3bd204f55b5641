// The mini-games in play: a full meter opens the picked game at the next card's time-out, with the game clock
// stopped; its points reach the shown score at once, its power-ups fill slots when its outro ends.
#include "engine/core/log.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

MiniGameScreenBase* BingoRules::RunningMiniGame() {
    switch (miniGames->MiniGameSelected()) {
        case EMiniGameType::Pinata:
            return pinata.get();
        case EMiniGameType::Sombrero:
            return sombrero.get();
        case EMiniGameType::WhackAMole:
            return whackAMole.get();
        default:
            return nullptr;
    }
}

bool BingoRules::StartMiniGame() {
    if (!miniGames->MiniGameAvailable() || !miniGames->TryTriggerMiniGame()) {
        return false;
    }
    events.CardHidden();
    run.AutoSkipDelay = MiniGamesTuning.NextCardDelayAfterMiniGameInSec;
    ToState(EGameState::MiniGame);
    return true;
}

void BingoRules::OpenMiniGame() {
    MiniGameScreenBase* game = RunningMiniGame();
    if (CurrentState() != EGameState::MiniGame || !miniGameState->Active() || miniGameState->InOutro() || !game ||
        game->IsActive()) {
        return;
    }
    game->Init(
        [this](int points, int amount, PowerUpType type) { delegates.EmitMiniGameRewardEarned(points, amount, type); },
        [this](bool aborted) { delegates.EmitCompleteMiniGameRunning(aborted); });
    switch (game->Type()) {
        case EMiniGameType::Pinata:
            pinata->Prepare(*MiniGamesRandom);
            pinata->Open(*MiniGamesRandom);
            break;
        case EMiniGameType::Sombrero:
            // A tuning without two rewards to hide leaves nothing to play: the game ends at once.
            if (!sombrero->Open(*MiniGamesRandom)) {
                miniGameState->OnCompleteMiniGameRunning(true);
            }
            break;
        case EMiniGameType::WhackAMole:
            whackAMole->Prepare(*MiniGamesRandom);
            whackAMole->Open();
            break;
        default:
            break;
    }
}

void BingoRules::CompleteMiniGameOutro() {
    delegates.EmitCompleteMiniGameOutro();
}

void BingoRules::MiniGameHost::MiniGameScore(int points) {
    rules->score->OnMiniGameScore(points);
    rules->UpdateScoreDisplayed(points);
}

void BingoRules::MiniGameHost::ForceMiniGameAbort() {
    rules->delegates.EmitForceMiniGameAbort();
}

void BingoRules::MiniGameHost::MiniGameCallout(const std::string&, const std::string&) {
    rules->events.MiniGameCallout(rules->miniGames->MiniGameSelected());
}

void BingoRules::MiniGameHost::LeaveMiniGame() {
    rules->ToState(rules->run.TutorialPopupQueue.empty() ? EGameState::Core : EGameState::DisplayTutorial);
}

void BingoRules::MiniGameHost::StatePrepared() {
    // The state hears the running game's rewards and ends only while it is current.
    BingoRules& r = *rules;
    r.miniGameRewardToken = r.delegates.MiniGameRewardEarned.Add([&r](int points, int amount, PowerUpType type) {
        r.miniGameState->OnMiniGameRewardEarned(points, amount, type);
    });
    r.miniGameRunningToken = r.delegates.CompleteMiniGameRunning.Add(
        [&r](bool aborted) { r.miniGameState->OnCompleteMiniGameRunning(aborted); });
    r.miniGameOutroToken = r.delegates.CompleteMiniGameOutro.Add([&r] { r.miniGameState->OnCompleteMiniGameOutro(); });
}

void BingoRules::MiniGameHost::StateLeaving() {
    // A game left before its end (the end of the whole game) stops: it earns nothing more.
    if (MiniGameScreenBase* running = rules->RunningMiniGame(); running && running->IsActive()) {
        running->Abort();
        rules->events.MiniGameForcedEnd();
    }
}

void BingoRules::MiniGameHost::StateLeft() {
    rules->delegates.MiniGameRewardEarned.Remove(rules->miniGameRewardToken);
    rules->delegates.CompleteMiniGameRunning.Remove(rules->miniGameRunningToken);
    rules->delegates.CompleteMiniGameOutro.Remove(rules->miniGameOutroToken);
    rules->events.MiniGameLeft();
}

void BingoRules::MiniGameHost::Log(const std::string& message) {
    tivra::Log::Warning(message);
}

}  // namespace Tivra3PrimeLoteria
