#pragma once
// The skin a run plays, from the join record's "SK": "SPC" exactly is the space skin, anything else the gems. The
// manager fills the skin's settings (its pictures' names, its gems' colours, how a hypercube's combo pulls gems) and
// sharpens the gem shapes a little on their way down the mip levels.

#include <string>
#include <vector>

#include "engine/gfx/sprite.h"

namespace Tivra3PrimeMatch3 {

struct SkinConfig;

class SkinManager {
public:
    static constexpr const char* JEWEL_SKIN_NAME = "JWL";
    static constexpr const char* SPACE_SKIN_NAME = "SPC";
    // The mip-map bias given to the gem shapes' textures.
    static constexpr float kShapesMipBias = -0.5f;

    // The skin's settings it fills: the world's.
    SkinConfig* skinConfig = nullptr;
    // The gem shapes of the skin, found as the skin loads; every sprite of them once the bias is set.
    std::vector<tivra::SpritePtr> ShapesAtlasForBiaAdjust;
    std::vector<tivra::SpritePtr> allsprites;

    const std::string& SkinName() const;
    // Once, as the assets are ready, with the join record's value.
    void LoadSkinConfig(const std::string& requested);
    void SetShapesMipBias();
    // Every sprite whose texture's bias is not `biasLvl` yet gets it, and the change is logged.
    static void SetAtlasMipBias(const std::vector<tivra::SpritePtr>& sprites, float biasLvl);
};

}  // namespace Tivra3PrimeMatch3
