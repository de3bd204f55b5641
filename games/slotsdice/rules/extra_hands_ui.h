#pragma once
// The extra-hand roulette: run beside the multiplier roulette while the record turns it on, its badges hop over the
// scorecard's boxes during a hand's first spin, then settle on one or a few boxes; locking that hand into a marked
// box with points gives an extra hand. Which boxes it marks comes from a seeded list of the game's generator, so
// equal seeds give equal marks; the hops between are decoration. What the cabinet shows of it reads `Badges`.

#include <functional>
#include <memory>
#include <vector>

namespace Tivra3PrimeAppKit {
class SafeTimer;
}

namespace Tivra3PrimeSlotsDice {

class PlayingRules;

class ExtraHandsUI {
public:
    explicit ExtraHandsUI(PlayingRules& rules);
    ~ExtraHandsUI();

    // The roulette's progress over its normalised time: the badges slow down as it ends.
    std::function<float(float)> m_speedOverLifeTime = [](float t) { return 1 - (1 - t) * (1 - t); };
    float m_baseSpeed = 5;  // boxes passed per unit of progress, times their number
    // Handed out and taken back by the rules; null while no roulette has run this hand.
    Tivra3PrimeAppKit::SafeTimer* m_rouletteTimer = nullptr;
    // Every box of the card, the upper half's in order, then the lower half's.
    std::vector<int> m_scoreLocks;
    // The badges, as many as the roulette can mark: the box each stands on, -1 while hidden.
    std::vector<int> m_badgeInstances;

    // The badges (hidden) and the boxes, made by the first start of a game.
    void Initialize();
    // Draws the seeded position list afresh.
    void GenerateList();
    int GetNextPosition();
    // The start of a hand while extra hands remain: every mark cleared, and whether a roulette runs this hand.
    void StartExtraHands();
    // A frame of the roll state: the badges hop while its time runs; then the boxes are marked.
    void UpdateExtraHands();
    // The roll state's end marks the boxes of a roulette still running.
    void ForceEnd();
    // The marks: the next positions of the list, each an open or locked box other than five of a kind (and the pair
    // boxes in a game that counts them), none twice.
    void HandleRouletteEnd();
    // The lock of a hand: the badges leave the card, and no box is marked any more.
    void HideUIBadges();
    void ClearExtraHands();
    bool Running() const;
    // The boxes the shown badges stand on.
    std::vector<int> Badges() const;

private:
    int Step(int count) const;
    PlayingRules& rules;
};

}  // namespace Tivra3PrimeSlotsDice
