#include "games/bingo/ui/card_look.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;

PaletteLook PaletteOf(ECardPalette palette) {
    switch (palette) {
        case ECardPalette::Periwinkle:
            return {Color::Hex(0x8b9cff), Color::Hex(0x4a55c9), Color::Hex(0x27307a)};
        case ECardPalette::RoseyRed:
            return {Color::Hex(0xff7a8c), Color::Hex(0xd0264a), Color::Hex(0x7a1028)};
        default:
            return {Color::Hex(0xc8ef5a), Color::Hex(0x5fae1e), Color::Hex(0x2f5e0c)};
    }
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

std::string CardPicture(const CardData& card) {
    return card.Type == ECardType::WildCard ? std::string(CategoryPicture(card.Category)) : "card_" + card.CardKey;
}

}  // namespace Tivra3PrimeLoteria
