/*
 * Turns the running game into a video file, one late update at a time. StartCapture only sets the
 * path and the clock; OnLateUpdate then waits until a frame is due, gets a picture, draws the
 * touch cursors into it, shrinks it and pushes it to the encoder, which it opens on the first
 * usable picture. StopCapture hands the encoder over to finish by itself, and the fileWritten
 * event follows from its callback.
 */
#include "framework/replay/replay_capture.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/screenshot.h"
#include "engine/video/video_encoder.h"

namespace TivProto {

namespace {
// One source shared by all captures. It starts as an empty function, which tests false, so the
// cameras are used until a source is set.
ReplayCapture::FrameSource& Source() {
    static ReplayCapture::FrameSource source;
    return source;
}
}  // namespace

void ReplayCapture::SetFrameSource(FrameSource source) {
    Source() = std::move(source);
}
bool ReplayCapture::CamerasFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
    std::vector<tivra::Camera*> cameras;
    auto add = [&cameras](const tivra::Ref<tivra::SceneObject>& object) {
        if (tivra::SceneObject* o = object.TryGet()) {
            if (auto* camera = o->GetComponent<tivra::Camera>(); camera && camera->IsActiveAndEnabled()) {
                cameras.push_back(camera);
            }
        }
    };
    for (const auto& object : contributingCameras) {
        add(object);
    }
    add(topCamera);
    if (cameras.empty() || !tivra::Display::IsOpen()) {
        return false;
    }
    width = tivra::Display::Width();
    height = tivra::Display::Height();
    // The render texture is kept between frames and made anew only when the display size changes,
    // for instance on rotation.
    if (!picture || picture->Width() != width || picture->Height() != height) {
        picture = tivra::RenderTexture::Create(width, height);
    }
    // The interface is drawn over the cameras as on the screen: the game's panels are part of what is recorded.
    return tivra::Graphics::DrawCameras(cameras, *picture, true) && picture->ReadPixels(rgba);
}

namespace {
bool DrawnFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
    tivra::Bitmap frame;
    if (!tivra::CaptureFrame(frame)) {
        return false;
    }
    width = frame.width;
    height = frame.height;
    rgba = std::move(frame.pixels);
    return true;
}
}  // namespace

bool ReplayCapture::StartCapture() {
    if (capturing) {
        return true;
    }
    std::string error;
    if (!tivra::VideoEncoder::Available(&error)) {
        tivra::Log::Warning("[Replay] no video encoder: " + error);
        return false;
    }
    // The name depends only on the folder and prefix, so two recordings with the same prefix get
    // the same path.
    lastFilePath = (outputFolder / (fileNamePrefix + ".mp4")).string();
    capturing = true;
    startTime = tivra::Time::RealtimeSinceStartup();
    // The first frame is due at once, on the next late update.
    nextFrameTime = startTime;
    // The encoder opens with the first frame, when its size is known.
    encoder.reset();
    return true;
}

void ReplayCapture::OnLateUpdate() {
    if (!capturing) {
        return;
    }
    double now = tivra::Time::RealtimeSinceStartup();
    if (now < nextFrameTime) {
        return;
    }
    // Stepping from the due time, not from now, keeps the average rate. After a stall the missed
    // frames are dropped: at 15 fps, a frame due at 1.0 s but reached at 1.5 s would give 1.067,
    // so the next one is set to 1.5 instead of catching up in a burst.
    nextFrameTime += 1.0 / (frameRate > 0 ? frameRate : 15);
    if (nextFrameTime < now) {
        nextFrameTime = now;
    }
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // A test's pictures, else what the chosen cameras show, else the last frame on the display.
    bool taken =
        Source() ? Source()(width, height, rgba) : CamerasFrame(width, height, rgba) || DrawnFrame(width, height, rgba);
    if (!taken || width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        return;
    }
    // The cursors go in before scaling, while the picture still has its full size, because their
    // positions are not scaled down.
    if (ReplayTouchIndicator* overlay = touchOverlay.TryGet(); overlay && overlay->IsActiveAndEnabled()) {
        overlay->DrawInto(rgba, width, height);
    }
    // The enum values are the divisors themselves, except Custom, whose 100 must not be used as
    // one. Half turns 1080 x 1920 into 540 x 960.
    int step = downScale == DownScale::Custom ? 1 : int(downScale);
    int outWidth = width / step, outHeight = height / step;
    if (!encoder) {
        std::string error;
        encoder =
            tivra::VideoEncoder::Open({lastFilePath, outWidth, outHeight, frameRate, quality, fragmentSeconds}, &error);
        if (!encoder) {
            tivra::Log::Warning("[Replay] cannot start the video: " + error);
            capturing = false;
            return;
        }
    }
    // The encoder's own size counts from here on, as it may differ from the one asked for. Each
    // output pixel copies one source pixel: with step 2 and width 1080, output (3, 2) reads source
    // (6, 4), at byte (4 * 1080 + 6) * 4 = 17304.
    outWidth = encoder->Width();
    outHeight = encoder->Height();
    std::vector<uint8_t> scaled(size_t(outWidth) * size_t(outHeight) * 4);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const uint8_t* from = &rgba[(size_t(y * step) * size_t(width) + size_t(x * step)) * 4];
            uint8_t* to = &scaled[(size_t(y) * size_t(outWidth) + size_t(x)) * 4];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    // The time stamp is the real time since the start, so a skipped frame lengthens the one before
    // it and does not speed up the video.
    encoder->Push(std::move(scaled), now - startTime);
}

void ReplayCapture::StopCapture() {
    if (!capturing) {
        return;
    }
    capturing = false;
    std::string path = lastFilePath;
    if (!encoder) {
        // Nothing was drawn: there is no file to report.
        tivra::Log::Warning("[Replay] the recording had no frames: " + path);
        return;
    }
    tivra::Ref<ReplayCapture> self(this);
    encoder->Finish([self, path](const std::filesystem::path&, bool ok) {
        if (ReplayCapture* capture = self.TryGet()) {
            if (!ok) {
                tivra::Log::Warning("[Replay] writing " + path + " failed");
            }
            capture->fileWritten.Raise(path);
        }
    });
    // Moving the encoder out lets a new capture begin while this file is still being written; the
    // list keeps it alive until OnDestroy.
    finishing.push_back(std::move(encoder));
}

void ReplayCapture::OnDestroy() {
    encoder.reset();
    finishing.clear();
}

}  // namespace TivProto
