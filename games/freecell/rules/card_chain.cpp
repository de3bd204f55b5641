// The chain of cards: what each card lies on, its playability, and the uncover and foundation points that go
// with both.

#include <stdexcept>

#include "engine/core/log.h"
#include "games/freecell/rules/game_logic.h"

namespace Tivra3PrimeSolitaireFreecell {

int GameLogic::ChildOf(Place place) const {
    return cards.ChildOf(place);
}

// A card lying on another takes that card's stored mode, so the card beneath must be up to date
// first. No place at all falls to the default and reads as TableStacks.
CardInputMode GameLogic::ModeOf(Place place) const {
    switch (place.kind) {
        case Place::Kind::Foundation:
            return CardInputMode::Foundation;
        case Place::Kind::Cell:
            return CardInputMode::Cell;
        case Place::Kind::Card:
            return cards[place.index].mode;
        default:
            return CardInputMode::TableStacks;
    }
}

Place GameLogic::RootOf(Place place) const {
    return cards.RootOf(place);
}

int GameLogic::LastCardOfChain(int card) const {
    return cards.LeafOf(card);
}

int GameLogic::LastCardOfColumn(int column) const {
    return cards.TopOf(Place::Column(column));
}

// Starts at the end of the chain and climbs one parent for each card beyond the first. With A
// carrying B, C and D, a size of 2 asked of A gives C, and a size of 10 stops at A. A size of 1 or
// less gives D.
int GameLogic::GetCardFromTop(int card, int forStackSize) const {
    int x = LastCardOfChain(card);
    for (int i = 1; i < forStackSize && x != card; ++i) {
        const Place parent = cards[x].parent;
        if (!parent.IsCard()) {
            return -1;
        }
        x = parent.index;
    }
    return x;
}

int GameLogic::CountCards(Place slot) const {
    return cards.CountOn(slot);
}

// Walks from the card towards the chain's end, so each card reads a parent whose mode is already
// renewed. The card's own mode must be set before the call, as SetParent() does.
void GameLogic::RefreshChain(int card) {
    cards.Refresh(card);
    for (int c = cards[card].child; c >= 0; c = cards[c].child) {
        cards[c].mode = ModeOf(cards[c].parent);
    }
}

// Relinks a card with all it carries, then takes back points, renews modes, checks the board and
// starts the tween. A refused move returns false with links, score and mode as they were.
bool GameLogic::SetParent(int card, Place value) {
    CardState& c = cards.at(card);
    // A card may never come to lie on itself or on a card that it carries. Checked before anything changes.
    if (cards.Carries(card, value)) {
        tivra::Log::Error("Cycle detected - set parent failed " + CardText(card) + " both parent and child " +
                          PlaceText(value));
        return false;
    }
    cards.LetGo(card);
    // This path ends before the mode, the board check and the tween, so the card also keeps its
    // old mode and its foundation points.
    if (value.IsNone()) {
        // Off the board, it keeps its depth and root until it lies somewhere again.
        c.parent = Place::None();
        return true;
    }
    cards.Attach(card, value);
    if (value.kind == Place::Kind::Cell) {
        output.CountAnalytics("CellUsed");
    }
    // Points follow the card off the foundation: an Ace that earned 200 loses 200 here and can
    // earn them again when it next lands there. Clearing the flag is what allows that second
    // award.
    if (ModeOf(value) != CardInputMode::Foundation && c.didFoundationScore) {
        AddPointsAndDoScoreFlyout(-config.GetScoreForFoundationCard(RankOf(card)), card);
        c.didFoundationScore = false;
    }
    c.mode = ModeOf(value);
    RefreshChain(card);
    // The card's own move: the board check first, then the tween.
    UpdateBoardState();
    StartMove(card);
    PlayMoveCardHaptics();
    return true;
}

// The links stay as they are, so only the tween runs again, to the place where the card already
// lies.
void GameLogic::MoveBack(int card) {
    UpdateBoardState();
    StartMove(card);
}

void GameLogic::StartMove(int card) {
    CardState& c = cards[card];
    // A move that is replaced still lands, with its scoring.
    CompleteMove(card);
    const float seconds = GetCardMovementTime();
    c.moveTotal = seconds;
    c.moveLeft = seconds;
    // A duration of 0 lands within this call, since a moveLeft of 0 still counts as a running
    // move.
    if (seconds <= 0) {
        CompleteMove(card);
    }
}

void GameLogic::CompleteMove(int card) {
    CardState& c = cards[card];
    // Below 0 no move runs, so a second call for the same landing neither scores nor plays the
    // sound.
    if (c.moveLeft < 0) {
        return;
    }
    c.moveLeft = -1;
    // The parent is tested as well as the mode because a card taken off the board keeps its old
    // mode. The flag keeps a card that is already home from scoring twice.
    if (c.mode == CardInputMode::Foundation && !c.parent.IsNone() && !c.didFoundationScore) {
        c.didFoundationScore = true;
        AddPointsAndDoScoreFlyout(config.GetScoreForFoundationCard(RankOf(card)), card);
        output.Sizzle(0.4f);
    }
    output.PlaySound("CardLand");
}

void GameLogic::SetInputAllowed(int card, bool value) {
    CardState& c = cards[card];
    // Only a change goes further, so repeated board checks do not score a card again.
    if (c.inputAllowed == value) {
        return;
    }
    c.inputAllowed = value;
    // In a cell or on a foundation the flag changes but the uncover points stay as they were.
    if (c.mode != CardInputMode::TableStacks) {
        return;
    }
    // The points go with the playable state: at 50 for an uncovered card, covering it again so
    // that it cannot be played takes the 50 back.
    if (value && !c.didOpenScore) {
        c.didOpenScore = true;
        AddPointsAndDoScoreFlyout(config.ScoreForOpen, card);
    } else if (!value && c.didOpenScore) {
        c.didOpenScore = false;
        AddPointsAndDoScoreFlyout(-config.ScoreForOpen, card);
    }
}

void GameLogic::UpdateTableStackState(int first) {
    std::vector<int> chain;
    for (int c = first; c >= 0; c = cards[c].child) {
        chain.push_back(c);
    }
    // From the column's end up: a card is playable while the cards below it continue an ordered run.
    bool ascendingMatching = true;
    for (size_t i = chain.size(); i-- > 0;) {
        const int card = chain[i];
        const int child = cards[card].child;
        // The last card is playable by itself. With Ten of Clubs, Nine of Spades, Eight of Hearts
        // down to the end, the Eight and the Nine are playable; the Ten matches the Nine's colour,
        // which blocks it and every card above it.
        const bool playable = child < 0 || (ascendingMatching && IsAscendingMatching(card, child));
        ascendingMatching = playable;
        SetInputAllowed(card, playable);
    }
}

// The top card is the one lying beneath in the column. With thirteen ranks, 46 (Eight of Spades,
// rank 7) takes 32 (Seven of Hearts, rank 6): one rank apart and of different colours.
bool GameLogic::IsAscendingMatching(int topCard, int bottomCard) const {
    if (topCard < 0 || bottomCard < 0) {
        return false;
    }
    return RankOf(topCard) == RankOf(bottomCard) + 1 && ColorOf(topCard) != ColorOf(bottomCard);
}

// Here ranks rise: topCard is already home and bottomCard is the newcomer, so 0 (Ace of Clubs)
// takes 1 (Two of Clubs).
bool GameLogic::IsFoundationMatch(int topCard, int bottomCard) const {
    if (topCard < 0 || bottomCard < 0) {
        return false;
    }
    return RankOf(bottomCard) == RankOf(topCard) + 1 && SuitOf(topCard) == SuitOf(bottomCard);
}

void GameLogic::SetDragCard(int card) {
    // Naming the dragged card again does nothing, so the sound and the hint changes come once for
    // each drag.
    if (card == dragged) {
        return;
    }
    if (card < 0) {
        for (int c = dragged; c >= 0; c = cards[c].child) {
            cards[c].dragged = false;
        }
        dragged = -1;
        ClearCardHints();
        ClearBoardHints();
        emptyCellOrStack = false;
        return;
    }
    dragged = card;
    output.PlaySound("MoveCard");
    for (int c = card; c >= 0; c = cards[c].child) {
        cards[c].dragged = true;
    }
    output.CleanupToolTips();
    preHintRunning = false;
    // Read before hintShowing is cleared, or the hints could never be reused for the card picked
    // up.
    const bool wasHinted = hintShowing && cards[card].hint;
    hintShowing = false;
    if (wasHinted) {
        RepurposeHintsForCard(card);
    } else {
        ClearAllHints();
    }
}

Place GameLogic::CandidateFor(Place touched) const {
    if (dragged < 0) {
        return Place::None();
    }
    // A slot is a candidate only while empty; an occupied one is reached through its cards.
    if (!touched.IsCard()) {
        return SlotTakesTouch(touched) && ChildOf(touched) < 0 ? touched : Place::None();
    }
    const CardState& t = cards.at(touched.index);
    // The dragged run cannot be its own target.
    if (t.dragged || !t.inPlay) {
        return Place::None();
    }
    switch (t.mode) {
        case CardInputMode::TableStacks:
            // The match is made with the column's last card, so touching any card of the column
            // will do, yet the touched card is what is returned.
            return IsAscendingMatching(LastCardOfChain(touched.index), dragged) ? touched : Place::None();
        case CardInputMode::Foundation:
            // Only the foundation's uppermost card takes another.
            return IsFoundationMatch(touched.index, dragged) && t.child < 0 ? touched : Place::None();
        default:
            return Place::None();
    }
}

bool GameLogic::SlotTakesTouch(Place slot) const {
    switch (slot.kind) {
        case Place::Kind::Cell: {
            const CellState& cell = cells.at(size_t(slot.index));
            // During a drag a cell counts by being empty, locked or not. Without a drag only a
            // locked cell answers.
            return dragged >= 0 ? CellChild(slot.index) < 0 : cell.IsLocked();
        }
        case Place::Kind::Column:
            return dragged >= 0 && ColumnChild(slot.index) < 0;
        case Place::Kind::Foundation:
            return dragged >= 0 && FoundationChild(slot.index) < 0;
        default:
            return false;
    }
}

std::string GameLogic::CardText(int value) const {
    static const char* ranks[13] = {"Ace of ",  "Two of ",   "Three of ", "Four of ", "Five of ",
                                    "Six of ",  "Seven of ", "Eight of ", "Nine of ", "Ten of ",
                                    "Jack of ", "Queen of ", "King of "};
    static const char* suits[4] = {"Clubs", "Diamonds", "Hearts", "Spades"};
    // The range check guards both tables, since rank and suit are computed from the value. A bad
    // value is logged and gives an empty text.
    if (value < 0 || value >= DeckSize()) {
        tivra::Log::Error("unexpected card");
        return "";
    }
    return std::string(ranks[RankOf(value)]) + suits[SuitOf(value)];
}

std::string GameLogic::PlaceText(Place place) const {
    switch (place.kind) {
        case Place::Kind::Card:
            return CardText(place.index);
        case Place::Kind::Column:
            return "TableStack";
        case Place::Kind::Foundation:
            return "Foundation";
        case Place::Kind::Cell:
            return "Cell";
        default:
            return "null";
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
