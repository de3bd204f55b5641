/*
 * Keeps the rack's slots, its active index and the powerups waiting on slots in step while bubbles
 * are loaded, fired and swapped. Refill rolls colours from those the board still has, makes the
 * bubbles on the board and applies what was queued; DetachCurrentBubble empties the active slot
 * and turns to the next occupied one through GetInPosition, which reports turns to the game flow.
 * Slots hold bubble ids, while the board makes and frees the bubbles. The empty flag and the
 * bubble count are cached beside the slots, so code that changes a slot has to refresh them.
 */
#include "games/bubbles/rules/hopper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/bubbles/rules/powerups.h"

namespace Tivra3PrimeBubblePopper {

using TivProto::ProtoUtility;

// The result is an exponent for a draw between 0 and 1, and a power below 1 lifts such a draw.
// With two colours, 0.4 becomes about 0.503, which RollColors turns into index 1 (0.503 * 2 *
// 0.999 = 1.005); unbiased it would be index 0.
float Hopper::ColorBias(int maxColors) {
    switch (maxColors) {
        case 2:
            return 0.75f;
        case 3:
            return 0.85f;
        case 4:
            return 0.9f;
        default:
            return 1.0f;
    }
}

std::vector<int> Hopper::RollColors(Tivra3PrimeRandom& random, const std::vector<int>& remaining, int count,
                                    int maxColors, bool sortByColor) {
    const std::vector<int> palette = ProtoUtility::RandomSelect(random, remaining, maxColors);
    const float bias = ColorBias(maxColors);
    std::vector<int> indices;
    for (int i = 0; i < count; ++i) {
        const float u = ProtoUtility::RandomFloat01(random);
        // The 0.999 keeps a draw of exactly 1 inside the palette: with four colours it gives
        // 3.996, so index 3.
        indices.push_back(int(std::floor(tivra::exact::Pow(u, bias) * float(palette.size()) * 0.999f)));
    }
    if (sortByColor) {
        // Sorting goes by place in the palette, not by colour id; it puts equal colours in
        // neighbouring slots.
        std::sort(indices.begin(), indices.end());
    }
    std::vector<int> colors;
    // This check comes after the draws, so an empty palette still uses one draw a slot from the
    // stream.
    if (palette.empty()) {
        return colors;
    }
    for (int index : indices) {
        colors.push_back(palette[size_t(std::clamp(index, 0, int(palette.size()) - 1))]);
    }
    return colors;
}

std::array<int, 6> Hopper::PrintRollTable(Tivra3PrimeRandom& random, const GridConfigSO& config,
                                          const std::vector<int>& remaining, bool sortByColor) {
    constexpr int kRounds = 100000;
    std::array<int, 6> rounds{};
    const auto weight = [](const DatalockedWeightedInt& w) { return w.Weight.Get(); };
    for (int i = 0; i < kRounds; ++i) {
        const int slotsCount = ProtoUtility::RandomWeightedSelect(random, config.HopperSlots, weight).Value;
        const int maxColors = ProtoUtility::RandomWeightedSelect(random, config.HopperMaxColors, weight).Value;
        std::vector<int> colors = RollColors(random, remaining, slotsCount, maxColors, sortByColor);
        std::sort(colors.begin(), colors.end());
        const int distinct = int(std::unique(colors.begin(), colors.end()) - colors.begin());
        // A round without colours falls in no bucket, so the counts can add up to less than
        // kRounds.
        if (distinct >= 1 && distinct <= 6) {
            rounds[size_t(distinct - 1)] += 1;
        }
    }
    for (int n = 1; n <= 6; ++n) {
        tivra::Log::Info(tivra::Format("{0}: {1}", n, rounds[size_t(n - 1)]));
    }
    return rounds;
}

std::vector<BubbleId> Hopper::Refill(GameGrid& board, const GridConfigSO& config, Tivra3PrimeRandom& random,
                                     int slotsCount) {
    const int count = std::max(slotsCount, 0);
    // The index and the slot count must be set before the loop, because SlotPosition reads both to
    // place the new bubbles. This return to slot 0 does not raise OnHopperRotate.
    positionIndex = 0;
    slots.resize(size_t(count));
    const DatalockedWeightedInt pick = ProtoUtility::RandomWeightedSelect(
        random, config.HopperMaxColors, [](const DatalockedWeightedInt& w) { return w.Weight.Get(); });
    const std::vector<int> colors = RollColors(random, board.RemainingColors(), count, pick.Value, sortByColor);
    std::vector<BubbleId> made;
    for (int i = 0; i < count && i < int(colors.size()); ++i) {
        // An occupied slot keeps its bubble and its rolled colour goes unused: with slot 1 of 3
        // taken, colours 0 and 2 are placed. The returned list holds just the new bubbles.
        if (slots[size_t(i)]) {
            continue;
        }
        const BubbleId id = board.NewBubble(SlotPosition(i));
        board.Initialize(id, colors[size_t(i)]);
        // The slot must hold the id before ApplyQueuedPowerups runs, which does nothing for an
        // empty slot.
        slots[size_t(i)] = id;
        ApplyQueuedPowerups(i, board);
        made.push_back(id);
    }
    isHopperEmpty = OccupiedCount() < 1;
    hopperBubblesCount = count;
    if (gameFlowSO && gameFlowSO->OnHopperReload) {
        gameFlowSO->OnHopperReload();
    }
    return made;
}

void Hopper::Reset(GameGrid& board) {
    for (auto& slot : slots) {
        if (slot) {
            board.Free(*slot);
        }
    }
    slots.clear();
    attachedPowerups.clear();
    positionIndex = 0;
    isHopperEmpty = true;
    hopperBubblesCount = 0;
}

std::optional<BubbleId> Hopper::SlotBubble(int index) const {
    if (index < 0 || index >= int(slots.size())) {
        return std::nullopt;
    }
    return slots[size_t(index)];
}

std::optional<BubbleId> Hopper::GetCurrentBubble(bool autoCycle) {
    if (slots.empty()) {
        return std::nullopt;
    }
    if (slots[size_t(positionIndex)]) {
        return slots[size_t(positionIndex)];
    }
    // The flag keeps an empty rack from turning, and from raising OnHopperRotate, on a mere query.
    if (isHopperEmpty || !autoCycle) {
        return std::nullopt;
    }
    TurnToNextOccupied();
    return slots[size_t(positionIndex)];
}

// The active index stays where it is, and powerups queued on the slot are not applied here; that
// takes a call to ApplyQueuedPowerups.
bool Hopper::AttachBubble(int index, BubbleId bubble) {
    if (index < 0 || index >= int(slots.size()) || slots[size_t(index)]) {
        return false;
    }
    slots[size_t(index)] = bubble;
    const int c = OccupiedCount();
    hopperBubblesCount = c;
    isHopperEmpty = c < 1;
    return true;
}

void Hopper::QueuePowerup(int index, Powerup& powerup) {
    if (index < 0 || index >= int(slots.size())) {
        return;
    }
    // The queues grow to the slot count on first use. They hold plain pointers, so a powerup must
    // stay alive while it waits; Refill leaves the queues standing, which lets them carry over to
    // the next load.
    attachedPowerups.resize(slots.size());
    attachedPowerups[size_t(index)].push_back(&powerup);
}

void Hopper::ApplyQueuedPowerups(int index, GameGrid& board) {
    if (index < 0 || index >= int(attachedPowerups.size()) || !slots[size_t(index)]) {
        return;
    }
    // The queue is taken out before the first AttachTo, so a powerup queued on this slot meanwhile
    // waits for a later call and cannot disturb the loop.
    const std::vector<Powerup*> waiting = std::move(attachedPowerups[size_t(index)]);
    attachedPowerups[size_t(index)].clear();
    for (Powerup* p : waiting) {
        p->AttachTo(board.Get(*slots[size_t(index)]));
    }
}

std::vector<const Powerup*> Hopper::AttachedPowerups(int index) const {
    if (index < 0 || index >= int(attachedPowerups.size())) {
        return {};
    }
    return {attachedPowerups[size_t(index)].begin(), attachedPowerups[size_t(index)].end()};
}

// The bubble is not freed, so the caller has to keep its id if it is still needed. The cached flag
// and count stay as they were; DetachCurrentBubble recounts after calling this.
void Hopper::DetachBubble(int index) {
    if (index < 0 || index >= int(slots.size())) {
        return;
    }
    slots[size_t(index)].reset();
    if (index < int(attachedPowerups.size())) {
        attachedPowerups[size_t(index)].clear();
    }
}

int Hopper::QueuedPowerups(int index) const {
    return index >= 0 && index < int(attachedPowerups.size()) ? int(attachedPowerups[size_t(index)].size()) : 0;
}

std::optional<BubbleId> Hopper::DetachCurrentBubble() {
    if (slots.empty()) {
        return std::nullopt;
    }
    std::optional<BubbleId> bubble = slots[size_t(positionIndex)];
    DetachBubble(positionIndex);
    const int c = OccupiedCount();
    hopperBubblesCount = c;
    isHopperEmpty = c < 1;
    TurnToNextOccupied();
    return bubble;
}

bool Hopper::GetInPosition(int index) {
    const int n = int(slots.size());
    if (n == 0) {
        return false;
    }
    // Indices wrap to the nearer end, not by modulo: with 5 slots, -1 gives 4, but 7 gives 0.
    if (index < 0) {
        index = n - 1;
    } else if (index >= n) {
        index = 0;
    }
    const bool changed = index != positionIndex;
    if (changed) {
        lastRotateTime = tivra::Time::UnscaledNow();
    }
    positionIndex = index;
    // The call comes after the index is stored, so a listener already sees the new active slot.
    if (changed && gameFlowSO && gameFlowSO->OnHopperRotate) {
        gameFlowSO->OnHopperRotate();
    }
    return changed;
}

int Hopper::NextOccupiedIndex() const {
    const int n = int(slots.size());
    if (n <= 1) {
        return 0;
    }
    int tried = positionIndex;
    // The search goes once round and leaves out the active slot. With 4 slots and slot 1 active it
    // tries 2, 3 and 0; if none is occupied the answer is 0, the last tried.
    for (int k = 1; k <= n - 1; ++k) {
        tried = (positionIndex + k) % n;
        if (slots[size_t(tried)]) {
            return tried;
        }
    }
    return tried;
}

void Hopper::TurnToNextOccupied() {
    if (!slots.empty()) {
        GetInPosition(NextOccupiedIndex());
    }
}

int Hopper::TapTarget(glm::vec2 point) const {
    const glm::vec2 d = point - centre;
    // The hub reaches half the slot distance, compared in squares: at 1.6 that is a radius of 0.8.
    if (d.x * d.x + d.y * d.y < distance * distance * 0.25f) {
        return NextOccupiedIndex();
    }
    return GetClosestPositionIndex(point);
}

std::vector<BubbleId> Hopper::GetAllBubbles() const {
    std::vector<BubbleId> all;
    if (isHopperEmpty) {
        return all;
    }
    for (const auto& slot : slots) {
        if (slot) {
            all.push_back(*slot);
        }
    }
    return all;
}

int Hopper::OccupiedCount() const {
    return int(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return s.has_value(); }));
}

glm::vec2 Hopper::SlotPosition(int index) const {
    const int n = std::max(int(slots.size()), 1);
    // Angle 0 is the top and higher indices go anticlockwise. With 4 slots, slot 0 active and the
    // default centre, slot 0 stands at (0, -6.4) and slot 1 at (-1.6, -8).
    const float angle = 6.28318531f * float(index - positionIndex) / float(n);
    return centre + glm::vec2(-tivra::exact::Sin(angle), tivra::exact::Cos(angle)) * distance;
}

float Hopper::SlotScale() const {
    const int n = std::max(int(slots.size()), 1);
    // Slots shrink once there are more than scaleDownAfter: by default 8 keep 0.75, and 10 get
    // 0.75 * 0.8 = 0.6.
    return maxScale * std::clamp(float(scaleDownAfter) / float(n), 0.0f, 1.0f);
}

HopperPosition Hopper::GetCurrentPosition(GameGrid& grid) {
    return HopperPosition{*this, grid, positionIndex};
}

HopperPosition Hopper::GetClosestPosition(GameGrid& grid, glm::vec2 point) {
    return HopperPosition{*this, grid, GetClosestPositionIndex(point)};
}

int Hopper::GetClosestPositionIndex(glm::vec2 point) const {
    int best = 0;
    float bestDistance = 0;
    for (int i = 0; i < int(slots.size()); ++i) {
        const glm::vec2 d = SlotPosition(i) - point;
        float distance = std::sqrt(d.x * d.x + d.y * d.y);
        if (slots[size_t(i)]) {
            // An occupied slot 1.5 away counts as 0.75 and so beats an empty one at 1. Equal
            // distances keep the lower index, and a rack without slots gives 0.
            distance *= 0.5f;
        }
        if (i == 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

}  // namespace Tivra3PrimeBubblePopper
