/*
 * Declares the timed actions that move gems and the scheduler tasks that set falls and refills
 * going. Each action gives its length through GetDuration and acts in its start and end hooks; the
 * length is fixed for the swaps and the intro but held per object for a fall. A fall and its
 * registry node point at each other, so the two links have to be dropped together. The tasks hold
 * their process by value, so its state lasts as long as the task.
 */
#pragma once
// Moving gems: the swap and its swap back, the combo swap, the board intro, falls into empty spaces, the refill
// from above and the limit on cascades. Falls follow integer kinematics (1000 mm to a space, 70000 mm/s²) so
// that a seed and its inputs always give the same times.

#include "games/match3/rules/actions.h"
#include "games/match3/rules/board.h"
#include "games/match3/rules/moves.h"
#include "legacy/linked_list.h"
#include "legacy/scheduler.h"

namespace Tivra3PrimeMatch3 {

class FallGA;

// Holds bare pointers and so keeps no fall alive: a fall has to leave the list before it is
// destroyed.
class FallActionsRegistry {
public:
    using Node = Tivra3PrimeLegacy::LinkedListNode<FallGA*>;
    void RegisterFallAction(FallGA* fall);
    void RemoveFallAction(Node* node);
    void PurgePastTimes();
    int GetNextEndTime() const;

private:
    Tivra3PrimeLegacy::LinkedList<FallGA*> fallActionsOrderedByEndTimes;
};

// At the constants stated above, a gem that falls one space from rest needs sqrt(2 * 1000 / 70000)
// s, about 169 ms, and four spaces need twice that, since time grows with the root of the
// distance.
class FallGA : public GameAction {
public:
    FallGA(GemModel* gem, int x_column, int yo_row, int yf_row, bool isNewGem, int upperDisplacement);
    static int GetMaxTimeInMilliseconds(int s, int vo, int a);

    std::string GetName() const override { return "FallAction"; }
    int GetDuration() override { return durationMS; }
    void OnStartAction() override;
    void OnEndAction() override;
    bool ActivatesMatchProcess() override;
    bool IncrementsComboScoreOnMatch() override { return true; }
    int GetEndTime() const { return endTime; }
    void SetRegistryPointer(FallActionsRegistry::Node* node) { registryNode = node; }

private:
    GemModel* gem;
    int x_column, yo_row, yf_row;
    bool isNewGem;
    int durationMS = 0;
    int s = 0;
    int voInMilimetersPerSecond = 0;
    int endTime = 0;
    // The registry's node for this fall, or none: set to none whenever the registry lets the node go.
    FallActionsRegistry::Node* registryNode = nullptr;
};

class FallProcess {
public:
    void PerformFall();
    void MakePieceFallOnSpace(SpaceModel& targetSpace);
};

class FillProcess {
public:
    void PerformFill();
    void MakePieceFillSpace(GemModel* newGem, const std::vector<int>& firstEmptyCellByRow);
};

class PiecesFallTask : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    PiecesFallTask();
    void Run() override { process.PerformFall(); }

private:
    FallProcess process;
};

class FillBoardTask : public Tivra3PrimeLegacy::HalvexTaskBase {
public:
    FillBoardTask();
    void Run() override;

private:
    FillProcess process;
    MoveDetectionProcess moveDetection;
};

class CascadesLimiter {
public:
    void OnMatch(GameAction* parentAction);
    bool AllowCascades() const;
    void OnIdleBoard() { firstCascadeMatchTime = -1; }

private:
    // -1 stands for no cascade match since the board last rested. OnIdleBoard has to be called at
    // rest, or the next cascade is measured from an old start.
    int firstCascadeMatchTime = -1;
};

class SwapGA : public GameAction {
public:
    SwapGA(GemModel* gemA, GemModel* gemB, bool isSwapBack, GameAction* parentAction, bool activateHypercube);
    std::string GetName() const override { return "SwapGem"; }
    int GetDuration() override { return 166; }
    void OnStartAction() override;
    void OnEndAction() override;
    void OnTriggerNewActions() override;
    // True for a swap back as well, since isSwapBack is not looked at here.
    bool ActivatesMatchProcess() override { return true; }

private:
    GemModel* gemA;
    GemModel* gemB;
    SpaceModel* spaceA;
    SpaceModel* spaceB;
    bool isSwapBack;
    bool activateHypercube;
};

class ComboSwapGA : public GameAction {
public:
    ComboSwapGA(GemModel* gemA, GemModel* gemB, GameAction* parentAction);
    std::string GetName() const override { return "ComboSwapGA"; }
    int GetDuration() override { return 210; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    GemModel* gemA;
    GemModel* gemB;
};

class BoardIntroGA : public GameAction {
public:
    BoardIntroGA(IntroContext context, int level, GameAction* parentAction);
    std::string GetName() const override { return "BoardIntro"; }
    int GetDuration() override { return 1000; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    IntroContext introContext;
    int level;
};

}  // namespace Tivra3PrimeMatch3
