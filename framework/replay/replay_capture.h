#pragma once
// Records what the chosen cameras show into an MP4 file: a frame at the capture rate is drawn from the
// contributing cameras and the top camera with the interface over them (or taken from a test's picture, or,
// with no camera chosen, read back from the screen), scaled down and handed to the engine's encoder, which
// writes on its own thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "framework/replay/replay_touch_indicator.h"

namespace tivra {
class RenderTexture;
class VideoEncoder;
}  // namespace tivra

namespace TivProto {

class ReplayCapture : public tivra::Component {
public:
    // The picture of the current frame: RGBA, the top row first. False when there is none to give. Without one
    // set, the last frame drawn on the display is taken.
    using FrameSource = std::function<bool(int& width, int& height, std::vector<uint8_t>& rgba)>;
    static void SetFrameSource(FrameSource source);

    enum class DownScale { Full = 1, Half = 2, Quarter = 4, Eighth = 8, Sixteenth = 16, Custom = 100 };

    int frameRate = 15;
    DownScale downScale = DownScale::Half;
    std::string fileNamePrefix = "recording";
    std::filesystem::path outputFolder;
    float quality = 0.25f;
    double fragmentSeconds = 5.0;
    tivra::Ref<tivra::SceneObject> topCamera;
    // Its cursors are drawn over every recorded frame.
    tivra::Ref<ReplayTouchIndicator> touchOverlay;
    std::vector<tivra::Ref<tivra::SceneObject>> contributingCameras;

    // Raised with the file's path once a recording is completely written.
    tivra::Event<std::string> fileWritten;

    // Starts a new file "<prefix>.mp4" in the output folder; false when the encoder cannot be had.
    bool StartCapture();
    // Pending frames are written and the file finished in the background; fileWritten follows.
    void StopCapture();
    bool IsCapturing() const { return capturing; }
    const std::string& LastFilePath() const { return lastFilePath; }

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    // What the contributing cameras and the top camera show, with the interface over them; false when no
    // camera is set or nothing can be drawn.
    bool CamerasFrame(int& width, int& height, std::vector<uint8_t>& rgba);
    std::shared_ptr<tivra::RenderTexture> picture;
    bool capturing = false;
    std::string lastFilePath;
    double startTime = 0;
    double nextFrameTime = 0;
    std::unique_ptr<tivra::VideoEncoder> encoder;
    std::vector<std::unique_ptr<tivra::VideoEncoder>> finishing;
};

}  // namespace TivProto
