// The rules pages' clips, drawn as the game is built from the pages' own pictures: the pull and the kick through
// the uprights, the aim against the wind, the needle caught on the middle, the spot stepping back after a make, and
// the kicks run out with time on the clock.
//
//     make_rules_clips BUNDLE_FOLDER OUT_FOLDER

#include "games/common/clips/page_clips.h"
#include "games/fieldgoal/ui/rules_pictures.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeFieldGoalKicker;
    const tivra::BoxLook slab = RulesClipSlab();
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_rules_clips",
        .bundle = "fieldgoaltivra3prime_scene",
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
