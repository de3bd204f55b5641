#pragma once
// The two brand skins: the join record's "SK" picks "PN" (the maker's own product) or the partner brand (any other
// value). Nothing of the rules or the score follows the skin; it decides which scene objects and sprites are in
// sight. The family's skin manager (games/common/decor/skins.h) applies it once the assets are ready and tells those
// that follow it; these are its basketball names.

#include "games/common/decor/skins.h"

namespace Tivra3PrimeBasketball {

using BBSkinManager = Tivra3PrimeCommon::SkinManager;
using BBSkinSetter = Tivra3PrimeCommon::SkinSetter;
using BBSkinObjectActive = Tivra3PrimeCommon::SkinObjectActive;

}  // namespace Tivra3PrimeBasketball
