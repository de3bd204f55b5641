// Runs of cards dropped onto a column: the planner that carries a run one card at a time through the open cells,
// the empty columns and parking places on other columns, and the routine that plays the plan out.

#include <memory>

#include "engine/core/format.h"
#include "games/freecell/rules/game_logic.h"

namespace Tivra3PrimeSolitaireFreecell {

// Plans and plays the move of a run of cards onto a column, carrying one card at a time. The
// planner turns the run into a list of parts, each a first card and a place: parts parked aside,
// the rest of the run to the target, then the parked parts coming back. MoveMultipleCards queues
// such a list as steps. Both use numberOfCardsBeingMoved, which the planner sets to the count of
// single-card moves and which returns to 1 when the run is too long or the last step has run.
bool GameLogic::CanMoveMultipleCards(int card, Place touchTarget, std::vector<StackToMove>& stacksToMove) {
    stacksToMove.clear();
    if (touchTarget.kind == Place::Kind::Cell || touchTarget.kind == Place::Kind::Foundation || touchTarget.IsNone() ||
        touchTarget == cards.at(card).parent) {
        return false;
    }
    std::vector<int> run;
    for (int c = card; c >= 0; c = cards[c].child) {
        run.push_back(c);
    }
    const int total = int(run.size());
    int openCells = 0;
    for (int ci = 0; ci < CellCount(); ++ci) {
        openCells += CellIsOpen(ci) ? 1 : 0;
    }
    // Spare columns are used last first: the highest-numbered empty column goes first.
    std::vector<int> spare;
    for (int col = 0; col < 8; ++col) {
        if (ColumnChild(col) < 0 && !(touchTarget == Place::Column(col))) {
            spare.push_back(col);
        }
    }
    if (total <= openCells + int(spare.size()) + 1) {
        // The first card moves once and the others go aside and come back: 4 cards make 3 + 1 + 3
        // = 7 moves.
        numberOfCardsBeingMoved = 2 * total - 1;
        stacksToMove.push_back({card, touchTarget});
        return true;
    }
    const int chunk = openCells + 1;
    const bool wholeColumn = cards[card].parent.kind == Place::Kind::Column;
    // A part parked in a spare column needs a holder for every card but one; beside the open cells only the
    // other spare columns hold them, and an empty target column when the run goes there.
    const int holderShortfall = wholeColumn && touchTarget.IsCard() ? 1 : 0;
    std::set<int> tops;
    for (int col = 0; col < 8; ++col) {
        const int last = LastCardOfColumn(col);
        if (last >= 0) {
            tops.insert(last);
        }
    }
    numberOfCardsBeingMoved = 0;
    std::vector<StackToMove> returns;
    while (!spare.empty()) {
        if (MaybeUseCardOnTableStack(run, openCells, int(spare.size()), wholeColumn, tops, returns, stacksToMove)) {
            continue;
        }
        // With 1 open cell and 2 empty columns, a whole column bound for a card parks 2 + 2 - 1 =
        // 3 cards, since one of those columns receives the part itself.
        const int k = chunk + (wholeColumn ? int(spare.size()) - holderShortfall : 0);
        if (int(run.size()) <= k) {
            break;
        }
        const int c = run[run.size() - size_t(k)];
        run.resize(run.size() - size_t(k));
        numberOfCardsBeingMoved += 4 * k - 2;
        const int column = spare.back();
        spare.pop_back();
        // The run is already cut here, so its back is the card the part lay on, which is where the
        // part must return.
        returns.push_back({c, Place::Card(run.back())});
        stacksToMove.push_back({c, Place::Column(column)});
    }
    MaybeUseCardOnTableStack(run, openCells, int(spare.size()), wholeColumn, tops, returns, stacksToMove);
    const int n = int(run.size());
    if (n > chunk) {
        numberOfCardsBeingMoved = 1;
        // Example without twins, for a run that is not a whole column: 8 cards, 1 open cell and 2
        // empty columns park 2 + 2 and leave 4, so 2 + 8 - 4 = 6 of 8.
        SpawnCanOnlyMoveXofY(chunk + total - n, total);
        stacksToMove.clear();
        return false;
    }
    numberOfCardsBeingMoved += 2 * n - 1;
    stacksToMove.push_back({card, touchTarget});
    // Parts return in reverse order, because each lands on the end of the one parked after it. For
    // cards 0 to 5 parked as 4-5 and 2-3, part 2 returns to card 1 before part 4 returns to card
    // 3.
    for (size_t i = returns.size(); i-- > 0;) {
        stacksToMove.push_back(returns[i]);
    }
    return true;
}

// Tries to park the shortest possible tail of the run on a column that ends in the twin of the
// card beneath that tail, which uses up no empty column. On success it shortens the run and
// records both the parking and the return; on failure it changes nothing.
bool GameLogic::MaybeUseCardOnTableStack(std::vector<int>& run, int emptyCellCount, int spareColumns, bool wholeColumn,
                                         const std::set<int>& tops, std::vector<StackToMove>& returns,
                                         std::vector<StackToMove>& plan) {
    if (run.empty()) {
        return false;
    }
    const int limit = emptyCellCount + 1 + (wholeColumn ? spareColumns : 0);
    for (int s = 1; s <= limit; ++s) {
        if (size_t(s) >= run.size()) {
            // The part would take the run's first card: that one moves to the target itself.
            return false;
        }
        const int c = run[run.size() - size_t(s)];
        const int a = run[run.size() - size_t(s) - 1];
        const int twin = EquivalentCard(a);
        if (tops.count(twin) == 0) {
            continue;
        }
        numberOfCardsBeingMoved += 4 * s - 2;
        run.resize(run.size() - size_t(s));
        returns.push_back({c, Place::Card(a)});
        plan.push_back({c, Place::Card(twin)});
        return true;
    }
    return false;
}

void GameLogic::SpawnCanOnlyMoveXofY(int x, int y) {
    output.Vibrate(Vibration::Failure);
    output.PlaySound("CantMoveXofYSound");
    output.LightMessage(tivra::Format("Can only move\n{0} of {1} cards", x, y), 1, false);
}

int GameLogic::GetEmptyCell() const {
    for (int i = 0; i < int(cells.size()); ++i) {
        if (CellIsOpen(i)) {
            return i;
        }
    }
    return -1;
}

// The target is passed over because the part's first card has yet to land there; -1 means no other
// column is empty.
int GameLogic::GetEmptyTableStackSlot(Place touchTarget) const {
    for (int col = 0; col < 8; ++col) {
        if (ColumnChild(col) < 0 && !(touchTarget == Place::Column(col))) {
            return col;
        }
    }
    return -1;
}

void GameLogic::MoveMultipleCards(int card, const std::vector<StackToMove>& plan) {
    moves.steps.push_back([]() -> StepResult { return {0}; });
    moves.steps.push_back([this, card]() -> StepResult {
        CreateUndoFromSingleCard(card);
        return {};
    });
    for (const StackToMove& step : plan) {
        // One part: the cards on its first card go aside one by one, the first card across, then the rest back.
        struct Part {
            int card;
            Place target;
            bool across = false;
            int previous = -1;
            std::vector<int> held;
        };
        // The step moves one card per call, so its progress must outlast the call. The lambda's
        // own captures are const, and copies of it would not share them; the shared pointer solves
        // both.
        auto part = std::make_shared<Part>(Part{step.card, step.touchTarget});
        moves.steps.push_back([this, part]() -> StepResult {
            if (!part->across) {
                const int x = GetCardFromTop(part->card, 1);
                if (x != part->card) {
                    Place holder = Place::None();
                    // The holder is chosen when the step runs, not when it is queued, so cells and
                    // columns emptied by earlier parts can be used again.
                    if (const int cell = GetEmptyCell(); cell >= 0) {
                        holder = Place::Cell(cell);
                    } else if (const int column = GetEmptyTableStackSlot(part->target); column >= 0) {
                        holder = Place::Column(column);
                    }
                    SetParent(x, Place::None());
                    output.PlaySound("MoveCard");
                    if (!holder.IsNone()) {
                        SetParent(x, holder);
                    }
                    // A card that found no holder has no parent, but it is remembered here too and
                    // comes back with the others, last one first.
                    part->held.push_back(x);
                    return {GetCardMovementTime(), true};
                }
                output.PlaySound("MoveCard");
                SetParent(part->card, part->target);
                part->across = true;
                part->previous = part->card;
                return {GetCardMovementTime(), true};
            }
            if (part->held.empty()) {
                return {};
            }
            const int x = part->held.back();
            part->held.pop_back();
            output.PlaySound("MoveCard");
            SetParent(x, Place::Card(part->previous));
            part->previous = x;
            return {GetCardMovementTime(), true};
        });
    }
    // Queued after every part, so the count of moves stays in force until the last card has
    // landed.
    moves.steps.push_back([this]() -> StepResult {
        numberOfCardsBeingMoved = 1;
        UpdateBoardState();
        return {};
    });
}

}  // namespace Tivra3PrimeSolitaireFreecell
