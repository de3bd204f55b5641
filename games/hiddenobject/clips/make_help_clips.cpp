// The how-to-play pages' and the pro tips' clips, drawn as the game is built from each page's picture of the game's
// pieces: the rules' pages first, then the tips.
//
//     make_help_clips BUNDLE_FOLDER OUT_FOLDER

#include "games/common/clips/page_clips.h"
#include "games/hiddenobject/scene/help_pages.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeHiddenObject;
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_help_clips",
        .bundle = "hiddenobjecttivra3prime_scene",
        .scene = "HelpClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kHelpClipSize,
        // The deep water the page frames the clip in.
        .groundTop = tivra::Color::Hex(0x0f4c75),
        .groundBottom = tivra::Color::Hex(0x072a44),
        .pages = HelpPageCount() + ProTipCount(),
        .file =
            [](int page) {
                return std::string(page < HelpPageCount() ? HelpPageAt(page).video
                                                          : ProTipAt(page - HelpPageCount()).video);
            },
        .motion =
            [](tivra::Ui picture, int page) {
                return page < HelpPageCount() ? BuildHelpPicture(picture, page)
                                              : BuildProTipPicture(picture, page - HelpPageCount());
            },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
