#pragma once
// A vector animation (a JSON document of shapes and keyframes) rendered into a texture, frame by frame. The
// rendering library is opened on first use, not when the program starts; without it nothing is created.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/texture.h"

namespace tivra {

class VectorAnimation {
public:
    // Null, with the reason in *error, when the library or the document can't be had.
    static std::unique_ptr<VectorAnimation> FromJson(const std::string& json, const std::string& resourcesPath,
                                                     int width, int height, std::string* error = nullptr);
    static bool Available(std::string* error = nullptr);
    ~VectorAnimation();
    VectorAnimation(const VectorAnimation&) = delete;
    VectorAnimation& operator=(const VectorAnimation&) = delete;

    const TexturePtr& GetTexture() const { return texture; }
    int TotalFrames() const { return totalFrames; }
    double FrameRate() const { return frameRate; }
    int CurrentFrame() const { return currentFrame; }
    bool IsPlaying() const { return playing; }
    // The pixels of the last frame drawn: RGBA rows from the top.
    const std::vector<uint8_t>& Pixels() const { return rgba; }

    // Renders one frame into the texture and makes it the current one.
    void DrawFrame(int frame);
    // While playing, moves on by the frame's time at that speed (the animation's own frame rate), wrapping at the
    // end, and draws the frame reached.
    void Advance(float speed, float deltaSeconds);
    void Play() { playing = true; }
    void Pause() { playing = false; }
    void Stop();

private:
    VectorAnimation() = default;
    void* animation = nullptr;
    TexturePtr texture;
    int width = 0, height = 0;
    int totalFrames = 0;
    double frameRate = 30;
    int currentFrame = 0;
    double time = 0;
    bool playing = false;
    std::vector<uint32_t> buffer;
    std::vector<uint8_t> rgba;
};

}  // namespace tivra
