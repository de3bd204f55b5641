// The developer's line over the HUD: laid between its two points, standing for half a second, then fading out over
// a second, slowly at first, to transparent black.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "games/penguin/ui/debug_ui_line.h"

namespace Tivra3PrimeGlaciby {
namespace {

TEST(DebugLine, LiesBetweenItsPointsThenFadesOutSlowlyAtFirst) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Line");
    tivra::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<tivra::Canvas>();
    canvas->AddComponent<tivra::RectTransform>()->Stretch();
    tivra::SceneObject* object = canvas->CreateChild("Line");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    auto* image = object->AddComponent<tivra::Image>();
    image->color = tivra::Color(1, 0.5f, 0, 1);
    auto* line = object->AddComponent<DebugUILine>();
    object->SetActive(false);
    tivra::Engine::Get().StepFrames(1, 1.0f / 60);

    line->UpdatePosition({100, 100}, {130, 140});
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 50);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, DebugUILine::kThickness);
    EXPECT_NEAR(tivra::ToEulerDegrees(object->LocalRotation()).z, 53.130f, 0.01f);
    // Half a second at its colour; then the fade starts slowly and ends transparent.
    tivra::Engine::Get().StepFrames(24, 1.0f / 60);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    const tivra::Color half = DebugUILine::FadedColor({1, 0.5f, 0, 1}, 0.5f, 1);
    EXPECT_NEAR(half.a, 1.0f / 32, 1e-5f) << "half way through, 1 - 2^-5 of the way to clear";
    EXPECT_FLOAT_EQ(DebugUILine::FadedColor({1, 0.5f, 0, 1}, 1, 1).r, 1);
    tivra::Engine::Get().StepFrames(80, 1.0f / 60);
    EXPECT_EQ(image->color.a, 0);
    EXPECT_EQ(image->color.r, 0);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeGlaciby
