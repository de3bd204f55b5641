/*
 * Fills the world's skin settings for the requested skin, then collects its gem pictures and sets
 * the mip bias on their textures. The order in LoadSkinConfig matters: the settings name the
 * bundle, the bundle is registered before pictures are asked for, and the bias works on the list
 * those lookups fill.
 */
#include "games/match3/world/skin_manager.h"

#include "engine/core/log.h"
#include "games/common/art/art_library.h"
#include "games/match3/rules/settings.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

namespace {
// SkinName returns a reference, so its fallback has to be a string that outlives the call.
const std::string kNoSkin;
}

const std::string& SkinManager::SkinName() const {
    return skinConfig ? skinConfig->name : kNoSkin;
}

void SkinManager::LoadSkinConfig(const std::string& requested) {
    tivra::Log::Info("SkinManager.LoadSkinConfig() => World.DataLocker.SkinName = " + requested);
    if (!skinConfig) {
        return;
    }
    SkinConfig& skin = *skinConfig;
    if (SkinNameOf(requested) == SPACE_SKIN_NAME) {
        skin.name = SPACE_SKIN_NAME;
        skin.gemPrefix = "gem_spc_";
        skin.cell = "cell_spc";
        skin.cellAlt = "cell_spc_alt";
        skin.frame = "frame_spc";
        skin.logo = "logo_spc";
        skin.HypercubeComboBehavior = HypercubeComboBehaviorType::GemToHypercube;
        skin.GemColors = {tivra::Color::Hex(0xff6b8a), tivra::Color::Hex(0x7dffb8), tivra::Color::Hex(0x66e0ff),
                          tivra::Color::Hex(0xfff07a), tivra::Color::Hex(0xffb066), tivra::Color::Hex(0xc89bff),
                          tivra::Color::Hex(0xe8f4ff)};
    } else {
        // Only the name is set here; the picture names, combo behaviour and colours stay as the
        // settings already hold them.
        skin.name = JEWEL_SKIN_NAME;
    }
    // The skin's gems, cells and frame come from its own bundle, which the join record listed for the loader.
    Tivra3PrimeCommon::ArtLibrary::AlsoFrom({SkinBundleName(kGameName, skin.name)});
    ShapesAtlasForBiaAdjust.clear();
    // Asks for the prefix plus 0 to 6, such as gem_spc_0 to gem_spc_6. A missing picture is
    // skipped, so a place in the list need not match a colour number.
    for (int color = 0; color < 7; ++color) {
        if (tivra::SpritePtr shape = Tivra3PrimeCommon::ArtLibrary::World(skin.gemPrefix + std::to_string(color))) {
            ShapesAtlasForBiaAdjust.push_back(shape);
        }
    }
    SetShapesMipBias();
}

void SkinManager::SetShapesMipBias() {
    if (ShapesAtlasForBiaAdjust.empty()) {
        return;
    }
    allsprites = ShapesAtlasForBiaAdjust;
    SetAtlasMipBias(allsprites, kShapesMipBias);
}

void SkinManager::SetAtlasMipBias(const std::vector<tivra::SpritePtr>& sprites, float biasLvl) {
    for (size_t i = 0; i < sprites.size(); ++i) {
        const tivra::SpritePtr& sprite = sprites[i];
        // Sprites cut from one texture share its bias, so after the first has set it the rest are
        // passed over.
        if (!sprite || !sprite->texture || sprite->texture->MipBias() == biasLvl) {
            continue;
        }
        tivra::Log::Info(std::to_string(i) + " : " + sprite->name + " : Mip set to : " + std::to_string(biasLvl));
        sprite->texture->SetMipBias(biasLvl);
    }
}

}  // namespace Tivra3PrimeMatch3
