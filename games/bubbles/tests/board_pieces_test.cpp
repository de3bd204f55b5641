// Where the aim's reticle rides on the aim line for the finger's place, how a hopper bubble that a powerup took
// over is thrown off the rack, and how a lightning bolt flickers and fades.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/gfx/line_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_convert.h"
#include "games/bubbles/world/aim_indicator.h"
#include "games/bubbles/world/audio_so.h"
#include "games/bubbles/world/bubble_replacer.h"
#include "games/bubbles/world/input_handler.h"
#include "games/bubbles/world/lightning_line_effect.h"
#include "games/bubbles/world/pointer_command_invoker.h"
#include "games/bubbles/world/shooter.h"

namespace Tivra3PrimeBubblePopper {
namespace {

TEST(AimIndicatorReticle, RidesOnTheLineAheadOfTheFinger) {
    const std::vector<glm::vec2> straight{{0, 0}, {0, 10}};
    // Up, then along to the right, as after a bounce.
    const std::vector<glm::vec2> bent{{0, 0}, {0, 4}, {4, 4}};
    const glm::vec2 own{7, 7};
    struct Case {
        const char* name;
        const std::vector<glm::vec2>* line;
        glm::vec2 finger;
        float offset;
        bool directional;
        glm::vec2 expected;
    };
    const std::vector<glm::vec2> single{{1, 1}};
    for (const Case& c : {
             Case{"no offset: the finger's foot on the first stretch", &straight, {2, 3}, 0, true, {0, 3}},
             Case{"no offset, past the first stretch's end", &bent, {3, 9}, 0, false, {0, 4}},
             Case{"straight up the screen", &straight, {2, 3}, 1, false, {0, 4}},
             Case{"straight up, the nearest stretch wins", &bent, {3, 3}, 1, false, {3, 4}},
             Case{"ahead along the line", &straight, {2, 3}, 1, true, {0, 4}},
             Case{"the rest of the offset goes on past the bend", &bent, {0, 3.5f}, 1, true, {0.5f, 4}},
             Case{"behind the muzzle: the line's start", &straight, {0, -5}, 1, true, {0, 0}},
             Case{"past the line's end: its end", &straight, {0, 20}, 1, true, {0, 10}},
             Case{"a line of one point: the indicator's own place", &single, {2, 3}, 1, true, own},
         }) {
        SCOPED_TRACE(c.name);
        const glm::vec2 at = AimIndicator::CalculateReticlePosition(*c.line, c.finger, c.offset, c.directional, own);
        EXPECT_NEAR(at.x, c.expected.x, 1e-5);
        EXPECT_NEAR(at.y, c.expected.y, 1e-5);
    }
}

// A thrown copy leaves at four fifths of the pop velocity (mirrored for a draw below a quarter), moves before its
// gravity acts, once a step, and is gone once its two seconds of steps are spent.
TEST(BubbleReplacerThrow, FliesOffTheRackAndIsGoneAfterItsDropTime) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Rack");
    BubbleReplacer replacer;
    replacer.popVelocity = {5, 10};
    replacer.gravityModifier = 0.5f;
    tivra::SceneObject* right = scene.CreateObject("Right");
    tivra::SceneObject* left = scene.CreateObject("Left");
    replacer.OnBubbleReplaced(*right, {0, 0}, 0.25f);
    replacer.OnBubbleReplaced(*left, {0, 0}, 0.1f);
    const glm::vec2 gravity{0, -10};
    replacer.Step(0.125f, gravity);
    ASSERT_EQ(replacer.FallingBubbles().size(), 2u);
    EXPECT_NEAR(right->LocalPosition().x, 0.5f, 1e-5);
    EXPECT_NEAR(right->LocalPosition().y, 1.0f, 1e-5) << "it moves before gravity acts";
    EXPECT_NEAR(left->LocalPosition().x, -0.5f, 1e-5);
    EXPECT_NEAR(replacer.FallingBubbles()[0].HitVelocity.y, 8 - 5, 1e-5) << "gravity once a step";
    // Two seconds are sixteen steps; the seventeenth would pass the drop time.
    for (int i = 1; i < 16; ++i) {
        replacer.Step(0.125f, gravity);
    }
    EXPECT_EQ(replacer.FallingBubbles().size(), 2u) << "still falling at the end of its time";
    replacer.Step(0.125f, gravity);
    EXPECT_TRUE(replacer.FallingBubbles().empty());
}

// The barrel turns toward the aimed point within its largest angle; at the game's end it swings back to straight
// up, overshooting on the way, and at the last round's end it sinks into the rack.
TEST(LauncherBarrel, TurnsWithinItsAngleAndSwingsBackAtTheEnd) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Launcher");
    tivra::SceneObject* barrel = scene.CreateObject("Barrel");
    barrel->SetLocalPosition({0, 2, 0});
    Shooter shooter;
    shooter.barrel = tivra::Ref(barrel);
    struct Case {
        glm::vec2 target;
        float angle;
    };
    for (const Case& c : {Case{{-1, 1}, 45}, Case{{1, 1}, -45}, Case{{-10, 0.5f}, 75}, Case{{10, -1}, -75}}) {
        shooter.RotateTowards(c.target);
        EXPECT_NEAR(shooter.Angle(), c.angle, 1e-3) << c.target.x << ", " << c.target.y;
    }
    EXPECT_NEAR(shooter.Direction().x, 0.9659f, 1e-3) << "the shot leaves at the clamped angle";
    EXPECT_NEAR(shooter.Direction().y, 0.2588f, 1e-3);
    shooter.Deactivate();
    shooter.Update(0.3f);
    EXPECT_GT(shooter.Angle(), 0) << "past straight up on its swing back";
    shooter.Update(0.1f);
    EXPECT_NEAR(shooter.Angle(), 0, 1e-4);
    EXPECT_NEAR(shooter.Direction().y, 1, 1e-5);
    shooter.hiddenPosition = {0, 0};
    shooter.Hide();
    shooter.Update(0.5f);
    EXPECT_NEAR(barrel->LocalPosition().y, 0, 1e-5) << "sunk into the rack";
}

// The bolt runs through every struck bubble with a jag between each two, takes a new jag each tenth of a second,
// fades by its curve and is gone after its second.
TEST(LightningBolt, FlickersFadesAndGoes) {
    tivra::Engine::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Board");
    auto* line = scene.CreateObject("Bolt")->AddComponent<tivra::LineRenderer>();
    LightningLineEffect bolt;
    bolt.lightningLine = tivra::Ref(line);
    bolt.SetPoints({{0, 0}, {0, 1}, {1, 2}});
    bolt.StartEffect();
    ASSERT_EQ(line->points.size(), 5u);
    EXPECT_EQ(line->points[2].y, 1) << "through the struck bubbles themselves";
    EXPECT_EQ(bolt.OffsetChangeNumber(), 0);
    ASSERT_TRUE(bolt.Update(0.05f));
    EXPECT_EQ(bolt.OffsetChangeNumber(), 0);
    ASSERT_TRUE(bolt.Update(0.1f));
    EXPECT_EQ(bolt.OffsetChangeNumber(), 1) << "a new jag after a tenth of a second";
    ASSERT_TRUE(bolt.Update(0.35f));
    EXPECT_NEAR(line->startColor.a, 0.25f, 1e-5) << "half way, by its curve";
    ASSERT_TRUE(bolt.Update(0.45f)) << "near its end it still shows";
    EXPECT_FALSE(bolt.Update(0.1f));
    EXPECT_FALSE(bolt.lightningLine) << "its object is gone";
}

// The launcher's drag buffer: a release takes back the last moment's small steps, whose undo walks the aim back
// to where they started, but not a swipe longer than the buffer's delta.
TEST(LauncherDragBuffer, AReleaseTakesBackTheLastJerkButNotASwipe) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Engine::Get().Scenes().CreateScene("Drag");
    tivra::Vec2 aim{0};
    PointerCommandInvoker drags([&](Tivra3PrimeCommon::PointerMove m) { aim = m.position; }, 0.05f, 5, true);
    EXPECT_TRUE(drags.undoOnlyMobile);
    auto drag = [&](tivra::Vec2 to, tivra::Vec2 delta) {
        tivra::PointerEvent e;
        e.position = to;
        e.delta = delta;
        drags.ProcessCommand(e);
    };
    drag({100, 100}, {100, 100});
    EXPECT_EQ(aim, tivra::Vec2(100, 100)) << "applied at once";
    tivra::Engine::Get().StepFrames(1, 0.2f);
    drag({103, 104}, {3, 4});
    EXPECT_EQ(drags.UndoLastEvents(), 1) << "five pixels is not more than the delta";
    EXPECT_EQ(aim, tivra::Vec2(100, 100));
    tivra::Engine::Get().StepFrames(1, 0.2f);
    drag({106, 104}, {6, 4});
    EXPECT_EQ(drags.UndoLastEvents(), 0);
    EXPECT_EQ(aim, tivra::Vec2(106, 104));
    tivra::Engine::Get().Reset();
}

// The audio channel's held-back one-shot: a raise within the cooldown after the last one let through is dropped,
// the play channel's cooldown is half a second from its start, and a new cooldown counts from the start again.
TEST(AudioChannel, AOneShotComingAgainWithinItsCooldownIsHeldBack) {
    tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
    tivra::Engine::Get().Reset();
    tivra::Engine::Get().Scenes().CreateScene("Audio");
    AudioSO audio;
    EXPECT_FLOAT_EQ(audio.CoollableSound2DEvent.Cooldown(), 0.05f);
    audio.InitializeSO();
    EXPECT_FLOAT_EQ(audio.CoollableSound2DEvent.Cooldown(), 0.5f);
    std::vector<std::string> heard;
    audio.CoollableSound2DEvent.onRaised.Add([&](std::string key, float) { heard.push_back(key); });
    tivra::Engine::Get().StepFrames(1, 1);
    audio.CoollableSound2DEvent.Invoke("Pop", 0);
    tivra::Engine::Get().StepFrames(1, 0.3f);
    audio.CoollableSound2DEvent.Invoke("Pop", 0);
    EXPECT_EQ(heard.size(), 1u) << "0.3 s after the last is within the cooldown";
    tivra::Engine::Get().StepFrames(1, 0.3f);
    audio.CoollableSound2DEvent.Invoke("Pop", 0);
    EXPECT_EQ(heard.size(), 2u);
    audio.CoollableSound2DEvent.SetCooldown(0.5f);
    audio.CoollableSound2DEvent.Invoke("Pop", 0);
    EXPECT_EQ(heard.size(), 3u) << "a new cooldown counts from the start";
    tivra::Engine::Get().Reset();
}

// The launcher's pixel lengths are given for a screen of 160 dots an inch and scale with the screen's density; a
// density under 10 (none reported yet) leaves them as they are.
TEST(LauncherDragBuffer, PixelLengthsScaleWithTheScreensDensity) {
    const float reported = TivProto::ProtoConvert::DPI();
    for (const auto& [dpi, modifier] : std::vector<std::pair<float, float>>{{320, 2}, {160, 1}, {0, 1}, {5, 1}}) {
        TivProto::ProtoConvert::SetDPI(dpi);
        EXPECT_FLOAT_EQ(InputHandler::ThresholdModifier(), modifier) << dpi;
    }
    TivProto::ProtoConvert::SetDPI(reported);
}

}  // namespace
}  // namespace Tivra3PrimeBubblePopper
