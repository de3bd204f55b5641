// The how-to-play pages' clips, filmed as the game is built: each page's little glacier of the game's own models,
// the penguin moving through it once, in each skin's light.
//
//     make_help_clips BUNDLE_FOLDER OUT_FOLDER

#include <string>

#include "games/common/clips/page_clips.h"
#include "games/penguin/scene/help_pages.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeGlaciby;
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_help_clips",
        .bundle = "penguintivra3prime_scene",
        .scene = "HelpClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kHelpClipSize,
        // The sky the game's camera clears to.
        .groundTop = tivra::Color::Hex(0x9fd3f2),
        .groundBottom = tivra::Color::Hex(0x9fd3f2),
        // Every page in each skin: the first skin's clips, then the second's.
        .pages = 2 * HelpPageCount(),
        .file = [](int clip) { return HelpClipFile(clip % HelpPageCount(), clip >= HelpPageCount()); },
        .draw = [](tivra::Ui picture,
                   int clip) { return BuildHelpDiorama(picture, clip % HelpPageCount(), clip >= HelpPageCount()); },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
