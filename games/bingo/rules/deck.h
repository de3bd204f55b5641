#pragma once
// The deck of picture cards. Its cards (ID, key, picture, palette, category, and the wild cards with their weights)
// come from the deck's bundle, and each card's name and voice lines in the card language from that language's
// bundle, both named after the deck type ("loteria_default_deck", "loteria_default_deck_english_vo"). The deck
// answers every lookup by card ID and picks the wild cards of a game from the world's seeded stream.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "sdk/api/tivra3prime_random.h"

namespace tivra {
class Bundle;
}

namespace Tivra3PrimeLoteria {

enum class ECardDeckType { Default = 0 };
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
const char* DeckTypeName(ECardDeckType type);
const char* LocaleName(ELocaleType locale);
// The card language a stored number names; a number outside the enumeration reads as English.
ELocaleType LocaleFromStored(int stored);
EVOVariationType VoiceFromStored(int stored);

// One card of the loaded deck: its authored data, and its name and voice line in the current card language.
struct CardData {
    std::string Name;  // for authors
    int ID = 0;
    std::string CardKey;    // joins the card to its entry in a language's table
    std::string CardImage;  // the picture's name in the deck's bundle
    ECardPalette Palette = ECardPalette::LemonLime;
    ECardType Type = ECardType::Standard;
    ECardCategory Category = ECardCategory::None;
    int Weight = 100;  // a wild card's chance of being picked; standard cards weigh 100
    bool Enabled = true;
    std::string DisplayName;  // the current language's label
    std::string VO;           // the voice line in the current language and voice, a sound of the language's bundle
};

struct CardPaletteData {
    std::string Name;
    ECardPalette Type = ECardPalette::LemonLime;
    tivra::Color BGColor_Top = tivra::Color::White();
    tivra::Color BGColor_Bottom = tivra::Color::White();
    tivra::Color FrameColor = tivra::Color::White();
};

// Which assets make a deck: the deck's cards in its bundle, and one table of names and voices per language.
struct DeckLocaleTuning {
    ELocaleType Type = ELocaleType::English;
    std::string AssetName;
    std::string AssetGUID;
    // "loteria_" + deck type + "_deck_" + locale + "_vo", both in lower case.
    std::string GetBundleName(ECardDeckType deckType) const;
};

struct DeckTuning {
    ECardDeckType Type = ECardDeckType::Default;
    std::string AssetName;
    std::string AssetGUID;
    std::vector<DeckLocaleTuning> Locales;
    // "loteria_" + deck type + "_deck".
    std::string GetBundleName() const;
    const DeckLocaleTuning* GetLocale(ELocaleType locale) const;
};

struct DeckTuningLibrary {
    std::vector<DeckTuning> AllDecks;
    const DeckTuning* GetDeckTuning(ECardDeckType type) const;
    // The bundles every deck needs, in order: each deck's, then its languages'.
    std::vector<std::string> BundleNames() const;
};

// The shipped decks: the default deck in English and Spanish.
const DeckTuningLibrary& ShippedDeckLibrary();

// A deck that could not be loaded: the game cannot start without its deck.
class DeckLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DeckManager {
public:
    // The bundle of a name the loader has loaded; throws, or gives null, for one it has not.
    using BundleSource = std::function<std::shared_ptr<tivra::Bundle>(const std::string& name)>;

    // Empty until `Load`.
    DeckManager() = default;
    // A deck made in code, in one language, without bundles.
    DeckManager(std::vector<CardData> cards, std::vector<CardData> wildCards);

    void SetLibrary(DeckTuningLibrary value) { library = std::move(value); }
    const DeckTuningLibrary& Library() const { return library; }
    void SetDeckType(ECardDeckType type) { deckType = type; }
    // Reads the deck of the deck type and the table of the current language from their bundles. Throws
    // `DeckLoadError` when a bundle or an asset is missing or unreadable, after logging it.
    void Load(BundleSource source);
    bool IsLoaded() const { return loaded; }
    // The bundle the cards' pictures come from, and the one the current language's voices come from; empty for a
    // deck made in code.
    const std::string& DeckBundle() const { return deckBundle; }
    const std::string& LocaleBundle() const { return localeBundle; }

    const std::vector<CardData>& Cards() const { return cards; }
    // The enabled wild cards, in authored order.
    std::vector<CardData> WildCards() const;
    std::vector<int> WildCardIDs() const;
    int TotalCardAmount() const { return int(cards.size()); }

    ELocaleType CurrentLocale() const { return locale; }
    EVOVariationType CurrentVOVariation() const { return voice; }
    // A loaded deck reads the new language's table: names and voices change in place. A table that fails to load
    // is logged and the names stay as they were.
    void SetDeckLocale(ELocaleType value);
    // A change of voice swaps every card's voice line; the voice in use changes nothing.
    void SetVoVariation(EVOVariationType value);

    bool IsWildCard(int id) const;
    // The standard card, else the wild card; logs "Can't find card by id {0}" and gives nothing for neither.
    const CardData* GetCard(int id) const;
    // None for a card the deck does not know, without a log.
    ECardCategory GetCardCategory(int id) const;
    std::string GetDisplayName(int id) const;
    // The card's picture and voice line (empty for an unknown card or one without a voice).
    std::string GetCardSprite(int id) const;
    std::string GetCardVO(int id) const;
    // The card's background colours (bottom, top) and its frame colour; white when its palette is missing.
    std::pair<tivra::Color, tivra::Color> GetCardBGColor(int id) const;
    tivra::Color GetCardFrameColor(int id) const;

    // Up to amount enabled wild cards whose category the filter holds (every one without a filter), picked by
    // weight from the stream; all candidates in order, without drawing, when amount is 0 or not below their count.
    std::vector<int> FilterWildCards(Tivra3PrimeAPI::Tivra3PrimeRandom& random,
                                     const std::optional<std::set<ECardCategory>>& categoriesFilter, int amount) const;

private:
    struct LocaleEntry {
        std::string Label;
        std::vector<std::pair<EVOVariationType, std::string>> VOs;
    };
    // The error, logged, of a table that could not be read; empty when it was.
    std::string LoadLocale();
    void UpdateCardInstancesLocales();
    void UpdateCardInstancesVO();
    // Reads every card's voice line of the current language and voice now, so that no call waits on a decode.
    void LoadVOData();
    const CardPaletteData* PaletteOfCard(int id) const;
    const LocaleEntry& GetLocateEntry(const std::string& cardKey);

    DeckTuningLibrary library = ShippedDeckLibrary();
    ECardDeckType deckType = ECardDeckType::Default;
    BundleSource bundles;
    bool loaded = false;
    std::string deckBundle;
    std::string deckAsset;
    std::string localeBundle;
    std::optional<ELocaleType> tableLocale;  // the language of the table read
    std::vector<std::pair<std::string, LocaleEntry>> table;
    std::vector<CardData> cards;
    std::vector<CardData> wildCards;
    std::vector<CardPaletteData> palettes;
    ELocaleType locale = ELocaleType::English;
    EVOVariationType voice = EVOVariationType::Female;
};

}  // namespace Tivra3PrimeLoteria
