#pragma once
// A scene with the interface installed and, optionally, an offscreen display of the given size.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/screenshot.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "engine/ui/interface_system.h"

namespace tivra::testing {

class GfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Get().UseVirtual(Clock::kVirtualEpoch);
        Engine::Get().Reset();
        Input::Reset();
        InterfaceSystem::Install();
        Display::SetSize(540, 960);
        scene = &Engine::Get().Scenes().CreateScene("Test");
    }
    void TearDown() override {
        Engine::Get().Reset();
        Display::Close();
        EXPECT_EQ(log.Count(LogLevel::Exception), 0);
    }
    bool OpenDisplay(int width, int height) {
        bool ok = Display::Open({.width = width, .height = height});
        EXPECT_TRUE(ok) << "the offscreen display did not open";
        return ok;
    }
    // A camera at the origin looking along +Z, showing `halfHeight` units above and below the centre.
    Camera* MakeCamera(float halfHeight = 5) {
        SceneObject* o = scene->CreateObject("Camera");
        o->SetLocalPosition({0, 0, -10});
        auto* c = o->AddComponent<Camera>();
        c->orthographicSize = halfHeight;
        c->background = Color(0, 0, 0, 1);
        return c;
    }
    void Step(int frames = 1) { Engine::Get().StepFrames(frames); }
    Bitmap Frame() {
        Graphics::DrawFrame();
        Bitmap image;
        EXPECT_TRUE(CaptureFrame(image));
        return image;
    }
    // Saves a picture under the build folder for a person to look at.
    static void Keep(const Bitmap& image, const std::string& name) {
        WritePng(std::string(TIVRA_BINARY_DIR) + "/" + name + ".png", image);
    }
    // Pipe-style touches: pixels from the top left.
    static void Tap(float x, float y, int finger = 0) {
        Input::Touch(finger, TouchPhase::Down, x, y);
        Input::Touch(finger, TouchPhase::Up, x, y);
    }

    LogCapture log;
    Scene* scene = nullptr;
};

// Channels of a pixel from Bitmap::At.
inline int R(uint32_t p) {
    return int(p >> 24);
}
inline int G(uint32_t p) {
    return int(p >> 16 & 255);
}
inline int B(uint32_t p) {
    return int(p >> 8 & 255);
}

}  // namespace tivra::testing
