#include "games/bingo/rules/deck.h"

#include <cctype>
#include <utility>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeLoteria {

namespace {

using C = ECardCategory;

std::string Lower(std::string text) {
    for (char& c : text) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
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
    static const DeckTuningLibrary kShipped{{DeckTuning{
        .Type = ECardDeckType::Default,
        .AssetName = "default_deck",
        .Locales = {{.Type = ELocaleType::English, .AssetName = "default_deck_english"},
                    {.Type = ELocaleType::Spanish, .AssetName = "default_deck_spanish"}},
    }}};
    return kShipped;
}

DeckManager::DeckManager(std::vector<CardData> cardsIn, std::vector<CardData> wildIn)
    : loaded(true), cards(std::move(cardsIn)), wildCards(std::move(wildIn)) {}

const DeckManager::LocaleEntry& DeckManager::GetLocateEntry(const std::string& cardKey) {
    for (const auto& [key, entry] : table) {
        if (key == cardKey) {
            return entry;
        }
    }
    tivra::Log::Error("[DeckManager] Can't fin locate key " + cardKey);
    // The card shows its key as its name and has no voice.
    table.emplace_back(cardKey, LocaleEntry{cardKey, {}});
    return table.back().second;
}

namespace {

std::string VoiceOf(const std::vector<std::pair<EVOVariationType, std::string>>& vos, EVOVariationType voice) {
    for (const auto& [type, clip] : vos) {
        if (type == voice) {
            return clip;
        }
    }
    return {};
}

}  // namespace

void DeckManager::UpdateCardInstancesLocales() {
    for (std::vector<CardData>* list : {&cards, &wildCards}) {
        for (CardData& c : *list) {
            const LocaleEntry& entry = GetLocateEntry(c.CardKey);
            c.DisplayName = entry.Label;
            c.VO = VoiceOf(entry.VOs, voice);
        }
    }
    LoadVOData();
}

void DeckManager::UpdateCardInstancesVO() {
    if (!tableLocale) {
        return;
    }
    for (std::vector<CardData>* list : {&cards, &wildCards}) {
        for (CardData& c : *list) {
            c.VO = VoiceOf(GetLocateEntry(c.CardKey).VOs, voice);
        }
    }
    LoadVOData();
}

void DeckManager::SetDeckLocale(ELocaleType value) {
    locale = value;
    if (!loaded || !bundles || (tableLocale && *tableLocale == locale)) {
        return;
    }
    LoadLocale();
}

void DeckManager::SetVoVariation(EVOVariationType value) {
    if (value == voice) {
        return;
    }
    voice = value;
    UpdateCardInstancesVO();
}

const CardPaletteData* DeckManager::PaletteOfCard(int id) const {
    const CardData* card = GetCard(id);
    if (!card) {
        return nullptr;
    }
    for (const CardPaletteData& p : palettes) {
        if (p.Type == card->Palette) {
            return &p;
        }
    }
    return nullptr;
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
    const CardData* card = GetCard(id);
    return card ? card->CardImage : std::string();
}

std::string DeckManager::GetCardVO(int id) const {
    const CardData* card = GetCard(id);
    return card ? card->VO : std::string();
}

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
    return card ? card->DisplayName : std::string();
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
