// The rules pages' clips, drawn as the game is built from the pages' own pictures: the needle held and let go in
// the band, a swish, a bank while the board glows, the money ball, a quick pickup, and sudden death's three.
//
//     make_rules_clips BUNDLE_FOLDER OUT_FOLDER

#include "games/basketball/ui/bb_rules_pictures.h"
#include "games/common/clips/page_clips.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeBasketball;
    const tivra::BoxLook slab = RulesClipSlab();
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_rules_clips",
        .bundle = "basketballtivra3prime_scene",
        .scene = "RulesClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kRulesClipSize,
        .groundTop = slab.top,
        .groundBottom = slab.bottom,
        .pages = kRulesClipCount,
        .file = [](int clip) { return RulesClipFile(RulesClip(clip)); },
        .motion = [](tivra::Ui picture, int clip) { return BuildRulesPicture(picture, RulesClip(clip)); },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
