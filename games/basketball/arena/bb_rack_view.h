#pragma once
// The ball rack as the player sees it: a rack ball on each place for the balls the rack starts with, each lying at a
// turn of its own. Balls leave their places in pickup order, and an emptied place stays empty, unless the infinite
// rack is on: then the place of a ball picked up takes the rack's new ball, at once when the rack has room
// (0.3 s for it to come in) or after 0.8 s more when it is full, with a burst of sparks where it comes.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "games/basketball/arena/bb_arena.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class BBRackView {
public:
    // The burst where a new ball comes into a place.
    std::function<void(tivra::Vec3 at)> refillEffect;
    static constexpr float kRefillShow = 0.3f;

    // One frame, in real seconds.
    void Show(const BBGameController& game, const BBArenaParts& parts, float unscaledDt);
    // The shot shown on `place`, or -1 for an empty place (a ball coming in counts as empty until it shows).
    int ShotAt(int place) const;

private:
    struct Refill {
        int place = 0;
        int shot = 0;
        float wait = 0;  // seconds until the burst; the ball shows kRefillShow after it
        bool burst = false;
    };
    void Reset(const BBGameController& game, const BBArenaParts& parts);
    void PickedUp(const BBGameController& game, const BBArenaParts& parts);
    float RandomAngle();

    // Compared only, to see a new game or rack: never read through.
    const BBGameController* shownGame = nullptr;
    const RackDescr* rack = nullptr;
    int places = 0;
    int taken = 0;  // balls of the rack taken from it
    int laid = 0;   // shots given a place so far
    int currentPlace = -1;
    std::vector<int> placeShot;
    std::deque<int> emptied;
    std::vector<Refill> refills;
    uint32_t turns = 0x2545f491u;  // the balls' turns: looks only, apart from the game's seeded streams
};

}  // namespace Tivra3PrimeBasketball
