// The rules pages' clips, drawn as the game is built from each page's board of the game's own gems, in both skins.
//
//     make_rules_clips BUNDLE_FOLDER OUT_FOLDER

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "games/common/clips/page_clips.h"
#include "games/match3/rules/settings.h"
#include "games/match3/ui/rules_pages.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeMatch3;
    const std::vector<const RulesPage*> pages = PagesWithClips();
    // Each page once with each skin's gems.
    const std::vector<std::string> prefixes = {"gem_jwl_", "gem_spc_"};
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_rules_clips",
        .bundle = "match3tivra3prime_scene",
        .alsoFrom = {SkinBundleName(kGameName, "JWL"), SkinBundleName(kGameName, "SPC")},
        .scene = "RulesClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kRulesClipSize,
        // The slab the page frames the clip in.
        .groundTop = tivra::Color::Hex(0x1c2f5e),
        .groundBottom = tivra::Color::Hex(0x0c1638),
        .pages = int(pages.size() * prefixes.size()),
        .file =
            [&](int clip) {
                return RulesClipFile(*pages[size_t(clip) / prefixes.size()], prefixes[size_t(clip) % prefixes.size()]);
            },
        .draw =
            [&](tivra::Ui picture, int clip) {
                auto play = std::make_shared<tivra::AnimationClip>(BuildRulesPicture(
                    picture, *pages[size_t(clip) / prefixes.size()], prefixes[size_t(clip) % prefixes.size()]));
                play->name = "Play";
                play->loop = false;
                auto* animator = picture.Object()->AddComponent<tivra::Animator>();
                animator->controller = tivra::AnimatorController::Triggered({play}, "Play");
                return play->length;
            },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
