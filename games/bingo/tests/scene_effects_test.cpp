// The decoration's motions: a turn that wraps round either way, a swing shaped by its curve, and sparkles that bob
// within their reach.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/bingo/ui/scene_effects.h"

namespace Tivra3PrimeLoteria {
namespace {

struct EffectsScene {
    tivra::Ui screen;
    EffectsScene() : screen(Start()) {}
    ~EffectsScene() { tivra::Engine::Get().Reset(); }
    static tivra::Ui Start() {
        tivra::Engine::Get().Reset();
        return tivra::Ui::Screen(tivra::Engine::Get().Scenes().CreateScene("Effects"));
    }
};

float ZDegrees(const tivra::SceneObject& object) {
    return glm::degrees(glm::eulerAngles(object.LocalRotation()).z);
}

TEST(BingoSceneEffects, ATurnWrapsRoundEitherWayAndASwingFollowsItsCurveClamped) {
    EffectsScene s;
    tivra::Ui spin = s.screen.Child("Spin");
    auto* rotate = spin.Add<AnimUI_Rotate>().Get();
    rotate->RevolutionTime = 4;
    rotate->Step(3);  // three quarters of a turn
    EXPECT_FLOAT_EQ(rotate->Angle(), 270);
    rotate->Step(2);  // 450 comes back to 90
    EXPECT_FLOAT_EQ(rotate->Angle(), 90);
    EXPECT_NEAR(ZDegrees(*spin.Object()), 90, 1e-3);
    rotate->RevolutionTime = -2;
    rotate->Step(5);  // 90 - 900 passes -360 and is brought back by one turn
    EXPECT_FLOAT_EQ(rotate->Angle(), 90 - 900 + 360);

    // A swing of 2 s from -10 to 30 degrees along a curve that overshoots: its ends are clamped to the range.
    tivra::Ui swing = s.screen.Child("Swing");
    auto* pendulum = swing.Add<AnimUI_Rotate>().Get();
    pendulum->RevolutionTime = 0;
    pendulum->PingPongTime = 2;
    pendulum->PingPongRange = {-10, 30};
    pendulum->PingPongCurve = tivra::AnimationCurve::Linear(0, -0.5f, 1, 1.5f);
    pendulum->Step(1);  // phase 0.5: the curve reads 0.5
    EXPECT_FLOAT_EQ(pendulum->Angle(), 10);
    pendulum->Step(0.8f);  // phase 0.9: 1.3, clamped to 1
    EXPECT_FLOAT_EQ(pendulum->Angle(), 30);
    pendulum->Step(0.4f);  // phase 1.1 keeps its fraction, 0.1: -0.3, clamped to 0
    EXPECT_FLOAT_EQ(pendulum->Angle(), -10);
}

TEST(BingoSceneEffects, FloatingObjectsBobWithinHalfTheirReachEitherSideOfWhereTheyStood) {
    EffectsScene s;
    auto* floating = s.screen.Add<FloatingObjects>().Get();
    floating->maxDist = 20;
    floating->maxTime = 1;
    std::vector<tivra::RectTransform*> rects;
    for (int i = 0; i < 3; ++i) {
        tivra::Ui o = s.screen.Child("Sparkle" + std::to_string(i));
        o.At({0.5f, 0.5f}, {float(i) * 50, 100}, {10, 10});
        rects.push_back(o.Object()->GetComponent<tivra::RectTransform>());
        floating->floatingObjects.emplace_back(rects.back());
    }
    tivra::Engine::Get().StepFrames(1);
    float low = 1e9f, high = -1e9f;
    for (int step = 0; step < 400; ++step) {
        floating->Step(0.01f);
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_FLOAT_EQ(rects[i]->anchoredPosition.x, float(i) * 50) << "only up and down";
            low = std::min(low, rects[i]->anchoredPosition.y);
            high = std::max(high, rects[i]->anchoredPosition.y);
        }
    }
    // Each travels r x 20 with r in 0.5..1, centred on where it stood.
    EXPECT_GE(low, 90 - 1e-3f);
    EXPECT_LE(high, 110 + 1e-3f);
    EXPECT_LT(low, 96);
    EXPECT_GT(high, 104);
}

}  // namespace
}  // namespace Tivra3PrimeLoteria
