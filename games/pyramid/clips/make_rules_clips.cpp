// The rules pages' clips, drawn as the game is built from each page's picture of stones.
//
//     make_rules_clips BUNDLE_FOLDER OUT_FOLDER

#include "games/common/clips/page_clips.h"
#include "games/pyramid/scene/rules_pages.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeStonerise;
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_rules_clips",
        .bundle = "pyramidtivra3prime_scene",
        .scene = "RulesClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kRulesClipSize,
        // The slab the page frames the clip in.
        .groundTop = tivra::Color::Hex(0x2a160a),
        .groundBottom = tivra::Color::Hex(0x1f1007),
        .pages = RulesPageCount(),
        .file = [](int page) { return std::string(RulesPageAt(page).video); },
        .motion = [](tivra::Ui picture, int page) { return BuildRulesPicture(picture, page); },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
