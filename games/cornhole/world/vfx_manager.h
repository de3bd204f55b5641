#pragma once
// The world's effects manager. Cornhole's effects (the strike's burst, the board looks) belong to the scenes that
// show them, so it spawns nothing of its own; it is where the world keeps its effects.

#include "games/cornhole/world/ch_comp.h"

namespace Tivra3PrimeCornhole {

class VFXManager : public CHComp {};

}  // namespace Tivra3PrimeCornhole
