/*
 * Names the pictures of each card style and adjusts their textures' mip maps. Both card methods
 * look the sprites up by name in the art library, but only SetCardsMipBias keeps them, in
 * allsprites, before passing them on to SetAtlasMipBias. Sprites that are null or have no texture
 * are passed over.
 */
#include "games/klondike/world/skin_manager.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/texture.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeKlondike {

namespace {

SkinManager::CardConfig CardAtlas() {
    SkinManager::CardConfig config{
        "cards", {"card_face", "card_back_pn", "card_back_zw", "card_shadow", "card_glow", "card_slot"}};
    // Each suit adds its own picture and three courts, so the list ends with 6 + 4 * 4 = 22 names.
    for (const char* suit : {"clubs", "diamonds", "hearts", "spades"}) {
        config.sprites.push_back(std::string("suit_") + suit);
        for (const char* rank : {"jack", "queen", "king"}) {
            config.sprites.push_back(std::string("court_") + rank + "_" + suit);
        }
    }
    return config;
}

}  // namespace

const SkinManager::CardConfig& SkinManager::CardConfigFor(int style) {
    // The large-index style draws the same pictures with bigger corners.
    static const CardConfig kConfigs[] = {CardAtlas(), CardAtlas()};
    // A style outside the table takes the nearest entry: -1 gives the first, 5 the second.
    return kConfigs[std::clamp(style, 0, int(std::size(kConfigs)) - 1)];
}

void SkinManager::SetCardsMipBias(int style) {
    allsprites.clear();
    for (const std::string& name : CardConfigFor(style).sprites) {
        allsprites.push_back(Tivra3PrimeCommon::ArtLibrary::World(name));
    }
    SetAtlasMipBias(allsprites, kCardsMipBias);
}

void SkinManager::PrepareCardsMipChain(int style) {
    for (const std::string& name : CardConfigFor(style).sprites) {
        const tivra::SpritePtr sprite = Tivra3PrimeCommon::ArtLibrary::World(name);
        if (sprite && sprite->texture) {
            sprite->texture->PrepareMipChain();
        }
    }
}

void SkinManager::SetAtlasMipBias(const std::vector<tivra::SpritePtr>& sprites, float biasLvl) {
    for (size_t i = 0; i < sprites.size(); ++i) {
        const tivra::SpritePtr& sprite = sprites[i];
        // The bias belongs to the texture, so sprites that share one set and log it once; the
        // later ones find it equal.
        if (!sprite || !sprite->texture || sprite->texture->MipBias() == biasLvl) {
            continue;
        }
        tivra::Log::Info(tivra::Format("{0} : {1} : Mip set to : {2}", i, sprite->name, biasLvl));
        sprite->texture->SetMipBias(biasLvl);
    }
}

}  // namespace Tivra3PrimeKlondike
