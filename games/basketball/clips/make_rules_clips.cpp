// The rules pages' clips, drawn as the game is built from the pages' own pictures: the needle held and let go in
// the band, a swish, a bank while the board glows, the money ball, a quick pickup, and sudden death's three.
//
//     make_rules_clips BUNDLE_FOLDER OUT_FOLDER

#include <memory>

#include "engine/anim/animator.h"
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
        .draw =
            [](tivra::Ui picture, int clip) {
                auto motion = std::make_shared<tivra::AnimationClip>(BuildRulesPicture(picture, RulesClip(clip)));
                motion->name = "Play";
                motion->loop = false;
                auto* animator = picture.Object()->AddComponent<tivra::Animator>();
                animator->controller = tivra::AnimatorController::Triggered({motion}, "Play");
                return motion->length;
            },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
