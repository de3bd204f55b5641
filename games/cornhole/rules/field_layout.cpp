/*
 * Derives the east board's deck geometry from the tuning and turns places on the deck into scene
 * points.
 */
#include "games/cornhole/rules/field_layout.h"

#include <cmath>

#include "engine/core/exact_math.h"

namespace Tivra3PrimeCornhole {

// BoardPositionMeters is used as scene centimetres, unconverted. holeAlong is only a placeholder
// until the body sets it.
FieldLayout::FieldLayout(const GameTuning& tuning)
    : boardCentreZ(tuning.BoardPositionMeters),
      halfLength(tuning.BoardLength() / 2),
      halfWidth(tuning.BoardWidth() / 2),
      slopeDegrees(tivra::exact::Atan2(kBackHeight - kFrontHeight, tuning.BoardLength()) * tivra::kRadToDeg),
      holeAlong(0),
      holeRadius(tuning.BoardHoleRadius()) {
    // The hole's offset is measured from the back edge along the deck.
    const float deckLength = std::sqrt(tuning.BoardLength() * tuning.BoardLength() +
                                       (kBackHeight - kFrontHeight) * (kBackHeight - kFrontHeight));
    // For a 4 foot board the deck is about 123.8 long, so a 9 inch offset gives 61.9 - 22.86,
    // about 39.
    holeAlong = deckLength / 2 - tuning.BoardHoleOffset();
}

float FieldLayout::DeckHeight(float along) const {
    // Runs from 0 at the front edge to 1 at the back, unclamped.
    const float t = (along + halfLength) / (2 * halfLength);
    return kFrontHeight + t * (kBackHeight - kFrontHeight);
}

tivra::Vec3 FieldLayout::DeckPoint(float across, float along) const {
    const float c = tivra::exact::Cos(slopeDegrees * tivra::kDegToRad);
    // DeckHeight() expects a distance along the ground, so the distance along the slope is
    // shortened first.
    const float ground = along * c;
    return {across, DeckHeight(ground), boardCentreZ + ground};
}

tivra::Vec3 FieldLayout::HoleCentre() const {
    return DeckPoint(0, holeAlong);
}

}  // namespace Tivra3PrimeCornhole
