// The pull's rubber band: its mesh from the two ends, caps as wide as their radii and a waist that pinches in as
// the pull grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line.h"
#include "games/fieldgoal/ui/pull_link.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

struct LinkScene {
    PullLink* link = nullptr;
    tivra::RectTransform *a = nullptr, *b = nullptr;
    tivra::UiLine* line = nullptr;

    LinkScene() {
        tivra::Engine::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Link");
        tivra::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<tivra::Canvas>();
        auto rect = [&](const char* name) {
            tivra::SceneObject* o = canvas->CreateChild(name);
            auto* r = o->GetComponent<tivra::RectTransform>();
            if (!r) {
                r = o->AddComponent<tivra::RectTransform>();
            }
            return r;
        };
        a = rect("A");
        b = rect("B");
        link = rect("Link")->Owner().AddComponent<PullLink>();
        line = link->Owner().CreateChild("Outline")->AddComponent<tivra::UiLine>();
        link->LineRenderer = tivra::Ref(line);
        link->LinkStart = tivra::Ref(a);
        link->LinkEnd = tivra::Ref(b);
        link->ARadius = 20;
        link->BRadius = 30;
    }
    ~LinkScene() { tivra::Engine::Get().Reset(); }
    // The band's width halfway along, across the pull.
    float Waist() const {
        const tivra::Vec3 side1 = link->Vertices[17 + 7], side1b = link->Vertices[17 + 8];
        const tivra::Vec3 side2 = link->Vertices[50 + 7], side2b = link->Vertices[50 + 8];
        return glm::length((side1 + side1b) / 2.0f - (side2 + side2b) / 2.0f);
    }
};

TEST(FieldGoalPullLink, TheMeshHasItsCapsSidesAndBandAndAnOutlineRoundIt) {
    LinkScene s;
    s.a->anchoredPosition = {100, 400};
    s.b->anchoredPosition = {100, 200};
    s.link->Rebuild(0.1f);
    ASSERT_EQ(s.link->Vertices.size(), 66u);
    EXPECT_EQ(s.link->Triangles.size(), 62u * 3);
    EXPECT_EQ(s.link->UVs.size(), 66u);
    EXPECT_EQ(s.link->Points.size(), 64u);
    EXPECT_EQ(s.line->points.size(), 64u);
    EXPECT_TRUE(s.line->loop);
    EXPECT_TRUE(std::all_of(s.link->Triangles.begin(), s.link->Triangles.end(), [](uint32_t i) { return i < 66; }));
    // The caps' centres are the two ends; their arcs keep their radii.
    EXPECT_EQ(s.link->Vertices[0], tivra::Vec3(100, 400, 0));
    EXPECT_EQ(s.link->Vertices[33], tivra::Vec3(100, 200, 0));
    for (int i = 1; i <= 16; ++i) {
        EXPECT_NEAR(glm::length(s.link->Vertices[size_t(i)] - s.link->Vertices[0]), 20, 1e-3);
        EXPECT_NEAR(glm::length(s.link->Vertices[size_t(33 + i)] - s.link->Vertices[33]), 30, 1e-3);
    }
    // Each side starts as wide as cap A and ends as wide as cap B.
    EXPECT_NEAR(glm::length(s.link->Vertices[17] - s.link->Vertices[0]), 20, 1e-3);
    EXPECT_NEAR(glm::length(s.link->Vertices[32] - s.link->Vertices[33]), 30, 1e-3);
    EXPECT_NEAR(glm::length(s.link->Vertices[65] - s.link->Vertices[0]), 20, 1e-3);
}

TEST(FieldGoalPullLink, ALongerPullPinchesTheWaistAndStreamsFaster) {
    LinkScene s;
    s.a->anchoredPosition = {0, 0};
    s.b->anchoredPosition = {0, -10};
    s.link->Rebuild(0);
    const float shortWaist = s.Waist();
    s.b->anchoredPosition = {0, -500};
    s.link->Rebuild(0);
    const float longWaist = s.Waist();
    EXPECT_LT(longWaist, shortWaist);
    // At 500 points the middle is half the narrower cap each side: 20 across.
    EXPECT_NEAR(s.link->SideAnimCurve.Evaluate(0.5f), 10, 1e-3);
    const float before = s.link->scrollOffset;
    s.link->Rebuild(0.01f);
    EXPECT_NE(s.link->scrollOffset, before);
    EXPECT_GE(s.link->scrollOffset, 0);
    EXPECT_LT(s.link->scrollOffset, 1);
    // Ends at one point still make a whole mesh.
    s.b->anchoredPosition = {0, 0};
    s.link->Rebuild(0);
    EXPECT_EQ(s.link->Vertices.size(), 66u);
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
