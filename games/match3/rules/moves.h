#pragma once
// Moves on a resting board: whether any swap would do something (if not, the board is exploded and refilled),
// and which one to suggest as a hint.

#include <memory>
#include <string>
#include <vector>

#include "games/match3/rules/actions.h"
#include "games/match3/rules/enums.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeMatch3 {

class GemModel;
class SpaceModel;
class MatchCase;

enum class PotentialMoveType { Match3 = 0, Match4 = 1, Match5 = 2, ComboSwap = 3, Hypercube = 4 };

// A hint's gems stay in the warehouse's arena to the run's end.
struct PotentialMoveData {
    GemModel* Gem = nullptr;
    PotentialMoveType MoveType = PotentialMoveType::Match3;
    SuggestedSwapDirection SwapDirection = SuggestedSwapDirection::None;
    std::vector<GemModel*> GemsInvolved;
};

struct HintData {
    std::string GemId;
    int Row = 0;
    int Column = 0;
    SuggestedSwapDirection SwapDirection = SuggestedSwapDirection::None;
};

// A template cell and the board space it covers.
struct PatternToBoardSpaceVO {
    SpaceModel* Space = nullptr;
    int PatternX = 0;
    int PatternY = 0;
};

struct MatchTemplate;

class MoveDetectionProcess {
public:
    // A debug build leaves the three-in-a-row moves out while it is off.
    static inline bool DebugMatch3Enabled = true;

    MoveDetectionProcess();
    ~MoveDetectionProcess();
    const std::vector<PotentialMoveData>& DetectMoves(bool stopAtFirstMove);
    bool IsGemContainedInPotentialMoves(const GemModel* gem) const;
    // Power, hypercube, star or rocket.
    static bool IsSpecialGem(const GemModel* gem);

private:
    std::vector<std::unique_ptr<MatchCase>> matchCases;
    std::vector<PotentialMoveData> potentialMoves;
    bool keepDetectingMoves = true;
    // The cells of the template at one position, grouped by their gem's colour in order of first appearance.
    std::vector<std::pair<GemColor, std::vector<PatternToBoardSpaceVO>>> colorGroups;

    void SearchPatternInBoard(const MatchTemplate& pattern, bool stopAtFirstMove);
    void SearchPotentialMovesForAMatch(SpaceModel* space, const MatchTemplate& pattern, bool stopAtFirstMove);
    void SearchComboSwaps();
};

class HintFinder {
public:
    explicit HintFinder(uint32_t seed) : random(seed) {}
    std::unique_ptr<HintData> GetHint();

private:
    MoveDetectionProcess process;
    Tivra3PrimeAPI::Tivra3PrimeRandom random;
};

class ReshuffleExplodeGemsGA : public GameAction {
public:
    ReshuffleExplodeGemsGA();
    std::string GetName() const override { return "ReshuffleExplodeGems"; }
    int GetDuration() override { return 1875; }
    void OnStartAction() override;
    void OnEndAction() override;
    void OnTriggerNewActions() override;

private:
    std::vector<std::string> gemIds;
    std::vector<GemType> specialGemsToCarryOver;
};

class ReshuffleFillBoardGA : public GameAction {
public:
    explicit ReshuffleFillBoardGA(const std::vector<GemType>& carried);
    std::string GetName() const override { return "ReshuffleFillBoard"; }
    int GetDuration() override { return 1000; }
    void OnStartAction() override;
};

}  // namespace Tivra3PrimeMatch3
