// The stock and the waste: draws, redeals with their penalty, and the undo of a stock tap.

#include <algorithm>

#include "games/klondike/rules/game_logic.h"

namespace Tivra3PrimeKlondike {

// currentTopOfDeck is the number of cards still in the stock, while topOfDeck is the index of the
// last card in stock and waste together, -1 when both are empty. A tap lowers the first by up to
// CardsPerFlip, or starts a redeal when it is 0.
void GameLogic::ClickDeck(const Pointer& pointer) {
    if (topOfDeck < 0) {
        return;
    }
    if (pointer) {
        output.ReportInput("TappedDeck", pointer, "", "");
    }
    const int d = config.CardsPerFlip;
    const int last = currentTopOfDeck;
    // Has to run before the count, the penalty or the redeal number changes, since it records all
    // three.
    CreateDeckUndo();
    if (last > 0) {
        // The choice follows the cards that really turn: with three per flip and two left, the
        // two-card sound plays.
        if (d == 1 || last == 1) {
            output.PlaySound("DrawOneCard");
            output.Vibrate(Vibration::Light);
        } else if (d == 2 || last == 2) {
            output.PlaySound("DrawTwoCards");
            output.Vibrate(Vibration::Warning);
        } else {
            output.PlaySound("DrawCards");
            output.Vibrate(Vibration::Failure);
        }
        currentTopOfDeck = std::max(0, last - d);
    } else {
        // All cards count as stock again: with 24 cards topOfDeck is 23 and the count returns to
        // 24.
        currentTopOfDeck = topOfDeck + 1;
        AddReshuffleScore();
        output.PlaySound("ResetDeck");
        output.CountAnalytics("ResetDeck");
    }
    RefreshDeck(true, false, last);
}

void GameLogic::SetRedeals(int value) {
    redeals = value;
}

void GameLogic::AddReshuffleScore() {
    // Tested before the counter goes up, so with FreeReDeals at 2 the third redeal is the first to
    // cost points.
    if (redeals >= config.FreeReDeals) {
        int p = config.ScorePerNewDeck;
        if (MoveScore + ReshuffleScore + p < 0) {
            // The penalty takes at most what the player has: a total of 30 and a price of -100
            // give -30. At a total of 0 nothing is charged or shown, yet the redeal still counts.
            p = -(MoveScore + ReshuffleScore);
        }
        if (p != 0) {
            ReshuffleScore += p;
            output.ReportScore(GetCurrentScore());
            output.ScoreFlyout(p, {FlyoutAnchor::Kind::Deck}, true);
        }
    }
    SetRedeals(redeals + 1);
}

// Overwrites the previous undo, so one step is kept. lastDealCostPoints holds the whole
// ReshuffleScore so far, not the price of one redeal.
void GameLogic::CreateDeckUndo() {
    lastUndo = {};
    lastUndo.lastDealCostPoints = ReshuffleScore;
    lastUndo.lastReshuffleCount = redeals;
    lastUndo.isDeckTap = true;
    lastUndo.previousTopOfDeck = currentTopOfDeck;
    hasUndo = true;
}

void GameLogic::UndoClickDeck() {
    const int c = currentTopOfDeck;
    const int restored = std::clamp(lastUndo.previousTopOfDeck, 0, topOfDeck + 1);
    currentTopOfDeck = restored;
    if (restored == 2) {
        output.PlaySound("DrawTwoCards");
    } else if (restored == 1) {
        output.PlaySound("DrawOneCard");
    } else {
        output.PlaySound("DrawCards");
    }
    // A restored count of 0 means a redeal is being undone. The cards go back to the waste, so it
    // is refreshed like a draw, with the old count marking which fanned cards came from the stock.
    RefreshDeck(restored == 0, restored != 0, c);
    if (ReshuffleScore != lastUndo.lastDealCostPoints) {
        // Going from -30 back to 0 gives a refund of 30, shown as a gain.
        const int refund = lastUndo.lastDealCostPoints - ReshuffleScore;
        ReshuffleScore = lastUndo.lastDealCostPoints;
        output.ScoreFlyout(refund, {FlyoutAnchor::Kind::Deck}, true);
        output.ReportScore(GetCurrentScore());
    }
    if (redeals != lastUndo.lastReshuffleCount) {
        SetRedeals(lastUndo.lastReshuffleCount);
    }
}

void GameLogic::RepositionGameElements(const LayoutConfig& newLayout) {
    if (gameEnded) {
        return;
    }
    // Only the address is kept, so the caller's layout must outlive its use here.
    layout = &newLayout;
    DropDraggedCard();
    if (!deckCards.empty() && !dealing) {
        // No card lies below -1, so a new layout announces no draws.
        RefreshDeck(false, false, -1);
    }
}

int GameLogic::HiddenWasteCount() const {
    const int d = config.CardsPerFlip;
    const int n = d < 4 ? 3 : d;
    // Waste cards beneath the fan: with topOfDeck 23, 15 cards in the stock and a fan of 3, the
    // waste holds 9 and 6 are hidden.
    return std::max(0, topOfDeck - currentTopOfDeck - n + 1);
}

// Derives every card's place from its index. With top 23, cur 15 and n 3, cards 0 to 14 are stock,
// 15 to 17 the fan and 18 to 23 the stack beneath. It also rewrites deckIndex, which goes stale
// when RemoveCard or ReturnCard shifts the list.
void GameLogic::RefreshDeck(bool fromDeckClick, bool fromUndoDeckClick, int lastCurrentTopOfDeck) {
    const int top = topOfDeck;
    const int cur = currentTopOfDeck;
    const int d = config.CardsPerFlip;
    const int n = d < 4 ? 3 : d;
    const int stack = std::max(0, std::min(layout->deckStackCount, cur - 1));
    const int deepestFanned = std::min(top, cur + n - 1);
    for (int index = top; index >= 0; --index) {
        const int card = deckCards[index];
        CardState& c = cards[card];
        c.deckIndex = index;
        c.child = -1;
        DeckPlace place;
        bool faceDown;
        if (index < cur) {
            place = {DeckPlace::Kind::Stock, stack};
            faceDown = true;
        } else if (index - cur < n) {
            // Slots count up towards the newest card: in that example 17 gets slot 0 and 15 gets
            // slot 2.
            place = {DeckPlace::Kind::WasteFan, deepestFanned - index};
            faceDown = false;
            // An index below the old count was in the stock before the tap, so only newly turned
            // cards are announced.
            if (fromDeckClick && index < lastCurrentTopOfDeck) {
                output.CardDrawn(card, layout->deckLocation.x > layout->wasteLocation.x);
            }
        } else {
            place = {DeckPlace::Kind::WasteStack, index};
            faceDown = false;
        }
        // Compared before the new place is stored; cards that stay put start no move.
        const bool changed = place.kind != c.deckPlace.kind || place.slot != c.deckPlace.slot;
        c.deckPlace = place;
        // The waste turned back onto the stock by a redeal flips at its own speed.
        Flip(card, faceDown, faceDown && fromDeckClick ? global.cardReturnToDeckFlipRotationSpeed : -1.0f);
        if (changed) {
            StartMove(card, global.deckMovementTime, false, true);
        }
        // Index cur is the waste's front card; with the whole pile in the stock no card matches.
        UpdateDeckState(card, index == cur);
    }
    UpdateBoardState();
}

void GameLogic::RemoveCard(int card) {
    CardState& c = cards[card];
    if (c.deckIndex >= 0 && c.deckIndex < int(deckCards.size())) {
        // currentTopOfDeck stays as it is, so when the front waste card leaves, the one behind it
        // slides into its index.
        deckCards.erase(deckCards.begin() + c.deckIndex);
        topOfDeck -= 1;
    }
    c.deckIndex = -1;
    c.deckPlace = {};
    SetInputAllowed(card, true);
}

void GameLogic::ReturnCard(int deckIndex, int card) {
    output.PlaySound("MoveCard");
    output.PlaySoundDelayed("CardLand", global.deckMovementTime);
    // An index equal to the size is allowed and appends the card.
    deckIndex = std::clamp(deckIndex, 0, int(deckCards.size()));
    deckCards.insert(deckCards.begin() + deckIndex, card);
    topOfDeck += 1;
}

}  // namespace Tivra3PrimeKlondike
