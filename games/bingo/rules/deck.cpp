/*
 * Builds the deck's playable cards by joining each authored card to its name and voice line in the
 * current language, and answers lookups on them by card ID. SetCardInstances fills two lists,
 * standard and wild, with a map from ID to position for each. A change of language or voice
 * rewrites the names and voice lines inside those lists, leaving IDs, order and positions alone.
 * FilterWildCards draws a game's wild cards from the enabled ones, using the random stream it is
 * given.
 */
#include "games/bingo/rules/deck.h"

#include <cctype>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeLoteria {

namespace {

using C = ECardCategory;

std::string Lower(std::string text) {
    for (char& c : text) {
        // std::tolower is undefined for negative values, which a plain char can hold, hence the
        // cast.
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

const char* CategoryName(ECardCategory category) {
    // Without a default case a compiler can point out a category added to the enum but not named
    // here; a number outside the enum falls through to "None".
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
    // Only the stored number 1 gives Spanish; 0, 7 and -1 all give English.
    return stored == int(ELocaleType::Spanish) ? ELocaleType::Spanish : ELocaleType::English;
}

EVOVariationType VoiceFromStored(int stored) {
    return stored == int(EVOVariationType::Male) ? EVOVariationType::Male : EVOVariationType::Female;
}

// The argument is ignored, so bundle names built from it are the same for every deck type.
const char* DeckTypeName(ECardDeckType) {
    return "Default";
}

const char* LocaleName(ELocaleType locale) {
    return locale == ELocaleType::Spanish ? "Spanish" : "English";
}

std::string DeckLocaleTuning::GetBundleName(ECardDeckType deckType) const {
    return "loteria_" + Lower(DeckTypeName(deckType)) + "_deck_" + Lower(LocaleName(Type)) + "_vo";
}

std::string DeckTuning::GetBundleName() const {
    return "loteria_" + Lower(DeckTypeName(Type)) + "_deck";
}

const DeckLocaleTuning* DeckTuning::GetLocale(ELocaleType locale) const {
    for (const DeckLocaleTuning& l : Locales) {
        if (l.Type == locale) {
            return &l;
        }
    }
    return nullptr;
}

const DeckTuning* DeckTuningLibrary::GetDeckTuning(ECardDeckType type) const {
    for (const DeckTuning& d : AllDecks) {
        if (d.Type == type) {
            return &d;
        }
    }
    return nullptr;
}

// The shipped library gives three names: the default deck's, then its English and Spanish voice
// bundles.
std::vector<std::string> DeckTuningLibrary::BundleNames() const {
    std::vector<std::string> names;
    for (const DeckTuning& d : AllDecks) {
        names.push_back(d.GetBundleName());
        for (const DeckLocaleTuning& l : d.Locales) {
            names.push_back(l.GetBundleName(d.Type));
        }
    }
    return names;
}

const DeckTuningLibrary& ShippedDeckLibrary() {
    // Built once, on the first call, and kept for the whole run; each DeckManager starts with its
    // own copy.
    static const DeckTuningLibrary kShipped{{DeckTuning{
        .Type = ECardDeckType::Default,
        .AssetName = "default_deck",
        .Locales = {{.Type = ELocaleType::English, .AssetName = "default_deck_english"},
                    {.Type = ELocaleType::Spanish, .AssetName = "default_deck_spanish"}},
    }}};
    return kShipped;
}

std::string DeckLocaleEntry::GetVO(EVOVariationType variationType) const {
    for (const VOVariation& vo : VOs) {
        if (vo.Type == variationType) {
            return vo.VO;
        }
    }
    return {};
}

// Members are initialised in the order the class declares them, so the language is read from the
// table before the table is moved away. Declaring _currentDeckLocate ahead of _currentLocale would
// break that.
DeckManager::DeckManager(DeckCards deckCards, DeckLocale locale)
    : _currentLocale(locale.Locale),
      _deckLoaded(true),
      localeLoaded(true),
      _currentDeckCards(std::move(deckCards)),
      _currentDeckLocate(std::move(locale)) {
    for (const CardPaletteData& p : _currentDeckCards.CardPalette.Palette) {
        // emplace keeps the first palette of a type and ignores later ones.
        _paletteData.emplace(p.Type, p);
    }
    // Must come after the cards and the table are in place, as it joins the two.
    SetCardInstances();
}

DeckLocaleEntry DeckManager::GetLocateEntry(const std::string& cardKey) const {
    for (const DeckLocaleEntry& entry : _currentDeckLocate.Entries) {
        if (entry.CardKey == cardKey) {
            return entry;
        }
    }
    tivra::Log::Error("[DeckManager] Can't fin locate key " + cardKey);
    // The card shows its key as its name and has no voice.
    return DeckLocaleEntry{cardKey, cardKey, {}};
}

DeckCardInstance DeckManager::MakeInstance(const CardData& card, int weight) const {
    const DeckLocaleEntry entry = GetLocateEntry(card.CardKey);
    // The values follow the field order of DeckCardInstance. Several neighbours are strings, so a
    // swapped pair would still compile.
    return DeckCardInstance{card.CardKey,
                            card.ID,
                            entry.Label,
                            card.CardImage,
                            card.CardFaceOverride,
                            card.Palette,
                            card.Category,
                            entry.GetVO(_currentVOVariation),
                            weight};
}

void DeckManager::SetCardInstances() {
    cardInstances.clear();
    wildCardInstances.clear();
    _cardInstancesByID.clear();
    _wildCardInstancesByID.clear();
    for (const CardData& card : _currentDeckCards.Cards) {
        // The size before the push is the new card's position. emplace refuses an ID already
        // present, so with IDs 0, 1, 1 the second card 1 is dropped and both containers stay in
        // step.
        if (_cardInstancesByID.emplace(card.ID, cardInstances.size()).second) {
            cardInstances.push_back(MakeInstance(card, 100));
        }
    }
    for (const CardDataWeight& wild : _currentDeckCards.WildCards) {
        // Enabled is tested first, so a disabled wild card does not take an ID from an enabled
        // one. The weight is passed separately because MakeInstance sees only the CardData part.
        if (wild.Enabled && _wildCardInstancesByID.emplace(wild.ID, wildCardInstances.size()).second) {
            wildCardInstances.push_back(MakeInstance(wild, wild.Weight));
        }
    }
    LoadVOData();
}

// Standard cards come first, then wild ones. The pointers lead into the two lists and are good
// only until SetCardInstances rebuilds them.
std::vector<DeckCardInstance*> DeckManager::AllInstances() {
    std::vector<DeckCardInstance*> all;
    for (std::vector<DeckCardInstance>* table : {&cardInstances, &wildCardInstances}) {
        for (DeckCardInstance& card : *table) {
            all.push_back(&card);
        }
    }
    return all;
}

void DeckManager::UpdateCardInstancesLocales() {
    if (!_deckLoaded) {
        return;
    }
    for (DeckCardInstance* card : AllInstances()) {
        // Cards are matched to the new table by key, so pointers already handed out by GetCard
        // stay valid and show the new name.
        const DeckLocaleEntry entry = GetLocateEntry(card->Key);
        card->DisplayName = entry.Label;
        card->VO = entry.GetVO(_currentVOVariation);
    }
    LoadVOData();
}

void DeckManager::UpdateCardInstancesVO() {
    if (!_deckLoaded || !localeLoaded) {
        return;
    }
    for (DeckCardInstance* card : AllInstances()) {
        // Only the voice line changes, since an entry has one label for both voices.
        card->VO = GetLocateEntry(card->Key).GetVO(_currentVOVariation);
    }
    LoadVOData();
}

void DeckManager::SetDeckLocale(ELocaleType value) {
    // Kept even when no deck is loaded yet, so that a later Load reads this language.
    _currentLocale = value;
    ReloadLocale();
}

void DeckManager::ReloadLocale() {
    // Nothing is read without a deck, for a deck made in code, which has no bundles, or when the
    // wanted table is already loaded.
    if (!_deckLoaded || !bundles || (localeLoaded && _currentDeckLocate.Locale == _currentLocale)) {
        return;
    }
    // LoadLocale returns its error text, so empty means success; after a failure the cards are
    // left untouched.
    if (const DeckTuning* tuning = library.GetDeckTuning(_currentDeckType); tuning && LoadLocale(*tuning).empty()) {
        UpdateCardInstancesLocales();
    }
}

void DeckManager::SetVoVariation(EVOVariationType value) {
    if (value == _currentVOVariation) {
        return;
    }
    _currentVOVariation = value;
    UpdateCardInstancesVO();
}

// Null covers both an unknown card, which GetCard logs, and a card whose palette is missing, which
// passes without a log. The colour getters turn either into white.
const CardPaletteData* DeckManager::PaletteOfCard(int id) const {
    const DeckCardInstance* card = GetCard(id);
    if (!card) {
        return nullptr;
    }
    const auto it = _paletteData.find(card->Palette);
    return it == _paletteData.end() ? nullptr : &it->second;
}

std::pair<tivra::Color, tivra::Color> DeckManager::GetCardBGColor(int id) const {
    const CardPaletteData* p = PaletteOfCard(id);
    return p ? std::pair{p->BGColor_Bottom, p->BGColor_Top} : std::pair{tivra::Color::White(), tivra::Color::White()};
}

tivra::Color DeckManager::GetCardFrameColor(int id) const {
    const CardPaletteData* p = PaletteOfCard(id);
    return p ? p->FrameColor : tivra::Color::White();
}

std::string DeckManager::GetCardSprite(int id) const {
    const DeckCardInstance* card = GetCard(id);
    return card ? card->CardImage : std::string();
}

std::string DeckManager::GetCardVO(int id) const {
    const DeckCardInstance* card = GetCard(id);
    return card ? card->VO : std::string();
}

std::string DeckManager::GetRandomVO() const {
    if (cardInstances.empty()) {
        return {};
    }
    // Any card will do: the engine's unseeded generator, never a stream of the game's.
    return GetCardVO(tivra::UnseededRandom::Range(0, int(cardInstances.size())));
}

// Filters the authored list, whereas WildCardIDs reads the built one, where a repeated ID appears
// once.
std::vector<CardDataWeight> DeckManager::WildCards() const {
    std::vector<CardDataWeight> enabled;
    for (const CardDataWeight& c : _currentDeckCards.WildCards) {
        if (c.Enabled) {
            enabled.push_back(c);
        }
    }
    return enabled;
}

std::vector<int> DeckManager::WildCardIDs() const {
    std::vector<int> ids;
    for (const DeckCardInstance& c : wildCardInstances) {
        ids.push_back(c.ID);
    }
    return ids;
}

bool DeckManager::IsWildCard(int id) const {
    return _wildCardInstancesByID.count(id) != 0;
}

const DeckCardInstance* DeckManager::GetCard(int id) const {
    // Standard cards are searched first, so an ID found in both lists gives the standard card,
    // although IsWildCard is still true for it.
    if (const auto it = _cardInstancesByID.find(id); it != _cardInstancesByID.end()) {
        return &cardInstances[it->second];
    }
    if (const auto it = _wildCardInstancesByID.find(id); it != _wildCardInstancesByID.end()) {
        return &wildCardInstances[it->second];
    }
    tivra::Log::Error(tivra::Format("Can't find card by id {0}", id));
    return nullptr;
}

ECardCategory DeckManager::GetCardCategory(int id) const {
    // Searches the maps itself because GetCard would log an unknown ID.
    if (const auto it = _cardInstancesByID.find(id); it != _cardInstancesByID.end()) {
        return cardInstances[it->second].Category;
    }
    if (const auto it = _wildCardInstancesByID.find(id); it != _wildCardInstancesByID.end()) {
        return wildCardInstances[it->second].Category;
    }
    return ECardCategory::None;
}

std::string DeckManager::GetDisplayName(int id) const {
    const DeckCardInstance* card = GetCard(id);
    return card ? card->DisplayName : std::string();
}

std::vector<int> DeckManager::FilterWildCards(Tivra3PrimeAPI::Tivra3PrimeRandom& random,
                                              const std::optional<std::set<ECardCategory>>& categoriesFilter,
                                              int amount) const {
    std::vector<const DeckCardInstance*> candidates;
    for (const DeckCardInstance& c : wildCardInstances) {
        // No filter lets every card through, but a filter holding an empty set lets none through.
        if (!categoriesFilter || categoriesFilter->count(c.Category)) {
            candidates.push_back(&c);
        }
    }
    std::vector<int> result;
    // With five candidates, an amount of 5 or 0 returns all five and leaves the stream where it
    // was, while 2 makes two weighted picks. Drawing needlessly would shift every later result
    // taken from the same stream.
    if (amount > 0 && amount < int(candidates.size())) {
        for (int pick = 0; pick < amount; ++pick) {
            // Rebuilt for each pick because the erase below shifts the positions. With weights 50,
            // 50 and 100, once the third card is taken the next pick is between two equal ones.
            std::vector<int> positions;
            for (int i = 0; i < int(candidates.size()); ++i) {
                positions.push_back(i);
            }
            const int chosen = TivProto::ProtoUtility::RandomWeightedSelect(
                random, positions, [&](int i) { return candidates[size_t(i)]->Weight; });
            result.push_back(candidates[size_t(chosen)]->ID);
            // Removing the pick prevents a repeat, and erase keeps the rest in order, so equal
            // draws lead to equal picks.
            candidates.erase(candidates.begin() + chosen);
        }
        return result;
    }
    for (const DeckCardInstance* c : candidates) {
        result.push_back(c->ID);
    }
    return result;
}

}  // namespace Tivra3PrimeLoteria
