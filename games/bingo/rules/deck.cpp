#include "games/bingo/rules/deck.h"

#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeLoteria {

namespace {

struct Entry {
    const char* key;
    ECardCategory category;
    const char* english;
    const char* spanish;
};

using C = ECardCategory;

// In ID order: the card's number on its face is its ID + 1.
const Entry kDeck[] = {
    {"rooster", C::Animal, "The Rooster", "El Gallo"},
    {"sun", C::Celestial, "The Sun", "El Sol"},
    {"pear", C::Food, "The Pear", "La Pera"},
    {"lady", C::Character, "The Lady", "La Dama"},
    {"rose", C::Plant, "The Rose", "La Rosa"},
    {"umbrella", C::Object, "The Umbrella", "El Paraguas"},
    {"drum", C::Instrument, "The Drum", "El Tambor"},
    {"heart", C::BodyPart, "The Heart", "El Corazón"},
    {"hat", C::Clothing, "The Hat", "El Sombrero"},
    {"cat", C::Animal, "The Cat", "El Gato"},
    {"moon", C::Celestial, "The Moon", "La Luna"},
    {"watermelon", C::Food, "The Watermelon", "La Sandía"},
    {"gentleman", C::Character, "The Gentleman", "El Catrín"},
    {"cactus", C::Plant, "The Cactus", "El Nopal"},
    {"ladder", C::Object, "The Ladder", "La Escalera"},
    {"harp", C::Instrument, "The Harp", "El Arpa"},
    {"hand", C::BodyPart, "The Hand", "La Mano"},
    {"boot", C::Clothing, "The Boot", "La Bota"},
    {"dog", C::Animal, "The Dog", "El Perro"},
    {"star", C::Celestial, "The Star", "La Estrella"},
    {"corn", C::Food, "The Corn", "El Elote"},
    {"soldier", C::Character, "The Soldier", "El Soldado"},
    {"palm", C::Plant, "The Palm", "La Palma"},
    {"bottle", C::Object, "The Bottle", "La Botella"},
    {"guitar", C::Instrument, "The Guitar", "La Guitarra"},
    {"eye", C::BodyPart, "The Eye", "El Ojo"},
    {"shirt", C::Clothing, "The Shirt", "La Camisa"},
    {"owl", C::Animal, "The Owl", "El Búho"},
    {"world", C::Celestial, "The World", "El Mundo"},
    {"bread", C::Food, "The Bread", "El Pan"},
    {"musician", C::Character, "The Musician", "El Músico"},
    {"pine", C::Plant, "The Pine", "El Pino"},
    {"bell", C::Object, "The Bell", "La Campana"},
    {"violin", C::Instrument, "The Violin", "El Violín"},
    {"foot", C::BodyPart, "The Foot", "El Pie"},
    {"scarf", C::Clothing, "The Scarf", "La Bufanda"},
    {"frog", C::Animal, "The Frog", "La Rana"},
    {"comet", C::Celestial, "The Comet", "El Cometa"},
    {"chili", C::Food, "The Chili", "El Chile"},
    {"baker", C::Character, "The Baker", "La Panadera"},
    {"sunflower", C::Plant, "The Sunflower", "El Girasol"},
    {"lantern", C::Object, "The Lantern", "El Farol"},
    {"trumpet", C::Instrument, "The Trumpet", "La Trompeta"},
    {"mouth", C::BodyPart, "The Mouth", "La Boca"},
    {"dress", C::Clothing, "The Dress", "El Vestido"},
    {"fish", C::Animal, "The Fish", "El Pez"},
    {"cloud", C::Celestial, "The Cloud", "La Nube"},
    {"lemon", C::Food, "The Lemon", "El Limón"},
    {"fisherman", C::Character, "The Fisherman", "El Pescador"},
    {"mushroom", C::Plant, "The Mushroom", "El Hongo"},
    {"barrel", C::Object, "The Barrel", "El Barril"},
    {"maracas", C::Instrument, "The Maracas", "Las Maracas"},
    {"ear", C::BodyPart, "The Ear", "La Oreja"},
    {"shawl", C::Clothing, "The Shawl", "El Rebozo"},
    {"deer", C::Animal, "The Deer", "El Venado"},
    {"rainbow", C::Celestial, "The Rainbow", "El Arcoíris"},
    {"cheese", C::Food, "The Cheese", "El Queso"},
    {"dancer", C::Character, "The Dancer", "La Bailarina"},
    {"leaf", C::Plant, "The Leaf", "La Hoja"},
    {"anchor", C::Object, "The Anchor", "El Ancla"},
    {"flute", C::Instrument, "The Flute", "La Flauta"},
    {"glove", C::Clothing, "The Glove", "El Guante"},
    {"snail", C::Animal, "The Snail", "El Caracol"},
    {"egg", C::Food, "The Egg", "El Huevo"},
    {"sailor", C::Character, "The Sailor", "El Marinero"},
    {"chair", C::Object, "The Chair", "La Silla"},
    {"parrot", C::Animal, "The Parrot", "El Loro"},
    {"cake", C::Food, "The Cake", "El Pastel"},
    {"key", C::Object, "The Key", "La Llave"},
    {"turtle", C::Animal, "The Turtle", "La Tortuga"},
    {"boat", C::Object, "The Boat", "El Barco"},
    {"horse", C::Animal, "The Horse", "El Caballo"},
    {"bee", C::Animal, "The Bee", "La Abeja"},
    {"flag", C::Object, "The Flag", "La Bandera"},
};

struct Wild {
    int id;
    ECardCategory category;
    const char* english;
    const char* spanish;
    int weight;
};

// One wild card per category, numbered apart from the standard cards.
const Wild kWild[] = {
    {100, C::Animal, "Any Animal", "Cualquier Animal", 60},
    {101, C::Food, "Any Food", "Cualquier Comida", 50},
    {102, C::Character, "Any Person", "Cualquier Persona", 50},
    {103, C::Plant, "Any Plant", "Cualquier Planta", 40},
    {104, C::Object, "Any Object", "Cualquier Objeto", 60},
    {105, C::Celestial, "Any Sky", "Cualquier Cielo", 40},
    {106, C::Instrument, "Any Instrument", "Cualquier Instrumento", 40},
    {107, C::BodyPart, "Any Body Part", "Cualquier Parte", 30},
    {108, C::Clothing, "Any Clothing", "Cualquier Prenda", 40},
};

std::vector<CardData> ShippedCards() {
    std::vector<CardData> cards;
    int id = 0;
    for (const Entry& e : kDeck) {
        CardData c;
        c.ID = id;
        c.CardKey = e.key;
        c.Category = e.category;
        c.Palette = ECardPalette(id % int(ECardPalette::_NUM));
        c.English = e.english;
        c.Spanish = e.spanish;
        cards.push_back(std::move(c));
        ++id;
    }
    return cards;
}

std::vector<CardData> ShippedWildCards() {
    std::vector<CardData> cards;
    for (const Wild& w : kWild) {
        CardData c;
        c.ID = w.id;
        c.CardKey = std::string("wild_") + CategoryName(w.category);
        c.Category = w.category;
        c.Palette = ECardPalette(w.id % int(ECardPalette::_NUM));
        c.Type = ECardType::WildCard;
        c.English = w.english;
        c.Spanish = w.spanish;
        c.Weight = w.weight;
        cards.push_back(std::move(c));
    }
    return cards;
}

}  // namespace

const char* CategoryName(ECardCategory category) {
    switch (category) {
        case C::Animal:
            return "Animal";
        case C::Food:
            return "Food";
        case C::Character:
            return "Character";
        case C::Plant:
            return "Plant";
        case C::Object:
            return "Object";
        case C::Celestial:
            return "Celestial";
        case C::Instrument:
            return "Instrument";
        case C::BodyPart:
            return "BodyPart";
        case C::Clothing:
            return "Clothing";
        case C::None:
            break;
    }
    return "None";
}

ELocaleType LocaleFromStored(int stored) {
    return stored == int(ELocaleType::Spanish) ? ELocaleType::Spanish : ELocaleType::English;
}

EVOVariationType VoiceFromStored(int stored) {
    return stored == int(EVOVariationType::Male) ? EVOVariationType::Male : EVOVariationType::Female;
}

DeckManager::DeckManager() : DeckManager(ShippedCards(), ShippedWildCards()) {}

DeckManager::DeckManager(std::vector<CardData> cardsIn, std::vector<CardData> wildIn)
    : cards(std::move(cardsIn)), wildCards(std::move(wildIn)) {}

std::vector<CardData> DeckManager::WildCards() const {
    std::vector<CardData> enabled;
    for (const CardData& c : wildCards) {
        if (c.Enabled) {
            enabled.push_back(c);
        }
    }
    return enabled;
}

std::vector<int> DeckManager::WildCardIDs() const {
    std::vector<int> ids;
    for (const CardData& c : WildCards()) {
        ids.push_back(c.ID);
    }
    return ids;
}

bool DeckManager::IsWildCard(int id) const {
    for (const CardData& c : wildCards) {
        if (c.Enabled && c.ID == id) {
            return true;
        }
    }
    return false;
}

const CardData* DeckManager::GetCard(int id) const {
    if (id >= 0 && id < int(cards.size()) && cards[size_t(id)].ID == id) {
        return &cards[size_t(id)];
    }
    for (const CardData& c : cards) {
        if (c.ID == id) {
            return &c;
        }
    }
    for (const CardData& c : wildCards) {
        if (c.Enabled && c.ID == id) {
            return &c;
        }
    }
    tivra::Log::Error(tivra::Format("Can't find card by id {0}", id));
    return nullptr;
}

ECardCategory DeckManager::GetCardCategory(int id) const {
    if (id >= 0 && id < int(cards.size()) && cards[size_t(id)].ID == id) {
        return cards[size_t(id)].Category;
    }
    for (const CardData& c : wildCards) {
        if (c.Enabled && c.ID == id) {
            return c.Category;
        }
    }
    return ECardCategory::None;
}

std::string DeckManager::GetDisplayName(int id) const {
    const CardData* card = GetCard(id);
    return card ? card->Label(locale) : std::string();
}

std::vector<int> DeckManager::FilterWildCards(Tivra3PrimeAPI::Tivra3PrimeRandom& random,
                                              const std::optional<std::set<ECardCategory>>& categoriesFilter,
                                              int amount) const {
    std::vector<CardData> candidates;
    for (const CardData& c : WildCards()) {
        if (!categoriesFilter || categoriesFilter->count(c.Category)) {
            candidates.push_back(c);
        }
    }
    std::vector<int> result;
    if (amount > 0 && amount < int(candidates.size())) {
        for (int pick = 0; pick < amount; ++pick) {
            std::vector<int> positions;
            for (int i = 0; i < int(candidates.size()); ++i) {
                positions.push_back(i);
            }
            const int chosen = TivProto::ProtoUtility::RandomWeightedSelect(
                random, positions, [&](int i) { return candidates[size_t(i)].Weight; });
            result.push_back(candidates[size_t(chosen)].ID);
            candidates.erase(candidates.begin() + chosen);
        }
        return result;
    }
    for (const CardData& c : candidates) {
        result.push_back(c.ID);
    }
    return result;
}

}  // namespace Tivra3PrimeLoteria
