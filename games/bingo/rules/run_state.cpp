/*
 * Keeps the running counts and records of one game as cards are called, daubed and skipped. A wild
 * card enters the active map, collects a flag for each board that uses it and moves to the used
 * map once all flags are set; clearing the history empties the used map. A streak grows with
 * IncreaseStreakAmount and runs down with DecreaseSteakTimer, but it ends only when ResetStreak is
 * called. Daub and skip counts depend on the previous result as well as the new one, so calls must
 * come in the order of play.
 */
#include "games/bingo/rules/run_state.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeLoteria {

// Gives 0 when the focused board has no entry, as after ApplyDefaults has emptied the list.
int GameState::GetMatchLinesOnCurrentBoard() const {
    const int i = CurrentBoardIndexOnFocus;
    return i >= 0 && i < int(MatchLinesPerBoard.size()) ? MatchLinesPerBoard[size_t(i)] : 0;
}

std::set<int> GameState::GetUsedWildCards() const {
    std::set<int> used;
    for (const auto& [id, track] : UsedWildCardIDs) {
        used.insert(id);
    }
    return used;
}

// Streak, history, wild cards and the daub and skip counts keep their values here.
void GameState::ApplyDefaults() {
    PendingEndGameType = EEndgameType::None;
    CurrentBoardIndexOnFocus = 0;
    CurrentDisplayCardIndex = -1;
    CardDisplayTimer = -1;
    CardDisplayTimerNormalize = 0;
    MatchLinesPerBoard.clear();
    CurrentPowerUp = PowerUpType::_INVAlID;
}

void GameState::UpdateDaubInARow(EDaubType type) {
    switch (type) {
        case EDaubType::Miss:
        case EDaubType::Wrong:
        case EDaubType::Late:
            GoodDaubInARow = 0;
            break;
        case EDaubType::Good:
            GoodDaubInARow += 1;
            break;
        case EDaubType::Okay:
            // An Okay right after a Good costs one; otherwise it lifts a low count to 2 at most.
            // From 0, Good, Good, Okay, Okay, Okay gives 1, 2, 1, 2, 2.
            if (LastDaubType == EDaubType::Good) {
                GoodDaubInARow -= 1;
            } else if (GoodDaubInARow <= 1) {
                GoodDaubInARow += 1;
            }
            break;
        // The count stands still, but the type is still recorded, so an Okay that follows a
        // Perfect takes nothing off.
        case EDaubType::Perfect:
            break;
    }
    // Stored after the switch, which needs the previous type.
    LastDaubType = type;
    GoodDaubInARow = std::clamp(GoodDaubInARow, 0, 4);
}

// Same scheme as the daubs with a ceiling of 5: here Okay raises the count and Slow is the
// middling result. Okay, Okay, Slow, Slow from 0 gives 1, 2, 1, 2.
void GameState::UpdateSkipInARow(ESkipType type) {
    switch (type) {
        case ESkipType::Okay:
            GoodSkipsInARow += 1;
            break;
        case ESkipType::Slow:
            if (LastSkipType == ESkipType::Okay) {
                GoodSkipsInARow -= 1;
            } else if (GoodSkipsInARow <= 1) {
                GoodSkipsInARow += 1;
            }
            break;
        case ESkipType::Miss:
            GoodSkipsInARow = 0;
            break;
        case ESkipType::Fast:
            break;
    }
    LastSkipType = type;
    GoodSkipsInARow = std::clamp(GoodSkipsInARow, 0, 5);
}

// LastDaubType is left alone, so an Okay after an empty turn is still judged against the last real
// daub.
void GameState::UpdateDaubInARowAfterTurnWithoutDaub() {
    GoodDaubInARow = std::clamp(GoodDaubInARow - 1, 0, 4);
}

void GameState::IncreaseStreakAmount(int amount, bool resetTimer, bool extendedComboTime) {
    if (amount < 1) {
        return;
    }
    ActiveStreakCount += amount;
    // A total of 1 is only a chance; 2 or more is a streak, so an amount of 2 from nothing starts
    // one directly. This also replaces an ending or banner state.
    StreakState = ActiveStreakCount > 1 ? EStreakState::Streaking : EStreakState::BonusChance;
    // A longer countdown is not cut short: with 2 cards left, a normal reset keeps 2.
    if (resetTimer && RemainingCardsToLoseStreak <= 1) {
        RemainingCardsToLoseStreak = extendedComboTime ? 2 : 1;
    }
}

void GameState::DecreaseSteakTimer() {
    RemainingCardsToLoseStreak -= 1;
    // Only a countdown from 2 passes through the ending states; one that starts at 1 goes straight
    // to 0. The banner state is left as it is.
    if (RemainingCardsToLoseStreak == 1) {
        if (StreakState == EStreakState::Streaking) {
            StreakState = EStreakState::StreakEnding;
        } else if (StreakState == EStreakState::BonusChance) {
            StreakState = EStreakState::BonusChanceEnding;
        }
    }
}

void GameState::ResetStreak() {
    ActiveStreakCount = 0;
    StreakState = EStreakState::None;
    RemainingCardsToLoseStreak = 0;
}

// The first entry for an ID stays, so CardsDisplayedAmount counts distinct cards.
void GameState::AddCardToDisplayedHistory(const DisplayCardData& card, bool safeFail) {
    if (DisplayedHistoryCards.count(card.ID)) {
        if (!safeFail) {
            tivra::Log::Error(tivra::Format("Trying to show card {0} that was already-shown!", card.ID));
        }
        return;
    }
    DisplayedHistoryCards[card.ID] = card;
}

void GameState::ClearDisplayedHistoryCard() {
    DisplayedHistoryCards.clear();
    UsedWildCardIDs.clear();
    // Cards still in the window go back in, so with five on show the new history starts at 5 and
    // they still count as repeats.
    for (const DisplayCardData& card : CurrentDisplayedCards) {
        DisplayedHistoryCards[card.ID] = card;
    }
}

bool GameState::IsWildCardActive(ECardCategory category, int boardIndex) const {
    auto it = ActiveWildCards.find(category);
    if (it == ActiveWildCards.end()) {
        return false;
    }
    const auto& flags = it->second.DaubOnBoard;
    // A set flag means the card has nothing left to do on that board. An unknown board counts as
    // not active.
    return boardIndex >= 0 && boardIndex < int(flags.size()) && !flags[size_t(boardIndex)];
}

void GameState::AddActiveWildcard(int cardID, ECardCategory category, std::vector<bool> daubsOnBoards) {
    if (ActiveWildCards.count(category)) {
        // One wild card a category: a second one of a category in play is kept out.
        tivra::Log::Warning(tivra::Format("A wild card of category {0} is already active", CategoryName(category)));
        return;
    }
    ActiveWildCards[category] = WildCardTrack{cardID, category, std::move(daubsOnBoards)};
}

bool GameState::IsActiveWildCardDaubOnAllBoards(ECardCategory category) const {
    auto it = ActiveWildCards.find(category);
    if (it == ActiveWildCards.end()) {
        // With no active card of the category nothing is left to daub, so the answer is true.
        return true;
    }
    for (bool used : it->second.DaubOnBoard) {
        if (!used) {
            return false;
        }
    }
    return true;
}

// With flags true, false, false, a daub on board 1 and then on board 2 completes the set and
// retires the card. The removal must stay last, as it destroys the entry that flags refers to.
void GameState::UpdateActiveWildCardDaub(ECardCategory category, int boardIndex) {
    auto it = ActiveWildCards.find(category);
    if (it == ActiveWildCards.end()) {
        return;
    }
    auto& flags = it->second.DaubOnBoard;
    if (boardIndex >= 0 && boardIndex < int(flags.size())) {
        flags[size_t(boardIndex)] = true;
    }
    if (IsActiveWildCardDaubOnAllBoards(category)) {
        RemoveActiveWildCard(category, true);
    }
}

void GameState::RemoveActiveWildCard(ECardCategory category, bool movedToUsed) {
    auto it = ActiveWildCards.find(category);
    if (it == ActiveWildCards.end()) {
        return;
    }
    if (movedToUsed) {
        // Copied before the erase, which invalidates the iterator. The key is the card's ID,
        // because a category can use up several cards in turn.
        UsedWildCardIDs[it->second.CardID] = it->second;
    }
    ActiveWildCards.erase(it);
}

}  // namespace Tivra3PrimeLoteria
