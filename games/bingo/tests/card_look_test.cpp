// The cards' pictures: the world's copy of a card shares the interface's page, and neither outlives the launch
// that drew them, whichever cards the next launch of the game deals. A board card's view: what it shows of its
// card, its identity in the game's store, its name in another language and the card a refresh brings.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/bundle_sprites.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/bingo/tests/rules_fixture.h"
#include "games/bingo/ui/bingo_screens.h"
#include "games/bingo/ui/board_views.h"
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

struct CardViewScene {
    CardViewScene() {
        tivra::Engine::Get().Reset();
        tivra::SceneObject* root = tivra::Engine::Get().Scenes().CreateScene("Cards").CreateObject("Root");
        view = BuildBoardView(root, "Board", BoardLayout{}, 3);
    }
    ~CardViewScene() { tivra::Engine::Get().Reset(); }
    BoardView view;
};

TEST(BingoCardView, ACardShowsItsCardAndKeepsWhoItIsInTheGamesStore) {
    TestSdk sdk;
    CardViewScene s;
    const DeckManager deck = BuiltDeck();
    LCard& card = s.view.cells[4];
    card.SetBoardIdAndCardIndex(2, 4);
    card.SetData(deck, 6);
    EXPECT_EQ(card.CardID(), 6);
    EXPECT_EQ(card.CardID_Unprotected(), 6);
    EXPECT_EQ(card.BoardID(), 2);
    EXPECT_EQ(card.BoardID_Unprotected(), 2);
    EXPECT_EQ(card.CardIndex(), 4);
    EXPECT_EQ(card._cardNumber->Text(), "7");
    EXPECT_EQ(card._cardName->Text(), deck.GetDisplayName(6));
    EXPECT_EQ(card._displayName, deck.GetDisplayName(6));
    EXPECT_EQ(card.Category, deck.GetCardCategory(6));
    EXPECT_EQ(card.root->Name(), "6." + deck.GetDisplayName(6));
    EXPECT_TRUE(card.root->ActiveSelf());
    // The first card of the deck is a card too: its ID 0 is not "no card".
    card.SetData(deck, 0);
    EXPECT_EQ(card.CardID(), 0);
    EXPECT_EQ(card._cardNumber->Text(), "1");
    // A card the deck does not hold hides the view and reads as none.
    card.SetData(deck, 9999);
    EXPECT_FALSE(card.root->ActiveSelf());
    EXPECT_EQ(card.CardID(), -1);
    EXPECT_EQ(card.Category, ECardCategory::None);
}

TEST(BingoCardView, TheNameFollowsTheCardsLanguageAndARefreshBringsTheCardReadiedForIt) {
    CardViewScene s;  // a view on its own, without a game: its plain copies serve
    const DeckManager english = BuiltDeck();
    const DeckManager spanish = BuiltDeck(ELocaleType::Spanish);
    ASSERT_NE(english.GetDisplayName(3), spanish.GetDisplayName(3));
    LCard& card = s.view.cells[0];
    card.SetData(english, 3);
    EXPECT_EQ(card.CardID(), 3);
    card.OnLocaleUpdate(spanish);
    EXPECT_EQ(card._cardName->Text(), spanish.GetDisplayName(3));
    EXPECT_EQ(card.root->Name(), "3." + spanish.GetDisplayName(3));
    EXPECT_EQ(card._cardNumber->Text(), "4");

    // The new card waits for the refresh clip's moment; the old one shows until then.
    card._collider->SetEnabled(false);
    card.PrepareRefresh(8);
    EXPECT_EQ(card.CardID(), 3);
    card.OnRefreshCard(english);
    EXPECT_EQ(card.CardID(), 8);
    EXPECT_EQ(card._cardName->Text(), english.GetDisplayName(8));
    EXPECT_TRUE(card._collider->Enabled());
    EXPECT_FALSE(card._newCardID.has_value());
    // A refresh with no card readied keeps the card it shows.
    card.OnRefreshCard(english);
    EXPECT_EQ(card.CardID(), 8);
}

TEST(BingoCardView, AWildCardIsWhiteWithItsNameOnBlackOnTheBoardAndTheCallersTable) {
    CardViewScene s;
    const DeckManager deck = BuiltDeck();
    const std::vector<int> wilds = deck.WildCardIDs();
    ASSERT_FALSE(wilds.empty());
    const int wild = wilds.front();
    const auto same = [](tivra::Color a, tivra::Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };

    // On a board: the frame white and the plate black, whatever colours it is given afterwards.
    LCard& card = s.view.cells[1];
    card.SetData(deck, wild);
    EXPECT_TRUE(same(card.frame->color, tivra::Color::White()));
    EXPECT_TRUE(same(card._backgroundTextToColorize->color, tivra::Color::Black()));
    card.SetBgColor(tivra::Color::Hex(0xff0000), tivra::Color::Hex(0x00ff00), tivra::Color::Hex(0x0000ff));
    EXPECT_TRUE(same(card.frame->color, tivra::Color::White()));
    EXPECT_TRUE(same(card._backgroundTextToColorize->color, tivra::Color::Black()));
    // A standard card's plate is its top colour most of the way to its frame's, at 70 %.
    card.SetData(deck, 0);
    const PaletteLook look = PaletteOf(deck, 0);
    const tivra::Color plate = card._backgroundTextToColorize->color;
    EXPECT_NEAR(plate.r, look.top.r + (look.bottom.r - look.top.r) * 0.8f, 1e-5f);
    EXPECT_NEAR(plate.a, 0.7f, 1e-6f);

    // A called card: its frame and face white and its name white on a black plate.
    tivra::Ui table = tivra::Ui::Screen(tivra::Engine::Get().Scenes().CreateScene("Table")).Child("Table");
    CardFace face;
    BingoScreens::BuildFace(table, face, {120, 160}, false);
    BingoScreens::ShowFaceOf(face, deck, wild);
    EXPECT_TRUE(same(face.frame->look.top, tivra::Color::White()));
    EXPECT_TRUE(same(face.frame->look.bottom, tivra::Color::White()));
    EXPECT_TRUE(same(face.inner->look.top, tivra::Color::White()));
    EXPECT_TRUE(same(face.plate->look.top, tivra::Color::Black()));
    EXPECT_TRUE(same(face.name->color, tivra::Color::White()));
    EXPECT_EQ(face.name->Text(), deck.GetDisplayName(wild));
    // The next card called on the same face takes its palette again.
    BingoScreens::ShowFaceOf(face, deck, 0);
    EXPECT_FALSE(same(face.inner->look.top, tivra::Color::White()));
    EXPECT_FALSE(same(face.plate->look.top, tivra::Color::Black()));
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
