#include "games/bingo/ui/card_look.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "games/common/art/art_library.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;

PaletteLook PaletteOf(const DeckManager& deck, int cardID) {
    const auto [bottom, top] = deck.GetCardBGColor(cardID);
    return {top, bottom, deck.GetCardFrameColor(cardID)};
}

PaletteLook WildLook() {
    return {Color::Hex(0xffe680), Color::Hex(0xe59a00), Color::Hex(0x6b3e00)};
}

const char* CategoryPicture(ECardCategory category) {
    switch (category) {
        case ECardCategory::Animal:
            return "cat_animal";
        case ECardCategory::Food:
            return "cat_food";
        case ECardCategory::Character:
            return "cat_character";
        case ECardCategory::Plant:
            return "cat_plant";
        case ECardCategory::Object:
            return "cat_object";
        case ECardCategory::Celestial:
            return "cat_celestial";
        case ECardCategory::Instrument:
            return "cat_instrument";
        case ECardCategory::BodyPart:
            return "cat_body_part";
        case ECardCategory::Clothing:
            return "cat_clothing";
        default:
            return "wild_star";
    }
}

namespace {

// The world's scale of the game's pictures: a point of the 540-wide screen is this many world units.
constexpr float kWorldUnitsPerPoint = 0.01f;

}  // namespace

tivra::SpritePtr CardPictureUi(const DeckManager& deck, int cardID) {
    const std::string picture = deck.GetCardSprite(cardID);
    if (picture.empty()) {
        return nullptr;
    }
    return deck.DeckBundle().empty() ? Tivra3PrimeCommon::ArtLibrary::Ui(picture)
                                     : Tivra3PrimeCommon::ArtLibrary::UiFrom(deck.DeckBundle(), picture);
}

tivra::SpritePtr CardPictureWorld(const DeckManager& deck, int cardID) {
    const std::string picture = deck.GetCardSprite(cardID);
    if (picture.empty()) {
        return nullptr;
    }
    if (deck.DeckBundle().empty()) {
        return Tivra3PrimeCommon::ArtLibrary::World(picture);
    }
    // The same picture at the world's scale, made once for each interface sprite the library hands out.
    tivra::SpritePtr ui = Tivra3PrimeCommon::ArtLibrary::UiFrom(deck.DeckBundle(), picture);
    if (!ui) {
        return nullptr;
    }
    static std::map<std::string, std::pair<tivra::SpritePtr, tivra::SpritePtr>> made;
    auto& entry = made[deck.DeckBundle() + "/" + picture];
    if (entry.first != ui) {
        auto world = std::make_shared<tivra::Sprite>(*ui);
        world->pixelsPerUnit = ui->pixelsPerUnit / kWorldUnitsPerPoint;
        entry = {ui, world};
    }
    return entry.second;
}

}  // namespace Tivra3PrimeLoteria
