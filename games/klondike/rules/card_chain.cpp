// The chain of cards: what each card lies on, its movability, and the reveal and foundation points that go
// with both.

#include "engine/core/log.h"
#include "games/common/cards/card_value.h"
#include "games/klondike/rules/game_logic.h"

namespace Tivra3PrimeKlondike {

using Tivra3PrimeCommon::RankOf;

// A card on another card takes that card's mode, so a whole run shares the mode of what it starts
// on. The stock and None count as Tableau.
CardInputMode GameLogic::ModeOf(Place place) const {
    switch (place.kind) {
        case Place::Kind::Foundation:
            return CardInputMode::Foundation;
        case Place::Kind::Card:
            return cards[place.index].mode;
        default:
            return CardInputMode::Tableau;
    }
}

int GameLogic::LastCardOfColumn(int column) const {
    return cards.TopOf(Place::Tableau(column));
}

int GameLogic::FoundationTop(int foundation) const {
    return cards.TopOf(Place::Foundation(foundation));
}

// A card's mode follows its parent down the run; a card taken off the board keeps the one it had.
void GameLogic::RefreshModes(int card) {
    // Goes from the carrying card to the carried, because ModeOf reads the parent's stored mode,
    // which must be fresh before the child copies it.
    for (int c = card; c >= 0; c = cards[c].child) {
        cards[c].mode = ModeOf(cards[c].parent);
    }
}

// Moves a card onto `value`, or off the board for None. False means a refused cycle with nothing
// changed; `wasUndo` matters just for the haptics of a card taken off.
bool GameLogic::SetParent(int card, Place value, bool wasUndo) {
    CardState& c = cards[card];
    // A card may never come to lie on itself or on a card that it carries. Checked before anything changes.
    if (cards.Carries(card, value)) {
        tivra::Log::Error("Cycle detected - set parent failed " + CardText(card) + " " + PlaceText(value));
        return false;
    }
    cards.LetGo(card);
    if (value.IsNone()) {
        // A running move lands first, so that its points are counted before they are taken back.
        CompleteMove(card);
        cards.Detach(card);
        // Gives back what landing on a foundation earned, and the opening points with it if the
        // card holds them: 10 for the foundation and 5 for opening go as one -15. The cleared
        // flags let both be earned again.
        if (c.didFoundationScore) {
            int points = config.GetScoreForFoundationCard(RankOf(card));
            if (c.didOpenScore) {
                points += config.ScoreForOpen;
                c.didOpenScore = false;
            }
            AddPointsAndDoScoreFlyout(-points, {FlyoutAnchor::Kind::Card, card});
            c.didFoundationScore = false;
        }
        if (wasUndo) {
            PlayMoveCardHaptics();
        }
        return true;
    }
    cards.Attach(card, value);
    // Going from a foundation to a column costs the foundation points alone; didOpenScore stays
    // set, so the opening is not paid twice. ModeOf is asked because c.mode holds the old mode
    // until RefreshModes.
    if (ModeOf(value) != CardInputMode::Foundation && c.didFoundationScore) {
        AddPointsAndDoScoreFlyout(-config.GetScoreForFoundationCard(RankOf(card)),
                                  {FlyoutAnchor::Kind::CardParent, card});
        c.didFoundationScore = false;
    }
    // Must come before StartMove: a move of no length lands inside it, and CompleteMove decides on
    // foundation points by c.mode.
    RefreshModes(card);
    StartMove(card, GetCardMovementTime(), true);
    PlayMoveCardHaptics();
    return true;
}

void GameLogic::PlayMoveCardHaptics() {
    if (!dealing && !gameEnded) {
        output.Vibrate(Vibration::Light);
    }
}

void GameLogic::SetInputAllowed(int card, bool value) {
    CardState& c = cards[card];
    const bool deep = value && c.inputAllowed && c.depth >= 2;
    // didOpenScore lets the opening pay once however often input is allowed; the branch below
    // takes the points back and clears it. Cards with a deckIndex of 0 or more earn none here.
    if (c.deckIndex < 0 && value && c.mode == CardInputMode::Tableau && !c.didOpenScore) {
        AddPointsAndDoScoreFlyout(config.ScoreForOpen, {FlyoutAnchor::Kind::CardParent, card, deep});
        output.PlaySound("CardOpenScore");
        c.didOpenScore = true;
    } else if (!value && c.mode == CardInputMode::Tableau && c.didOpenScore) {
        AddPointsAndDoScoreFlyout(-config.ScoreForOpen, {FlyoutAnchor::Kind::CardParent, card});
        c.didOpenScore = false;
    }
    c.inputAllowed = value;
    if (config.ShowTableau || c.mode != CardInputMode::Tableau || c.deckIndex >= 0) {
        return;
    }
    // Equal values mean the wrong side shows: face down while allowed, or face up while not.
    if (c.faceDown == value) {
        Flip(card, !value);
    }
}

void GameLogic::Flip(int card, bool faceDown, float rotationSpeed) {
    CardState& c = cards[card];
    if (c.faceDown != faceDown) {
        c.faceDown = faceDown;
        c.flipCount += 1;
        // A negative speed selects the global one. A turn is 180 degrees, so a speed of 360 takes
        // 0.5 seconds; 0 gives no duration instead of a division by zero.
        const float speed = rotationSpeed < 0 ? global.deckFlipRotationSpeed : rotationSpeed;
        c.flipSeconds = speed > 0 ? 180 / speed : 0;
    }
}

void GameLogic::UpdateTableauState(int card) {
    CardState& c = cards[card];
    // A card with nothing on it is opened, which can turn and score it; a covered one keeps its
    // input state.
    if (c.child < 0) {
        SetInputAllowed(card, true);
    } else {
        // True for a face-up card lying directly on a face-down one, where the column's open run
        // begins.
        cards[c.child].largeCollider = c.faceDown && !cards[c.child].faceDown;
    }
}

void GameLogic::UpdateFoundationState(int card) {
    cards[card].largeCollider = false;
    SetInputAllowed(card, cards[card].child < 0);
}

void GameLogic::UpdateDeckState(int card, bool top) {
    cards[card].largeCollider = false;
    SetInputAllowed(card, top);
}

void GameLogic::StartMove(int card, float seconds, bool parentMove, bool deckFlight) {
    CardState& c = cards[card];
    // A move that is replaced still lands, with its scoring.
    CompleteMove(card);
    c.moveTotal = seconds;
    c.moveLeft = seconds;
    c.moveScores = parentMove;
    c.deckFlight = deckFlight;
    if (seconds <= 0) {
        CompleteMove(card);
    }
}

void GameLogic::CompleteMove(int card) {
    CardState& c = cards[card];
    if (c.moveLeft < 0) {
        return;
    }
    // Cleared before the scoring; below 0 means no move is running, so a second call returns above
    // and a landing counts once.
    c.moveLeft = -1;
    if (c.moveScores && c.mode == CardInputMode::Foundation && !c.parent.IsNone() && !c.didFoundationScore) {
        c.didFoundationScore = true;
        if (!gameEnded) {
            output.PlaySound("FoundationScore");
        }
        int points = config.GetScoreForFoundationCard(RankOf(card));
        // A card that was never opened in a column, such as one straight from the waste, gets its
        // opening points here: 10 and 5 land as one 15.
        if (!c.didOpenScore) {
            points += config.ScoreForOpen;
            c.didOpenScore = true;
        }
        AddPointsAndDoScoreFlyout(points, {FlyoutAnchor::Kind::Card, card});
    }
    // The stock's own shuffling of its cards lands without the table's knock.
    if (!c.deckFlight) {
        OnLand(card);
    }
}

void GameLogic::OnLand(int card) {
    if (startSequenceComplete) {
        output.PlaySound("CardLand");
    }
}

void GameLogic::ReturnFromDrag(int card) {
    // The parent was not changed by the drag, so this glides the card back to it;
    // didFoundationScore keeps a card already scored on a foundation from earning again.
    StartMove(card, GetCardMovementTime(), !cards[card].parent.IsNone());
    output.CardReturned(card);
    output.PlaySound("WrongPlacement");
}

void GameLogic::SetDragCard(int card) {
    if (card == dragCard) {
        return;
    }
    // The old run is unmarked before the new one is marked; a `card` of -1 just ends the drag.
    if (dragCard >= 0) {
        for (int c = dragCard; c >= 0; c = cards[c].child) {
            cards[c].dragged = false;
        }
    }
    dragCard = card;
    if (card >= 0) {
        // Settled once at pick-up; CandidateFor reads this answer for the rest of the drag.
        cards[card].canMoveToFoundationThisDrag = !CanMoveCardToFoundation(card, Place::None()).IsNone();
        output.PlaySound("MoveCard");
        for (int c = card; c >= 0; c = cards[c].child) {
            cards[c].dragged = true;
        }
    }
}

bool GameLogic::IsAscendingMatching(const GameLogic& game, int topCard, int bottomCard) {
    if (topCard < 0 || bottomCard < 0 || topCard == bottomCard) {
        return false;
    }
    const CardState& top = game.cards[topCard];
    const CardState& bottom = game.cards[bottomCard];
    if (top.root == bottom.root) {
        return false;
    }
    // The upper card is one rank higher and of the other colour: a red 8 takes a black 7, but not
    // a red 7 or a black 6.
    return RankOf(topCard) == RankOf(bottomCard) + 1 &&
           Tivra3PrimeCommon::ColorOf(topCard) != Tivra3PrimeCommon::ColorOf(bottomCard);
}

Place GameLogic::CandidateFor(Place slot) const {
    if (dragCard < 0) {
        return Place::None();
    }
    if (slot.kind == Place::Kind::Tableau) {
        int card = cards.ChildOf(slot);
        if (card < 0) {
            return slot;
        }
        // Stops short of the dragged card if it lies in this column, so the run in hand is not
        // taken for the column's end.
        while (cards[card].child >= 0 && cards[card].child != dragCard) {
            card = cards[card].child;
        }
        return IsAscendingMatching(*this, card, dragCard) ? Place::Card(card) : Place::None();
    }
    if (slot.kind == Place::Kind::Foundation) {
        return cards[dragCard].canMoveToFoundationThisDrag ? slot : Place::None();
    }
    return Place::None();
}

std::string GameLogic::CardText(int card) const {
    return Tivra3PrimeCommon::CardName(card);
}

std::string GameLogic::PlaceText(Place place) const {
    switch (place.kind) {
        case Place::Kind::Card:
            return CardText(place.index);
        case Place::Kind::Tableau:
            return "Tableau";
        case Place::Kind::Foundation:
            return "Foundation";
        case Place::Kind::Deck:
            return "Deck";
        default:
            return "null";
    }
}

}  // namespace Tivra3PrimeKlondike
