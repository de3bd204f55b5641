#pragma once
// The multiplier roulette: at the start of a hand it may run, its badges hopping over the scorecard's boxes while
// the reels spin, then settling on a few boxes, each with a multiplier that a lock there pays this hand. Whether it
// runs, which boxes it picks and their values come from seeded lists of the game's generator, so equal seeds give
// equal roulettes; the hops between are decoration. What the cabinet shows of it reads `Badges` and `Cells`.

#include <functional>
#include <memory>
#include <vector>

namespace Tivra3PrimeAppKit {
class SafeTimer;
}

namespace Tivra3PrimeSlotsDice {

class PlayingRules;

class ScoreMultiplierUI {
public:
    explicit ScoreMultiplierUI(PlayingRules& rules);
    ~ScoreMultiplierUI();

    // The roulette's progress over its normalised time: the badges slow down as it ends.
    std::function<float(float)> m_speedOverLifeTime = [](float t) { return 1 - (1 - t) * (1 - t); };
    float m_baseSpeed = 5;  // candidates passed per unit of progress, times their number
    // Handed out and taken back by the rules; null while no roulette has run this hand.
    Tivra3PrimeAppKit::SafeTimer* m_rouletteTimer = nullptr;
    // The boxes in the roulette's order, row by row: the upper card's row, then the lower card's in rows of three,
    // each way round as the record says. Built by the game's first start.
    std::vector<std::vector<int>> m_scoreFieldsSorted;
    // The boxes this roulette runs over, taken at its start (without the locked ones where the record says so).
    std::vector<int> m_scoreFields;

    // The box order, and the badges hidden.
    void Initialize();

    // How many boxes a roulette picks.
    int FieldsCount() const;
    // Draws the seeded value list and position list afresh.
    void GenerateList();
    int GetNextMultiplier();
    int GetNextPosition();
    // The start of a hand: whether a roulette runs this hand, and its first places.
    void StartMultiplier();
    // A frame of the roll state: the badges hop while its time runs; then the boxes are applied.
    void UpdateMultiplier();
    // The roll state's end applies a roulette still running.
    void ForceEnd();
    // The roulette multiplier of a category now: 1 when it has none.
    int GetMultiplier(int type) const;
    // The badges leave the card (a lock); the multipliers stay until cleared, so the lock is paid with them.
    void HideMultipliers();
    // No box carries a multiplier any more.
    void ClearMultipliers();
    bool Running() const;
    // Where badge k shows while the roulette runs, as a category; -1 when hidden.
    std::vector<int> Badges() const { return badges; }
    // The categories that carry a multiplier above 1 this hand.
    std::vector<int> Cells() const;

private:
    void MultiplierApply();
    int Step(int count) const;
    PlayingRules& rules;
    std::vector<int> badges;
};

}  // namespace Tivra3PrimeSlotsDice
