// The rules pages' clips, drawn as the game is built from the pages' own pictures of cards: a daub, a skip and a
// line daubed into a Buena, with the cards named in each cards' language and the skip button's caption in each
// menu language.
//
//     make_help_clips BUNDLE_FOLDER OUT_FOLDER

#include <iterator>
#include <string>

#include "engine/assets/bundles.h"
#include "games/bingo/rules/deck.h"
#include "games/bingo/rules/tuning.h"
#include "games/bingo/ui/help_clips.h"
#include "games/bingo/world/localization.h"
#include "games/common/clips/page_clips.h"

namespace {

using Tivra3PrimeLoteria::HelpClip;

struct Page {
    HelpClip clip;
    const char* cards;
    const char* menu;
};
constexpr Page kPages[] = {{HelpClip::Daub, "en", "en"}, {HelpClip::Daub, "es", "en"}, {HelpClip::Skip, "en", "en"},
                           {HelpClip::Skip, "en", "es"}, {HelpClip::Skip, "es", "en"}, {HelpClip::Skip, "es", "es"},
                           {HelpClip::Line, "en", "en"}, {HelpClip::Line, "es", "en"}};

}  // namespace

int main(int argc, char** argv) {
    using namespace Tivra3PrimeLoteria;
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_help_clips",
        .bundle = "bingotivra3prime_scene",
        .scene = "HelpClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kHelpClipSize,
        .groundTop = tivra::Color::Hex(0x2b1850),
        .groundBottom = tivra::Color::Hex(0x160a2c),
        .pages = int(std::size(kPages)),
        .file = [](int page) { return HelpClipFile(kPages[page].clip, kPages[page].cards, kPages[page].menu); },
        .motion =
            [](tivra::Ui picture, int page) {
                const Page& p = kPages[page];
                // The cards' pictures and names come from the deck's bundles, made beside the game's.
                DeckManager deck;
                deck.SetDeckLocale(std::string(p.cards) == "es" ? ELocaleType::Spanish : ELocaleType::English);
                deck.Load([](const std::string& name) { return tivra::Bundles::Require(name); });
                LocalizationService texts;
                texts.readStoredCode = [&p] { return std::string(p.menu); };
                texts.Initialize();
                const GameTuning& tuning = ShippedGameTuning();
                return BuildHelpPicture(picture, p.clip, deck, texts.GetStringLocalized("skip"), tuning.ScoreDaub,
                                        tuning.SkipScore);
            },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
