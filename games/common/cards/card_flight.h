#pragma once
// A card's flight off the table at the end of a game: thrown up for a lost game, launched sideways for a won one,
// then falling under gravity, bounced back off the sides of the screen and turned down at its top, its tumble dying
// out. The draws are the engine's unseeded ones, so a flight never touches a game's seeded streams.

#include "engine/core/math.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCommon {

// A game's tuning of the flights, in its board's units.
struct CardFlightTuning {
    float launchRange = 0.2f;  // a thrown card's angle either side of straight up, in half turns
    float gravity = 14;
    float velocityMin = 4, velocityMax = 9;
    float rotationMin = 200, rotationMax = 420;  // degrees a second
};

class CardFlight {
public:
    // Thrown up at a random angle of the launch range, `intensity` (0 to 1) of the way from the least speed to the
    // most, spinning either way the faster the harder it was thrown.
    static CardFlight Thrown(const CardFlightTuning& tuning, float intensity);
    // Launched sideways, to the right for a positive `intensity` and more slowly for a negative one.
    static CardFlight Sideways(const CardFlightTuning& tuning, float intensity);
    // Launched level to the right, `intensity` of the way from the least speed to the most, spinning as a thrown
    // card does.
    static CardFlight Level(const CardFlightTuning& tuning, float intensity);

    // One frame of the flight of `object`, whose local position under its parent is `position`: false once it is
    // half a screen below the view of the main camera.
    bool Step(float dt, tivra::SceneObject& object, tivra::Vec3& position);
    // The tumble has turned the card's other side to the viewer: a flat card drawn so would show its face mirrored,
    // so it is drawn with its back up.
    bool ShowsBack() const;

    tivra::Vec3 velocity{0, 0, 0};
    float gravity = 0;
    float rotation = 0;  // degrees a second, slowing over the first 1.4 s

private:
    float turned = 0;
    float time = 0;
};

}  // namespace Tivra3PrimeCommon
