#pragma once
// The deck of picture cards: 74 standard cards numbered 0 to 73 and one wild card per category, each with its
// category, palette and its name in every card language. The deck answers every lookup by card ID and picks the
// wild cards of a game from the world's seeded stream.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeLoteria {

enum class ECardCategory {
    None = 0,
    Animal = 1,
    Food = 2,
    Character = 3,
    Plant = 4,
    Object = 5,
    Celestial = 6,
    Instrument = 7,
    BodyPart = 8,
    Clothing = 9
};
enum class ECardType { Standard = 0, WildCard = 1 };
enum class ECardPalette { LemonLime = 0, Periwinkle = 1, RoseyRed = 2, _NUM = 3 };
enum class ELocaleType { English = 0, Spanish = 1 };
enum class EVOVariationType { Female = 0, Male = 1 };

const char* CategoryName(ECardCategory category);
// The card language a stored number names; a number outside the enumeration reads as English.
ELocaleType LocaleFromStored(int stored);
EVOVariationType VoiceFromStored(int stored);

struct CardData {
    int ID = 0;
    std::string CardKey;  // the picture's name and the voice line's
    ECardCategory Category = ECardCategory::None;
    ECardPalette Palette = ECardPalette::LemonLime;
    ECardType Type = ECardType::Standard;
    std::string English;
    std::string Spanish;
    int Weight = 100;  // a wild card's chance of being picked; standard cards weigh 100
    bool Enabled = true;

    const std::string& Label(ELocaleType locale) const { return locale == ELocaleType::Spanish ? Spanish : English; }
};

class DeckManager {
public:
    // The shipped deck.
    DeckManager();
    DeckManager(std::vector<CardData> cards, std::vector<CardData> wildCards);

    const std::vector<CardData>& Cards() const { return cards; }
    // The enabled wild cards, in authored order.
    std::vector<CardData> WildCards() const;
    std::vector<int> WildCardIDs() const;
    int TotalCardAmount() const { return int(cards.size()); }

    ELocaleType CurrentLocale() const { return locale; }
    EVOVariationType CurrentVOVariation() const { return voice; }
    void SetDeckLocale(ELocaleType value) { locale = value; }
    void SetVoVariation(EVOVariationType value) { voice = value; }

    bool IsWildCard(int id) const;
    // The standard card, else the wild card; logs "Can't find card by id {0}" and gives nothing for neither.
    const CardData* GetCard(int id) const;
    // None for a card the deck does not know, without a log.
    ECardCategory GetCardCategory(int id) const;
    std::string GetDisplayName(int id) const;

    // Up to amount enabled wild cards whose category the filter holds (every one without a filter), picked by
    // weight from the stream; all candidates in order, without drawing, when amount is 0 or not below their count.
    std::vector<int> FilterWildCards(Tivra3PrimeAPI::Tivra3PrimeRandom& random,
                                     const std::optional<std::set<ECardCategory>>& categoriesFilter, int amount) const;

private:
    std::vector<CardData> cards;
    std::vector<CardData> wildCards;
    ELocaleType locale = ELocaleType::English;
    EVOVariationType voice = EVOVariationType::Female;
};

}  // namespace Tivra3PrimeLoteria
