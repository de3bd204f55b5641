// The clips of the rules' and the pro tips' pages, drawn as the game is built from each page's picture of bubbles.
//
//     make_rules_clips BUNDLE_FOLDER OUT_FOLDER

#include "games/bubbles/scene/rules_pages.h"
#include "games/common/clips/page_clips.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeBubblePopper;
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_rules_clips",
        .bundle = "bubblestivra3prime_scene",
        .scene = "RulesClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kRulesClipSize,
        // The slab the page frames the clip in.
        .groundTop = tivra::Color::Hex(0x15457a),
        .groundBottom = tivra::Color::Hex(0x0a2144),
        // The rules' pages, then the tips'.
        .pages = RulesPageCount() + TipsPageCount(),
        .file =
            [](int page) {
                return std::string(page < RulesPageCount() ? RulesPageAt(page).video
                                                           : TipsPageAt(page - RulesPageCount()).video);
            },
        .motion =
            [](tivra::Ui picture, int page) {
                return page < RulesPageCount() ? BuildRulesPicture(picture, page)
                                               : BuildTipsPicture(picture, page - RulesPageCount());
            },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
