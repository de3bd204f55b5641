// The power-ups in play: a press on a slot, the states of the free image (daub any one open card of the board in
// front) and of instant calls (several cards called at once, one of them on a board when any board still has an
// open card), each with its duration on scaled time, the time freeze, and the state of the first-time popups of
// power-ups and wild cards.
#include <algorithm>
#include <deque>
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
    if (state != EState::Playing || run.IsAutoCompletingGame || CurrentState() == EGameState::EndGameSequence) {
        return;
    }
    // A state that takes no power-up refuses one only while another runs: the slot bar stands above a power-up's
    // first-time popup, and a press there starts it; a power-up pressed while one runs takes its place.
    if (type != PowerUpType::TIME_FREEZE && !AllowPowerUpTrigger() && run.CurrentPowerUp != PowerUpType::_INVAlID) {
        return;
    }
    delegates.EmitPowerUpActive(type);
    const PowerUpTuning* tuningOf = powerUpLibrary.GetPowerUp(type);
    switch (type) {
        case PowerUpType::FREE_IMAGE:
            machine.ToState(EGameState::FreeImagePowerUp, true);
            break;
        case PowerUpType::INSTANT_CALLS:
            machine.ToState(EGameState::InstantCardsPowerUp, true);
            break;
        case PowerUpType::TIME_FREEZE:
            TriggerFreezeTimer(tuningOf ? tuningOf->GetPowerUpDuration(run.BoardsTotalAmount) : 0);
            break;
        default:
            break;
    }
}

bool BingoRules::AllowPowerUpTrigger() const {
    const GameBaseState* current = machine.CurrentGameState();
    return current && current->AllowPowerUpTrigger();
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
    run.TutorialPopupQueue.push_back({ETutorialPopupType::PowerUp, type});
    if (setDisplayTutorialState && CurrentState() == EGameState::Core) {
        ToState(EGameState::DisplayTutorial);
    }
    SetSeenPowerUp(type, 1);
}

// ---- What the two rule-changing power-ups share ----

float PowerUpGameState::Duration() const {
    return Tuning ? Tuning->GetPowerUpDuration(rules.run.BoardsTotalAmount) : 0;
}

void PowerUpGameState::OnPrepare() {
    GameBaseState::OnPrepare();
    Tuning = rules.powerUpLibrary.GetPowerUp(GetPowerUpType());
    WasEndedBySkip = false;
    _hasTimeOut = false;
    rules.run.CurrentPowerUp = GetPowerUpType();
    rules.run.CurrentPowerUpTimer = 0;
    rules.run.TotalPowerUpTimer = Duration();
}

void PowerUpGameState::OnEnter() {
    WasEndedBySkip = false;
    rules.run.GameStateChangeSkipDelay = Tuning ? Tuning->SkipDelayInSecOnEnter : 0.5f;
    rules.events.PowerUpStarted(GetPowerUpType());
}

void PowerUpGameState::Update(float deltaTime) {
    GameBaseState::Update(deltaTime);
    rules.run.CurrentPowerUpTimer = TimeAccum;
    if (!_hasTimeOut && TimeAccum >= Duration()) {
        EndPowerUp();
    }
}

void PowerUpGameState::OnSkipActive() {
    if (TimeAccum > rules.run.GameStateChangeSkipDelay && !_hasTimeOut && EndOnSkip()) {
        WasEndedBySkip = true;
        EndPowerUp();
    }
}

void PowerUpGameState::OnAbort() {
    if (IsActive) {
        EndPowerUp();
    }
}

void PowerUpGameState::EndPowerUp() {
    // The end leads back to core play inside the raise; the flag is for a state left current (the end sequence).
    rules.delegates.EmitPowerUpEnds(GetPowerUpType(), true);
    _hasTimeOut = true;
}

void PowerUpGameState::OnExit() {
    const PowerUpType type = GetPowerUpType();
    GameBaseState::OnExit();
    _hasTimeOut = false;
    rules.run.CurrentPowerUp = PowerUpType::_INVAlID;
    rules.run.CurrentPowerUpTimer = 0;
    rules.run.CurrentDaubTimeBonusDelay = rules.tuning.DaubTimerDelayAfterPowerUp;
    rules.events.PowerUpEnded(type);
}

// ---- Free image ----

void FreeCardPowerUpGameState::OnEnter() {
    // The looping twinkle, the caller's line and the current card shrinking are the views' answer to the start.
    PowerUpGameState::OnEnter();
}

void FreeCardPowerUpGameState::OnExit() {
    PowerUpGameState::OnExit();
}

bool FreeCardPowerUpGameState::CanMarkFreeImage(int board, int cell, int cardID) {
    if (!rules.CanMarkCard(board, cell, cardID)) {
        return false;
    }
    if (!rules.TryMarkCardAtBoard(cell, cardID)) {
        tivra::Log::Error(tivra::Format("[GameLogic] Failed to update cell [{0}] = {1}", cell, cardID));
        return false;
    }
    return true;
}

void FreeCardPowerUpGameState::ProcessCardSelected(int board, int cell, int cardID) {
    // Only an open card takes the pick: a marked one is not the card's view to offer.
    if (_hasTimeOut || !rules.IsCellUnmarked(board, cell)) {
        return;
    }
    rules.PlaySoundKey(rules.globalConfig.SoundCardSelection);
    if (!CanMarkFreeImage(board, cell, cardID)) {
        return;
    }
    rules.TryUpdateMarkedHistory(cardID);
    rules.OnMarkCard(board, cell, false);
    // The base daub's points, with no speed bonus; it fills neither the slots nor the mini-game meter.
    const int points = rules.score->OnCellMatch(0, 1, 0, true);
    rules.PlaySoundKey(rules.globalConfig.SoundFreeCardSelection);
    _hasTimeOut = true;
    rules.delegates.EmitPowerUpEnds(PowerUpType::FREE_IMAGE, false);
    // Core play is current again by now: the line and the callout are its own.
    if (!rules.TryTriggerAutoBuena(points)) {
        TriggerDaubCalloutAndScoreFlyoff(EDaubType::Good, points);
    }
    rules.CheckTriggerAutoCompleteSequence();
}

// ---- Instant calls ----

void InstantCallPowerUpGameState::OnPrepare() {
    PowerUpGameState::OnPrepare();
    _instantCards = GetCardIDsToDisplay(rules.powerUpLibrary.InstantCallCardsAmount);
    for (int id : _instantCards) {
        rules.run.AddCardToDisplayedHistory({id, rules.deck.GetCardCategory(id), rules.deck.IsWildCard(id)}, true);
    }
    rules.delegates.EmitCardDisplayedEvent();
}

void InstantCallPowerUpGameState::OnEnter() {
    PowerUpGameState::OnEnter();
    _instantDaubTimer = 0;
    _bonusTimeForInstantCalls = true;
    rules.events.InstantCardsShown(_instantCards);
}

void InstantCallPowerUpGameState::Update(float deltaTime) {
    PowerUpGameState::Update(deltaTime);
    _instantDaubTimer += deltaTime;
}

void InstantCallPowerUpGameState::OnTimerStop(bool /*shouldStop*/) {
    // Opened or closed, the settings cost the instant cards their speed bonus for the rest of the power-up.
    _bonusTimeForInstantCalls = false;
}

void InstantCallPowerUpGameState::ProcessCardSelected(int board, int cell, int cardID) {
    if (!rules.run.IsAutoCompletingGame) {
        ValidateAndMarkSelectedCard(board, cell, cardID);
    }
}

void InstantCallPowerUpGameState::OnMatchButtonClicked() {
    if (IsActive && !rules.run.IsAutoCompletingGame) {
        TryCompleteMatchLines(0);
    }
}

void InstantCallPowerUpGameState::OnExit() {
    PowerUpGameState::OnExit();
    if (_instantCards.empty()) {
        return;
    }
    std::vector<int> missed;
    const int sum = UpdateCurrentDisplayedCardsAndGetMissScore(missed);
    TriggerSkipCallout(sum, missed);
    _instantCards.clear();
}

int InstantCallPowerUpGameState::UpdateCurrentDisplayedCardsAndGetMissScore(std::vector<int>& missedCardIDs) {
    // Instant cards left open on a board count as skipped while they could still be daubed.
    int sum = 0;
    for (auto it = _instantCards.rbegin(); it != _instantCards.rend(); ++it) {
        rules.UpdateCurrentDisplayedCards({*it, rules.deck.GetCardCategory(*it), rules.deck.IsWildCard(*it)},
                                          !rules.run.CurrentDisplayedCardSkipped);
        const int miss =
            rules.boards->HasValidCardInAnyBoard(*it) ? rules.score->OnSkippedCard(true, 0, 0, 0, true) : 0;
        sum += miss;
        if (miss != 0) {
            missedCardIDs.push_back(*it);
        }
    }
    return sum;
}

void InstantCallPowerUpGameState::TriggerSkipCallout(int score, const std::vector<int>& missedCardIDs) {
    if (score == 0) {
        return;
    }
    TriggerSkipCalloutAndScoreFlyoff(ESkipType::Miss, score);
    // The boards show where the cards missed together lay.
    for (int id : missedCardIDs) {
        rules.events.CardMissed(id);
    }
    rules.delegates.EmitMultipleWrongDaubOrSkipEvent(missedCardIDs);
}

void InstantCallPowerUpGameState::UpdateScoreByCardMiss(int board, int cell) {
    // One miss every half second of game time; those in between cost nothing. A miss has no callout of its own:
    // its penalty flies from the card.
    if (rules.engineTime < rules.run.WrongDaubTimeOutAt) {
        return;
    }
    rules.run.WrongDaubTimeOutAt = rules.engineTime + GameGlobals::WRONG_DAUB_DELAY;
    rules.events.WrongDaub(board, cell);
    rules.TriggerScoreFlyoff(rules.score->OnCellMiss());
    rules.PlaySoundKey(rules.globalConfig.SoundWrongCard);
}

std::pair<int, EDaubType> InstantCallPowerUpGameState::UpdateScoreByInstantCardMarked() {
    // Each instant card is timed from the power-up's start or the instant daub before it.
    const float total = Duration();
    const float left = _bonusTimeForInstantCalls ? std::max(0.0f, total - _instantDaubTimer) : 0.0f;
    const float perfect = rules.run.SpeedBonusTimeAvailable
                              ? rules.tuning.GetBoardTuning(rules.run.BoardsTotalAmount).Daud1PerfectTimeInSec
                              : 0;
    const int points = rules.score->OnCellMatch(left, total, perfect, true);
    _instantDaubTimer = 0;
    return {points, GetDaubType(left, total, perfect)};
}

void InstantCallPowerUpGameState::ValidateAndMarkSelectedCard(int board, int cell, int cardID) {
    if (!rules.CanMarkCard(board, cell, cardID)) {
        return;
    }
    rules.PlaySoundKey(rules.globalConfig.SoundCardSelection);
    const bool instant = std::find(_instantCards.begin(), _instantCards.end(), cardID) != _instantCards.end();
    if (!instant && !rules.IsCardDisplayed(cardID)) {
        UpdateScoreByCardMiss(board, cell);
        return;
    }
    if (!rules.TryMarkCardAtBoard(cell, cardID)) {
        tivra::Log::Error(tivra::Format("[GameLogic] Failed to update cell [{0}] = {1}", cell, cardID));
        rules.UpdateMatchedLines();
        return;
    }
    int points = 0;
    EDaubType grade = EDaubType::Okay;
    bool late = false;
    if (instant) {
        std::tie(points, grade) = UpdateScoreByInstantCardMarked();
    } else {
        const auto [stillOpen, wildUsedID] =
            rules.TryUpdateMarkedHistoryOrWildCardUsed(cardID, rules.deck.GetCardCategory(cardID));
        const bool viaWild = wildUsedID >= 0;
        late = cardID != rules.run.CurrentDisplayCard.ID && !(viaWild && rules.run.CurrentDisplayCard.IsWildCard);
        rules.CheckAndSetAutoSkipTimer(late, stillOpen, wildUsedID);
        rules.MarkCardAsShownIfDaubByWildCard(cardID, stillOpen, viaWild);
        std::tie(points, grade) = rules.UpdateScoreByCardMarked(late);
    }
    rules.OnMarkCard(board, cell, late);
    if (!rules.TryTriggerAutoBuena(points)) {
        TriggerDaubCalloutAndScoreFlyoff(grade, points);
    }
    rules.CheckTriggerAutoCompleteSequence();
}

std::vector<int> InstantCallPowerUpGameState::GetCardIDsToDisplay(int cardsToShow) {
    std::vector<int> chosen;
    const int boardCount = rules.run.BoardsTotalAmount;
    const int first = TivProto::ProtoUtility::RandomIndex(*rules.InstantCallRandom, boardCount);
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
    if (int(chosen.size()) < cardsToShow) {
        FillWithRandomCards(chosen, cardsToShow);
    }
    return chosen;
}

void InstantCallPowerUpGameState::FillWithRandomCards(std::vector<int>& instantCards, int cardsToShow) {
    // The rest come from the game's calls: no wild card, none already chosen or on show.
    std::vector<int> pool = rules.locker.DisplayCards.GetAsArray();
    auto drop = [&pool](int card) { pool.erase(std::remove(pool.begin(), pool.end(), card), pool.end()); };
    for (int c : instantCards) {
        drop(c);
    }
    for (int w : rules.deck.WildCardIDs()) {
        drop(w);
    }
    if (_keepDisplayHistory) {
        for (const auto& [shown, data] : rules.run.DisplayedHistoryCards) {
            drop(shown);
        }
    } else {
        for (const DisplayCardData& shown : rules.run.CurrentDisplayedCards) {
            drop(shown.ID);
        }
    }
    for (int i = 0; i < cardsToShow && int(instantCards.size()) < cardsToShow && !pool.empty(); ++i) {
        const size_t at = size_t(TivProto::ProtoUtility::RandomIndex(*rules.InstantCallRandom, int(pool.size())));
        instantCards.push_back(pool[at]);
        pool.erase(pool.begin() + std::ptrdiff_t(at));
    }
}

int InstantCallPowerUpGameState::SelectRandomUnmarkedCardIDFromBoard(int boardIndex) {
    std::vector<int> candidates = rules.boards->GetUnmarkedCardIDs(boardIndex);
    auto drop = [&candidates](int card) {
        candidates.erase(std::remove(candidates.begin(), candidates.end(), card), candidates.end());
    };
    for (const DisplayCardData& shown : rules.run.CurrentDisplayedCards) {
        drop(shown.ID);
    }
    if (_keepDisplayHistory) {
        for (const auto& [shown, data] : rules.run.DisplayedHistoryCards) {
            drop(shown);
        }
    }
    if (candidates.empty()) {
        return -1;
    }
    return candidates[size_t(TivProto::ProtoUtility::RandomIndex(*rules.InstantCallRandom, int(candidates.size())))];
}

// ---- First-time popups ----

void PowerUpTutorialGameState::OnPrepare() {
    GameBaseState::OnPrepare();
    // A time freeze that starts while a popup shows leaves the popup for play at once.
    timeFreezeStartToken = rules.delegates.AddTimeFreezeStart([this] {
        if (IsActive) {
            ToState(EGameState::Core);
        }
    });
    ShowPowerUpTutorial();
}

void PowerUpTutorialGameState::ShowPowerUpTutorial() {
    _nextPowerUpTutorialDelay = 0;
    std::deque<GameTutorialData>& queue = rules.run.TutorialPopupQueue;
    if (!queue.empty()) {
        _currentPowerUpTutorial = queue.front();
        queue.pop_front();
        rules.events.ShowTutorialPopup(_currentPowerUpTutorial);
        rules.powerUps->OnShowTutorialPopup(_currentPowerUpTutorial);
    }
    ResetTimeAccum();
}

// A popup shows until it is closed, and goes by itself after its longest time only once no other waits; with
// others behind it the state looks again a little later.
constexpr float kNextTutorialCheckDelay = 0.8f;

void PowerUpTutorialGameState::Update(float deltaTime) {
    GameBaseState::Update(deltaTime);
    if (_nextPowerUpTutorialDelay > 0) {
        _nextPowerUpTutorialDelay -= deltaTime;
        return;
    }
    if (TimeAccum < rules.tuning.TutorialMaxTimeInSec) {
        return;
    }
    _currentPowerUpTutorial = {};
    if (rules.run.TutorialPopupQueue.empty()) {
        ToState(EGameState::Core);
    } else {
        _nextPowerUpTutorialDelay = kNextTutorialCheckDelay;
    }
}

void PowerUpTutorialGameState::OnClosePowerUpButtonClicked() {
    if (IsActive) {
        ToState(EGameState::Core);
    }
}

void PowerUpTutorialGameState::OnExit() {
    GameBaseState::OnExit();
    rules.delegates.RemoveTimeFreezeStart(timeFreezeStartToken);
    _currentPowerUpTutorial = {};
    rules.events.CloseTutorialPopup();
}

void BingoRules::CloseTutorial() {
    if (CurrentState() == EGameState::DisplayTutorial) {
        tutorialState.OnClosePowerUpButtonClicked();
    }
}

}  // namespace Tivra3PrimeLoteria
