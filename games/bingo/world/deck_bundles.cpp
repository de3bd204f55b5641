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

// ID and CardKey are read without a fallback, while the other fields take a default when absent.
// `wild` decides only the default Type: a record without one becomes 1 in the wild list and 0 in
// the standard list, and a Type that is present wins in both.
void ReadCard(const tivra::Value& v, CardData& c, bool wild) {
    c.Name = v["Name"].StringOr("");
    c.ID = int(v["ID"].AsInt());
    c.CardKey = v["CardKey"].AsString();
    c.CardImage = v["CardImage"].StringOr("");
    c.CardFaceOverride = v["CardFaceOverride"].StringOr("");
    c.Palette = ECardPalette(v["Palette"].IntOr(0));
    c.Type = ECardType(v["Type"].IntOr(wild ? 1 : 0));
    c.Category = ECardCategory(v["Category"].IntOr(0));
}

// The bundle of that name, or a clear error naming it.
std::shared_ptr<tivra::Bundle> OpenBundle(const DeckManager::BundleSource& source, const std::string& name) {
    std::shared_ptr<tivra::Bundle> bundle;
    // An unset source, a source that returns null and one that throws a std::exception all come
    // out as null. LoadDeck and LoadLocale turn that null into their own error text, and
    // LoadVOData simply returns.
    try {
        bundle = source ? source(name) : nullptr;
    } catch (const std::exception&) {
        bundle = nullptr;
    }
    return bundle;
}

}  // namespace

// The source is stored first because LoadDeck and LoadLocale open their bundles through it. Each
// of them returns an empty string on success and the error text otherwise, which is thrown from
// here as a DeckLoadError. _deckLoaded stays false from the start until the cards, the locale and
// the palettes are all in place, so any throw leaves it false.
void DeckManager::Load(BundleSource source) {
    bundles = std::move(source);
    _deckLoaded = false;
    const DeckTuning* tuning = library.GetDeckTuning(_currentDeckType);
    if (!tuning) {
        const std::string error =
            std::string("[DeckManager] No deck ") + DeckTypeName(_currentDeckType) + " in the library";
        tivra::Log::Error(error);
        throw DeckLoadError(error);
    }
    if (std::string error = LoadDeck(*tuning); !error.empty()) {
        throw DeckLoadError(error);
    }
    // LoadLocale raises this flag again only when it succeeds. If it fails, the new deck's cards
    // are already installed, but both loaded flags are false.
    localeLoaded = false;
    if (std::string error = LoadLocale(*tuning); !error.empty()) {
        throw DeckLoadError(error);
    }
    // Cleared first so that no colours of an earlier deck remain. LoadDeck has already refused two
    // palettes of one Type, so no entry is dropped here for a repeated key.
    _paletteData.clear();
    for (const CardPaletteData& p : _currentDeckCards.CardPalette.Palette) {
        _paletteData.emplace(p.Type, p);
    }
    _deckLoaded = true;
    SetCardInstances();
}

// Everything is parsed into the local `read` and moved into the members only at the end, so a deck
// that fails leaves _currentDeckCards and deckBundle as they were.
std::string DeckManager::LoadDeck(const DeckTuning& tuning) {
    const std::string bundleName = tuning.GetBundleName();
    tivra::Log::Info(std::string("Loading Deck: ") + DeckTypeName(_currentDeckType) + " from Bundle: " + bundleName);
    std::shared_ptr<tivra::Bundle> bundle = OpenBundle(bundles, bundleName);
    tivra::Value deck;
    if (bundle && bundle->HasText(tuning.AssetName)) {
        deck = tivra::ParseJsonOrNull(bundle->ReadText(tuning.AssetName));
    }
    const std::string failed = "Failed to load Deck " + tuning.AssetName + " from  bundle: " + bundleName;
    // A missing bundle, a missing text and unreadable JSON all leave `deck` null, so this one test
    // catches them along with a record lacking a Cards array. An empty Cards array passes.
    if (!deck.IsObject() || !deck.Find("Cards") || !deck["Cards"].IsArray()) {
        tivra::Log::Error(failed);
        return failed;
    }
    DeckCards read;
    read.Type = ECardDeckType(deck["Type"].IntOr(0));
    try {
        // Every card's ID once, standard or wild: a second is an authoring error that fails the load.
        std::set<int> ids;
        for (const tivra::Value& v : deck["Cards"].AsArray()) {
            CardData& c = read.Cards.emplace_back();
            ReadCard(v, c, false);
            if (!ids.insert(c.ID).second) {
                throw DeckLoadError(tivra::Format("a second card {0}", c.ID));
            }
        }
        // Wild cards are optional: without an array under this key the deck loads with none.
        if (const tivra::Value* wild = deck.Find("WildCards"); wild && wild->IsArray()) {
            for (const tivra::Value& v : wild->AsArray()) {
                CardDataWeight c;
                ReadCard(v, c, true);
                c.Enabled = v["Enabled"].BoolOr(true);
                c.Weight = int(v["Weight"].IntOr(50));
                // The ID of a disabled wild card is neither checked nor remembered, because
                // Enabled is tested first. A standard card 7 and a disabled wild 7 therefore load
                // together, while an enabled wild 7 fails the deck. The disabled card still joins
                // WildCards below.
                if (c.Enabled && !ids.insert(c.ID).second) {
                    throw DeckLoadError(tivra::Format("a second card {0}", c.ID));
                }
                read.WildCards.push_back(std::move(c));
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
                // Palettes are told apart by Type, not by Name. Two entries that both omit Type
                // read as 0, so the second one fails the load.
                for (const CardPaletteData& other : read.CardPalette.Palette) {
                    if (other.Type == p.Type) {
                        throw DeckLoadError("a second palette " + p.Name);
                    }
                }
                read.CardPalette.Palette.push_back(std::move(p));
            }
        }
    } catch (const std::exception& e) {
        // Whatever was thrown while reading ends up in brackets after the general message, for
        // example "(a second card 7)", and goes back to Load as text.
        const std::string error = failed + " (" + e.what() + ")";
        tivra::Log::Error(error);
        return error;
    }
    deckBundle = bundleName;
    _currentDeckCards = std::move(read);
    return {};
}

// When the deck has no tuning for the current language, the bundle name stays empty, no bundle is
// opened and the error below names the language instead of an asset. As in LoadDeck, the members
// change only after the whole table has been read.
std::string DeckManager::LoadLocale(const DeckTuning& tuning) {
    const DeckLocaleTuning* localeTuning = tuning.GetLocale(_currentLocale);
    const std::string bundleName = localeTuning ? localeTuning->GetBundleName(_currentDeckType) : std::string();
    tivra::Log::Info(std::string("Loading Locale ") + LocaleName(_currentLocale) + " from Bundle: " + bundleName);
    std::shared_ptr<tivra::Bundle> bundle = localeTuning ? OpenBundle(bundles, bundleName) : nullptr;
    tivra::Value read;
    // A bundle is opened only when localeTuning is set, so a non-null bundle also vouches for the
    // pointer used here.
    if (bundle && bundle->HasText(localeTuning->AssetName)) {
        read = tivra::ParseJsonOrNull(bundle->ReadText(localeTuning->AssetName));
    }
    const tivra::Value* entries = read.IsObject() ? read.Find("Entries") : nullptr;
    if (!entries || !entries->IsArray()) {
        const std::string error = "Failed to load Locale " +
                                  (localeTuning ? localeTuning->AssetName : std::string(LocaleName(_currentLocale))) +
                                  " for Deck " + tuning.AssetName + " from  bundle: " + bundleName;
        tivra::Log::Error(error);
        return error;
    }
    DeckLocale locale;
    locale.Locale = _currentLocale;
    locale.DeckType = ECardDeckType(read["DeckType"].IntOr(0));
    for (const tivra::Value& e : entries->AsArray()) {
        DeckLocaleEntry& entry = locale.Entries.emplace_back();
        entry.CardKey = e["CardKey"].StringOr("");
        entry.Label = e["Label"].StringOr("");
        // An entry without voice lines is kept with an empty list, so its label is still
        // available.
        if (const tivra::Value* vos = e.Find("VOs"); vos && vos->IsArray()) {
            for (const tivra::Value& vo : vos->AsArray()) {
                entry.VOs.push_back({EVOVariationType(vo["Type"].IntOr(0)), vo["VO"].StringOr("")});
            }
        }
    }
    _currentDeckLocate = std::move(locale);
    localeLoaded = true;
    localeBundle = bundleName;
    return {};
}

// Reads from the bundle that the last successful LoadLocale recorded, so it has nothing to do
// before a Load. Cards without a voice line, lines the bundle lacks and lines already read are
// passed over, which makes a repeated call cheap.
void DeckManager::LoadVOData() {
    std::shared_ptr<tivra::Bundle> bundle = localeBundle.empty() ? nullptr : OpenBundle(bundles, localeBundle);
    if (!bundle) {
        return;
    }
    for (const DeckCardInstance* c : AllInstances()) {
        if (!c->VO.empty() && bundle->HasSound(c->VO) && !bundle->HasRead(c->VO)) {
            try {
                // The try sits inside the loop so that one unreadable voice is logged and the
                // remaining cards are still read.
                bundle->LoadSound(c->VO);
            } catch (const std::exception& e) {
                tivra::Log::Error("[DeckManager] " + std::string(e.what()));
            }
        }
    }
}

}  // namespace Tivra3PrimeLoteria
