#pragma once
// Between rounds the tokens come to show the standings (standings place n on grid slot n) a few swaps at a time,
// so that the grid never reshuffles all at once while scores keep changing. One pass runs per update: the one the
// grid's packing tuning names, or once the tournament wraps up the pass that puts every token straight in place.
// Every swap holds the next round back a little, so the grid is at rest before a round starts.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "tournament/mode/lobby/player_target_grid.h"

namespace TivSuperTournament {

class PlayerToken;
class PlayerTarget;

// Passes no more often than its interval.
struct IntervalThrottle {
    float LastTime = 0;
    float Interval = 1;
    bool Peek(float now) const { return now - LastTime > Interval; }
    bool Commit(float now) {
        if (!Peek(now)) {
            return false;
        }
        LastTime = now;
        return true;
    }
};

// What a pass reads of the screen.
struct SwapContext {
    // Filled for one pass and dropped after it: the grid outlives the pass.
    PlayerTargetGrid* grid = nullptr;
    // The player's token, snapped into the first free slot when asked and it has none.
    std::function<PlayerToken*(std::int32_t playerId, bool ensureHasTarget)> token;
    std::vector<std::int32_t> standings;     // best first
    std::vector<std::int32_t> roundPlayers;  // the round's players, as the round lists them
    std::vector<PlayerToken*> activeTokens;  // every token shown
    std::int32_t localPlayerId = -1;
    bool localHasRecord = false;
    float now = 0;
    std::function<void(float)> blockPregame;
};

class TokenSwaps {
public:
    int updateTokenTargetsProgress = 0;
    float lastSwapTime = 0, lastLayeredSwapTime = 0;
    std::map<int, float> lastRowSwapTimes;
    bool fullRowPairsOddEven = false;
    int currentAssignmentGen = 0;
    std::optional<IntervalThrottle> TopSwapIntervalThrottle, PlayerSwapIntervalThrottle, SmallSwapIntervalThrottle,
        PlopReorgThrottle;

    void Run(ESortPattern pattern, const SwapContext& c);
    void SwapTokenTargets_WrapItUp(const SwapContext& c);
    void SwapTokenTargets_Direct(const SwapContext& c);
    void SwapTokenTargets_Heapish(const SwapContext& c);
    void SwapTokenTargets_Layered(const SwapContext& c);
    void SwapTokenTargets_FullRowPairs(const SwapContext& c);
    void SwapTokenTargets_MinimalPlayerCentric(const SwapContext& c);
    void SwapTokenTargets_MeasuredPlopOut(const SwapContext& c);
    void DoSparsePlopOut(const SwapContext& c);
    void DoPlopReorg(const SwapContext& c);
    static int CalcIdealSparseIndexForPlayer(int scoredPlayersCount, int sortedPlayerIndex, int playerCount);

    // Each token moves to the other's slot; nothing when either is missing or they share a slot.
    static bool Swap(PlayerToken* a, PlayerToken* b, int& swapCount, float swapPreGameBlockDuration,
                     const SwapContext& c);
    static bool Swap(PlayerToken* a, PlayerTarget* target, int& swapCount, float swapPreGameBlockDuration,
                     const SwapContext& c);

private:
    static int GlidingCount(const SwapContext& c);
    static bool LocalGuard(const SwapContext& c);
    float RowSwapTime(int row) const;
};

}  // namespace TivSuperTournament
