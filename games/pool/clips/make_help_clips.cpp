// The how-to-play pages' clips, drawn as the game is built from the pages' own pictures of the table: a break, a
// ball pocketed in each of the ways the pages teach, a foul, the bonus pocket and the pockets moving.
//
//     make_help_clips BUNDLE_FOLDER OUT_FOLDER

#include "games/common/clips/page_clips.h"
#include "games/pool/ui/help_pictures.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimePool;
    const tivra::BoxLook slab = HelpClipSlab();
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_help_clips",
        .bundle = "pooltivra3prime_scene",
        .scene = "HelpClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kHelpClipSize,
        .groundTop = slab.top,
        .groundBottom = slab.bottom,
        .pages = kHelpClipCount,
        .file = [](int clip) { return HelpClipFile(HelpClip(clip)); },
        .motion = [](tivra::Ui picture, int clip) { return BuildHelpPicture(picture, HelpClip(clip)); },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
