#pragma once
// Where things stand on the derby's field, in metres: home plate at the origin, the pitch travelling towards -z,
// the outfield towards +z, first base on the +x side. The scene builds its ballpark around these places and the
// field's logic moves its players and the ball between them.

#include <array>

#include "engine/core/math.h"

namespace Tivra3PrimeBaseball::Layout {

inline constexpr float kBaseDistance = 27.4f;
inline const tivra::Vec3 kHome{0, 0, 0};
inline const tivra::Vec3 kFirst{19.4f, 0, 19.4f};
inline const tivra::Vec3 kSecond{0, 0, 38.8f};
inline const tivra::Vec3 kThird{-19.4f, 0, 19.4f};
inline const tivra::Vec3 kMound{0, 0.25f, 18.4f};
// The pitcher's release points by hand (0 left, 1 right), at the fixed release height the pitch starts from.
inline const std::array<tivra::Vec3, 2> kPitcherSpots{tivra::Vec3(0.3f, 0.25f, 18.4f),
                                                      tivra::Vec3(-0.3f, 0.25f, 18.4f)};
// The batter's boxes by hand: a right-hander stands on the third-base side.
inline const std::array<tivra::Vec3, 2> kBatterSpots{tivra::Vec3(0.85f, 0, 0.1f), tivra::Vec3(-0.85f, 0, 0.1f)};
inline const tivra::Vec3 kCatcherSpot{0, 0, -1.4f};
inline const tivra::Vec3 kCatcherGlove{0, 0.75f, -1.05f};
// Where the bat meets a ball tapped in the middle of the window, and how far that point moves with the tap.
inline const tivra::Vec3 kBallTarget{0, 0.9f, 0.55f};
inline constexpr float kBallTargetRange = 1.4f;
// The six outfield billboards, slot 0 in left field, each board 4 x scale wide (scale 1.6, 1).
inline constexpr int kBillboardCount = 6;
inline const tivra::Vec3 kBillboardScale{1.6f, 1.0f, 1};
tivra::Vec3 BillboardSlot(int slot);
// The fielders' places: the infield corners and the outfield.
inline const std::array<tivra::Vec3, 6> kFielderSpots{tivra::Vec3(16, 0, 24),  tivra::Vec3(8, 0, 34),
                                                      tivra::Vec3(-8, 0, 34),  tivra::Vec3(-16, 0, 24),
                                                      tivra::Vec3(-22, 0, 60), tivra::Vec3(22, 0, 60)};
// A pigeon crosses the outfield between these two points.
inline const std::array<tivra::Vec3, 2> kPigeonPoints{tivra::Vec3(-40, 7, 48), tivra::Vec3(40, 7, 48)};
// The powerups offered on the billboards stand in front of each board.
tivra::Vec3 PowerupSpot(int slot);

}  // namespace Tivra3PrimeBaseball::Layout
