// The power-ups in play: a press on a slot, the free image (daub any one open card of the board in front) and
// instant calls (several cards called at once, one of them on a board when any board still has an open card),
// each with its duration on scaled time, the time freeze, and the first-time popups of power-ups and wild cards.
#include <algorithm>
#include <tuple>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

void BingoRules::PowerUpRelay::PowerUpUnlocked(PowerUpType type, bool tutorial, bool callout) {
    rules->delegates.EmitPowerUpUnlocked(type, tutorial);
    Out().PowerUpUnlocked(type, tutorial, callout);
}

void BingoRules::PowerUpRelay::PowerUpClicked(PowerUpType type) {
    Out().PowerUpClicked(type);
    rules->ToPowerUpState(type);
}

void BingoRules::PressPowerUp(int slot) {
    if (state != EState::Playing) {
        return;
    }
    powerUps->OnPowerUpSelected(slot, engineTime);
}

void BingoRules::ToPowerUpState(PowerUpType type) {
    if (state != EState::Playing || run.IsAutoCompletingGame || gameState == EGameState::EndGameSequence) {
        return;
    }
    // A state that takes no power-up refuses one only while another runs: the slot bar stands above a power-up's
    // first-time popup, and a press there starts it; a power-up pressed while one runs takes its place.
    if (type != PowerUpType::TIME_FREEZE && !AllowPowerUpTrigger() && currentPowerUp != PowerUpType::_INVAlID) {
        return;
    }
    delegates.EmitPowerUpActive(type);
    const PowerUpTuning* tuningOf = powerUpLibrary.GetPowerUp(type);
    switch (type) {
        case PowerUpType::FREE_IMAGE:
            ToState(EGameState::FreeImagePowerUp, true);
            break;
        case PowerUpType::INSTANT_CALLS:
            ToState(EGameState::InstantCardsPowerUp, true);
            break;
        case PowerUpType::TIME_FREEZE:
            TriggerFreezeTimer(tuningOf ? tuningOf->GetPowerUpDuration(run.BoardsTotalAmount) : 0);
            if (gameState == EGameState::DisplayTutorial) {
                ToState(EGameState::Core);
            }
            break;
        default:
            break;
    }
}

bool BingoRules::AllowPowerUpTrigger() const {
    switch (gameState) {
        case EGameState::CountDown:
        case EGameState::DisplayTutorial:
        case EGameState::MiniGame:
        case EGameState::EndGameSequence:
            return false;
        default:
            return true;
    }
}

std::string BingoRules::HasSeenPowerUpKey(PowerUpType type) {
    static const char* const kNames[] = {"FREE_IMAGE", "INSTANT_CALLS", "TIME_FREEZE"};
    const int i = int(type);
    return tivra::Format("HasSeenPowerUp_{0}", i >= 0 && i < int(std::size(kNames)) ? kNames[i] : "_INVAlID");
}

void BingoRules::OnPowerUpUnlocked(PowerUpType type, bool setDisplayTutorialState) {
    run.LastPowerUpUnlocked = type;
    // A power-up's first-time popup shows once for good: the flag is kept in the game's storage.
    if (std::find(tutorialsShown.begin(), tutorialsShown.end(), type) != tutorialsShown.end() || HasSeenPowerUp(type)) {
        return;
    }
    if (type > PowerUpType::TIME_FREEZE) {
        tivra::Log::Warning(tivra::Format("Can't find a tutorial popup for {0}", int(type)));
        return;
    }
    tutorialsShown.push_back(type);
    tutorialQueue.push_back({ETutorialPopupType::PowerUp, type});
    if (setDisplayTutorialState && gameState == EGameState::Core) {
        ToState(EGameState::DisplayTutorial);
    }
    SetSeenPowerUp(type, 1);
}

void BingoRules::EnterState(EGameState next) {
    switch (next) {
        case EGameState::FreeImagePowerUp:
        case EGameState::InstantCardsPowerUp: {
            const PowerUpType type =
                next == EGameState::FreeImagePowerUp ? PowerUpType::FREE_IMAGE : PowerUpType::INSTANT_CALLS;
            const PowerUpTuning* tuningOf = powerUpLibrary.GetPowerUp(type);
            powerUpTime = 0;
            powerUpEndRequested = false;
            currentPowerUp = type;
            powerUpDuration = tuningOf ? tuningOf->GetPowerUpDuration(run.BoardsTotalAmount) : 0;
            run.GameStateChangeSkipDelay = tuningOf ? tuningOf->SkipDelayInSecOnEnter : 0.5f;
            if (type == PowerUpType::INSTANT_CALLS) {
                instantCards = GetCardIDsToDisplay(powerUpLibrary.InstantCallCardsAmount);
                for (int id : instantCards) {
                    run.AddCardToDisplayedHistory({id, deck.GetCardCategory(id), deck.IsWildCard(id)}, true);
                }
                instantDaubTimer = 0;
                bonusTimeForInstantCalls = true;
                events.InstantCardsShown(instantCards);
                delegates.EmitCardDisplayedEvent();
            }
            events.PowerUpStarted(type);
            break;
        }
        case EGameState::DisplayTutorial:
            ShowNextTutorial();
            break;
        case EGameState::MiniGame:
            // The state hears the running game's rewards and ends only while it is current.
            miniGameRewardToken = delegates.MiniGameRewardEarned.Add([this](int points, int amount, PowerUpType type) {
                miniGameState->OnMiniGameRewardEarned(points, amount, type);
            });
            miniGameRunningToken = delegates.CompleteMiniGameRunning.Add(
                [this](bool aborted) { miniGameState->OnCompleteMiniGameRunning(aborted); });
            miniGameOutroToken =
                delegates.CompleteMiniGameOutro.Add([this] { miniGameState->OnCompleteMiniGameOutro(); });
            miniGameState->OnPrepare();
            miniGameState->OnEnter();
            break;
        default:
            break;
    }
}

void BingoRules::ExitState(EGameState prev) {
    if (prev == EGameState::FreeImagePowerUp || prev == EGameState::InstantCardsPowerUp) {
        const PowerUpType type = currentPowerUp;
        const PowerUpTuning* tuningOf = powerUpLibrary.GetPowerUp(type);
        run.GameStateChangeSkipDelay = tuningOf ? tuningOf->SkipDelayInSecAfterComplete : 0;
        currentPowerUp = PowerUpType::_INVAlID;
        powerUpTime = 0;
        powerUpEndRequested = false;
        run.CurrentDaubTimeBonusDelay = tuning.DaubTimerDelayAfterPowerUp;
        if (prev == EGameState::InstantCardsPowerUp && !instantCards.empty()) {
            // Instant cards left open on a board count as skipped while they could still be daubed.
            int sum = 0;
            std::vector<int> missed;
            for (auto it = instantCards.rbegin(); it != instantCards.rend(); ++it) {
                UpdateCurrentDisplayedCards({*it, deck.GetCardCategory(*it), deck.IsWildCard(*it)},
                                            !run.CurrentDisplayedCardSkipped);
                if (boards->HasValidCardInAnyBoard(*it)) {
                    sum += score->OnSkippedCard(true, 0, 0, 0, true);
                    missed.push_back(*it);
                }
            }
            if (sum != 0) {
                TriggerSkipCalloutAndScoreFlyoff(ESkipType::Miss, sum);
                // The boards show where the cards missed together lay.
                for (int id : missed) {
                    events.CardMissed(id);
                }
                delegates.EmitMultipleWrongDaubOrSkipEvent(missed);
            }
            instantCards.clear();
        }
        events.PowerUpEnded(type);
    }
    if (prev == EGameState::DisplayTutorial) {
        currentTutorial = {};
        events.CloseTutorialPopup();
    }
    if (prev == EGameState::MiniGame) {
        // A game left before its end (the end of the whole game) stops: it earns nothing more.
        if (MiniGameScreenBase* running = RunningMiniGame(); running && running->IsActive()) {
            running->Abort();
            events.MiniGameForcedEnd();
        }
        miniGameState->OnExit();
        delegates.MiniGameRewardEarned.Remove(miniGameRewardToken);
        delegates.CompleteMiniGameRunning.Remove(miniGameRunningToken);
        delegates.CompleteMiniGameOutro.Remove(miniGameOutroToken);
        events.MiniGameLeft();
    }
}

void BingoRules::UpdatePowerUpState(float delta) {
    timeAccum += delta;
    powerUpTime += delta;
    if (gameState == EGameState::InstantCardsPowerUp) {
        instantDaubTimer += delta;
    }
    if (!powerUpEndRequested && powerUpTime >= powerUpDuration) {
        EndPowerUp(true);
    }
}

void BingoRules::EndPowerUp(bool timeout) {
    const PowerUpType type = currentPowerUp;
    powerUpEndRequested = true;
    PowerUpEnds(type, timeout);
}

void BingoRules::PowerUpEnds(PowerUpType type, bool timeout) {
    delegates.EmitPowerUpEnds(type, timeout);
}

void BingoRules::TapFreeImage(int board, int cell, int cardID) {
    if (powerUpEndRequested || !CanMarkCard(board, cell, cardID)) {
        return;
    }
    PlaySoundKey(globalConfig.SoundCardSelection);
    if (!TryMarkCardAtBoard(cell, cardID)) {
        tivra::Log::Error(tivra::Format("[GameLogic] Failed to update cell [{0}] = {1}", cell, cardID));
        return;
    }
    TryUpdateMarkedHistoryOrWildCardUsed(cardID, deck.GetCardCategory(cardID));
    events.CardMarked(board, cell, false);
    // The base daub's points, with no speed bonus; it fills neither the slots nor the mini-game meter.
    const int points = score->OnCellMatch(0, 1, 0, true);
    PlaySoundKey(globalConfig.SoundFreeCardSelection);
    powerUpEndRequested = true;
    PowerUpEnds(PowerUpType::FREE_IMAGE, false);
    if (!TryTriggerAutoBuena(points)) {
        TriggerDaubCalloutAndScoreFlyoff(EDaubType::Good, points);
    }
    CheckTriggerAutoCompleteSequence();
}

void BingoRules::TapInstantCalls(int board, int cell, int cardID) {
    if (!CanMarkCard(board, cell, cardID)) {
        return;
    }
    PlaySoundKey(globalConfig.SoundCardSelection);
    const bool instant = std::find(instantCards.begin(), instantCards.end(), cardID) != instantCards.end();
    if (!instant && !IsCardDisplayed(cardID)) {
        UpdateScoreByWrongCard(board, cell);
        return;
    }
    if (!TryMarkCardAtBoard(cell, cardID)) {
        tivra::Log::Error(tivra::Format("[GameLogic] Failed to update cell [{0}] = {1}", cell, cardID));
        UpdateMatchedLines();
        return;
    }
    int points = 0;
    EDaubType grade = EDaubType::Okay;
    bool late = false;
    if (instant) {
        // Each instant card is timed from the power-up's start or the instant daub before it.
        const float total = powerUpDuration;
        const float left = bonusTimeForInstantCalls ? std::max(0.0f, total - instantDaubTimer) : 0.0f;
        const float perfect =
            run.SpeedBonusTimeAvailable ? tuning.GetBoardTuning(run.BoardsTotalAmount).Daud1PerfectTimeInSec : 0;
        points = score->OnCellMatch(left, total, perfect, true);
        instantDaubTimer = 0;
        grade = GetDaubType(left, total, perfect);
    } else {
        const auto [stillOpen, wildUsedID] = TryUpdateMarkedHistoryOrWildCardUsed(cardID, deck.GetCardCategory(cardID));
        const bool viaWild = wildUsedID >= 0;
        late = cardID != run.CurrentDisplayCard.ID && !(viaWild && run.CurrentDisplayCard.IsWildCard);
        CheckAndSetFullDaub(late, stillOpen, wildUsedID);
        MarkCardAsShownIfDaubByWildCard(cardID, stillOpen, viaWild);
        std::tie(points, grade) = UpdateScoreByCardMarked(late);
    }
    events.CardMarked(board, cell, late);
    if (!TryTriggerAutoBuena(points)) {
        TriggerDaubCalloutAndScoreFlyoff(grade, points);
    }
    CheckTriggerAutoCompleteSequence();
}

std::vector<int> BingoRules::GetCardIDsToDisplay(int cardsToShow) {
    std::vector<int> chosen;
    const int boardCount = run.BoardsTotalAmount;
    const int first = TivProto::ProtoUtility::RandomIndex(*instantCallRandom, boardCount);
    int id = SelectRandomUnmarkedCardIDFromBoard(first);
    if (id < 0 && boardCount > 1) {
        for (int b = 0; b < boardCount && id < 0; ++b) {
            if (b != first) {
                id = SelectRandomUnmarkedCardIDFromBoard(b);
            }
        }
    }
    if (id >= 0) {
        chosen.push_back(id);
    }
    // The rest come from the game's calls: no wild card, none already chosen or on show.
    std::vector<int> pool = locker.DisplayCards.GetAsArray();
    auto drop = [&pool](int card) { pool.erase(std::remove(pool.begin(), pool.end(), card), pool.end()); };
    for (int c : chosen) {
        drop(c);
    }
    for (int w : deck.WildCardIDs()) {
        drop(w);
    }
    if (config.KeepFullHistoryOfCards) {
        for (const auto& [shown, data] : run.DisplayedHistoryCards) {
            drop(shown);
        }
    } else {
        for (const DisplayCardData& shown : run.CurrentDisplayedCards) {
            drop(shown.ID);
        }
    }
    for (int i = 0; i < cardsToShow && int(chosen.size()) < cardsToShow && !pool.empty(); ++i) {
        const size_t at = size_t(TivProto::ProtoUtility::RandomIndex(*instantCallRandom, int(pool.size())));
        chosen.push_back(pool[at]);
        pool.erase(pool.begin() + std::ptrdiff_t(at));
    }
    return chosen;
}

int BingoRules::SelectRandomUnmarkedCardIDFromBoard(int boardIndex) {
    std::vector<int> candidates = boards->GetUnmarkedCardIDs(boardIndex);
    auto drop = [&candidates](int card) {
        candidates.erase(std::remove(candidates.begin(), candidates.end(), card), candidates.end());
    };
    for (const DisplayCardData& shown : run.CurrentDisplayedCards) {
        drop(shown.ID);
    }
    if (config.KeepFullHistoryOfCards) {
        for (const auto& [shown, data] : run.DisplayedHistoryCards) {
            drop(shown);
        }
    }
    if (candidates.empty()) {
        return -1;
    }
    return candidates[size_t(TivProto::ProtoUtility::RandomIndex(*instantCallRandom, int(candidates.size())))];
}

void BingoRules::ShowNextTutorial() {
    if (tutorialQueue.empty()) {
        currentTutorial = {};
        return;
    }
    currentTutorial = tutorialQueue.front();
    tutorialQueue.pop_front();
    events.ShowTutorialPopup(currentTutorial);
    powerUps->OnShowTutorialPopup(currentTutorial);
}

void BingoRules::UpdateTutorial(float delta) {
    timeAccum += delta;
    // A popup left open closes by itself once no other waits; one with others behind it stays until closed.
    if (timeAccum >= tuning.TutorialMaxTimeInSec && tutorialQueue.empty()) {
        ToState(EGameState::Core);
    }
}

void BingoRules::CloseTutorial() {
    if (gameState == EGameState::DisplayTutorial) {
        ToState(EGameState::Core);
    }
}

}  // namespace Tivra3PrimeLoteria
