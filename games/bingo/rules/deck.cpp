#include "games/bingo/rules/deck.h"

#include <cctype>
#include <utility>

#include "engine/assets/bundle.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeLoteria {

namespace {

using C = ECardCategory;

tivra::Color ReadColor(const tivra::Value& v) {
    if (!v.IsArray() || v.Size() < 3) {
        return tivra::Color::White();
    }
    return tivra::Color(float(v[0].DoubleOr(1)), float(v[1].DoubleOr(1)), float(v[2].DoubleOr(1)),
                        float(v.Size() > 3 ? v[3].DoubleOr(1) : 1));
}

CardData ReadCard(const tivra::Value& v, bool wild) {
    CardData c;
    c.Name = v["Name"].StringOr("");
    c.ID = int(v["ID"].AsInt());
    c.CardKey = v["CardKey"].AsString();
    c.CardImage = v["CardImage"].StringOr("");
    c.Palette = ECardPalette(v["Palette"].IntOr(0));
    c.Type = ECardType(v["Type"].IntOr(wild ? 1 : 0));
    c.Category = ECardCategory(v["Category"].IntOr(0));
    if (wild) {
        c.Enabled = v["Enabled"].BoolOr(true);
        c.Weight = int(v["Weight"].IntOr(50));
    }
    return c;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The bundle of that name, or a clear error naming it.
std::shared_ptr<tivra::Bundle> OpenBundle(const DeckManager::BundleSource& source, const std::string& name) {
    std::shared_ptr<tivra::Bundle> bundle;
    try {
        bundle = source ? source(name) : nullptr;
    } catch (const std::exception&) {
        bundle = nullptr;
    }
    return bundle;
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

void DeckManager::Load(BundleSource source) {
    bundles = std::move(source);
    const DeckTuning* tuning = library.GetDeckTuning(deckType);
    if (!tuning) {
        const std::string error = std::string("[DeckManager] No deck ") + DeckTypeName(deckType) + " in the library";
        tivra::Log::Error(error);
        throw DeckLoadError(error);
    }
    const std::string bundleName = tuning->GetBundleName();
    tivra::Log::Info(std::string("Loading Deck: ") + DeckTypeName(deckType) + " from Bundle: " + bundleName);
    std::shared_ptr<tivra::Bundle> bundle = OpenBundle(bundles, bundleName);
    tivra::Value deck;
    if (bundle && bundle->HasText(tuning->AssetName)) {
        deck = tivra::ParseJsonOrNull(bundle->ReadText(tuning->AssetName));
    }
    if (!deck.IsObject() || !deck.Find("Cards") || !deck["Cards"].IsArray()) {
        const std::string error = "Failed to load Deck " + tuning->AssetName + " from  bundle: " + bundleName;
        tivra::Log::Error(error);
        throw DeckLoadError(error);
    }
    std::vector<CardData> newCards;
    std::vector<CardData> newWild;
    std::vector<CardPaletteData> newPalettes;
    try {
        std::set<int> ids;
        for (const tivra::Value& v : deck["Cards"].AsArray()) {
            newCards.push_back(ReadCard(v, false));
            if (!ids.insert(newCards.back().ID).second) {
                throw DeckLoadError(tivra::Format("a second card {0}", newCards.back().ID));
            }
        }
        if (const tivra::Value* wild = deck.Find("WildCards"); wild && wild->IsArray()) {
            for (const tivra::Value& v : wild->AsArray()) {
                CardData c = ReadCard(v, true);
                if (!c.Enabled) {
                    continue;
                }
                if (!ids.insert(c.ID).second) {
                    throw DeckLoadError(tivra::Format("a second card {0}", c.ID));
                }
                newWild.push_back(std::move(c));
            }
        }
        const tivra::Value& palette = deck["CardPalette"]["Palette"];
        if (palette.IsArray()) {
            for (const tivra::Value& v : palette.AsArray()) {
                CardPaletteData p;
                p.Name = v["Name"].StringOr("");
                p.Type = ECardPalette(v["Type"].IntOr(0));
                p.BGColor_Top = ReadColor(v["BGColor_Top"]);
                p.BGColor_Bottom = ReadColor(v["BGColor_Bottom"]);
                p.FrameColor = ReadColor(v["FrameColor"]);
                for (const CardPaletteData& other : newPalettes) {
                    if (other.Type == p.Type) {
                        throw DeckLoadError("a second palette " + p.Name);
                    }
                }
                newPalettes.push_back(std::move(p));
            }
        }
    } catch (const std::exception& e) {
        const std::string error =
            "Failed to load Deck " + tuning->AssetName + " from  bundle: " + bundleName + " (" + e.what() + ")";
        tivra::Log::Error(error);
        throw DeckLoadError(error);
    }
    deckBundle = bundleName;
    deckAsset = tuning->AssetName;
    palettes = std::move(newPalettes);
    cards = std::move(newCards);
    wildCards = std::move(newWild);
    loaded = true;
    tableLocale.reset();
    if (const std::string error = LoadLocale(); !error.empty()) {
        loaded = false;
        throw DeckLoadError(error);
    }
}

std::string DeckManager::LoadLocale() {
    const DeckTuning* tuning = library.GetDeckTuning(deckType);
    const DeckLocaleTuning* localeTuning = tuning ? tuning->GetLocale(locale) : nullptr;
    const std::string bundleName = localeTuning ? localeTuning->GetBundleName(deckType) : std::string();
    tivra::Log::Info(std::string("Loading Locale ") + LocaleName(locale) + " from Bundle: " + bundleName);
    std::shared_ptr<tivra::Bundle> bundle = localeTuning ? OpenBundle(bundles, bundleName) : nullptr;
    tivra::Value read;
    if (bundle && bundle->HasText(localeTuning->AssetName)) {
        read = tivra::ParseJsonOrNull(bundle->ReadText(localeTuning->AssetName));
    }
    const tivra::Value* entries = read.IsObject() ? read.Find("Entries") : nullptr;
    if (!entries || !entries->IsArray()) {
        const std::string error = "Failed to load Locale " +
                                  (localeTuning ? localeTuning->AssetName : std::string(LocaleName(locale))) +
                                  " for Deck " + deckAsset + " from  bundle: " + bundleName;
        tivra::Log::Error(error);
        return error;
    }
    std::vector<std::pair<std::string, LocaleEntry>> newTable;
    for (const tivra::Value& e : entries->AsArray()) {
        LocaleEntry entry;
        entry.Label = e["Label"].StringOr("");
        if (const tivra::Value* vos = e.Find("VOs"); vos && vos->IsArray()) {
            for (const tivra::Value& vo : vos->AsArray()) {
                entry.VOs.emplace_back(EVOVariationType(vo["Type"].IntOr(0)), vo["VO"].StringOr(""));
            }
        }
        newTable.emplace_back(e["CardKey"].StringOr(""), std::move(entry));
    }
    table = std::move(newTable);
    tableLocale = locale;
    localeBundle = bundleName;
    UpdateCardInstancesLocales();
    return {};
}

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

void DeckManager::LoadVOData() {
    std::shared_ptr<tivra::Bundle> bundle = localeBundle.empty() ? nullptr : OpenBundle(bundles, localeBundle);
    if (!bundle) {
        return;
    }
    for (const std::vector<CardData>* list : {&cards, &wildCards}) {
        for (const CardData& c : *list) {
            if (!c.VO.empty() && bundle->HasSound(c.VO) && !bundle->HasRead(c.VO)) {
                try {
                    bundle->LoadSound(c.VO);
                } catch (const std::exception& e) {
                    tivra::Log::Error("[DeckManager] " + std::string(e.what()));
                }
            }
        }
    }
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
