// Makes the streamed clips of the help pages at build time: each page's picture of cards, drawn offscreen frame by
// frame while its clip plays once through, written as an H.264 MP4 that the page's video player shows.
//
//     make_help_clips BUNDLE_FOLDER OUT_FOLDER

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/screenshot.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/ui.h"
#include "engine/video/video_encoder.h"
#include "games/common/art/art_library.h"
#include "games/freecell/scene/help_pages.h"
#include "games/freecell/ui/help_clip.h"

namespace {

using namespace tivra;
using Tivra3PrimeSolitaireFreecell::BuildHelpPicture;
using Tivra3PrimeSolitaireFreecell::HelpPage;

constexpr int kWidth = int(Tivra3PrimeSolitaireFreecell::kHelpPictureSize.x);
constexpr int kHeight = int(Tivra3PrimeSolitaireFreecell::kHelpPictureSize.y);
constexpr int kFrameRate = 15;

bool MakeClip(Scene& scene, const HelpPage& page, const std::filesystem::path& file) {
    // The picture's own dark ground under the panel's indigo.
    Ui canvas = Ui::Screen(scene, "Canvas", {kWidth, kHeight});
    Ui back = canvas.Child("Back");
    back.Rect().Stretch();
    back.Box({.top = Color::Hex(0x17204c), .bottom = Color::Hex(0x0d1334), .radius = 0});
    Ui art = canvas.Child("Picture");
    art.Rect().Stretch();
    auto* clip = BuildHelpPicture(art, page);

    std::string error;
    auto encoder = VideoEncoder::Open(
        {.file = file, .width = kWidth, .height = kHeight, .frameRate = kFrameRate, .quality = 0.6f}, &error);
    if (!encoder) {
        std::fprintf(stderr, "make_help_clips: %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    clip->Restart();
    const int frames = int(std::ceil(page.loop * kFrameRate));
    for (int i = 0; i < frames; ++i) {
        Engine::Get().StepFrames(60 / kFrameRate);
        Graphics::DrawFrame();
        Bitmap image;
        if (!CaptureFrame(image)) {
            std::fprintf(stderr, "make_help_clips: no frame to capture\n");
            return false;
        }
        encoder->Push(std::move(image.pixels), double(i) / kFrameRate);
        // Each frame is taken before the next is pushed: a full queue would drop it.
        while (encoder->FramesWritten() < i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool finished = false, ok = false;
    encoder->Finish([&](const std::filesystem::path&, bool written) {
        finished = true;
        ok = written;
    });
    for (int i = 0; i < 20000 && !finished; ++i) {
        Engine::Get().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Destroy(canvas.Object());
    Engine::Get().StepFrames(1);
    if (!ok) {
        std::fprintf(stderr, "make_help_clips: %s was not written\n", file.c_str());
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_help_clips BUNDLE_FOLDER OUT_FOLDER\n");
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    Paths::SetBundleFolder(argv[1]);
    const std::filesystem::path out = argv[2];
    std::error_code created;
    std::filesystem::create_directories(out, created);
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine::Get().Reset();
    InterfaceSystem::Install();
    if (!Display::Open({.width = kWidth, .height = kHeight})) {
        std::fprintf(stderr, "make_help_clips: no offscreen display\n");
        return 1;
    }
    if (!Bundles::TryRequire("freecelltivra3prime_scene")) {
        std::fprintf(stderr, "make_help_clips: no FreeCell bundle in %s\n", argv[1]);
        return 1;
    }
    Tivra3PrimeCommon::ArtLibrary::Configure("freecelltivra3prime_scene", 0.56f / 80);
    Scene& scene = Engine::Get().Scenes().CreateScene("HelpClips");
    int failed = 0;
    // The pictures are the same in every mode: the standard pages make them.
    for (const HelpPage& page : Tivra3PrimeSolitaireFreecell::HelpPagesFor(0)) {
        failed += MakeClip(scene, page, out / page.video) ? 0 : 1;
    }
    Engine::Get().Reset();
    InterfaceSystem::Uninstall();
    Display::Close();
    return failed == 0 ? 0 : 1;
}
