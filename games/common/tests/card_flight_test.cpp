// A card's flight off the table: it bounces back off the sides and the top of the view, falls out through the
// foot, and is drawn back up while its tumble shows its other side.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/common/cards/card_flight.h"

namespace Tivra3PrimeCommon {
namespace {

TEST(CardFlight, StaysInsideTheSidesAndTopAndFallsOutThroughTheFoot) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Display::SetSize(540, 960);
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Flight");
    tivra::SceneObject* eye = scene.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->SetLocalPosition({0, 0, -10});
    tivra::Camera* camera = eye->AddComponent<tivra::Camera>();
    camera->orthographicSize = 4;
    // The board is scaled and moved under its root, as a game's is.
    tivra::SceneObject* board = scene.CreateObject("Board");
    board->SetLocalPosition({0.5f, 1, 0});
    board->SetLocalScale(0.5f);
    tivra::SceneObject* card = scene.CreateObject("Card");
    card->SetParent(board);

    const CardFlightTuning tuning{.gravity = 6, .velocityMin = 6, .velocityMax = 10};
    for (const bool thrown : {false, true}) {
        SCOPED_TRACE(thrown ? "thrown up" : "sideways");
        CardFlight flight = thrown ? CardFlight::Thrown(tuning, 1) : CardFlight::Sideways(tuning, 1);
        if (thrown) {
            flight.velocity = {6, 14, 0};  // hard enough to reach the top and the side
        }
        tivra::Vec3 at{0, 0, -0.1f};
        float left = 1, right = 0, top = 0;
        bool backShown = false;
        int frames = 0;
        while (flight.Step(1.0f / 60, *card, at) && frames < 60 * 20) {
            ++frames;
            const tivra::Vec2 seen = camera->WorldToScreen(card->Position()) / camera->TargetSize();
            left = std::min(left, seen.x);
            right = std::max(right, seen.x);
            top = std::max(top, seen.y);
            backShown |= flight.ShowsBack();
            EXPECT_EQ(card->LocalPosition(), at);
            EXPECT_FLOAT_EQ(at.z, -0.1f) << "the card keeps its depth";
        }
        EXPECT_LT(frames, 60 * 20) << "the card leaves";
        EXPECT_GE(left, -1e-4f);
        EXPECT_LE(right, 1 + 1e-4f);
        EXPECT_GT(right, 1 - 1e-3f) << "it reached the right side and came back";
        EXPECT_LE(top, 1 + 1e-4f);
        if (thrown) {
            EXPECT_GT(top, 1 - 1e-3f) << "it reached the top and was turned down";
        }
        EXPECT_TRUE(backShown);
    }
    tivra::Engine::Get().Reset();
    tivra::Display::SetSize(540, 1170);
}

}  // namespace
}  // namespace Tivra3PrimeCommon
