#pragma once
// The streamed clips of a game's help pages, made at build time: each page's moving picture, drawn offscreen
// frame by frame while its motion plays once through, written as an H.264 MP4 that the page's video player shows.
// A game's clip tool is a small `main` that describes its pages and calls `MakePageClips`; the build runs it
// after the game's bundle is made (`tivra_page_clips` in games/common/CMakeLists.txt).

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeCommon {

struct PageClipSet {
    std::string tool;    // the program's name, for its messages
    std::string bundle;  // the game's scene bundle, which holds the pictures
    // Further bundles of the game's pictures (its skins'), loaded beside it and looked in after it; none by default.
    std::vector<std::string> alsoFrom;
    std::string scene;  // the offscreen scene's name
    float worldUnitsPerPoint = 0.01f;
    tivra::Vec2 size;  // of a clip, in pixels
    int frameRate = 15;
    // The ground under the picture, as the page frames it.
    tivra::Color groundTop, groundBottom;
    int pages = 0;
    std::function<std::string(int page)> file;
    // Builds page's picture inside `picture` and returns its motion, which the clip plays once through. The
    // picture's objects are destroyed once its clip is written.
    std::function<tivra::AnimationClip(tivra::Ui picture, int page)> motion;
    // In place of `motion`, for a picture that moves itself: builds it with its motion at the start and returns the
    // motion's length in seconds.
    std::function<float(tivra::Ui picture, int page)> draw;
};

// argv: BUNDLE_FOLDER OUT_FOLDER. Returns the process's exit code: 0 when every clip was written.
int MakePageClips(int argc, char** argv, const PageClipSet& set);

// What a written clip shows, for the games' tests of their clips.
struct ClipLook {
    std::string error;  // empty when the clip opened and both frames were read
    double duration = 0;
    int width = 0, height = 0;
    int lightPixels = 0;    // the most pixels brighter than `light` (a mean of the channels) in either frame
    int changedPixels = 0;  // colour channels that differ by more than 40 between the two frames
};
ClipLook LookAtClip(const std::filesystem::path& file, double first, double later, int light);

}  // namespace Tivra3PrimeCommon
