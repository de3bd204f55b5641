/*
 * Renders each help page's picture offscreen, encodes the frames to a video file, and can read
 * such a file back to measure what it shows. MakePageClips sets up the clock, engine, interface,
 * display and bundles, then calls MakeClip for one page after another in a single shared scene.
 * MakeClip alternates engine steps, a draw, a capture and a push to the encoder, so the motion
 * advances by step count and not by how long drawing takes.
 */
#include "games/common/clips/page_clips.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/anim/animator.h"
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
#include "engine/video/video_decoder.h"
#include "engine/video/video_encoder.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeCommon {

using namespace tivra;

namespace {

// Plays the picture's motion once from the first frame; returns its length.
float PlayOnce(Ui picture, AnimationClip motion) {
    auto clip = std::make_shared<AnimationClip>(std::move(motion));
    clip->name = "Play";
    clip->loop = false;
    auto* animator = picture.Object()->AddComponent<Animator>();
    animator->controller = AnimatorController::Triggered({clip}, "Play");
    // Read through the shared clip, since `motion` was moved from above.
    return clip->length;
}

bool MakeClip(Scene& scene, const PageClipSet& set, int page, const std::filesystem::path& file) {
    const int width = int(set.size.x), height = int(set.size.y);
    Ui canvas = Ui::Screen(scene, "Canvas", set.size);
    Ui back = canvas.Child("Back");
    back.Rect().Stretch();
    back.Box({.top = set.groundTop, .bottom = set.groundBottom, .radius = 0});
    Ui art = canvas.Child("Picture");
    art.Rect().Stretch();
    // `motion` wins when both are set. With neither set, calling the empty `draw` throws
    // std::bad_function_call.
    const float length = set.motion ? PlayOnce(art, set.motion(art, page)) : set.draw(art, page);

    std::string error;
    auto encoder = VideoEncoder::Open(
        {.file = file, .width = width, .height = height, .frameRate = set.frameRate, .quality = 0.6f}, &error);
    if (!encoder) {
        std::fprintf(stderr, "%s: %s: %s\n", set.tool.c_str(), file.c_str(), error.c_str());
        return false;
    }
    // Rounded up so that a last partial frame is kept: 2.5 seconds at 15 frames a second is 37.5,
    // so 38 frames.
    const int frames = int(std::ceil(length * set.frameRate));
    for (int i = 0; i < frames; ++i) {
        // Integer division, so the rate should divide 60: at 15, each captured frame advances the
        // engine 4 steps. The step comes before the capture, so frame 0 already shows the motion 4
        // steps in.
        Engine::Get().StepFrames(60 / set.frameRate);
        Graphics::DrawFrame();
        Bitmap image;
        if (!CaptureFrame(image)) {
            std::fprintf(stderr, "%s: no frame to capture\n", set.tool.c_str());
            return false;
        }
        // The time stamp in seconds; the cast keeps the fraction, so frame 3 at 15 a second lands
        // at 0.2.
        encoder->Push(std::move(image.pixels), double(i) / set.frameRate);
        // Each frame is taken before the next is pushed: a full queue would drop it.
        while (encoder->FramesWritten() < i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // `ok` turns true through the callback alone, so a wait that runs out of rounds counts as a
    // failed clip.
    bool finished = false, ok = false;
    encoder->Finish([&](const std::filesystem::path&, bool written) {
        finished = true;
        ok = written;
    });
    for (int i = 0; i < 20000 && !finished; ++i) {
        Engine::Get().StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The pages share one scene, so this picture has to go before the next page builds its own.
    Destroy(canvas.Object());
    Engine::Get().StepFrames(1);
    if (!ok) {
        std::fprintf(stderr, "%s: %s was not written\n", set.tool.c_str(), file.c_str());
    }
    return ok;
}

// Counts pixels whose channel mean is above `light`, ignoring alpha. Comparing the sum with three
// times the limit avoids a rounded mean: with 200, the pixel 200, 200, 200 (sum 600) is not
// counted but 201, 200, 200 is.
int LightPixels(const std::vector<uint8_t>& rgba, int light) {
    int count = 0;
    for (size_t p = 0; p + 3 < rgba.size(); p += 4) {
        count += rgba[p] + rgba[p + 1] + rgba[p + 2] > 3 * light ? 1 : 0;
    }
    return count;
}

}  // namespace

// Exit code 2 means wrong arguments; 1 means that the setup failed or at least one page did.
int MakePageClips(int argc, char** argv, const PageClipSet& set) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BUNDLE_FOLDER OUT_FOLDER\n", set.tool.c_str());
        return 2;
    }
    // Set before the engine starts, so that no sound device is needed and the software renderer
    // keeps to two threads. The final 0 leaves a value already in the environment alone.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    Paths::SetBundleFolder(argv[1]);
    const std::filesystem::path out = argv[2];
    std::error_code created;
    std::filesystem::create_directories(out, created);
    Clock::Get().UseVirtual(Clock::kVirtualEpoch);
    Engine::Get().Reset();
    InterfaceSystem::Install();
    if (!Display::Open({.width = int(set.size.x), .height = int(set.size.y)})) {
        std::fprintf(stderr, "%s: no offscreen display\n", set.tool.c_str());
        return 1;
    }
    if (!Bundles::TryRequire(set.bundle)) {
        std::fprintf(stderr, "%s: no %s in %s\n", set.tool.c_str(), set.bundle.c_str(), argv[1]);
        return 1;
    }
    for (const std::string& more : set.alsoFrom) {
        if (!Bundles::TryRequire(more)) {
            std::fprintf(stderr, "%s: no %s in %s\n", set.tool.c_str(), more.c_str(), argv[1]);
            return 1;
        }
    }
    ArtLibrary::Configure(set.bundle, set.worldUnitsPerPoint);
    ArtLibrary::AlsoFrom(set.alsoFrom);
    Scene& scene = Engine::Get().Scenes().CreateScene(set.scene);
    int failed = 0;
    for (int page = 0; page < set.pages; ++page) {
        // A failed page is counted and the loop goes on, so one bad clip does not keep the others
        // from being made.
        failed += MakeClip(scene, set, page, out / set.file(page)) ? 0 : 1;
    }
    Engine::Get().Reset();
    InterfaceSystem::Uninstall();
    Display::Close();
    return failed == 0 ? 0 : 1;
}

ClipLook LookAtClip(const std::filesystem::path& file, double first, double later, int light) {
    ClipLook look;
    auto video = VideoDecoder::Open(file, &look.error);
    if (!video) {
        if (look.error.empty()) {
            look.error = "the clip could not be opened";
        }
        return look;
    }
    look.duration = video->Duration();
    look.width = video->Width();
    look.height = video->Height();
    std::vector<uint8_t> a, b;
    // On failure the duration and size are already filled in while both pixel counts stay 0, so a
    // caller should check `error` first.
    if (!video->FrameAt(first, a) || !video->FrameAt(later, b)) {
        look.error = "a frame could not be read";
        return look;
    }
    look.lightPixels = std::max(LightPixels(a, light), LightPixels(b, light));
    for (size_t p = 0; p < a.size() && p < b.size(); ++p) {
        // Counts bytes, not pixels: one pixel that changes in three channels adds 3. A difference
        // of exactly 40 is not counted.
        look.changedPixels += std::abs(int(a[p]) - int(b[p])) > 40 ? 1 : 0;
    }
    return look;
}

}  // namespace Tivra3PrimeCommon
