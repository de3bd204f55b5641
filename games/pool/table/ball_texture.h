#pragma once
// The pictures on the balls, drawn in code: a solid or striped ball with its number in a white disc on two sides,
// laid out for the kit sphere's wrap (u round the equator, v from pole to pole).

#include "engine/core/math.h"
#include "engine/gfx/texture.h"

namespace Tivra3PrimePool {

tivra::Color BallColor(int id);
// The cue ball's and the fifteen numbered balls' pictures.
inline constexpr int kBallPictures = 16;
// A ball's picture is drawn once and kept while anything holds it: the balls racked at the start of play take the
// pictures that the load made and sent to the GPU.
tivra::TexturePtr BallTexture(int id);
// Cloth with a faint weave, in its colour.
tivra::TexturePtr ClothTexture(tivra::Color color);
// Dark wood with a grain.
tivra::TexturePtr WoodTexture();
// A glowing ring on a clear ground, its core at kGlowRingRadius of the picture's half width: the markers on the cloth.
inline constexpr float kGlowRingRadius = 0.72f;
tivra::TexturePtr GlowRingTexture();
// One arrow of the aiming line's strips, white on a clear ground, pointing up the picture; tiled along a line.
tivra::TexturePtr ArrowTexture();
// Where the ball in hand goes: four corner brackets round a small cross, white on a clear ground.
tivra::TexturePtr PlacementCrossTexture();
// The light over the cloth, white: bright along its edges and faint over the middle, twice as long as wide.
tivra::TexturePtr TableLightTexture();
// A soft white spot: the shine that runs along the arrows.
tivra::TexturePtr ShineTexture();
// The wheel marker: most of a glowing ring at kGlowRingRadius with an arrowhead at its end, turning
// counter-clockwise as the picture is seen; mirrored, the other way.
tivra::TexturePtr RotationArrowTexture();

}  // namespace Tivra3PrimePool
