/*
 * Prepares the shuffled cards in the constructor and then lays them out over many frames. Update
 * lands the finished moves first and then gives DealStep its turn, which walks dealPhase from
 * Intro to Done and keeps its place in dealRow, dealColumn, dealStock and dealWait between calls.
 * The first newTopOfDeck entries of tempCards become the stock, the rest the columns. FinishDeal
 * fills the foundations that start full, clears dealing and runs the board check; card input opens
 * one step later, when startSequenceComplete is set.
 */
#include <stdexcept>

#include "engine/core/log.h"
#include "games/common/cards/card_value.h"
#include "games/klondike/rules/game_logic.h"

namespace Tivra3PrimeKlondike {

using Tivra3PrimeCommon::RankOf;

GameLogic::GameLogic(DataLockerConfig& config, const GlobalConfig& global, RulesOutput& output, RulesClock& clock,
                     uint32_t seed, const DrawSourceFactory& factory, bool fullVfx)
    : config(config), global(global), output(output), clock(clock), layout(&global.PortraitLayoutConfig) {
    Seed = seed;
    // A configuration that cannot be dealt would index outside the deck: refuse it before anything moves.
    if (std::string error = config.DealError(); !error.empty()) {
        throw std::invalid_argument("Klondike cannot deal: " + error);
    }
    output.ConfigureClock(config.MaxTimeSeconds, config.PauseTime, config.PauseLimit);
    endGameCardMovementTime = global.endOfGameCardMovementTime;
    endGameCardAnimationSpacingInSeconds = global.endOfGameCardAnimationSpacingInSeconds;
    startGameCardMovementTime = fullVfx ? global.startGameCardMovementTime : global.startGameCardMovementTimeReduced;
    startGameCardAnimationSpacingInSeconds =
        fullVfx ? global.startGameCardAnimationSpacingInSeconds : global.startGameCardAnimationSpacingInSecondsReduced;

    Shuffler shuffler(seed, factory);
    shuffler.Cleanup();
    const int h = config.CardsPerSuit * config.SuitCount;
    const int fa = config.FoundationAlreadyFull;
    for (int value : shuffler.GetCards()) {
        // With 12 cards per suit, rank 12 is dropped and ranks 0 to 11 stay.
        if (RankOf(value) < config.CardsPerSuit) {
            tempCards.push_back(value);
        }
    }
    if (fa > 0) {
        // Going down from the end, an erase shifts only entries already looked at, so none is
        // skipped.
        for (int i = h - 1; i >= 0; --i) {
            if (i < int(tempCards.size()) && RankOf(tempCards[i]) < fa) {
                tempCards.erase(tempCards.begin() + i);
            }
        }
    }
    // A full pack gives 52 - 0 - 28 = 24: entries 0 to 23 are stock and 24 to 51 tableau, with
    // topOfDeck at 23. One full rank leaves 20 for the stock.
    newTopOfDeck = h - 4 * fa - 28;
    topOfDeck = newTopOfDeck - 1;
    cards.SetSlots(Place::Kind::Tableau, config.StackCount);
    cards.SetSlots(Place::Kind::Foundation, 4);
    dealing = true;
    dealPhase = DealPhase::Intro;
}

void GameLogic::SkipStartGameSequence() {
    if (!dealing) {
        return;
    }
    skipStart = true;
    startGameCardAnimationSpacingInSeconds = 0.01f;
    startGameCardMovementTime = 0.01f;
}

void GameLogic::Update(float dt) {
    // Moves land in card order, so that two landings in one frame always score in the same order.
    for (int value = 0; value < 52; ++value) {
        CardState& c = cards[value];
        if (c.moveLeft >= 0) {
            c.moveLeft -= dt;
            if (c.moveLeft <= 0) {
                c.moveLeft = 0;
                CompleteMove(value);
            }
        }
    }
    // FinishDeal has already cleared dealing when the Start phase comes, so without its own test
    // that phase would not run.
    if (dealing || dealPhase == DealPhase::Start) {
        DealStep(dt);
    }
}

// The deal as a routine: each wait lasts at least one frame, as a wait in a routine does.
void GameLogic::DealStep(float dt) {
    if (dealWait > 0) {
        dealWait -= dt;
        if (dealWait > 0) {
            return;
        }
        dealWait = 0;
    }
    const float spacing = startGameCardAnimationSpacingInSeconds;
    const int columns = config.StackCount;
    // Returning true lets the call sit in a condition behind !skipStart: a hurried deal
    // short-circuits there, sets no wait and lays the columns in one call. The tiny value keeps a
    // zero wait above 0.
    auto wait = [&](float seconds) {
        dealWait = seconds > 0 ? seconds : 1e-6f;
        return true;
    };
    while (true) {
        switch (dealPhase) {
            case DealPhase::Intro:
                output.PlaySound("GameBackgroundAppears");
                output.PlaySound("CardSetup");
                dealPhase = DealPhase::Columns;
                dealRow = 0;
                dealColumn = 0;
                wait(0);
                return;
            case DealPhase::Columns:
                if (dealRow > columns) {
                    dealPhase = DealPhase::Stock;
                    dealStock = newTopOfDeck - 1;
                    break;
                }
                if (dealColumn < dealRow) {
                    dealColumn = dealRow;
                }
                if (dealColumn < columns) {
                    const int x = dealColumn;
                    const int y = dealRow;
                    // The columns lie one after another in tempCards, column x starting x * (x +
                    // 1) / 2 entries in. Column 3, row 2 gives 6 + 2 = 8, so entry 32 when the
                    // stock has 24.
                    const int value = tempCards[newTopOfDeck + x * (x + 1) / 2 + y];
                    CardState& c = cards[value];
                    c.inPlay = true;
                    c.faceDown = true;
                    const Place parent = y == 0 ? Place::Tableau(x) : Place::Card(LastCardOfColumn(x));
                    SetParent(value, parent, false);
                    tableauDealOrder.push_back(value);
                    if (y == x) {
                        c.didOpenScore = true;
                        Flip(value, false);
                    } else if (config.ShowTableau) {
                        Flip(value, false);
                    }
                    dealColumn += 1;
                    if (!skipStart && wait(0.3f * spacing)) {
                        return;
                    }
                    break;
                }
                dealRow += 1;
                dealColumn = 0;
                if (!skipStart && wait(2 * spacing)) {
                    return;
                }
                break;
            case DealPhase::Stock: {
                if (dealStock < 0) {
                    dealPhase = DealPhase::Finish;
                    wait(skipStart ? 0.01f : 0.1f);
                    return;
                }
                const int k = dealStock;
                const int value = tempCards[k];
                CardState& c = cards[value];
                c.inPlay = true;
                c.faceDown = true;
                deckCards.push_back(value);
                // The pile grows to deckStackCount steps and then stays: with 24 cards and 4
                // steps, k = 23, 22, 21, 20 give slots 0, 1, 2, 3 and the later cards 3.
                c.deckPlace = {DeckPlace::Kind::Stock, std::min(layout->deckStackCount, newTopOfDeck - k) - 1};
                StartMove(value, startGameCardMovementTime / 2, false, true);
                dealStock -= 1;
                // The stock steps once a frame even when hurried.
                wait(0.1f * spacing);
                return;
            }
            case DealPhase::Finish:
                FinishDeal();
                dealPhase = DealPhase::Start;
                wait(0);
                return;
            case DealPhase::Start:
                dealPhase = DealPhase::Done;
                startSequenceComplete = true;
                clock.EndPregame();
                return;
            default:
                return;
        }
    }
}

void GameLogic::FinishDeal() {
    currentTopOfDeck = topOfDeck + 1;
    RefreshDeck(false, false, -1);
    const int fa = config.FoundationAlreadyFull;
    // Ranks are the outer loop because a foundation takes a card only on the rank just below it:
    // two full ranks give 0, 13, 26, 39 and then 1, 14, 27, 40. Both score flags are set before
    // the move.
    for (int i = 0; i < fa; ++i) {
        for (int a : {0, 13, 26, 39}) {
            const int value = i + a;
            CardState& c = cards[value];
            c.inPlay = true;
            c.didFoundationScore = true;
            c.didOpenScore = true;
            AttemptToMoveCardToFoundation(value, true, std::nullopt, Place::None());
            Flip(value, false);
            CompleteMove(value);
        }
    }
    // The moves above recorded an undo, which must not take a pre-filled card back.
    hasUndo = false;
    // Must be cleared before UpdateBoardState, which returns at once while dealing is true.
    dealing = false;
    UpdateBoardState();
    output.StopDealSound();
}

}  // namespace Tivra3PrimeKlondike
