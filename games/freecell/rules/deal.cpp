// The deal: the slots of the board, the score factor, the cards that start at home, and the shuffled rest laid
// into the eight columns one card at a time.

#include <stdexcept>

#include "engine/core/log.h"
#include "games/freecell/rules/game_logic.h"

namespace Tivra3PrimeSolitaireFreecell {

namespace {
// The deck the configuration deals; one it cannot deal is refused in the constructor's body.
int DeckSizeFor(const DataLockerConfig& config) {
    return config.DealError().empty() ? 4 * int(config.CardsPerSuit) : 52;
}
}  // namespace

GameLogic::GameLogic(DataLockerConfig& config, const GlobalConfig& global, RulesOutput& output, RulesClock& clock,
                     DrawSource& random)
    : config(config),
      global(global),
      output(output),
      clock(clock),
      random(random),
      layout(&global.PortraitLayoutConfig),
      cards(DeckSizeFor(config)) {
    // A configuration that cannot be dealt would index outside the deck or the art: refuse it before anything.
    if (std::string error = config.DealError(); !error.empty()) {
        throw std::invalid_argument("FreeCell cannot deal: " + error);
    }
    cardsPerSuit = config.CardsPerSuit;
    cards.SetSlots(Place::Kind::Column, 8);
    cards.SetSlots(Place::Kind::Foundation, 4);
    endOfGameCardAnimationSpacingInSeconds = global.endOfGameCardAnimationSpacingInSeconds;
    output.ConfigureClock(config.MaxTimeSeconds, config.PreGameTimeSeconds);
}

void GameLogic::SetLayout(const LayoutConfig& l) {
    layout = &l;
}

Vec3 GameLogic::SlotPosition(Place slot) const {
    const LayoutConfig& l = *layout;
    const int xc = config.ExtraCells();
    const Vec3 o = xc > 0 ? Vec3(-l.additionalCellsOffset.x, -l.additionalCellsOffset.y, 0) : Vec3(0, 0, 0);
    const float k = float(slot.index);
    switch (slot.kind) {
        case Place::Kind::Foundation: {
            const float fy = l.cellAndFoundation.y + (xc >= 1 ? 0.5f * l.cell2Offset.y : 0);
            return o + Vec3(l.baseCardOffset.x * k - l.cellAndFoundation.x, fy + l.baseCardOffset.y * k, 0);
        }
        case Place::Kind::Cell:
            if (slot.index < 4) {
                return o + Vec3(l.cellAndFoundation.x - l.baseCardOffset.x * k,
                                l.cellAndFoundation.y + l.baseCardOffset.y * k, 0);
            } else {
                const float e = k - 4;
                return o + Vec3(l.cellAndFoundation.x - l.baseCardOffset.x * e + l.cell2Offset.x,
                                l.cellAndFoundation.y + l.cell2Offset.y + l.baseCardOffset.y * e, 0);
            }
        case Place::Kind::Column:
            return o + Vec3((k - 3.5f) * l.cardXSpacing, l.tableStacksY, 0);
        default:
            return Vec3(0, -3, 0);
    }
}

void GameLogic::StartGame() {
    if (GameStarted || dealing || GameEnded) {
        return;
    }
    startGameCardAnimationSpacingInSeconds = global.startGameCardAnimationSpacingInSeconds;
    startGameCardMovementTime = global.cardMovementTime;
    dealing = true;
    dealPhase = DealPhase::Wait;
}

void GameLogic::Routine::Advance(float dt) {
    if (waitFrame) {
        waitFrame = false;
    } else if (wait > 0) {
        wait -= dt;
        if (wait > 0) {
            return;
        }
    }
    wait = 0;
    while (!steps.empty()) {
        // Taken off before it runs, so that a last step finds the routine over.
        std::function<StepResult()> step = std::move(steps.front());
        steps.pop_front();
        const StepResult result = step();
        if (result.repeat) {
            steps.push_front(std::move(step));
        }
        if (result.wait < 0) {
            continue;
        }
        if (result.wait == 0) {
            waitFrame = true;
        } else {
            wait = result.wait;
        }
        return;
    }
}

void GameLogic::Update(float dt, float realDt) {
    realTime += realDt;
    // Moves land in card order, so that two landings in one frame always score in the same order.
    for (int value = 0; value < DeckSize(); ++value) {
        CardState& c = cards[value];
        if (c.moveLeft >= 0) {
            c.moveLeft -= dt;
            if (c.moveLeft <= 0) {
                c.moveLeft = 0;
                CompleteMove(value);
            }
        }
    }
    if (dealing) {
        DealStep(dt);
    }
    if (!moves.Empty()) {
        moves.Advance(dt);
    }
    if (pendingUndo && moves.Empty()) {
        pendingUndo = false;
        UndoInternal(pendingUndoPointer);
    }
    UpdateHints(dt, realDt);
}

void GameLogic::SpawnBoard() {
    output.PlaySound("GameBackgroundAppears");
    const int xc = config.ExtraCells();
    output.Set8CardMode(xc > 0);
    cells.assign(4, CellState{});
    for (int k = 0; k < xc; ++k) {
        CellState extra;
        extra.startedLocked = true;
        cells.push_back(extra);
    }
    int factor = 1;
    for (const CellState& cell : cells) {
        factor += cell.startedLocked ? 1 : 0;
    }
    CellDivisor = factor;
    CellMultiplier = factor;
    cards.SetSlots(Place::Kind::Cell, int(cells.size()));

    dealList.clear();
    bool undoCreated = false;
    for (int value = 0; value < DeckSize(); ++value) {
        if (RankOf(value) < config.FoundationAlreadyFull) {
            CardState& c = cards[value];
            c.inPlay = true;
            c.didFoundationScore = true;
            c.didOpenScore = true;
            AttemptToMoveCardToFoundation(value, undoCreated, true, std::nullopt);
        } else {
            dealList.push_back(value);
        }
    }
    SetLastUndo(std::nullopt);

    // Each position swaps with any position of the list, not a Fisher-Yates shuffle: the same seed must give the
    // same board as every other entry of the tournament, so keep the draws and their order as they are.
    const uint32_t n = uint32_t(dealList.size());
    for (uint32_t index = 0; index < n; ++index) {
        const uint32_t r = random.GetNext();
        const uint32_t j = r % n;
        std::swap(dealList[index], dealList[j]);
    }
    cardColumns.fill(-1);
    dealIndex = 0;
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
    switch (dealPhase) {
        case DealPhase::Wait:
            dealPhase = DealPhase::Board;
            dealWait = 1e-6f;
            return;
        case DealPhase::Board:
            SpawnBoard();
            dealPhase = DealPhase::Columns;
            [[fallthrough]];
        case DealPhase::Columns:
            while (dealIndex < dealList.size()) {
                const size_t i = dealIndex++;
                const int value = dealList[i];
                const int column = int(i % 8);
                cards[value].inPlay = true;
                if (i < 8) {
                    SetParent(value, Place::Column(column));
                    cardColumns[column] = value;
                    continue;
                }
                SetParent(value, Place::Card(cardColumns[column]));
                cardColumns[column] = value;
                dealWait = std::max(startGameCardAnimationSpacingInSeconds, 1e-6f);
                return;
            }
            dealPhase = DealPhase::Finish;
            dealWait = 0.15f;
            return;
        case DealPhase::Finish:
            dealing = false;
            UpdateBoardState();
            GameStarted = true;
            return;
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
