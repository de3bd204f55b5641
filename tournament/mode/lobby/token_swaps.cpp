/*
 * Brings the tokens on the lobby grid closer to the order of the standings or scores, a limited
 * step at a time. `Run` picks one pattern per call; each finds tokens that stand wrongly and moves
 * them, mostly in pairs through `Swap`, while the full-row and plop-out patterns call
 * `MoveToTarget` themselves. The patterns carry state from call to call: the times of the last
 * swaps, overall and per row, the throttles, a cursor through the round's players and a generation
 * number for slot claims. Some of it is shared, so a swap made by one pattern can delay another.
 */
#include "tournament/mode/lobby/token_swaps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "tournament/mode/lobby/player_token.h"
#include "tournament/protocol/player_data.h"

namespace TivSuperTournament {

namespace {

using Move = PlayerToken::EMoveType;

int Score(const PlayerToken* token) {
    // A missing token or one without a player counts as 0, so it ranks level with players who have
    // not scored.
    return token && token->Player ? token->Player->UIScore : 0;
}

bool Gliding(const PlayerToken* token) {
    return token && token->isLerpingPos;
}

// The token standing on a slot, when the slot is in use.
PlayerToken* On(PlayerTarget* target) {
    return target && target->Owner().ActiveInHierarchy() ? target->HeldToken() : nullptr;
}

std::vector<PlayerTarget*> Row(PlayerTargetGrid& grid, int row) {
    std::vector<PlayerTarget*> slots;
    auto found = grid.TargetsByRow.find(row);
    if (found != grid.TargetsByRow.end()) {
        for (auto& ref : found->second) {
            if (auto* target = ref.TryGet(); target && target->Owner().ActiveInHierarchy()) {
                slots.push_back(target);
            }
        }
    }
    return slots;
}

// The lowest-scored token of a row (first found on ties), or the highest.
PlayerToken* Extreme(const std::vector<PlayerTarget*>& row, bool lowest) {
    PlayerToken* best = nullptr;
    for (PlayerTarget* slot : row) {
        PlayerToken* token = On(slot);
        if (!token) {
            continue;
        }
        if (!best || (lowest ? Score(token) < Score(best) : Score(token) > Score(best))) {
            best = token;
        }
    }
    return best;
}

int RowCount(const PlayerTargetGrid& grid) {
    // The highest row number plus one, not the count of entries: rows 0, 1 and 3 give 4, and `Row`
    // returns an empty list for the gap.
    return grid.TargetsByRow.empty() ? 0 : grid.TargetsByRow.rbegin()->first + 1;
}

}  // namespace

// Trades the slots of two tokens. Returns false, with nothing moved and `swapCount` unchanged,
// when either token or its slot is missing or both are the same, so callers can pass in unchecked
// lookups.
bool TokenSwaps::Swap(PlayerToken* a, PlayerToken* b, int& swapCount, float block, const SwapContext& c) {
    if (!a || !b || a == b) {
        return false;
    }
    // Both slots are read before the first move, because `a` is sent to another slot before `b` is
    // given the one `a` had.
    PlayerTarget* ta = a->Target.TryGet();
    PlayerTarget* tb = b->Target.TryGet();
    if (!ta || !tb || ta == tb) {
        return false;
    }
    a->MoveToTarget(tb, Move::MoveToTarget, c.now);
    b->MoveToTarget(ta, Move::MoveToTarget, c.now);
    if (c.blockPregame) {
        c.blockPregame(block);
    }
    // Counts tokens, not trades, the same unit as `GlidingCount`, so the callers can start from
    // that and keep adding.
    swapCount += 2;
    return true;
}

bool TokenSwaps::Swap(PlayerToken* a, PlayerTarget* target, int& swapCount, float block, const SwapContext& c) {
    if (!a || !target) {
        return false;
    }
    // An empty slot gives no partner, so nothing moves into it this way; a token already on the
    // slot is its own partner and is refused as well.
    return Swap(a, target->HeldToken(), swapCount, block, c);
}

int TokenSwaps::GlidingCount(const SwapContext& c) {
    int count = 0;
    for (PlayerToken* token : c.activeTokens) {
        count += Gliding(token) ? 1 : 0;
    }
    return count;
}

// True while the local player's token is gliding or was swapped less than `kLooseSwapFreq` ago;
// the passes that ask then leave the whole grid alone.
bool TokenSwaps::LocalGuard(const SwapContext& c) {
    if (!c.localHasRecord) {
        return false;
    }
    PlayerToken* local = c.token(c.localPlayerId, false);
    return local && (Gliding(local) || c.now - local->LastSwapTime < PlayerToken::kLooseSwapFreq);
}

float TokenSwaps::RowSwapTime(int row) const {
    auto found = lastRowSwapTimes.find(row);
    // A row without an entry reads as swapped at time 0, so while `now` is still 0.5 or less
    // `SwapTokenTargets_FullRowPairs` treats it as just swapped.
    return found == lastRowSwapTimes.end() ? 0 : found->second;
}

void TokenSwaps::Run(ESortPattern pattern, const SwapContext& c) {
    switch (pattern) {
        case ESortPattern::Direct:
            SwapTokenTargets_Direct(c);
            break;
        case ESortPattern::Heapish:
            SwapTokenTargets_Heapish(c);
            break;
        case ESortPattern::Layered:
            SwapTokenTargets_Layered(c);
            break;
        case ESortPattern::FullRowPairs:
            SwapTokenTargets_FullRowPairs(c);
            break;
        case ESortPattern::MinimalPlayerCentric:
            SwapTokenTargets_MinimalPlayerCentric(c);
            break;
        case ESortPattern::MeasuredPlopOut:
            SwapTokenTargets_MeasuredPlopOut(c);
            break;
    }
}

// The same walk as in `SwapTokenTargets_Direct`, but without waiting for an interval.
void TokenSwaps::SwapTokenTargets_WrapItUp(const SwapContext& c) {
    if (LocalGuard(c)) {
        return;
    }
    int count = GlidingCount(c);
    // Puts each standing on the slot of the same index, front to back, so later trades leave the
    // finished slots alone. With A, B, C due and C, A, B standing, the first trade gives A, C, B
    // and the second A, B, C.
    for (std::size_t n = 0; n < c.standings.size(); ++n) {
        if (Swap(c.token(c.standings[n], true), c.grid->GetTarget(static_cast<int>(n)), count, 4, c)) {
            lastSwapTime = c.now;
        }
    }
}

void TokenSwaps::SwapTokenTargets_Direct(const SwapContext& c) {
    if (c.now - lastSwapTime < c.grid->CurrentLobbyTuning.SortIntervalBig) {
        return;
    }
    // Set ahead of the guard, so a pass that the guard ends still uses up the interval.
    lastSwapTime = c.now;
    // The results are dropped here. The loop comes before the guard, so the lookups are made even
    // when the guard then ends the pass.
    for (std::int32_t id : c.standings) {
        c.token(id, true);
    }
    if (LocalGuard(c)) {
        return;
    }
    int count = GlidingCount(c);
    for (std::size_t n = 0; n < c.standings.size(); ++n) {
        if (Swap(c.token(c.standings[n], true), c.grid->GetTarget(static_cast<int>(n)), count, 4, c)) {
            lastSwapTime = c.now;
        }
    }
}

// Makes at most one trade per call, since a trade adds 2 to `count` and both loops stop at 2. The
// row comparison is reached only when no token found a lower-scored one in its `AboveTight` slots.
void TokenSwaps::SwapTokenTargets_Heapish(const SwapContext& c) {
    int count = 0;
    const int players = static_cast<int>(c.roundPlayers.size());
    for (int visit = 0; visit < players && count < 2; ++visit) {
        // The cursor outlives the call, so the next one goes on with the following player instead
        // of favouring the front of the list. The modulo also brings it back into range when the
        // list has become shorter, and an empty list never gets here.
        updateTokenTargetsProgress = (updateTokenTargetsProgress + 1) % players;
        PlayerToken* token = c.token(c.roundPlayers[static_cast<std::size_t>(updateTokenTargetsProgress)], true);
        if (!token || Gliding(token) || !token->Target.TryGet()) {
            continue;
        }
        PlayerToken* lowest = nullptr;
        // Of the lower-scored tokens above, the lowest gives way, which puts right the largest
        // difference.
        for (auto& ref : token->Target->AboveTight) {
            PlayerToken* above = On(ref.TryGet());
            if (above && !Gliding(above) && Score(above) < Score(token) && (!lowest || Score(above) < Score(lowest))) {
                lowest = above;
            }
        }
        if (Swap(token, lowest, count, 2, c)) {
            lastSwapTime = c.now;
        }
    }
    for (int r = 1; r < RowCount(*c.grid) && count < 2; ++r) {
        const auto upper = Row(*c.grid, r - 1), lower = Row(*c.grid, r);
        PlayerToken* low = Extreme(upper, true);
        PlayerToken* high = Extreme(lower, false);
        // Starts near the lowest float, so that any real swap time replaces it. The pair is left
        // alone until more than 1 has passed since the last swap of every token in the upper row.
        float latest = -3.4e38f;
        for (PlayerTarget* slot : upper) {
            if (PlayerToken* t = On(slot)) {
                latest = std::max(latest, t->LastSwapTime);
            }
        }
        if (low && high && Score(low) < Score(high) && c.now - latest > 1) {
            if (Swap(low, high, count, 2, c)) {
                lastSwapTime = c.now;
            }
        }
    }
}

void TokenSwaps::SwapTokenTargets_Layered(const SwapContext& c) {
    if (c.now - lastLayeredSwapTime < c.grid->CurrentLobbyTuning.SortIntervalBig) {
        return;
    }
    // Set before the gliding check, so a pass that finds tokens still moving waits a full interval
    // before it tries again.
    lastLayeredSwapTime = c.now;
    if (GlidingCount(c) > 0) {
        return;
    }
    int count = 0;
    const int rows = RowCount(*c.grid);
    for (int r = 0; r < rows; ++r) {
        if (r + 1 < rows) {
            // Trades the lowest of the upper row for the highest of the lower until no lower score
            // beats an upper one. With 5, 1 over 9, 3 the 1 and the 9 change places, then 5
            // against 3 ends the loop. The rows are read anew each time to see the last trade, and
            // 100 bounds the work. Going down the rows, a token climbs at most one row per pass.
            for (int repeat = 0; repeat < 100; ++repeat) {
                PlayerToken* low = Extreme(Row(*c.grid, r), true);
                PlayerToken* high = Extreme(Row(*c.grid, r + 1), false);
                if (!low || !high || Score(high) <= Score(low) || !Swap(low, high, count, 2, c)) {
                    break;
                }
                lastRowSwapTimes[r] = lastRowSwapTimes[r + 1] = c.now;
                lastSwapTime = c.now;
            }
        }
        // Comparing times for equality works because this pass stamps the rows with this same
        // `c.now`. The row above counts too: after a trade between rows 0 and 1, row 2 is also
        // left unsorted this time. `contains` comes first so that the lookup adds no entry.
        const bool swappedNow = (lastRowSwapTimes.contains(r) && lastRowSwapTimes[r] == c.now) ||
                                (r > 0 && lastRowSwapTimes.contains(r - 1) && lastRowSwapTimes[r - 1] == c.now);
        if (swappedNow) {
            continue;
        }
        // Along the row, the higher score to the left.
        const auto slots = Row(*c.grid, r);
        // A single sweep of neighbours, not a full sort; what is still out of order is left to
        // later passes.
        for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
            PlayerToken* left = On(slots[i]);
            PlayerToken* right = On(slots[i + 1]);
            if (left && right && !Gliding(left) && !Gliding(right) && Score(left) < Score(right)) {
                Swap(left, right, count, 2, c);
            }
        }
    }
}

void TokenSwaps::SwapTokenTargets_FullRowPairs(const SwapContext& c) {
    if (c.now - lastSwapTime < c.grid->CurrentLobbyTuning.SortIntervalBig) {
        return;
    }
    lastSwapTime = c.now;
    const int rows = RowCount(*c.grid);
    // The passes alternate between the pairs 0-1, 2-3 and the pairs 1-2, 3-4. With fixed pairs a
    // token could never leave its two rows.
    for (int r = fullRowPairsOddEven ? 0 : 1; r + 1 < rows; r += 2) {
        // A pair rests for half a second after either of its rows has changed.
        if (c.now - RowSwapTime(r) <= 0.5f || c.now - RowSwapTime(r + 1) <= 0.5f) {
            continue;
        }
        // Upper row first, so that filling the slots in sorted order puts the higher scores in the
        // upper row.
        std::vector<PlayerTarget*> slots = Row(*c.grid, r);
        const auto lower = Row(*c.grid, r + 1);
        slots.insert(slots.end(), lower.begin(), lower.end());
        std::vector<PlayerToken*> tokens;
        bool full = true;
        for (PlayerTarget* slot : slots) {
            PlayerToken* token = On(slot);
            full = full && token;
            tokens.push_back(token);
        }
        // One empty slot rules the pair out, which is also why the tokens below can be used
        // without a null check.
        if (!full) {
            continue;
        }
        // Highest first; equal scores keep their slots' order.
        std::vector<std::size_t> order(tokens.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // Sorts indices because `std::sort` promises no order among equals; the index breaks ties.
        // Scores 5, 9 over 9, 7 give the order 1, 2, 3, 0, so the rows become 9, 9 over 7, 5.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return Score(tokens[a]) != Score(tokens[b]) ? Score(tokens[a]) > Score(tokens[b]) : a < b;
        });
        std::vector<PlayerToken*> sorted;
        for (std::size_t i : order) {
            sorted.push_back(tokens[i]);
        }
        tokens = sorted;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            PlayerToken* token = tokens[i];
            PlayerTarget* old = token->Target.TryGet();
            if (old == slots[i]) {
                continue;
            }
            // Moved one by one rather than with `Swap`, since the new order can be any
            // rearrangement and not just pairs changing places.
            token->MoveToTarget(slots[i], Move::MoveToTarget, c.now);
            if (c.blockPregame) {
                c.blockPregame(2);
            }
            lastSwapTime = c.now;
            // Both the row entered and the row left are stamped, for the rest period checked at
            // the top of the loop.
            lastRowSwapTimes[slots[i]->Row] = c.now;
            if (old) {
                lastRowSwapTimes[old->Row] = c.now;
            }
        }
    }
    fullRowPairsOddEven = !fullRowPairsOddEven;
}

// Three kinds of trade, each with its own throttle: the first six standings, the surroundings of
// the local player, and small steps upward for the others. The local player's token is moved in
// the second kind alone; the other two pass it over.
void TokenSwaps::SwapTokenTargets_MinimalPlayerCentric(const SwapContext& c) {
    if (!c.localHasRecord) {
        return;
    }
    PlayerToken* local = c.token(c.localPlayerId, true);
    if (!local) {
        return;
    }
    const PackingTuning& tuning = c.grid->CurrentLobbyTuning;
    // The three are created together, so testing one is enough. They wait for the first call
    // because their intervals come from the grid's tuning.
    if (!TopSwapIntervalThrottle) {
        TopSwapIntervalThrottle = IntervalThrottle{0, tuning.SortIntervalBig};
        PlayerSwapIntervalThrottle = IntervalThrottle{0, tuning.SortIntervalBig};
        SmallSwapIntervalThrottle = IntervalThrottle{0, tuning.SortIntervalSmall};
    }
    // `Peek` comes first and `Commit` only where the trades are made, so a pass given up in
    // between, for instance with too many tokens gliding, commits nothing.
    const bool top = TopSwapIntervalThrottle->Peek(c.now);
    const bool player = !Gliding(local) && PlayerSwapIntervalThrottle->Peek(c.now);
    const bool small = SmallSwapIntervalThrottle->Peek(c.now);
    if (!top && !player && !small) {
        return;
    }
    int count = GlidingCount(c);
    const auto at = std::find(c.standings.begin(), c.standings.end(), c.localPlayerId);
    if (count > tuning.MaxSimultaneousSwaps || at == c.standings.end()) {
        return;
    }
    const int localPos = static_cast<int>(at - c.standings.begin());
    const int size = static_cast<int>(c.standings.size());
    if (localPos >= static_cast<int>(c.grid->Targets.size())) {
        return;
    }
    if (top && TopSwapIntervalThrottle->Commit(c.now)) {
        for (int i = 0; i < std::min(6, size); ++i) {
            PlayerToken* token = c.token(c.standings[static_cast<std::size_t>(i)], true);
            PlayerTarget* slot = c.grid->GetTarget(i);
            PlayerToken* there = slot ? slot->HeldToken() : nullptr;
            if (token && there && !token->IsLocal && !there->IsLocal) {
                Swap(token, there, count, 2, c);
            }
        }
    }
    if (player && PlayerSwapIntervalThrottle->Commit(c.now)) {
        // The two standings on either side of the player and the player as well, cut off at the
        // ends: position 5 of 20 covers 3 to 7, position 0 covers 0 to 2.
        for (int i = std::max(0, localPos - 2); i <= std::min(size - 1, localPos + 2); ++i) {
            Swap(c.token(c.standings[static_cast<std::size_t>(i)], true), c.grid->GetTarget(i), count, 2, c);
        }
        // Read after the trades above, which may have moved the player to another slot.
        PlayerTarget* localSlot = local->Target.TryGet();
        if (localSlot) {
            // Gets the others onto the right side of the player, not onto their exact slots. With
            // the player fifth on slot 5, standing 2 on slot 9 and standing 7 on slot 3, those two
            // trade: one now stands above the player and the other below.
            for (int i = std::min(localSlot->GridIndex - 1, size - 1); i >= 0; --i) {
                PlayerToken* token = c.token(c.standings[static_cast<std::size_t>(i)], true);
                if (!token || !token->Target.TryGet() || token->Target->GridIndex <= localSlot->GridIndex) {
                    continue;
                }
                // Someone who belongs above the player stands below: trade with someone below who stands above.
                for (int j = localPos; j < size; ++j) {
                    PlayerToken* other = c.token(c.standings[static_cast<std::size_t>(j)], true);
                    if (other && other->Target.TryGet() && other->Target->GridIndex < localSlot->GridIndex) {
                        Swap(token, other, count, 2, c);
                        break;
                    }
                }
            }
        }
    }
    if (small && SmallSwapIntervalThrottle->Commit(c.now)) {
        const int players = static_cast<int>(c.roundPlayers.size());
        // The same upward step as in `SwapTokenTargets_Heapish`, and with the same cursor, but
        // `count` starts with the tokens already gliding and the limit comes from the tuning.
        for (int visit = 0; visit < players && count < tuning.MaxSimultaneousSwaps; ++visit) {
            updateTokenTargetsProgress = (updateTokenTargetsProgress + 1) % players;
            const std::int32_t id = c.roundPlayers[static_cast<std::size_t>(updateTokenTargetsProgress)];
            if (id == c.localPlayerId) {
                continue;
            }
            PlayerToken* token = c.token(id, true);
            if (!token || Gliding(token) || !token->Target.TryGet()) {
                continue;
            }
            PlayerToken* lowest = nullptr;
            for (auto& ref : token->Target->AboveTight) {
                PlayerToken* above = On(ref.TryGet());
                if (above && !above->IsLocal && !Gliding(above) && Score(above) < Score(token) &&
                    (!lowest || Score(above) < Score(lowest))) {
                    lowest = above;
                }
            }
            Swap(token, lowest, count, 2, c);
        }
    }
}

// Spreads the scored players over a band around the middle of `n` places, which widens from half
// of them to all once half the players have scored. With 16 places and 4 scored, `coverage` is
// 0.375 and positions 0 to 3 get 2, 5, 8 and 11; with 8 scored they get 0, 2, 4 and 6.
int TokenSwaps::CalcIdealSparseIndexForPlayer(int scored, int p, int n) {
    if (n <= 0) {
        return 0;
    }
    const double half = static_cast<double>(n) / 2;
    const double coverage = 0.25 + 0.25 * std::clamp(static_cast<double>(scored) / half, 0.0, 1.0);
    const double t = (0.5 - coverage) + (static_cast<double>(p) / static_cast<double>(scored)) * 2 * coverage;
    // With nobody scored the division by zero gives infinity or NaN, and each position gets 0.
    if (!std::isfinite(t)) {
        return 0;
    }
    const double slot = std::trunc(t * static_cast<double>(n));
    // A position at or past the scored count can land beyond the end: position 12 with 8 scored of
    // 16 gives 24, held to 15.
    return static_cast<int>(std::clamp(slot, 0.0, static_cast<double>(n - 1)));
}

void TokenSwaps::SwapTokenTargets_MeasuredPlopOut(const SwapContext& c) {
    if (!PlopReorgThrottle) {
        PlopReorgThrottle = IntervalThrottle{0, 5};
    }
    if (!PlopReorgThrottle->Commit(c.now)) {
        return;
    }
    // New tokens get a slot first, so that the reorganisation after it, which handles tokens with
    // a slot, already includes them.
    DoSparsePlopOut(c);
    DoPlopReorg(c);
}

void TokenSwaps::DoSparsePlopOut(const SwapContext& c) {
    const int n = static_cast<int>(c.standings.size());
    int scored = 0;
    for (std::int32_t id : c.standings) {
        PlayerToken* token = c.token(id, false);
        scored += token && token->Player && token->Player->UIScoreTarget >= 1 ? 1 : 0;
    }
    for (int p = 0; p < n; ++p) {
        PlayerToken* token = c.token(c.standings[static_cast<std::size_t>(p)], false);
        // Just the scorers without a slot are placed here; the rest keep what they have.
        if (!token || !token->Player || token->Player->UIScoreTarget <= 0 || token->Target.TryGet()) {
            continue;
        }
        const int ideal = CalcIdealSparseIndexForPlayer(scored, p, n);
        const int slots = static_cast<int>(c.grid->Targets.size());
        // Searches outward from the ideal slot, the lower side first: ideal, then -1, +1, -2, +2.
        // Twice the slot count in steps reaches every slot from any ideal inside the grid. If none
        // is free, the token stays without a slot for this pass.
        for (int step = 0; step <= 2 * slots; ++step) {
            const int offset = (step + 1) / 2;
            const int index = step % 2 == 1 ? ideal - offset : ideal + offset;
            if (index < 0 || index >= slots) {
                continue;
            }
            PlayerTarget* slot = c.grid->Targets[static_cast<std::size_t>(index)].TryGet();
            if (slot && slot->Owner().ActiveInHierarchy() && !slot->HeldToken()) {
                token->MoveToTarget(slot, Move::GrowOutAtTarget, c.now);
                break;
            }
        }
    }
}

void TokenSwaps::DoPlopReorg(const SwapContext& c) {
    // A new generation frees every slot for claiming at once, without going through them: a slot
    // is taken when it carries the current number.
    ++currentAssignmentGen;
    const int n = static_cast<int>(c.standings.size());
    int scored = 0;
    std::vector<PlayerToken*> placed;
    for (std::int32_t id : c.standings) {
        PlayerToken* token = c.token(id, false);
        scored += token && token->Player && token->Player->UIScoreTarget >= 1 ? 1 : 0;
        // Tokens without a slot leave a null, so that the index stays the position in the
        // standings.
        placed.push_back(token && token->Target.TryGet() ? token : nullptr);
    }
    const int slots = static_cast<int>(c.grid->Targets.size());
    auto open = [&](int index) {
        PlayerTarget* slot = c.grid->Targets[static_cast<std::size_t>(index)].TryGet();
        return slot && slot->Owner().ActiveInHierarchy() && slot->AssignmentGen < currentAssignmentGen ? slot : nullptr;
    };
    for (int p = 0; p < n; ++p) {
        PlayerToken* token = placed[static_cast<std::size_t>(p)];
        if (!token) {
            continue;
        }
        const int ideal = CalcIdealSparseIndexForPlayer(scored, p, n);
        PlayerTarget* found = nullptr;
        // The ideal never falls from one position to the next, so searching upward keeps the
        // tokens in standing order along the slots for as long as it finds one.
        for (int i = ideal; i < slots && !found; ++i) {
            found = open(i);
        }
        if (!found) {
            tivra::Log::Info("CLOWN - awkward back searching to find open target");
            // The ideal is counted in standings and may lie past the last slot, so the way back
            // starts at the last slot at most.
            for (int i = std::min(ideal, slots - 1); i >= 0 && !found; --i) {
                found = open(i);
            }
        }
        if (!found) {
            continue;
        }
        found->AssignmentGen = currentAssignmentGen;
        // The holder gives the slot up before the new token moves in. `placed` was gathered before
        // any move, so a token pushed out ahead of its turn still gets its own search.
        if (PlayerToken* there = found->HeldToken(); there && there != token) {
            there->ClearTarget(false);
        }
        token->MoveToTarget(found, Move::MoveToTarget, c.now);
    }
}

}  // namespace TivSuperTournament
