#pragma once
// The deck of picture cards. Its cards (ID, key, picture, palette, category, and the wild cards with their weights)
// come from the deck's bundle, and each card's name and voice lines in the card language from that language's
// bundle, both named after the deck type ("loteria_default_deck", "loteria_default_deck_english_vo"). The deck
// answers every lookup by card ID and picks the wild cards of a game from the world's seeded stream.

#include <cstdint>
#include <functional>
#include <map>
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

// One card as the deck's bundle authors it.
struct CardData {
    std::string Name;  // for authors
    int ID = 0;
    std::string CardKey;    // joins the card to its entry in a language's table
    std::string CardImage;  // the picture's name in the deck's bundle
    // The template of an animated face that takes the standard face's place; empty for the standard face.
    std::string CardFaceOverride;
    ECardPalette Palette = ECardPalette::LemonLime;
    ECardType Type = ECardType::Standard;
    ECardCategory Category = ECardCategory::None;
};

// A wild card as authored: it may be left out of the deck, and is picked for a game by its weight.
struct CardDataWeight : CardData {
    bool Enabled = true;
    int Weight = 50;
};

struct CardPaletteData {
    std::string Name;
    ECardPalette Type = ECardPalette::LemonLime;
    tivra::Color BGColor_Top = tivra::Color::White();
    tivra::Color BGColor_Bottom = tivra::Color::White();
    tivra::Color FrameColor = tivra::Color::White();
};

struct DeckCardColorPalette {
    std::vector<CardPaletteData> Palette;
};

// The cards of a deck's bundle: the standard cards, numbered 0 up, the wild cards and the palettes.
struct DeckCards {
    ECardDeckType Type = ECardDeckType::Default;
    DeckCardColorPalette CardPalette;
    std::vector<CardData> Cards;
    std::vector<CardDataWeight> WildCards;
};

// A card's name in one language, and its spoken call in each voice.
struct DeckLocaleEntry {
    struct VOVariation {
        EVOVariationType Type = EVOVariationType::Female;
        std::string VO;  // a sound of the language's bundle
    };
    std::string CardKey;
    std::string Label;
    std::vector<VOVariation> VOs;
    // The call in that voice; empty when the entry has none.
    std::string GetVO(EVOVariationType variationType) const;
};

// One language's table of a deck's cards.
struct DeckLocale {
    ELocaleType Locale = ELocaleType::English;
    ECardDeckType DeckType = ECardDeckType::Default;
    std::vector<DeckLocaleEntry> Entries;
};

// One card of the loaded deck as play and the views read it: its authored data, and its name and voice line in
// the current card language and voice.
struct DeckCardInstance {
    std::string Key;
    int ID = 0;
    std::string DisplayName;
    std::string CardImage;
    std::string CardFaceOverride;
    ECardPalette Palette = ECardPalette::LemonLime;
    ECardCategory Category = ECardCategory::None;
    std::string VO;    // empty without a voice line
    int Weight = 100;  // a wild card's chance of being picked; standard cards weigh 100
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
    // The per-game storage keys of the card language and the voice the player chose last.
    static constexpr const char* kLastLocaleUsed = "LastDeckLocaleUsed";
    static constexpr const char* kLastVOUsed = "LastVOVariationUsed";

    // Empty until `Load`.
    DeckManager() = default;
    // A deck made in code, in the language of its table, without bundles.
    DeckManager(DeckCards deckCards, DeckLocale locale);

    void SetLibrary(DeckTuningLibrary value) { library = std::move(value); }
    const DeckTuningLibrary& Library() const { return library; }
    void SetDeckType(ECardDeckType type) { _currentDeckType = type; }
    // Reads the deck of the deck type and the table of the current language from their bundles, and builds the
    // cards. Throws `DeckLoadError` when a bundle or an asset is missing or unreadable, after logging it.
    void Load(BundleSource source);
    bool IsLoaded() const { return _deckLoaded; }
    // The bundle the cards' pictures come from, and the one the current language's voices come from; empty for a
    // deck made in code.
    const std::string& DeckBundle() const { return deckBundle; }
    const std::string& LocaleBundle() const { return localeBundle; }

    // The standard cards as authored.
    const std::vector<CardData>& Cards() const { return _currentDeckCards.Cards; }
    // The enabled wild cards, in authored order.
    std::vector<CardDataWeight> WildCards() const;
    // The entries of the loaded language's table.
    const std::vector<DeckLocaleEntry>& Locates() const { return _currentDeckLocate.Entries; }
    std::vector<int> WildCardIDs() const;
    int TotalCardAmount() const { return int(_currentDeckCards.Cards.size()); }

    ELocaleType CurrentLocale() const { return _currentLocale; }
    EVOVariationType CurrentVOVariation() const { return _currentVOVariation; }
    // A loaded deck reads the new language's table: names and voices change in place. A table that fails to load
    // is logged and the names stay as they were.
    void SetDeckLocale(ELocaleType value);
    // A change of voice swaps every card's voice line; the voice in use changes nothing.
    void SetVoVariation(EVOVariationType value);

    bool IsWildCard(int id) const;
    // The standard card, else the wild card; logs "Can't find card by id {0}" and gives nothing for neither.
    const DeckCardInstance* GetCard(int id) const;
    // None for a card the deck does not know, without a log.
    ECardCategory GetCardCategory(int id) const;
    std::string GetDisplayName(int id) const;
    // The card's picture and voice line (empty for an unknown card or one without a voice).
    std::string GetCardSprite(int id) const;
    std::string GetCardVO(int id) const;
    // The voice line of a standard card drawn from the engine's unseeded generator: a preview of the voice.
    std::string GetRandomVO() const;
    // The card's background colours (bottom, top) and its frame colour; white when its palette is missing.
    std::pair<tivra::Color, tivra::Color> GetCardBGColor(int id) const;
    tivra::Color GetCardFrameColor(int id) const;

    // Up to amount enabled wild cards whose category the filter holds (every one without a filter), picked by
    // weight from the stream; all candidates in order, without drawing, when amount is 0 or not below their count.
    std::vector<int> FilterWildCards(Tivra3PrimeAPI::Tivra3PrimeRandom& random,
                                     const std::optional<std::set<ECardCategory>>& categoriesFilter, int amount) const;

    // Reads every card's voice line of the current language and voice now, so that no call waits on a decode; a
    // game's start runs it again.
    void PrepareVOData() { LoadVOData(); }

private:
    // The errors, logged, of a deck or a table that could not be read; empty when it was.
    std::string LoadDeck(const DeckTuning& tuning);
    std::string LoadLocale(const DeckTuning& tuning);
    // The language's table again, unless it is the one read.
    void ReloadLocale();
    void SetCardInstances();
    DeckCardInstance MakeInstance(const CardData& card, int weight) const;
    void UpdateCardInstancesLocales();
    void UpdateCardInstancesVO();
    void LoadVOData();
    const CardPaletteData* PaletteOfCard(int id) const;
    // The entry of a card key; a key the table lacks is logged and reads as its own name, without a voice.
    DeckLocaleEntry GetLocateEntry(const std::string& cardKey) const;
    std::vector<DeckCardInstance*> AllInstances();

    DeckTuningLibrary library = ShippedDeckLibrary();
    BundleSource bundles;
    std::string deckBundle;
    std::string localeBundle;

    ECardDeckType _currentDeckType = ECardDeckType::Default;
    ELocaleType _currentLocale = ELocaleType::English;
    EVOVariationType _currentVOVariation = EVOVariationType::Female;
    bool _deckLoaded = false;
    bool localeLoaded = false;
    DeckCards _currentDeckCards;
    DeckLocale _currentDeckLocate;
    // The cards in authored order, and where each ID stands among them.
    std::vector<DeckCardInstance> cardInstances;
    std::vector<DeckCardInstance> wildCardInstances;
    std::map<int, size_t> _cardInstancesByID;
    std::map<int, size_t> _wildCardInstancesByID;
    std::map<ECardPalette, CardPaletteData> _paletteData;
};

}  // namespace Tivra3PrimeLoteria
