// The skins' pictures come from bundles of their own, which the game's catalogue entry lists in the join record for
// the loader: a launch in either skin draws its board and heads-up row from its skin's bundle, which the scene's
// bundle no longer duplicates.

#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/sprite_renderer.h"
#include "engine/ui/image.h"
#include "framework/content/game_registry.h"
#include "games/common/art/bundle_pictures.h"
#include "games/match3/match3_game_data.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/shape_display_ui.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;

TEST(Match3Skins, EachSkinsPicturesComeFromTheBundleItsCatalogueEntryListsInTheJoinRecord) {
    for (const char* skin : {"JWL", "SPC"}) {
        SCOPED_TRACE(skin);
        Player player;
        Register();
        player.Boot();
        // The catalogue's entry is the game's own, which adds the skin's bundle to the join record.
        std::shared_ptr<TivProto::GameData> entry;
        for (const auto& game : TivProto::GameRegistry::Get().Games()) {
            if (game->gameName == kGame) {
                entry = game;
            }
        }
        ASSERT_NE(dynamic_cast<Match3GameData*>(entry.get()), nullptr);
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SK", skin}}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        ASSERT_TRUE(UntilBoardRests(player));
        const std::string prefix = std::string("gem_") + (std::string(skin) == "SPC" ? "spc" : "jwl") + "_";
        const std::string bundle = SkinBundleName(kGameName, skin);
        Tivra3PrimeCommon::PictureInfo info;
        EXPECT_FALSE(Tivra3PrimeCommon::FindPicture("match3tivra3prime_scene", prefix + "0", info));
        EXPECT_TRUE(Tivra3PrimeCommon::FindPicture(bundle, prefix + "0", info));
        // A gem of the board and the heads-up row's shapes show the skin's pictures.
        GameProtoWorld* world = GameProtoWorld::Find();
        ASSERT_TRUE(world && world->gemsWarehouse && world->currentGame);
        Gem* gem = world->gemsWarehouse->GetGem(world->currentGame->GetGemId(2, 2));
        ASSERT_TRUE(gem && gem->normalGem);
        ASSERT_NE(gem->normalGem->sprite, nullptr);
        EXPECT_EQ(gem->normalGem->sprite->name.rfind(prefix, 0), 0u) << gem->normalGem->sprite->name;
        auto* screens = dynamic_cast<Match3Screens*>(world->presentation.TryGet());
        ASSERT_NE(screens, nullptr);
        ASSERT_FALSE(screens->shapeDisplay->allGemColorsShapes.empty());
        for (const auto& shape : screens->shapeDisplay->allGemColorsShapes) {
            ASSERT_TRUE(shape && shape->sprite);
            EXPECT_EQ(shape->sprite->name.rfind(prefix, 0), 0u) << shape->sprite->name;
        }
        // The skin's manager chose it, and the gem shapes it found draw a little sharper down their mip levels.
        EXPECT_EQ(world->skinManager.SkinName(), skin);
        ASSERT_EQ(world->skinManager.allsprites.size(), 7u);
        for (const tivra::SpritePtr& sprite : world->skinManager.allsprites) {
            ASSERT_TRUE(sprite && sprite->texture);
            EXPECT_FLOAT_EQ(sprite->texture->MipBias(), SkinManager::kShapesMipBias) << sprite->name;
        }
        EXPECT_FLOAT_EQ(gem->normalGem->sprite->texture->MipBias(), SkinManager::kShapesMipBias);
    }
}

// Only "SPC" exactly is the space skin: lower case, a trailing space or nothing at all play the gems.
TEST(Match3Skins, AnySkinValueButSpcPlaysTheGems) {
    SkinConfig skin;
    SkinManager manager;
    manager.skinConfig = &skin;
    for (const auto& [value, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SPC", "SPC"}, {"spc", "JWL"}, {"SPC ", "JWL"}, {"", "JWL"}, {"JWL", "JWL"}}) {
        skin = SkinConfig{};
        manager.LoadSkinConfig(value);
        EXPECT_EQ(manager.SkinName(), expected) << "\"" << value << "\"";
        EXPECT_EQ(skin.gemPrefix, std::string(expected) == "SPC" ? "gem_spc_" : "gem_jwl_");
    }
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
