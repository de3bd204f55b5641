/*
 * Turns a card's ID or category into colours and sprites, reading the deck for the card's data and
 * the art library for its pictures. Nothing is stored here, so each call reflects the deck as it
 * stands.
 */
#include "games/bingo/ui/card_look.h"

#include <string>

#include "games/common/art/art_library.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;

PaletteLook PaletteOf(const DeckManager& deck, int cardID) {
    // The deck gives the bottom colour first, while PaletteLook holds the top first; the return
    // line swaps them.
    const auto [bottom, top] = deck.GetCardBGColor(cardID);
    return {top, bottom, deck.GetCardFrameColor(cardID)};
}

PaletteLook WildLook() {
    return {Color::White(), Color::White(), Color::Black()};
}

Color NamePlateColor(Color top, Color frame, bool wild) {
    if (wild) {
        return Color::Black();
    }
    // Each channel goes 80 % of the way to the frame: a top of 1 and a frame of 0.5 give 0.6.
    // Alpha is fixed, not mixed.
    return Color(top.r + (frame.r - top.r) * 0.8f, top.g + (frame.g - top.g) * 0.8f, top.b + (frame.b - top.b) * 0.8f,
                 0.7f);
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
        // Any category not listed gets the star, so callers always receive a valid name, a literal
        // they must not free.
        default:
            return "wild_star";
    }
}

tivra::SpritePtr CardPictureUi(const DeckManager& deck, int cardID) {
    const std::string picture = deck.GetCardSprite(cardID);
    // A card with no picture name gives null without asking the library.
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
    // Kept by the library with the page it shares, so that both go at the next game's launch.
    return deck.DeckBundle().empty() ? Tivra3PrimeCommon::ArtLibrary::World(picture)
                                     : Tivra3PrimeCommon::ArtLibrary::WorldFrom(deck.DeckBundle(), picture);
}

}  // namespace Tivra3PrimeLoteria
