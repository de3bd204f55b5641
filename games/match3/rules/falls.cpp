/*
 * Moves gems about the board: existing ones drop into gaps, new ones enter from above, two can be
 * swapped, and all of them can slide in for an intro. A falling gem already belongs to its
 * destination space when its FallGA is created, and the lock it takes keeps the fall pass from
 * moving it again. Falls share a registry sorted by end time, which lets a landing leave the match
 * check to a later one close behind it. FillBoardTask runs the fill and, on an idle board, works
 * through game over, resize, level-up, queued time-out and reshuffle, in that order.
 */
#include "games/match3/rules/falls.h"

#include "games/match3/rules/context.h"
#include "games/match3/rules/model.h"
#include "legacy/halvex_math.h"

namespace Tivra3PrimeMatch3 {

using Tivra3PrimeLegacy::HalvexMath;

// The same value is used for the duration, the event and the final speed, so all three describe
// one motion.
constexpr int kGravity = GameModelConstants::ACCELERATION_IN_MILIMETERS_BY_SECOND;

// The registry of falls by end time.

void FallActionsRegistry::RegisterFallAction(FallGA* fall) {
    // Keeps the list sorted by rising end time, which PurgePastTimes and GetNextEndTime rely on.
    // Equal times are stepped over, so a new fall goes behind those already there. The fall keeps
    // its node and can later be removed without a search.
    auto* at = fallActionsOrderedByEndTimes.GetFirst();
    while (at && at->GetValue()->GetEndTime() <= fall->GetEndTime()) {
        at = at->GetNext();
    }
    fall->SetRegistryPointer(at ? fallActionsOrderedByEndTimes.AddBefore(at, fall)
                                : fallActionsOrderedByEndTimes.AddLast(fall));
}

void FallActionsRegistry::RemoveFallAction(Node* node) {
    // A null node, or one that has already left this list, is ignored.
    if (fallActionsOrderedByEndTimes.GetCount() > 0 && node && node->GetList() == &fallActionsOrderedByEndTimes) {
        fallActionsOrderedByEndTimes.Remove(node);
    }
}

void FallActionsRegistry::PurgePastTimes() {
    int now = Now();
    // Sorted order allows stopping at the first fall that isn't past. One that ends exactly now
    // stays. The pointer is cleared so that the fall doesn't hold on to a removed node.
    while (fallActionsOrderedByEndTimes.GetFirst() &&
           fallActionsOrderedByEndTimes.GetFirst()->GetValue()->GetEndTime() < now) {
        FallGA* fall = fallActionsOrderedByEndTimes.GetFirst()->GetValue();
        fallActionsOrderedByEndTimes.RemoveFirst();
        fall->SetRegistryPointer(nullptr);
    }
}

int FallActionsRegistry::GetNextEndTime() const {
    auto* first = fallActionsOrderedByEndTimes.GetFirst();
    // With no fall registered the largest int stands for "never", so the next landing seems far
    // away.
    return first ? first->GetValue()->GetEndTime() : 2147483647;
}

// A fall.

FallGA::FallGA(GemModel* gem, int x_column, int yo_row, int yf_row, bool isNewGem, int upperDisplacement)
    : GameAction(GameModelConstants::FALL_STAGGER_DELAY * upperDisplacement),
      gem(gem),
      x_column(x_column),
      yo_row(yo_row),
      yf_row(yf_row),
      isNewGem(isNewGem) {
    // Rows count upwards, so the start row is the higher one and the distance is positive.
    s = (yo_row - yf_row) * GameModelConstants::SPACE_SIZE_IN_MILIMETERS;
    // A gem whose last fall ended one millisecond ago, and which starts without delay, keeps its
    // speed, so consecutive falls join up. Otherwise it starts from rest.
    if (_delay == 0 && gem->lastFallInfo.LastFallTime + 1 == Now()) {
        voInMilimetersPerSecond = gem->lastFallInfo.LastFallVf_inMilimetersPerSecond;
    }
    durationMS = GetMaxTimeInMilliseconds(s, voInMilimetersPerSecond, kGravity);
    gem->Lock(this, nullptr);
}

int FallGA::GetMaxTimeInMilliseconds(int s, int vo, int a) {
    // Solves s = vo*t + a*t*t/2 for t, in milliseconds. With s 8000, vo 3000 and a 1000 the root
    // is 5000, and (3000 - 5000) * 1000 / -1000 gives 2000.
    return HalvexMath::Div((vo - HalvexMath::ISqrt(s * 2 * a + vo * vo)) * 1000, -a);
}

void FallGA::OnStartAction() {
    Gameplay()._gemSelection->GemNoLongerSelectable(gem);
    // The end time must be set before registering, since the registry sorts by it. It is taken
    // here and not in the constructor because a staggered fall starts later.
    endTime = Now() + durationMS;
    Gameplay()._fallEndTimesLog->RegisterFallAction(this);
    Dispatch(
        GemFallEvent(gem->GemID, x_column, yo_row, yf_row, s, kGravity, voInMilimetersPerSecond, durationMS, isNewGem));
}

void FallGA::OnEndAction() {
    // Saved for a FallGA that may follow at once. Using the numbers above, 3000 + 2000 * 1000 /
    // 1000 gives a final speed of 5000.
    gem->lastFallInfo.LastFallTime = Now();
    gem->lastFallInfo.LastFallVf_inMilimetersPerSecond =
        voInMilimetersPerSecond + HalvexMath::Div(durationMS * kGravity, 1000);
}

bool FallGA::ActivatesMatchProcess() {
    GameplayModel& g = Gameplay();
    GameModelConstants& k = Constants();
    if (k.BALANCE_BOARD_ENABLED && g.QueueBoardReduction) {
        int area = k.Area();
        // True when the area is one row or one column above the minimum. With a minimum of 6 rows
        // and 5 columns that is 36 or 35.
        bool oneAbove = area == k.MIN_BOARD_ROWS * (k.MIN_BOARD_COLUMNS + 1) ||
                        area == k.MIN_BOARD_COLUMNS * (k.MIN_BOARD_ROWS + 1);
        if (oneAbove &&
            Now() - g.QueueBoardReductionTimestamp >= GameModelConstants::AUTO_MATCH_MAX_DURATION_BEFORE_MIN_SIZE) {
            // Once a queued reduction has waited long enough, landings stop starting matches.
            return false;
        }
    }
    // This fall leaves the registry first, otherwise it could be found as its own successor.
    g._fallEndTimesLog->RemoveFallAction(registryNode);
    registryNode = nullptr;
    g._fallEndTimesLog->PurgePastTimes();
    // Matches are checked only if the next landing is further off than the rest time; otherwise
    // that later fall decides. The subtraction is done in 64 bits because the end time may be the
    // largest int.
    return int64_t(g._fallEndTimesLog->GetNextEndTime()) - Now() > GameModelConstants::FALL_ACTION_MATCH_REST;
}

// The fall pass.

void FallProcess::PerformFall() {
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    for (int x = 0; x < k.BOARD_COLUMNS; ++x) {
        // Going from the bottom up closes a whole column in one pass: with row 1 empty, the gem of
        // row 2 drops to 1, and then the gem of row 3 drops to the freed 2.
        for (int y = 0; y < k.BOARD_ROWS; ++y) {
            SpaceModel* space = board.GetSpace(x, y);
            if (!space->Gem) {
                MakePieceFallOnSpace(*space);
            }
        }
    }
}

void FallProcess::MakePieceFallOnSpace(SpaceModel& target) {
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    for (int y = target.Y + 1; y < k.BOARD_ROWS; ++y) {
        SpaceModel* source = board.GetSpace(target.X, y);
        if (!source->Gem) {
            continue;
        }
        if (source->Gem->IsLocked()) {
            // A locked gem blocks the column, so gems above it can't pass through.
            return;
        }
        GemModel* gem = source->Gem;
        target.TakeGem(*source);
        GameActionPerformer::Perform<FallGA>(gem, target.X, y, target.Y, false, 0);
        return;
    }
}

// The fill pass.

void FillProcess::PerformFill() {
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    // Indexed by column, despite its name. It holds the row above the topmost gem, or 0 for an
    // empty column, and is read before FillGems supplies new gems.
    std::vector<int> firstEmptyCellByRow(size_t(k.BOARD_COLUMNS), 0);
    for (int x = 0; x < k.BOARD_COLUMNS; ++x) {
        for (int y = k.BOARD_ROWS - 1; y >= 0; --y) {
            if (board.GetSpace(x, y)->Gem) {
                firstEmptyCellByRow[size_t(x)] = y + 1;
                break;
            }
        }
    }
    bool allowMatches = Gameplay()._cascadesLimiter->AllowCascades();
    for (GemModel* newGem : board.Supplier.FillGems(allowMatches, {})) {
        MakePieceFillSpace(newGem, firstEmptyCellByRow);
    }
}

// Every new gem of a column falls as far as the spaces it fills plus one; each higher one 30 ms later.
void FillProcess::MakePieceFillSpace(GemModel* newGem, const std::vector<int>& firstEmptyCellByRow) {
    int x = newGem->CurrentSpace->X;
    int y = newGem->CurrentSpace->Y;
    int first = firstEmptyCellByRow[size_t(x)];
    // With 8 rows and the first empty cell at 5, gems for rows 5, 6 and 7 start at 9, 10 and 11,
    // so each falls 4 rows.
    GameActionPerformer::Perform<FallGA>(newGem, x, y - first + Constants().BOARD_ROWS + 1, y, true, y - first);
}

PiecesFallTask::PiecesFallTask() : HalvexTaskBase(Scheduler()) {}

FillBoardTask::FillBoardTask() : HalvexTaskBase(Scheduler()) {}

void FillBoardTask::Run() {
    GameModelConstants& k = Constants();
    BoardModel& board = Board();
    if (k.PREVENT_FILL_UNTIL_STATIC_BOARD && !board.IsStatic()) {
        return;
    }
    process.PerformFill();
    if (!board.IsIdle()) {
        return;
    }
    Model& model = TheModel();
    GameplayModel& g = Gameplay();
    Score().OnIdleBoardBeforeGameOverAttempt();
    // Game over comes before the other idle steps, and a true result skips them all, including
    // BoardIdleEvent.
    if (model.AttemptGameOver()) {
        return;
    }
    bool started = g.OnIdleBoard();
    g._cascadesLimiter->OnIdleBoard();
    Score().OnIdleBoard();
    // A resize has just locked every gem: a level-up that works on the gems waits for the next idle board.
    bool levelUpTouchesGems = k.IS_LEGACY || (k.IS_DYNAMIC_BOARD && !k.BALANCE_BOARD_ENABLED);
    bool isLevelUp = started && levelUpTouchesGems ? false : g._levelCompleteDetector->OnIdleBoard();
    Dispatch(BoardIdleEvent(isLevelUp));
    if (started || isLevelUp) {
        return;
    }
    // A time-out that waited for party time or a level-up that nothing is going to start runs now; one that waits
    // for a level-up under way runs from that level-up's own check, two seconds after it began.
    if (model.IsTimeoutQueued && !g._partyTimer && !g.IsPendingLevelUp) {
        model.RunQueuedTimeout();
        return;
    }
    const auto& moves = moveDetection.DetectMoves(model.AreAllBoardTooltipsShown());
    if (!moves.empty()) {
        return;
    }
    GameActionPerformer::Perform<ReshuffleExplodeGemsGA>();
    const int reshuffle = 2875;
    // Reached only when no move is left. Party time is added for the model timer alone: with 1000
    // left it gets 3875, the others 2875.
    model.GetModelTimer().OnGameAction(reshuffle + g.GetPartyTimeLeft());
    g.OnGameAction(reshuffle);
    board.OnGameAction(reshuffle);
}

// Cascades.

void CascadesLimiter::OnMatch(GameAction* parentAction) {
    // Only the first match caused by a fall sets the time. A null parent fails the cast and is
    // ignored.
    if (dynamic_cast<FallGA*>(parentAction) && firstCascadeMatchTime == -1) {
        firstCascadeMatchTime = Now();
    }
}

bool CascadesLimiter::AllowCascades() const {
    // Matches among new gems are allowed until the duration has passed since that first cascade;
    // with two colours they are always allowed.
    return firstCascadeMatchTime == -1 || Now() - firstCascadeMatchTime < GameModelConstants::CASCADES_DURATION ||
           int(Constants().GEM_COLORS) == 2;
}

// Swaps.

namespace {

GemMovementVO Movement(SpaceModel* from, SpaceModel* to, const std::string& id, int duration) {
    return {from->X, to->X, from->Y, to->Y, id, duration};
}

}  // namespace

SwapGA::SwapGA(GemModel* gemA, GemModel* gemB, bool isSwapBack, GameAction* parentAction, bool activateHypercube)
    : gemA(gemA),
      gemB(gemB),
      spaceA(gemA->CurrentSpace),
      spaceB(gemB->CurrentSpace),
      isSwapBack(isSwapBack),
      activateHypercube(activateHypercube) {
    gemA->Lock(this, parentAction);
    gemB->Lock(this, parentAction);
}

void SwapGA::OnStartAction() {
    Dispatch(GemSwapEvent(gemA->GemID, Movement(spaceA, spaceB, gemA->GemID, 166), gemB->GemID,
                          Movement(spaceB, spaceA, gemB->GemID, 166), isSwapBack));
    // The model changes places at the start, so the board already holds the new arrangement while
    // the swap plays.
    spaceA->SwapGems(*spaceB);
}

void SwapGA::OnEndAction() {
    if (Constants().IS_LEGACY || !activateHypercube) {
        return;
    }
    // If A isn't a hypercube, B is taken to be one without a test, so activateHypercube may be set
    // only when at least one of them is. Two cubes give the colour None.
    bool aCube = gemA->gemType == GemType::Hypercube;
    GemModel* cube = aCube ? gemA : gemB;
    GemColor color = aCube ? (gemB->gemType == GemType::Hypercube ? GemColor::None : gemB->gemColor) : gemA->gemColor;
    Gameplay()._matchProcess->QueueHypercubeActivation(cube, color, this);
}

void SwapGA::OnTriggerNewActions() {
    if (isSwapBack) {
        return;
    }
    // A gem no longer locked by this swap was taken over by another action, so the swap stands. If
    // both locks remain, the gems go back, and isSwapBack keeps that second swap from starting a
    // third.
    if (!gemA->IsLockedByAction(this) || !gemB->IsLockedByAction(this)) {
        Gameplay()._reminderModel->OnSwap();
        return;
    }
    GameActionPerformer::Perform<SwapGA>(gemB, gemA, true, this, false);
}

ComboSwapGA::ComboSwapGA(GemModel* gemA, GemModel* gemB, GameAction* parentAction) : gemA(gemA), gemB(gemB) {
    gemA->Lock(this, parentAction);
    gemB->Lock(this, parentAction);
}

void ComboSwapGA::OnStartAction() {
    SpaceModel* a = gemA->CurrentSpace;
    SpaceModel* b = gemB->CurrentSpace;
    // Only the event is sent; unlike SwapGA, the gems aren't exchanged between their spaces here.
    Dispatch(ComboSwapEvent(Movement(a, b, gemA->GemID, 210), Movement(b, a, gemB->GemID, 210)));
}

void ComboSwapGA::OnEndAction() {
    Gameplay()._comboSwapActivators->ActivateComboIfSpecial(gemA, gemB, this);
}

BoardIntroGA::BoardIntroGA(IntroContext context, int level, GameAction* parentAction)
    : introContext(context), level(level) {
    // Every gem is locked from construction on, before the intro starts.
    for (GemModel* gem : Board().Gems()) {
        gem->Lock(this, parentAction);
    }
}

void BoardIntroGA::OnStartAction() {
    std::vector<GemMovementVO> movements;
    for (GemModel* gem : Board().Gems()) {
        SpaceModel* s = gem->CurrentSpace;
        movements.push_back({s->X, s->X, s->Y + 10, s->Y, gem->GemID, 1000});
    }
    int target = Gameplay()._levelCompleteDetector->GetTargetLevel();
    // Without the test for -1, any level would count as having reached a target that isn't set.
    Dispatch(BoardIntroEvent(std::move(movements), introContext, level, target != -1 && level >= target));
}

void BoardIntroGA::OnEndAction() {
    if (introContext == IntroContext::LevelUp) {
        Dispatch(BoardIntroCompletedEvent(IntroContext::LevelUp));
    }
}

}  // namespace Tivra3PrimeMatch3
