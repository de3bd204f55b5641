// The deck read from its bundles: the cards and palettes of the deck's bundle, the card language's table of names
// and voices, and the voices read ahead so that no call waits on a decode.
#include "games/bingo/rules/deck.h"

#include <set>
#include <utility>

#include "engine/assets/bundle.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/value.h"

namespace Tivra3PrimeLoteria {

namespace {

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

}  // namespace Tivra3PrimeLoteria
