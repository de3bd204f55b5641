// The help pages' clips, drawn as the game is built from each page's picture of cards.
//
//     make_help_clips BUNDLE_FOLDER OUT_FOLDER

#include <vector>

#include "games/common/clips/page_clips.h"
#include "games/freecell/scene/help_pages.h"
#include "games/freecell/ui/help_clip.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeSolitaireFreecell;
    const std::vector<HelpPage> pages = PagesWithClips();
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_help_clips",
        .bundle = "freecelltivra3prime_scene",
        .scene = "HelpClips",
        .worldUnitsPerPoint = 0.56f / 80,
        .size = kHelpPictureSize,
        // The picture's own dark ground under the panel's indigo.
        .groundTop = tivra::Color::Hex(0x17204c),
        .groundBottom = tivra::Color::Hex(0x0d1334),
        .pages = int(pages.size()),
        .file = [&](int page) { return pages[page].video; },
        .draw =
            [&](tivra::Ui picture, int page) {
                BuildHelpPicture(picture, pages[page])->Restart();
                return pages[page].loop;
            },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
