#pragma once
// Where things stand on the field, in scene centimetres: the target board's sloped deck and its hole, the aimable
// square over it, and the throwers' hand points. The physics, the scene and the authored throws all read it.

#include "engine/core/math.h"
#include "games/cornhole/rules/game_tuning.h"

namespace Tivra3PrimeCornhole {

struct FieldLayout {
    // The deck's top at its front (near) edge and at its back edge.
    static constexpr float kFrontHeight = 9;
    static constexpr float kBackHeight = 30.5f;
    // The aimable square's half extents across and along the deck: the plane's -5 to 5 on each axis.
    static constexpr float kAimHalfAcross = 50;
    static constexpr float kAimHalfAlong = 90;
    // The hand point of a thrower: up, and ahead of the jig towards the boards.
    static constexpr float kHandHeight = 100;
    static constexpr float kHandAhead = 30;

    explicit FieldLayout(const GameTuning& tuning);

    float boardCentreZ;  // of the east board; the west board stands at -boardCentreZ
    float halfLength;    // along the ground
    float halfWidth;
    float slopeDegrees;  // the deck's rise from front to back
    float holeAlong;     // the hole's centre from the deck's centre, along the deck
    float holeRadius;

    // The deck's top height above a point of the east board at `along` cm from its centre (along the ground).
    float DeckHeight(float along) const;
    // A point on the east board's deck, `across` and `along` cm from its centre along its surface.
    tivra::Vec3 DeckPoint(float across, float along) const;
    // The east board's hole centre on the deck.
    tivra::Vec3 HoleCentre() const;
};

}  // namespace Tivra3PrimeCornhole
