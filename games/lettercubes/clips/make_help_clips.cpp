// The help page's clips of the cubes' wear, drawn as the game is built from the page's own picture of tiles: one
// for a cube life of one word, one for three.
//
//     make_help_clips BUNDLE_FOLDER OUT_FOLDER

#include "games/common/clips/page_clips.h"
#include "games/lettercubes/scene/help_clips.h"

int main(int argc, char** argv) {
    using namespace Tivra3PrimeLexitileCubes;
    const Tivra3PrimeCommon::PageClipSet set{
        .tool = "make_help_clips",
        .bundle = "lettercubestivra3prime_scene",
        .scene = "HelpClips",
        .worldUnitsPerPoint = 0.01f,
        .size = kHelpClipSize,
        .groundTop = tivra::Color::Hex(0x1d1550),
        .groundBottom = tivra::Color::Hex(0x120c33),
        .pages = 2,
        .file = [](int page) { return std::string(page == 0 ? "HowTo_OneLife.mp4" : "HowTo_Break.mp4"); },
        .motion = [](tivra::Ui picture, int page) { return BuildWearPicture(picture, page == 0 ? 1 : 3); },
    };
    return Tivra3PrimeCommon::MakePageClips(argc, argv, set);
}
