// The chain of cards on columns and piles, movable runs, cleared runs and the win check.

#include <stdexcept>

#include "engine/core/log.h"
#include "games/common/cards/card_value.h"
#include "games/spider/rules/game_logic.h"

namespace Tivra3PrimeSpider {

using Tivra3PrimeCommon::RankOf;
using Tivra3PrimeCommon::SuitOf;

CardInputMode GameLogic::ModeOf(Place place) const {
    switch (place.kind) {
        case Place::Kind::Pile:
            return CardInputMode::DrawPile;
        case Place::Kind::Card:
            return cards[place.index].mode;
        default:
            return CardInputMode::Tableau;
    }
}

int GameLogic::GetCardFromTop(int card) const {
    return cards.LeafOf(card);
}

int GameLogic::LeafOfColumn(int column) const {
    return cards.TopOf(Place::Column(column));
}

bool GameLogic::TryFindCardByRankInColumns(int rank, int& found) const {
    for (int column = 0; column < GetTableauCount(); ++column) {
        for (int card = ColumnChild(column); card >= 0; card = cards[card].child) {
            if (RankOf(cards[card].value) == rank) {
                found = card;
                return true;
            }
        }
    }
    found = -1;
    return false;
}

bool GameLogic::SetParent(int card, Place value) {
    CardState& c = cards.at(card);
    // A card may never come to lie on itself or on a card that it carries. Checked before the old parent lets
    // go, so a refused move leaves the board as it was.
    if (cards.Carries(card, value)) {
        tivra::Log::Error("Cycle detected - set parent failed " + CardText(c.value) + " both parent and child " +
                          CardText(cards[value.index].value));
        return false;
    }
    cards.SetParent(card, value);
    if (value.IsNone()) {
        c.moveLeft = -1;
        return true;
    }
    c.mode = ModeOf(value);
    for (int below = c.child; below >= 0; below = cards[below].child) {
        cards[below].mode = c.mode;
    }
    StartMove(card, c.isBeingDealt && startSequenceComplete ? global.dealCardMovementTime : GetCardMovementTime());
    PlayMoveCardHaptics();
    return true;
}

void GameLogic::PlayMoveCardHaptics() {
    if (!dealing && !gameEnded) {
        output.Vibrate(Vibration::Light);
    }
}

void GameLogic::StartMove(int card, float seconds) {
    CardState& c = cards[card];
    c.moveTotal = std::max(seconds, 0.0f);
    c.moveLeft = c.moveTotal;
}

void GameLogic::CompleteMove(int card) {
    CardState& c = cards[card];
    if (c.moveLeft < 0) {
        return;
    }
    c.moveLeft = -1;
    c.isBeingDealt = false;
    if (startSequenceComplete && !c.killed) {
        output.PlaySound("CardLand");
    }
}

void GameLogic::Flip(int card, bool faceDown, int cardNumber, float flipsPerSecond) {
    CardState& c = cards[card];
    if (c.faceDown != faceDown) {
        c.faceDown = faceDown;
        c.flipCount += 1;
        c.flipDelay = flipsPerSecond > 0 ? float(cardNumber) / flipsPerSecond : 0;
        c.flipSeconds = global.deckFlipRotationSpeed > 0 ? 180 / global.deckFlipRotationSpeed : 0;
    }
}

void GameLogic::SetInputAllowed(int card, bool value, bool shouldFlip) {
    CardState& c = cards[card];
    c.inputAllowed = value;
    if (!shouldFlip) {
        return;
    }
    // A card that already shows the matching side only snaps; otherwise it turns over and may score its reveal.
    if (c.faceDown == !value) {
        return;
    }
    // A card still on its way from a deal turns one flip interval late, at the pace of the deal's moves.
    if (c.isBeingDealt && global.dealCardMovementTime > 0) {
        Flip(card, !value, 1, 1.5f / global.dealCardMovementTime);
    } else {
        Flip(card, !value, 0, global.deckFlipsPerSecond);
    }
    TryPlayRevealScoreFlyout(card);
}

void GameLogic::TryPlayRevealScoreFlyout(int card) {
    CardState& c = cards[card];
    if (!c.shouldGiveOpenScore || c.didOpenScore) {
        return;
    }
    AddRevealPoints(card, true);
    output.PlaySound("CardOpenScore");
    c.didOpenScore = true;
}

void GameLogic::ReverseFlip(int card) {
    CardState& c = cards[card];
    if (!c.didOpenScore || c.faceDown) {
        return;
    }
    c.didOpenScore = false;
    c.inputAllowed = false;
    Flip(card, true, 0, global.deckFlipsPerSecond);
    AddRevealPoints(card, false);
    output.PlaySound("CardOpenScore");
}

// One card of a column, walked from the leaf up: the run list grows while the cards continue one suit downwards.
void GameLogic::UpdateTableauState(int card, std::vector<int>& run) {
    CardState& c = cards[card];
    if (c.child < 0) {
        run.push_back(card);
        SetInputAllowed(card, true, true);
        return;
    }
    CardState& child = cards[c.child];
    const bool movable = child.inputAllowed && child.value + 1 == c.value && c.value % 13 != 0 && !c.faceDown;
    if (movable) {
        run.push_back(card);
        child.largeCollider = false;
        c.inputAllowed = true;
    } else {
        run.clear();
        child.largeCollider = true;
        c.inputAllowed = false;
    }
}

void GameLogic::UpdateBoardState() {
    if (dealing) {
        return;
    }
    for (int column = 0; column < GetTableauCount(); ++column) {
        if (ColumnChild(column) < 0) {
            continue;
        }
        std::vector<int> run;
        for (int card = LeafOfColumn(column); card >= 0;) {
            UpdateTableauState(card, run);
            const Place parent = cards[card].parent;
            if (int(run.size()) == config.HighestRank) {
                const int top = run.back();
                const int above = cards[top].parent.IsCard() ? cards[top].parent.index : -1;
                SetSequenceCount(sequenceCount + 1);
                HandleCardClearSequence(run);
                SetParent(top, Place::None());
                delayedUpdates.push_back({Mode().cardRevealDelay, column, above});
                break;
            }
            card = parent.IsCard() ? parent.index : -1;
        }
    }
    // A run this change cleared counts at once, so it may win the game there and then.
    if (!gameEnded && CanAutoSolve()) {
        GameOver(true, false);
    }
}

// `run` is walked from the leaf up, so it lists the cleared cards Ace first.
void GameLogic::HandleCardClearSequence(std::vector<int>& run) {
    for (size_t k = 0; k < run.size(); ++k) {
        CardState& c = cards[run[k]];
        c.killed = true;
        c.killIndex = int(k);
        c.inputAllowed = false;
        c.largeCollider = false;
    }
    if (!run.empty()) {
        output.ScoreFlyout(config.ScoreForSequence, run.front());
        output.PlaySound("ColumnClear");
        output.SequenceCleared(sequenceCount, SuitOf(cards[run.front()].value));
    }
    ClearUndo();
    run.clear();
}

void GameLogic::DelayedTableauStateUpdate(int nextCard) {
    std::vector<int> run;
    for (int card = nextCard; card >= 0;) {
        UpdateTableauState(card, run);
        const Place parent = cards[card].parent;
        card = parent.IsCard() ? parent.index : -1;
    }
    if (!gameEnded && CanAutoSolve()) {
        GameOver(true, false);
    }
}

// Won once the last run can only be finished: every card left lies face up in movable runs and the piles are
// spent. A move that cleared the last run itself has already counted it.
bool GameLogic::CanAutoSolve() {
    if (sequenceCount < config.MaxSequences - 1) {
        return false;
    }
    for (const auto& pile : piles) {
        if (!pile.empty()) {
            return false;
        }
    }
    for (int column = 0; column < GetTableauCount(); ++column) {
        for (int card = ColumnChild(column); card >= 0; card = cards[card].child) {
            if (cards[card].faceDown || !cards[card].inputAllowed) {
                return false;
            }
        }
    }
    if (sequenceCount < config.MaxSequences) {
        SetSequenceCount(sequenceCount + 1);
    }
    return true;
}

}  // namespace Tivra3PrimeSpider
