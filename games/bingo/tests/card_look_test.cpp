// The cards' pictures: the world's copy of a card shares the interface's page, and neither outlives the launch
// that drew them, whichever cards the next launch of the game deals.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/bundle_sprites.h"
#include "engine/gfx/texture.h"
#include "games/bingo/tests/rules_fixture.h"
#include "games/bingo/ui/card_look.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeLoteria {
namespace {

using Tivra3PrimeCommon::ArtLibrary;

TEST(BingoCardLook, AWorldCardSharesTheInterfacePageAndGoesWithTheNextGamesLaunch) {
    DeckManager deck = BuiltDeck();
    ArtLibrary::Configure("bingotivra3prime_scene", 0.01f);
    std::weak_ptr<tivra::Texture> page;
    {
        tivra::SpritePtr ui = CardPictureUi(deck, 0);
        tivra::SpritePtr world = CardPictureWorld(deck, 0);
        ASSERT_TRUE(ui && world);
        EXPECT_EQ(world->texture, ui->texture);
        EXPECT_EQ(world->rect.x, ui->rect.x);
        EXPECT_EQ(world->rect.width, ui->rect.width);
        // A point of the interface is a hundredth of a world unit.
        EXPECT_FLOAT_EQ(world->pixelsPerUnit, ui->pixelsPerUnit * 100);
        EXPECT_EQ(CardPictureWorld(deck, 0), world);
        page = ui->texture;
    }
    // Another game's launch: the library forgets the deck's pictures and the engine its pages, and nothing of
    // bingo's holds the page on.
    ArtLibrary::Configure("another_game_scene", 0.01f);
    tivra::BundleSprites::Clear();
    EXPECT_TRUE(page.expired());
    // The next launch of the game reads the page again and makes its world cards from it.
    ArtLibrary::Configure("bingotivra3prime_scene", 0.01f);
    tivra::SpritePtr again = CardPictureWorld(deck, 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture, CardPictureUi(deck, 0)->texture);
    ArtLibrary::Clear();
    tivra::BundleSprites::Clear();
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
