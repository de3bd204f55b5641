// The camera's views as a player meets them: the camera button flies through the aiming transition to the view
// behind the cue and back, a shot from there watches the cue ball and then flies to the drop camera at the first
// contact, and the next turn comes back to the top view.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/gfx/screenshot.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/pool/physics/ball_info.h"
#include "games/pool/physics/debug_tools.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/tests/launch_fixture.h"
#include "games/pool/ui/ball_transparency.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/flyouts.h"
#include "games/pool/ui/gameplay_hints.h"
#include "games/pool/ui/pool_screens.h"
#include "games/pool/ui/score_display.h"
#include "games/pool/ui/shot_summary.h"
#include "games/pool/ui/table_light.h"
#include "games/pool/ui/table_view.h"
#include "games/pool/ui/target_groups.h"
#include "games/pool/ui/zoom_slider.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

struct PoolCamera : PoolLaunchFixture {
    void SetUp() override {
        PoolLaunchFixture::SetUp();
        Value start = Value::MakeObject();
        start["Seed"] = 5;
        ASSERT_NO_FATAL_FAILURE(Launch("_NINEBALL", start));
        ASSERT_TRUE(PressPlay(player));
        ReadTheRules(player);
        world = FindInScenes<PoolWorld>();
        cameras = FindInScenes<CameraController>();
        ASSERT_TRUE(world && cameras);
        // Placed once the ball is in sight and its pick-up button shows, as a player would: the press puts the
        // first ball in hand's card away too.
        for (int i = 0; i < 300 && (!world->ballInHand || player.Find("PICK UP").IsNull()); ++i) {
            player.Step(6);
        }
        ASSERT_TRUE(player.Tap("PLACE"));
        player.Step(90);
    }
    // Steps until the camera rests on a view, or the frames run out; the views it passed through, in order.
    std::vector<std::string> StepUntilView(const std::string& view, int frames) {
        std::vector<std::string> seen{cameras->ActiveView()};
        for (int i = 0; i < frames && !(cameras->ActiveView() == view && !cameras->IsBlending()); ++i) {
            player.Step(1);
            if (cameras->ActiveView() != seen.back()) {
                seen.push_back(cameras->ActiveView());
            }
        }
        return seen;
    }
    PoolWorld* world = nullptr;
    CameraController* cameras = nullptr;
};

TEST_F(PoolCamera, TheCameraButtonFliesThroughTheTransitionAndBack) {
    ASSERT_EQ(cameras->ActiveView(), "TopDown");
    // The input group hears each switch that happens, and only those.
    int switches = 0;
    world->input.OnCameraToggleViewEvent.Add(world, [&switches] { ++switches; });
    ASSERT_TRUE(player.Tap("3D"));
    EXPECT_EQ(switches, 1);
    // A second press while the camera flies is ignored, even asked for on the input group.
    player.Step(5);
    EXPECT_EQ(cameras->ActiveView(), "AimingTransition");
    EXPECT_TRUE(FindControl(player, "3D").IsNull() || player.Tap("3D"));
    world->input.CameraPerspectiveChangedEvent.Raise();
    EXPECT_EQ(switches, 1);
    const std::vector<std::string> there = StepUntilView("Perspective", 120);
    EXPECT_EQ(there, (std::vector<std::string>{"AimingTransition", "Perspective"}));
    EXPECT_EQ(cameras->PreviousView(), "AimingTransition");
    EXPECT_FALSE(world->IsTopView());
    // Behind the cue ball, above the cloth, looking along the aim.
    const tivra::Vec3 camera = cameras->CameraPosition();
    EXPECT_GT(camera.y, 0.05f);
    EXPECT_LT(glm::length(camera - world->BallPosition(0)), 2.5f);
    ASSERT_TRUE(player.Tap("TOP"));
    const std::vector<std::string> back = StepUntilView("TopDown", 120);
    EXPECT_EQ(back, (std::vector<std::string>{"AimingTransition", "TopDown"}));
    EXPECT_TRUE(world->IsTopView());
    EXPECT_EQ(switches, 2);
    world->input.OnCameraToggleViewEvent.RemoveAll(world);
}

// The caption over the cue controls names the other view, and a tap on it goes there and back; it goes with the
// cue controls while the balls roll.
TEST_F(PoolCamera, TheCameraCaptionNamesTheOtherViewAndATapOnItGoesThere) {
    ASSERT_EQ(cameras->ActiveView(), "TopDown");
    EXPECT_TRUE(player.Find("-  Tap for top down   -").IsNull());
    ASSERT_TRUE(player.Tap("-  Tap to fine tune   -"));
    StepUntilView("Perspective", 120);
    ASSERT_EQ(cameras->ActiveView(), "Perspective");
    EXPECT_TRUE(player.Find("-  Tap to fine tune   -").IsNull());
    ASSERT_TRUE(player.Tap("-  Tap for top down   -"));
    StepUntilView("TopDown", 120);
    EXPECT_EQ(cameras->ActiveView(), "TopDown");
    PlayShotByTouches(player, *world, PlanShot(*world));
    player.Step(10);
    EXPECT_TRUE(player.Find("-  Tap to fine tune   -").IsNull()) << "while the balls roll";
}

// While the stick is drawn its top shows the power above the shot's threshold, 0 to 100, in place of PULL; a finger
// that wanders far to the side lets it go without a shot.
// The table's sounds turn with the camera: a pocket on the screen's right plays on the right and one on its left on
// the left, in the top view and behind a cue turned across the table; and they play at their full level in both, as
// they do where they are heard.
TEST_F(PoolCamera, TheTablesSoundsPanWithWhereTheyHappenOnTheScreen) {
    tivra::Camera* camera = cameras->activeCamera.TryGet();
    ASSERT_TRUE(camera);
    // The sound's level on each side over its first frames, with nothing else playing.
    auto heard = [&](const std::function<void()>& play) {
        tivra::Mixer& mixer = tivra::Audio::GetMixer();
        mixer.StopAll();
        play();
        player.Step(1);
        std::vector<float> out(2 * 64);
        mixer.Mix(out.data(), 64);
        float left = 0, right = 0;
        for (size_t i = 0; i < out.size(); i += 2) {
            left += std::abs(out[i]);
            right += std::abs(out[i + 1]);
        }
        return std::pair{left, right};
    };
    auto placed = [&](tivra::Vec3 at) {
        return heard([&] { world->audio.Sound3DEvent.Raise("pocket", at, 0.0f, {}); });
    };
    for (const char* view : {"TopDown", "Perspective"}) {
        SCOPED_TRACE(view);
        if (cameras->ActiveView() != view) {
            ASSERT_TRUE(player.Tap("3D"));
            StepUntilView(view, 180);
            // Turned a quarter behind the cue, the view looks along the table's width.
            world->cue.CueProcessedRotationEvent.Raise(90);
            player.Step(90);
            ASSERT_LT(std::abs(camera->Owner().TransformDirection({1, 0, 0}).x), 0.5f);
        }
        ASSERT_EQ(cameras->ActiveView(), view);
        // Played where it is heard, the sound comes at its full level on both sides.
        const auto [flat, flatRight] = placed(tivra::Audio::GetMixer().Listener());
        ASSERT_GT(flat, 0.0f);
        ASSERT_NEAR(flat, flatRight, 0.02f * flat);
        // The pockets furthest to each side of the screen.
        std::vector<tivra::Vec3> pockets;
        for (const tivra::Ref<PocketInfo>& pocket : world->pockets) {
            pockets.push_back(pocket.TryGet()->Owner().Position());
        }
        ASSERT_EQ(pockets.size(), 6u);
        auto screenX = [&](tivra::Vec3 p) { return camera->WorldToScreen(p).x; };
        auto [leftmost, rightmost] = std::minmax_element(
            pockets.begin(), pockets.end(), [&](tivra::Vec3 a, tivra::Vec3 b) { return screenX(a) < screenX(b); });
        ASSERT_GT(screenX(*rightmost) - screenX(*leftmost), 100.0f);
        // From above the table stands left of the power stick, its right pockets nearer the screen's middle than
        // its left ones: they pan less.
        const auto [rightL, rightR] = placed(*rightmost);
        EXPECT_GT(rightR, (view == std::string("TopDown") ? 1.3f : 1.5f) * rightL);
        EXPECT_GT(rightR, 0.9f * flat);
        const auto [leftL, leftR] = placed(*leftmost);
        EXPECT_GT(leftL, 1.5f * leftR);
        EXPECT_GT(leftL, 0.9f * flat);
    }
}

// The power stick stands over the cue: a cue whose butt runs out under the stick is not seen through it.
TEST_F(PoolCamera, TheCuesButtIsNotSeenThroughThePowerStick) {
    PoolScreens* screens = FindInScenes<PoolScreens>();
    const tivra::Camera& camera = *screens->camera.TryGet();
    const tivra::Value stick = FindControl(player, "Power stick");
    ASSERT_FALSE(stick.IsNull());
    const tivra::Value& r = stick["rect"];
    const float sx = float(r[0].AsDouble()), sy = float(r[1].AsDouble());
    const float sw = float(r[2].AsDouble()), sh = float(r[3].AsDouble());
    // Aim away from the middle of the stick, so that the butt behind the cue ball points at it.
    const auto [cx, cy] = ScreenPoint(camera, world->BallPosition(0));
    const float bx = sx + sw / 2, by = sy + sh / 2;
    player.Tap(std::pair<float, float>{cx - (bx - cx) * 0.3f, cy - (by - cy) * 0.3f});
    player.Step(30);
    TableView* view = FindInScenes<TableView>();
    ASSERT_TRUE(view && view->cue.TryGet() && screens->powerBar.TryGet());
    const std::vector<tivra::MeshRenderer*> cueParts =
        view->cue.TryGet()->GetComponentsInChildren<tivra::MeshRenderer>();
    ASSERT_FALSE(cueParts.empty());
    // The arrow under the stick's handle bobs from frame to frame: out of the picture here.
    ASSERT_TRUE(screens->powerArrow.TryGet());
    screens->powerArrow.TryGet()->SetActive(false);
    auto frame = [&](bool cueDrawn, bool stickShown) {
        for (tivra::MeshRenderer* part : cueParts) {
            part->SetEnabled(cueDrawn);
        }
        screens->powerBar.TryGet()->SetActive(stickShown);
        player.Session().Step(1, true);
        tivra::Bitmap image;
        EXPECT_TRUE(tivra::CaptureFrame(image));
        return image;
    };
    // The largest change of a channel the cue makes inside the stick's rim.
    const float scale = float(frame(true, true).width) / camera.TargetSize().x;
    auto cueShows = [&](bool stickShown) {
        const tivra::Bitmap with = frame(true, stickShown), without = frame(false, stickShown);
        int worst = 0;
        for (int y = int((sy + 12) * scale); y < int((sy + sh - 12) * scale); ++y) {
            for (int x = int((sx + 12) * scale); x < int((sx + sw - 12) * scale); ++x) {
                const uint32_t a = with.At(x, y), b = without.At(x, y);
                for (int shift : {24, 16, 8}) {
                    worst = std::max(worst, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
                }
            }
        }
        return worst;
    };
    const int bare = cueShows(false), covered = cueShows(true);
    frame(true, true);
    ASSERT_GT(bare, 20) << "the cue does not run under the stick";
    // At most a tenth of it comes through (the stick's body let 40 % through).
    EXPECT_LE(covered * 10, bare + 10) << covered << " of " << bare;
}

TEST_F(PoolCamera, TheDrawnStickShowsItsPowerAndAFingerGoneAsideTakesNoShot) {
    const Value stick = player.Find("Power stick");
    ASSERT_FALSE(stick.IsNull());
    // The stick's words are its own, not controls of their own: read from the screens.
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->powerNumber.TryGet() && screens->pullLabel.TryGet());
    const tivra::Label& number = *screens->powerNumber.TryGet();
    const tivra::Label& pull = *screens->pullLabel.TryGet();
    EXPECT_TRUE(pull.Owner().ActiveInHierarchy());
    EXPECT_FALSE(number.Owner().ActiveInHierarchy());
    // The number counts from the table's own shot threshold.
    world->table.TryGet()->config.shootForceThreshold = 0.1f;
    const Value& rect = stick["rect"];
    const float x = float(rect[0].AsDouble() + rect[2].AsDouble() / 2);
    const float top = float(rect[1].AsDouble()) + 0.05f * float(rect[3].AsDouble());
    const float length = 0.9f * float(rect[3].AsDouble());
    auto& session = player.Session();
    session.Touch("down", x, top);
    player.Step(2);
    for (int i = 1; i <= 10; ++i) {
        session.Touch("move", x, top + length * 0.5f * float(i) / 10);
        player.Step(1);
    }
    const float power = float(world->cue.CuePowerValue.Value());
    ASSERT_GT(power, 0.4f);
    EXPECT_FALSE(pull.Owner().ActiveInHierarchy());
    EXPECT_TRUE(number.Owner().ActiveInHierarchy());
    EXPECT_EQ(number.Text(), std::to_string(int(std::ceil((power - 0.1f) / 0.9f * 100))));
    const tivra::RoundedBox& rim = *screens->powerBar.TryGet()->GetComponent<tivra::RoundedBox>();
    EXPECT_EQ(rim.look.border.a, 1.0f) << "the rim glows while the stick is held";
    // Off to the left by more than a fifth of the window, then let go there.
    for (int i = 1; i <= 10; ++i) {
        session.Touch("move", x - 0.3f * float(tivra::Display::Width()) * float(i) / 10, top + length * 0.5f);
        player.Step(1);
    }
    session.Touch("up", x - 0.3f * float(tivra::Display::Width()), top + length * 0.5f);
    player.Step(30);
    EXPECT_EQ(world->cue.CuePowerValue.Value(), 0.0);
    EXPECT_FALSE(world->table.TryGet()->BallsInMove()) << "no shot was taken";
    EXPECT_TRUE(world->CanShoot());
    EXPECT_TRUE(pull.Owner().ActiveInHierarchy());
    EXPECT_FALSE(number.Owner().ActiveInHierarchy());
    EXPECT_LT(rim.look.border.a, 1.0f);
}

// A press on the spin pad opens the spin window; a touch on its ball sets the spin, at most 0.8 of the way to the
// edge, and a press beside the ball closes it with the spin as it was. Spin is set for one shot: once the balls
// stop it is back at the centre.
// The stick's handle goes down with the finger and shows whatever power is set, and a shot leaves it at nothing: the
// next turn aims with the stick at rest, its line whole, not cut where the last shot's power would stop the cue ball.
TEST_F(PoolCamera, TheStickHandleFollowsTheFingerOrThePowerSetAndEveryShotLeavesItAtRest) {
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->powerFill.TryGet() && screens->powerNumber.TryGet());
    const tivra::Image& fill = *screens->powerFill.TryGet();
    const tivra::Label& number = *screens->powerNumber.TryGet();
    ASSERT_TRUE(screens->powerHandle.TryGet() && screens->powerArrow.TryGet());
    const tivra::RectTransform& handle = *screens->powerHandle.TryGet()->GetComponent<tivra::RectTransform>();
    const tivra::RectTransform& filled = *fill.Owner().GetComponent<tivra::RectTransform>();
    // Screen pixels from the top of the window, and the fill's lower edge.
    const float height = float(tivra::Display::Height());
    auto handleY = [&] { return height - handle.ScreenRect().Center().y; };
    auto fillEdge = [&] {
        const tivra::RectF r = filled.ScreenRect();
        return height - r.YMax() + fill.fillAmount * r.height;
    };
    EXPECT_TRUE(screens->powerArrow.TryGet()->ActiveInHierarchy()) << "at rest the arrow shows the way to pull";
    // The handle goes down as far as the finger does, the fill reaching down to it.
    const float rest = handleY();
    auto& session = player.Session();
    const float x = float(handle.ScreenRect().Center().x);
    session.Touch("down", x, rest);
    player.Step(2);
    // Held, the stick shows its number from the press, and the arrow goes.
    EXPECT_TRUE(number.Owner().ActiveInHierarchy());
    EXPECT_EQ(number.Text(), "0");
    EXPECT_FALSE(screens->powerArrow.TryGet()->ActiveInHierarchy());
    for (int i = 1; i <= 10; ++i) {
        session.Touch("move", x, rest + 20 * float(i));
        player.Step(1);
    }
    EXPECT_NEAR(handleY(), rest + 200, 2.0f);
    EXPECT_NEAR(fillEdge(), handleY(), 2.0f);
    EXPECT_TRUE(number.Owner().ActiveInHierarchy());
    EXPECT_FALSE(screens->powerArrow.TryGet()->ActiveInHierarchy());
    session.Touch("move", x - 0.3f * float(tivra::Display::Width()), rest + 200);  // let go without a shot
    player.Step(2);
    session.Touch("up", x - 0.3f * float(tivra::Display::Width()), rest + 200);
    player.Step(2);
    EXPECT_NEAR(handleY(), rest, 0.5f);
    EXPECT_FALSE(number.Owner().ActiveInHierarchy());
    EXPECT_TRUE(screens->powerArrow.TryGet()->ActiveInHierarchy());
    // A power set from elsewhere is drawn the same way.
    world->cue.CuePowerValue.SetValue(0.5);
    player.Step(1);
    EXPECT_TRUE(number.Owner().ActiveInHierarchy());
    EXPECT_NEAR(fillEdge(), handleY(), 2.0f);
    EXPECT_GT(handleY(), rest + 100);
    world->cue.CuePowerValue.SetValue(0);
    player.Step(1);
    EXPECT_EQ(fill.fillAmount, 0.0f);
    EXPECT_FALSE(number.Owner().ActiveInHierarchy());
    EXPECT_NEAR(handleY(), rest, 0.5f);
    PlannedShot shot = PlanShot(*world);
    shot.power = 0.9f;
    PlayShotByTouches(player, *world, shot);
    ASSERT_TRUE(world->table.TryGet()->BallsInMove());
    EXPECT_EQ(world->cue.CuePowerValue.Value(), 0.0);
    for (int i = 0; i < 60 * 30 && !world->CanShoot(); ++i) {
        player.Step(1);
    }
    ASSERT_TRUE(world->CanShoot());
    EXPECT_EQ(world->cue.CuePowerValue.Value(), 0.0);
    EXPECT_EQ(fill.fillAmount, 0.0f);
    EXPECT_TRUE(screens->pullLabel.TryGet()->Owner().ActiveInHierarchy());
    // The line at rest: as far as the aim meets, whatever the last shot's power was.
    const AimCollision still = CalculateAimLine(*world->table.TryGet(), DirectionFromRotation(world->CueRotation()));
    const AimCollision shown = world->CurrentAim();
    EXPECT_EQ(shown.kind, still.kind);
    EXPECT_EQ(shown.HitPosition, still.HitPosition);
}

TEST_F(PoolCamera, TheSpinWindowSetsTheSpinForOneShot) {
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->spinPad.TryGet() && screens->spinWindowBall.TryGet());
    // Screen rectangles are from the lower left, the pipe's touches from the top left.
    const auto topLeft = [](tivra::Vec2 p) {
        return std::pair<float, float>{p.x, float(tivra::Display::Height()) - p.y};
    };
    const auto rectOf = [](tivra::SceneObject* o) { return o->GetComponent<tivra::RectTransform>()->ScreenRect(); };
    player.Tap(topLeft(rectOf(screens->spinPad.TryGet()).Center()));
    ASSERT_TRUE(screens->SpinWindowOpen());
    EXPECT_EQ(world->cueSpin, tivra::Vec2(0, 0)) << "the pad only opens the window";
    const tivra::RectF ball = rectOf(screens->spinWindowBall.TryGet());
    // Near the ball's top edge: top spin, held to 0.8.
    player.Tap(topLeft(ball.Center() + tivra::Vec2(0, ball.height * 0.44f)));
    EXPECT_NEAR(world->cueSpin.y, 0.8f, 1e-3f);
    EXPECT_NEAR(world->cueSpin.x, 0, 1e-3f);
    EXPECT_EQ(world->cue.CueSpinValue.Value(), world->cueSpin);
    // Beside the ball: the window closes and the spin stays.
    player.Tap(topLeft(ball.Center() + tivra::Vec2(ball.width * 0.7f, 0)));
    EXPECT_FALSE(screens->SpinWindowOpen());
    EXPECT_NEAR(world->cueSpin.y, 0.8f, 1e-3f);
    PlayShotByTouches(player, *world, PlanShot(*world));
    for (int i = 0; i < 600 && !world->CanShoot() && !world->GameEnded(); ++i) {
        player.Step(6);
    }
    EXPECT_EQ(world->cueSpin, tivra::Vec2(0, 0));
    EXPECT_EQ(world->cue.CueSpinValue.Value(), tivra::Vec2(0, 0));
}

TEST_F(PoolCamera, BehindTheCueTheRightButtonPansRoundTheAimAndLettingGoSpringsBack) {
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    ASSERT_EQ(cameras->ActiveView(), "Perspective");
    player.Step(120);
    const float rotation = world->CueRotation();
    const float before = cameras->perspective.TargetPanYaw();
    tivra::Input::MouseMove(200, 600);
    tivra::Input::MouseButtonChange(tivra::MouseButton::Right, true, 200, 600);
    player.Step(2);
    for (int i = 1; i <= 10; ++i) {
        player.Hover({200.0f + 15 * float(i), 600});
    }
    EXPECT_EQ(world->input.InputStatusValue.Value(), InputStatus::CameraPan);
    // The camera orbits, as far as the whole drag asks (ten steps of 15 pixels, each a 2 x 15 / 540 share of the
    // range), not a step at a time; the cue keeps its aim.
    EXPECT_NEAR(std::abs(cameras->perspective.TargetPanYaw() - before),
                std::min(10 * 2 * 15.0f / 540 * cameras->perspective.panRange, cameras->perspective.panRange), 1.0f);
    EXPECT_EQ(world->CueRotation(), rotation);
    const std::string panned = tivra::Format("{0:0.00}", cameras->perspective.PanInputYaw());
    EXPECT_NEAR(cameras->perspective.PanInputYaw(), cameras->perspective.TargetPanYaw(), 1e-3f);
    tivra::LogCapture log;
    tivra::Input::MouseButtonChange(tivra::MouseButton::Right, false, 350, 600);
    player.Step(2);
    EXPECT_EQ(world->input.InputStatusValue.Value(), InputStatus::Idle);
    EXPECT_NEAR(cameras->perspective.TargetPanYaw(), before, 1e-3f);
    // The log says where the pan was let go.
    EXPECT_TRUE(log.Contains("[PerspectiveView] Pan ended at: " + panned)) << panned;
}

TEST_F(PoolCamera, AShotFromBehindTheCueWatchesTheBallsAndReturnsToTheTopView) {
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    ASSERT_EQ(cameras->ActiveView(), "Perspective");
    PlannedShot shot = PlanShot(*world);
    shot.power = 0.7f;
    PlayShotByTouches(player, *world, shot);
    const std::vector<std::string> seen = StepUntilView("TopDown", 60 * 30);
    // The shot: the cinematic camera at once, the flight to the drop camera at the first contact, the drop camera
    // while the balls roll, and the next turn over the table again.
    const std::vector<std::string> expected{"Cinematic", "TransitionToDrop", "Drop", "TopDown"};
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - 4, seen.end()), expected);
    // The camera button, hidden while the balls rolled, names the view behind the cue again.
    for (int i = 0; i < 120 && FindControl(player, "3D").IsNull(); ++i) {
        player.Step(1);
    }
    EXPECT_FALSE(FindControl(player, "3D").IsNull());
    EXPECT_TRUE(player.Find("TOP").IsNull());
}

TEST_F(PoolCamera, AFirstGameCoachesThePowerStickOnceAndTheFineAimUntilItIsUsed) {
    auto* hints = FindInScenes<GameplayHints>();
    ASSERT_TRUE(hints);
    EXPECT_TRUE(hints->SeenPowerHint());
    // The fine-aim hint comes three seconds into the turn, with the finger off the glass and the aim on a ball.
    player.Step(60 * 3);
    EXPECT_TRUE(hints->FineHintShown());
    EXPECT_FALSE(player.Find(GameplayHints::kFineHint).IsNull());
    EXPECT_EQ(hints->FineTuningHintCount(), 1);
    // It stands over the caption it names, which stays in sight.
    {
        player.Step(30);  // the bubble opens
        const tivra::Value bubble = player.Find(GameplayHints::kFineHint);
        const tivra::Value caption = player.Find("-  Tap to fine tune   -");
        ASSERT_FALSE(bubble.IsNull());
        ASSERT_FALSE(caption.IsNull());
        const double bubbleBottom = bubble["rect"][1].AsDouble() + bubble["rect"][3].AsDouble();
        EXPECT_LE(bubbleBottom, caption["rect"][1].AsDouble());
        const double middle = caption["rect"][0].AsDouble() + caption["rect"][2].AsDouble() / 2;
        EXPECT_GT(middle, bubble["rect"][0].AsDouble());
        EXPECT_LT(middle, bubble["rect"][0].AsDouble() + bubble["rect"][2].AsDouble());
    }
    // Ten seconds of game time without a touch of the power stick bring the power hint, once the other hint has
    // gone and three more seconds have passed.
    int frames = 0;
    for (; frames < 60 * 20 && !hints->PowerHintShown(); ++frames) {
        EXPECT_FALSE(hints->PowerHintShown() && hints->FineHintShown());
        player.Step(1);
    }
    EXPECT_TRUE(hints->PowerHintShown());
    EXPECT_GT(frames, 60 * 7);
    // A tap does not close it, and goes through it to the table, which aims the cue there.
    {
        player.Step(30);
        const tivra::Value bubble = player.Find(GameplayHints::kPowerHint);
        ASSERT_FALSE(bubble.IsNull());
        const float aim = world->CueRotation();
        player.Tap(Tivra3PrimeAPI::Testing::Player::Centre(bubble));
        player.Step(20);
        EXPECT_NE(world->CueRotation(), aim);
        EXPECT_TRUE(hints->PowerHintShown());
    }
    // A touch of the power stick, with no shot, closes it.
    world->cue.CuePowerValue.SetValue(0.1);
    EXPECT_FALSE(hints->PowerHintShown());
    // The nudge buttons are not the fine tuning the hint teaches; switching to the view behind the cue is, and it is
    // remembered and closes the hint. Pulling the stick closes the power hint for good.
    ASSERT_TRUE(player.Tap(">"));
    EXPECT_FALSE(hints->UsedFineTuining());
    ASSERT_TRUE(player.Tap("-  Tap to fine tune   -"));
    EXPECT_TRUE(hints->UsedFineTuining());
    EXPECT_FALSE(hints->FineHintShown());
    StepUntilView("Perspective", 120);
    ASSERT_TRUE(player.Tap("-  Tap for top down   -"));
    StepUntilView("TopDown", 120);
    PlayShotByTouches(player, *world, PlanShot(*world));
    EXPECT_FALSE(hints->PowerHintShown());
    player.Step(120);
    EXPECT_TRUE(player.Find(GameplayHints::kPowerHint).IsNull());
}

TEST_F(PoolCamera, TheHintsGoWhenTheGameEndsAndStayAwayThroughTheOutro) {
    auto* hints = FindInScenes<GameplayHints>();
    ASSERT_TRUE(hints);
    player.Step(60 * 3);
    ASSERT_TRUE(hints->FineHintShown());
    world->input.PlayerWantsToAbortEvent.Raise();
    EXPECT_FALSE(hints->FineHintShown());
    // The bubble shrinks away and nothing brings it back before the summary.
    player.Step(30);
    for (int i = 0; i < 60 * 3 && world->State() == FlowState::OutroSequence; i += 10) {
        player.Step(10);
        EXPECT_FALSE(hints->FineHintShown());
        EXPECT_TRUE(player.Find(GameplayHints::kFineHint).IsNull());
    }
}

// A release plays the stick's stroke on the game's clock: the drawn stick holds a tenth of a second, strokes
// through the ball in a fifth and strikes it with a fifth of the stroke left; it goes half a second after the
// stroke. A pause holds it still. The spin turns the stick and puts its tip on the spin point, a spin past the
// ball's rim as the rim.
TEST_F(PoolCamera, TheStickHoldsStrokesAndStrikesOnTheGamesClock) {
    ASSERT_TRUE(world->CanShoot());
    const TableView* view = FindInScenes<TableView>();
    ASSERT_TRUE(view && view->cue.TryGet());
    const tivra::SceneObject& stick = *view->cue.TryGet();
    // Spin: full side spin turns the stick by the whole side angle, and one twice as long poses the same.
    world->cueSpin = {1, 0};
    const PoolWorld::StickPose side = world->Stick();
    EXPECT_NEAR(side.tip.x, TableInfo::kBallRadius, 1e-6f);
    EXPECT_NEAR(side.yaw, world->leftRightSpinAngle, 1e-4f);
    world->cueSpin = {2, 0};
    EXPECT_NEAR(world->Stick().tip.x, side.tip.x, 1e-6f);
    EXPECT_NEAR(world->Stick().yaw, side.yaw, 1e-4f);
    world->cueSpin = {0, -0.75f};
    EXPECT_NEAR(world->Stick().pitch, world->topDownSpinAngle.y, 1e-4f) << "full bottom spin";
    world->cueSpin = {0, 0};

    const tivra::Vec3 from = world->BallPosition(0);
    world->cue.CuePowerValue.SetValue(0.6);
    const float drawn = world->Stick().offset;
    EXPECT_NEAR(drawn, world->minOffset + 0.6f * (world->maxOffset - world->minOffset), 1e-5f);
    world->cue.CueReleasedEvent.Raise(0.6f);
    EXPECT_TRUE(world->Releasing());
    EXPECT_FALSE(world->CanShoot()) << "the controls go as the stick is let go";
    // Paused before the stroke, it holds still however long the pause lasts.
    player.Step(3);
    world->SetPaused(true);
    player.Step(120);
    EXPECT_NEAR(world->Stick().offset, drawn, 1e-5f);
    EXPECT_FALSE(world->table.TryGet()->BallsInMove());
    world->SetPaused(false);
    int frames = 3, struck = -1, gone = -1;
    float last = drawn;
    bool forward = true;
    for (int i = 0; i < 120 && gone < 0; ++i) {
        player.Step(1);
        ++frames;
        const float now = world->Stick().offset;
        forward = forward && now <= last + 1e-6f;
        last = now;
        if (struck < 0 && world->table.TryGet()->BallsInMove()) {
            struck = frames;
            // The stick stays where the ball stood while it rolls away.
            EXPECT_LT(glm::length(world->Stick().pivot - from), 1e-5f);
        }
        if (struck >= 0 && !stick.ActiveSelf()) {
            gone = frames;
        }
    }
    EXPECT_TRUE(forward) << "the stroke only goes forward";
    // At 60 frames a second: 6 held, then four fifths of 12 stroking.
    EXPECT_GE(struck, 15);
    EXPECT_LE(struck, 17);
    EXPECT_LT(last, 0.0f) << "the stroke ends through the ball's back";
    // The stroke's last fifth, then half a second.
    EXPECT_GE(gone, 6 + 12 + 29);
    EXPECT_LE(gone, 6 + 12 + 32);
}

TEST_F(PoolCamera, BulletTimeSlowsAShotDownUntilAfterItsContactsAndTheMarkerRunsAhead) {
    auto* bulletTime = FindInScenes<BulletTimeDebug>();
    auto* collision = FindInScenes<CollisionDebug>();
    ASSERT_TRUE(bulletTime && collision);
    EXPECT_FALSE(bulletTime->Enabled()) << "off unless asked for";
    bulletTime->SetEnabled(true);
    collision->SetEnabled(true);
    PlannedShot shot = PlanShot(*world);
    shot.power = 0.8f;
    PlayShotByTouches(player, *world, shot);
    player.Step(12);  // a fixed step of the slowed table
    EXPECT_TRUE(bulletTime->SlowMotion());
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 0.1f);
    // The marker runs one step ahead of the rolling cue ball.
    ASSERT_TRUE(collision->marker.TryGet());
    EXPECT_TRUE(collision->marker.TryGet()->ActiveSelf());
    EXPECT_LT(glm::length(collision->debugPos - world->BallPosition(0)), 0.2f);
    // At most five seconds after the shot the engine runs at its own speed again.
    player.Step(60 * 5 + 5);
    EXPECT_FALSE(bulletTime->SlowMotion());
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
    // Switched off in the middle of a slow motion, it gives the time back.
    bulletTime->SetEnabled(false);
    EXPECT_FLOAT_EQ(tivra::Time::TimeScale(), 1.0f);
    collision->SetEnabled(false);
}

TEST_F(PoolCamera, AShotsSummaryLetsItsLinesInInTurnAndKeepsAFoulUntilTheBallsRest) {
    auto* screens = FindInScenes<PoolScreens>();
    auto* summary = FindInScenes<ShotSummary>();
    ASSERT_TRUE(screens && summary);
    summary->Clear();
    screens->Notify({.notificationType = NotificationType::Good, .points = 100, .ballID = 3, .message = "Pocketed: "});
    screens->Notify({.notificationType = NotificationType::Foul, .message = "Foul!"});
    EXPECT_TRUE(screens->NotificationShowing());
    player.Step(2);
    ASSERT_EQ(summary->Alive().size(), 1u) << "the second waits its turn";
    // The first drops in (half a second), holds (half a second) and shrinks into the list (half a second): only
    // then does the second come.
    player.Step(80);
    ASSERT_EQ(summary->Alive().size(), 1u);
    player.Step(15);
    ASSERT_EQ(summary->Alive().size(), 2u);
    EXPECT_EQ(summary->Alive()[1]->Type(), NotificationType::Foul);
    EXPECT_TRUE(summary->Alive()[0]->Settled());
    EXPECT_TRUE(screens->NotificationShowing()) << "until the last line waiting is in the list";
    player.Step(95);
    EXPECT_FALSE(screens->NotificationShowing());
    // The good line plays out; the foul stays until the balls have come to rest.
    player.Step(60 * 3);
    ASSERT_EQ(summary->Alive().size(), 1u);
    EXPECT_TRUE(summary->Alive()[0]->KeptUntilRest());
    // A later shot's pots don't push it out of the list.
    for (int i = 0; i < 4; ++i) {
        screens->Notify({.notificationType = NotificationType::Good, .points = 200, .ballID = 9 + i, .message = "+"});
    }
    player.Step(60 * 7);
    ASSERT_FALSE(summary->Alive().empty());
    EXPECT_EQ(summary->Alive()[0]->Type(), NotificationType::Foul);
    // At rest it shows its two seconds more, then fades over one.
    screens->BallsStopped();
    player.Step(90);
    ASSERT_FALSE(summary->Alive().empty());
    EXPECT_EQ(summary->Alive()[0]->Type(), NotificationType::Foul);
    player.Step(60 * 2);
    for (const ShotSummaryMessage* line : summary->Alive()) {
        EXPECT_NE(line->Type(), NotificationType::Foul);
    }
}

TEST_F(PoolCamera, ALineKeptUntilTheBallsRestComesInAfterwardsASecondApart) {
    auto* screens = FindInScenes<PoolScreens>();
    auto* summary = FindInScenes<ShotSummary>();
    ASSERT_TRUE(screens && summary);
    summary->Clear();
    screens->AddMessage(
        {.notificationType = NotificationType::Penalty, .points = -200, .message = "Foul on the 8-Ball!"});
    screens->AddMessage({.notificationType = NotificationType::Penalty, .points = -200, .message = "Second"});
    player.Step(120);
    EXPECT_TRUE(summary->Alive().empty()) << "kept while the balls roll";
    EXPECT_FALSE(screens->NotificationShowing());
    screens->BallsStopped();
    player.Step(2);
    ASSERT_EQ(summary->Alive().size(), 1u);
    EXPECT_EQ(summary->Alive()[0]->Text(), "Foul on the 8-Ball! <color=#ff8a9a>-200</color>");
    player.Step(50);
    EXPECT_EQ(summary->Alive().size(), 1u);
    player.Step(12);
    ASSERT_EQ(summary->Alive().size(), 2u);
    EXPECT_EQ(summary->Alive()[1]->Text(), "Second <color=#ff8a9a>-200</color>");
}

TEST_F(PoolCamera, TheEndsMessageWaitsForTheLastShotsLines) {
    auto* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens);
    for (int i = 0; i < 3; ++i) {
        screens->Notify({.notificationType = NotificationType::Good, .points = 100, .ballID = 1 + i, .message = "x"});
    }
    world->Abort();
    // Three lines take a second and a half each to come in; the verdict follows the last.
    player.Step(60 * 3);
    EXPECT_TRUE(player.Find("Game Over!").IsNull());
    EXPECT_TRUE(screens->NotificationShowing());
    player.Step(60 * 2);
    EXPECT_FALSE(screens->NotificationShowing());
    EXPECT_FALSE(player.Find("Game Over!").IsNull());
}

TEST_F(PoolCamera, ManyLinesAtOnceComeQuickerAndEachShowsItsPointsInItsColour) {
    auto* screens = FindInScenes<PoolScreens>();
    auto* summary = FindInScenes<ShotSummary>();
    ASSERT_TRUE(screens && summary);
    summary->Clear();
    // Two waiting: the usual pace.
    screens->Notify({.notificationType = NotificationType::Good, .points = 50, .ballID = 2, .message = "Pocketed: "});
    screens->Notify({.notificationType = NotificationType::GoodDoublePoints,
                     .points = 100,
                     .points2 = 30,
                     .ballID = 4,
                     .message = "Pocketed: ",
                     .message2 = "Streak x2:"});
    EXPECT_EQ(summary->Speed(), 1.0f);
    // Three or more waiting when one is added: half as fast again, then twice as fast from five.
    screens->Notify({.notificationType = NotificationType::Good, .points = 20, .message = "Quick Shot Bonus: "});
    screens->Notify({.notificationType = NotificationType::Good, .points = 20, .message = "b"});
    EXPECT_EQ(summary->Speed(), 1.5f);
    screens->Notify({.notificationType = NotificationType::Good, .points = 20, .message = "c"});
    screens->Notify({.notificationType = NotificationType::Good, .points = 20, .message = "d"});
    EXPECT_EQ(summary->Speed(), 2.0f);
    player.Step(2);
    ASSERT_EQ(summary->Alive().size(), 1u);
    EXPECT_EQ(summary->Alive()[0]->Text(), "Pocketed: <color=#ffd34d>+50</color>");
    // At twice the pace the drop and the shrink take a quarter second each, the hold half a second.
    player.Step(62);
    ASSERT_EQ(summary->Alive().size(), 2u);
    EXPECT_EQ(summary->Alive()[1]->Text(),
              "Pocketed: <color=#ffd34d>+100</color>  Streak x2:<color=#ffd34d> +30</color>");
    // A line added while fewer than three wait brings the pace back.
    player.Step(60 * 5);
    screens->Notify({.notificationType = NotificationType::Neutral, .message = "Cue ball pocketed on break!"});
    EXPECT_EQ(summary->Speed(), 1.0f);
}

// The score flyouts on screen: their texts, colours and where they stand (canvas units from the lower left).
struct ShownFlyout {
    std::string text;
    tivra::Color colour;
    tivra::Vec2 at;
};
std::vector<ShownFlyout> ShownFlyouts() {
    std::vector<ShownFlyout> out;
    for (ScoreFlyoutPlayer* f :
         FindInScenes<PoolScreens>()->Owner().GetScene()->FindComponents<ScoreFlyoutPlayer>(false)) {
        if (f->isOnScene && f->Owner().ActiveInHierarchy()) {
            out.push_back(
                {f->Text(), f->text.TryGet()->color, f->GetComponent<tivra::RectTransform>()->anchoredPosition});
        }
    }
    return out;
}
ShownFlyout Find(const std::vector<ShownFlyout>& shown, const std::string& text) {
    auto it = std::find_if(shown.begin(), shown.end(), [&](const ShownFlyout& f) { return f.text == text; });
    EXPECT_NE(it, shown.end()) << text;
    return it == shown.end() ? ShownFlyout{} : *it;
}

// A loss shows at once, a gain a quarter second of game time later; made where one stands, each stands over it in
// a column; the figures as they are, in the positive, negative or streak neon; each stands still its second and
// the count after it, then goes, and the heads-up total catches up as it goes.
TEST_F(PoolCamera, ScoreFlyoutsWaitStackInAColumnStandStillAndGoWhenCountedDown) {
    auto* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->scoreFlyouts.TryGet());
    const tivra::Vec3 at = world->BallPosition(0);
    int published = 0;
    const int token = world->score.playerScoreChanged.Add([&](int) { ++published; });
    screens->ScoreFlyout(-200, at, false);
    screens->ScoreFlyout(120, at, false);
    player.Step(1);
    std::vector<ShownFlyout> shown = ShownFlyouts();
    ASSERT_EQ(shown.size(), 1u) << "a loss shows at once";
    EXPECT_EQ(shown[0].text, "-200");
    EXPECT_EQ(shown[0].colour, NeonTextColorsLibrarySO::Pool().GetNegativeNeonColor(false).colour.text);
    const tivra::Vec2 loss = shown[0].at;
    // Paused, the gain keeps waiting.
    world->clock.SetPaused(true);
    player.Step(10);
    EXPECT_EQ(ShownFlyouts().size(), 1u);
    world->clock.SetPaused(false);
    player.Step(16);
    shown = ShownFlyouts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Find(shown, "120").colour, tivra::Color::Hex(0xffd34d)) << "no streak: the positive neon";
    // On a streak of three the points take the streak's neon; made there too, they stand a step higher again.
    world->score.StreakBonusCounterValue.Set(2);
    screens->ScoreFlyout(150, at, false);
    player.Step(16);
    shown = ShownFlyouts();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(screens->scoreFlyouts.TryGet()->AliveScoreFlyouts().size(), 3u);
    EXPECT_FLOAT_EQ(Find(shown, "120").at.y - loss.y, kFlyoutStackStep);
    EXPECT_FLOAT_EQ(Find(shown, "150").at.y - loss.y, 2 * kFlyoutStackStep);
    EXPECT_EQ(Find(shown, "150").colour, StreakNeonColour(3).text);
    // Still for its second: the loss has not moved by the end of it, and nothing is published before one goes.
    player.Step(15);
    EXPECT_EQ(Find(ShownFlyouts(), "-200").at, loss);
    EXPECT_EQ(published, 0);
    // The count after it is the way to the score at the flyout's speed: a few frames.
    const ScoreFlyoutPlayer* first = nullptr;
    for (ScoreFlyoutPlayer* f : screens->Owner().GetScene()->FindComponents<ScoreFlyoutPlayer>(false)) {
        first = f->Text() == "-200" ? f : first;
    }
    ASSERT_TRUE(first);
    EXPECT_GT(first->duration, 0.0f);
    EXPECT_LT(first->duration, 0.5f);
    player.Step(90);
    shown = ShownFlyouts();
    ASSERT_EQ(shown.size(), 0u) << "all three counted down and gone";
    EXPECT_EQ(published, 3) << "the total published as each went";
    world->score.playerScoreChanged.Remove(token);
    EXPECT_TRUE(screens->scoreFlyouts.TryGet()->AliveScoreFlyouts().empty());
}

// Points made at a pocket start half as high again above where they were made as other points, so the two stand
// apart (here both at a ball in sight).
TEST_F(PoolCamera, APocketsPointsStartHigherThanOtherPointsMadeThere) {
    auto* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->canvas.TryGet());
    // Behind the cue, where a rise shows.
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    ASSERT_FALSE(world->IsTopView());
    for (const int ball : world->ObjectBallsOnTable()) {
        const tivra::Vec3 at = world->BallPosition(ball);
        const tivra::Vec2 apart = screens->CanvasPoint(at + tivra::Vec3(0, kFlyoutPocketYOffset, 0)) -
                                  screens->CanvasPoint(at + tivra::Vec3(0, kFlyoutYOffset, 0));
        if (std::abs(apart.y) < 2) {
            continue;  // a ball far off
        }
        screens->ScoreFlyout(-100, at, false);
        screens->ScoreFlyout(-50, at, true);
        player.Step(1);
        const std::vector<ShownFlyout> shown = ShownFlyouts();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NEAR(Find(shown, "-50").at.y - Find(shown, "-100").at.y, apart.y, 0.5f) << "at ball " << ball;
        return;
    }
    FAIL() << "no ball where a rise shows";
}

// A lost life's heart comes a quarter second of game time late, over the points lost with it, stands its second
// (held while paused), then swings to the lives along its curves, shrinking, and is gone there.
TEST_F(PoolCamera, ALostLifesHeartStandsASecondThenFliesToTheLivesOnItsCurves) {
    auto* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->liveFlyouts.TryGet());
    LiveFlyoutFactory& lives = *screens->liveFlyouts.TryGet();
    screens->ScoreFlyout(-200, world->BallPosition(0), false);
    screens->LifeFlyout(world->BallPosition(0), false);
    player.Step(12);
    EXPECT_TRUE(lives.Alive().empty());
    player.Step(6);
    ASSERT_EQ(lives.Alive().size(), 1u);
    LiveFlyoutPlayer* heart = lives.Alive()[0];
    ASSERT_TRUE(heart->liveImage.TryGet() && heart->liveImage.TryGet()->sprite);
    const tivra::Vec2 standing = heart->CanvasPosition();
    EXPECT_FLOAT_EQ(standing.y - Find(ShownFlyouts(), "-200").at.y, kFlyoutStackStep) << "over the points";
    world->clock.SetPaused(true);
    player.Step(120);
    world->clock.SetPaused(false);
    player.Step(50);
    EXPECT_EQ(heart->CanvasPosition(), standing) << "held through the pause and its second";
    EXPECT_FALSE(heart->goToScore);
    ASSERT_TRUE(lives.livesTarget);
    const tivra::Vec2 target = lives.livesTarget();
    float last = glm::distance(standing, target);
    float smallest = 1;
    int frames = 0;
    while (heart->isOnScene && frames < 180) {
        player.Step(1);
        ++frames;
        if (heart->isOnScene) {
            const float d = glm::distance(heart->CanvasPosition(), target);
            EXPECT_LE(d, last + 0.5f) << "frame " << frames;
            last = d;
            smallest = std::min(smallest, heart->liveImage.TryGet()->Owner().LocalScale().x);
        }
    }
    EXPECT_GT(frames, 20) << "a flight one can follow";
    EXPECT_LT(frames, 180);
    EXPECT_LT(last, 40.0f) << "it ends at the lives";
    EXPECT_LT(smallest, 0.7f) << "shrinking as it comes in";
    EXPECT_FALSE(heart->Owner().ActiveSelf());
    EXPECT_EQ(heart->liveImage.TryGet()->Owner().LocalScale(), tivra::Vec3(1)) << "ready to be used again";
}

// A foul's lost life made where the foul's line comes to stand: the heart keeps clear of that line all the while
// it stands.
TEST_F(PoolCamera, ALostLifeStandsClearOfTheFoulsLine) {
    auto* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->camera.TryGet() && screens->liveFlyouts.TryGet());
    const tivra::Camera& camera = *screens->camera.TryGet();
    screens->Notify({.notificationType = NotificationType::LoseLife, .points = -200, .message = "No balls hit! "});
    const auto boxOf = [&](const std::string& prefix, const std::string& text) {
        for (const tivra::Value& node : player.Nodes()) {
            if (node["path"].StringOr("").rfind(prefix, 0) == 0 && node["text"].StringOr("").find(text) == 0) {
                const tivra::Value& r = node["rect"];
                return std::optional(tivra::RectF{float(r[0].AsDouble()), float(r[1].AsDouble()),
                                                  float(r[2].AsDouble()), float(r[3].AsDouble())});
            }
        }
        return std::optional<tivra::RectF>();
    };
    player.Step(90);  // the line drops in and settles
    const std::optional<tivra::RectF> line = boxOf("Canvas/Hud/Notifications/", "No balls hit!");
    ASSERT_TRUE(line);
    // The point of the cloth under the line's middle.
    tivra::Vec3 under(0);
    float nearest = 1e9f;
    for (float x = -0.5f; x <= 0.5f; x += 0.01f) {
        for (float z = -1.1f; z <= 1.1f; z += 0.01f) {
            const auto [sx, sy] = ScreenPoint(camera, {x, TableInfo::kBallRadius, z});
            const float d = std::hypot(sx - (line->x + line->width / 2), sy - (line->y + line->height / 2));
            if (d < nearest) {
                nearest = d, under = {x, TableInfo::kBallRadius, z};
            }
        }
    }
    ASSERT_LT(nearest, 10.0f);
    screens->LifeFlyout(under, false);
    const auto overlap = [](const tivra::RectF& a, const tivra::RectF& b) {
        return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
    };
    int seen = 0;
    for (int frame = 0; frame < 60; ++frame) {
        player.Step(1);
        const std::vector<LiveFlyoutPlayer*> hearts = screens->liveFlyouts.TryGet()->Alive();
        if (hearts.empty()) {
            continue;
        }
        ++seen;
        // The heart's box on the screen, from the top left as the nodes are.
        const tivra::RectF r = hearts[0]->GetComponent<tivra::RectTransform>()->ScreenRect();
        const float h = float(tivra::Display::Height());
        const tivra::RectF heart{r.x, h - r.YMax(), r.width, r.height};
        EXPECT_FALSE(overlap(heart, *boxOf("Canvas/Hud/Notifications/", "No balls hit!"))) << "frame " << frame;
    }
    EXPECT_GT(seen, 30);
}

TEST_F(PoolCamera, APocketsRingFlaresUpStandsAndDiesAwayOnTheGamesClock) {
    ASSERT_EQ(world->pocketGlows.size(), 6u);
    tivra::SceneObject* ring = world->pocketGlows[2].TryGet();
    ASSERT_TRUE(ring);
    auto alpha = [&] { return ring->GetComponent<tivra::MeshRenderer>()->material->baseColor.a; };
    world->BallPocketedLight(3, 2, true);
    player.Step(15);
    ASSERT_TRUE(ring->ActiveSelf());
    EXPECT_NEAR(alpha(), 0.5f, 0.05f) << "half up after a quarter second";
    player.Step(30);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(ring->LocalScale().x, 1.0f);
    // Paused, it holds.
    world->clock.SetPaused(true);
    player.Step(120);
    EXPECT_TRUE(ring->ActiveSelf());
    world->clock.SetPaused(false);
    player.Step(30);
    EXPECT_LT(alpha(), 0.9f);
    EXPECT_LT(ring->LocalScale().x, 1.0f);
    player.Step(20);
    EXPECT_FALSE(ring->ActiveSelf());
    // A legal drop is cyan; on a streak of three it takes the streak's neon, and a foul is red.
    auto colour = [&] {
        const tivra::Color c = ring->GetComponent<tivra::MeshRenderer>()->material->baseColor;
        return tivra::Color(c.r, c.g, c.b, 1);
    };
    world->BallPocketedLight(3, 2, true);
    player.Step(2);
    EXPECT_EQ(colour(), tivra::Color::Hex(0x3ff0ff));
    world->score.StreakBonusCounterValue.Set(2);
    world->BallPocketedLight(4, 2, true);
    player.Step(2);
    EXPECT_EQ(colour(), StreakNeonColour(3).glow);
    world->BallPocketedLight(5, 2, false);
    player.Step(2);
    EXPECT_EQ(colour(), tivra::Color::Hex(0xff3f5e));
}

TEST_F(PoolCamera, TheLightOverTheClothFlashesRedOnAFoulAndPulsesAtTheEnd) {
    auto* light = FindInScenes<TableLight>();
    ASSERT_TRUE(light && light->light.TryGet());
    // The break's turn leaves it dark.
    ASSERT_TRUE(world->gameParameters.IsBreakTurnValue.Value());
    light->ShowPoolLight(false);
    player.Step(6);
    EXPECT_EQ(light->Alpha(), 0.0f);
    world->gameParameters.IsBreakTurnValue.SetValue(false);
    world->gameParameters.FoulTriggeredEvent.Raise(FoulReason::NoBallHit);
    player.Step(6);
    EXPECT_GT(light->Alpha(), 0.0f);
    EXPECT_EQ(light->Colour(), tivra::Color(1, 0, 0, 1));
    EXPECT_TRUE(light->light.TryGet()->Owner().ActiveSelf());
    // Up in a fifth of a second, held a fifth, down in a fifth.
    player.Step(12);
    EXPECT_EQ(light->Alpha(), 1.0f);
    player.Step(20);
    EXPECT_EQ(light->Alpha(), 0.0f);
    EXPECT_FALSE(light->light.TryGet()->Owner().ActiveSelf());
    // A clean pot flashes green; paused, the light stands still.
    light->ShowPoolLight(true);
    player.Step(6);
    world->clock.SetPaused(true);
    const float held = light->Alpha();
    player.Step(30);
    EXPECT_EQ(light->Alpha(), held);
    EXPECT_EQ(light->Colour(), tivra::Color(0, 1, 0, 1));
    world->clock.SetPaused(false);
    // The end pulses between half and full for three seconds, then fades.
    light->ShowPoolLightEndGame(false);
    player.Step(30);
    EXPECT_TRUE(light->Pulsing());
    float low = 1, high = 0;
    for (int i = 0; i < 120; ++i) {
        player.Step(1);
        low = std::min(low, light->Alpha());
        high = std::max(high, light->Alpha());
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LT(low, 0.6f);
    EXPECT_GT(high, 0.95f);
    player.Step(60 * 2);
    EXPECT_FALSE(light->Pulsing());
    EXPECT_EQ(light->Alpha(), 0.0f);
}

TEST_F(PoolCamera, BehindABallAtTheCushionTheCameraRisesOverTheRail) {
    BallMovementSystem& table = *world->table.TryGet();
    table.PlaceBall(*table.CueBall(), {0.1f, TableInfo::kBallRadius, -TableInfo::kHalfLength + 0.05f});
    world->SetAim(0);  // away from the near cushion: the camera stands behind it, over the rail
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    // Looking from the cue ball itself, as low as the camera goes.
    ASSERT_TRUE(player.Tap("CUE"));
    cameras->perspective.ZoomSlider(0);
    player.Step(60 * 8);
    const tivra::Vec3 camera = cameras->CameraPosition();
    EXPECT_LT(camera.z, -TableInfo::kHalfLength);
    EXPECT_GE(camera.y, TableInfo::kCushionHeight + 0.02f + cameras->minimumHeightOverRail - 1e-3f);
}

// The camera button answers only while a ball is aimed at and the table is still. Its glow is out right after a
// use and grows a fifth with every shot taken without it, full after five and no further.
TEST_F(PoolCamera, TheCameraButtonGlowsMoreWithEveryShotWithoutItAndWaitsForAnAimedBall) {
    PoolScreens* screens = FindInScenes<PoolScreens>();
    ASSERT_TRUE(screens && screens->cameraGlow.TryGet() && screens->cameraButton.TryGet());
    const tivra::RoundedBox& glow = *screens->cameraGlow.TryGet();
    const float full = 0.35f;  // the glow's face at full strength
    ASSERT_EQ(world->CurrentAim().kind, AimCollision::Kind::Ball);
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    ASSERT_TRUE(player.Tap("TOP"));
    StepUntilView("TopDown", 120);
    EXPECT_EQ(screens->countOfTurnWithoutUsingButton, -1);
    EXPECT_EQ(glow.look.top.a, 0.0f) << "right after a use the glow is out";
    bool rolledDead = false;
    std::vector<int> counts;
    for (int shot = 0; shot < 8 && !world->GameEnded(); ++shot) {
        for (int i = 0; i < 600 && !world->GameEnded() && (world->ballInHand || !world->CanShoot()); ++i) {
            if (world->ballInHand) {
                player.Step(60);
                player.Tap("PLACE");
            }
            player.Step(6);
        }
        if (world->GameEnded()) {
            break;
        }
        player.Step(60);
        counts.push_back(screens->countOfTurnWithoutUsingButton);
        EXPECT_NEAR(glow.look.top.a, full * float(std::max(0, counts.back())) / 5.0f, 1e-4f);
        PlayShotByTouches(player, *world, PlanShot(*world));
        player.Step(10);
        // While the balls roll the button takes no tap.
        if (world->tableSO.BallsInMoveValue.Value()) {
            rolledDead = true;
            EXPECT_FALSE(screens->cameraButton.TryGet()->interactable);
        }
    }
    EXPECT_TRUE(rolledDead);
    ASSERT_GE(counts.size(), 7u) << "the game ended too early to see the glow fill";
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i], std::min(int(i) - 1, 5)) << "before shot " << i;
    }
}

// Shots played from behind the cue, the aim fine-tuned there with < and >, meet first the ball the guide showed
// when the cue struck; and each turn comes back to the same top view.
TEST_F(PoolCamera, BehindTheCueTheGuidesBallIsMetFirstAndEveryTurnComesBackToOneTopView) {
    AimCollision guide;
    int met = -2;
    const int shotToken = world->tableSO.BallShotEvent.Add([&](BallInfo&) {
        guide = world->cue.LatestAimCollisionValue.Value();
        met = -1;
    });
    const int contactToken = world->tableSO.BallCollisionEvent.Add([&](BallInfo& a, BallInfo& b) {
        if (met == -1 && (a.isCueBall || b.isCueBall)) {
            met = a.isCueBall ? b.id : a.id;
        }
    });
    int shots = 0;
    tivra::Vec3 firstUp(0);
    for (int turn = 0; turn < 4 && !world->GameEnded(); ++turn) {
        for (int i = 0; i < 600 && !world->GameEnded() && (world->ballInHand || !world->CanShoot()); ++i) {
            if (world->ballInHand) {
                player.Step(60);
                player.Tap("PLACE");
            }
            player.Step(6);
        }
        if (world->GameEnded()) {
            break;
        }
        player.Step(60);
        // Every turn begins in the same top view: the table never turns round between two shots.
        ASSERT_EQ(cameras->ActiveView(), "TopDown");
        const tivra::Vec3 up = cameras->activeCamera.TryGet()->Owner().Rotation() * tivra::Vec3(0, 1, 0);
        if (turn == 0) {
            firstUp = up;
        }
        EXPECT_GT(glm::dot(up, firstUp), 0.999f) << "turn " << turn;
        ASSERT_TRUE(player.Tap("3D"));
        StepUntilView("Perspective", 180);
        ASSERT_EQ(cameras->ActiveView(), "Perspective");
        for (int n = 0; n < turn * 2; ++n) {
            player.Tap(turn % 2 ? ">" : "<");
        }
        player.Step(10);
        const tivra::Value stick = player.Find("Power stick");
        ASSERT_FALSE(stick.IsNull());
        const tivra::Value& rect = stick["rect"];
        const float x = float(rect[0].AsDouble() + rect[2].AsDouble() / 2);
        const float top = float(rect[1].AsDouble() + 0.05 * rect[3].AsDouble());
        player.Drag({x, top}, {x, top + 0.9f * float(rect[3].AsDouble()) * 0.6f}, 10);
        // The stick strokes after it is let go, and the cue ball then meets its first ball.
        for (int i = 0; i < 240 && met < 0; ++i) {
            player.Step(1);
        }
        ASSERT_NE(met, -2) << "no shot was taken on turn " << turn;
        if (guide.kind == AimCollision::Kind::Ball) {
            ++shots;
            EXPECT_EQ(met, guide.TargetBall) << "turn " << turn;
        }
        met = -2;
    }
    world->tableSO.BallShotEvent.Remove(shotToken);
    world->tableSO.BallCollisionEvent.Remove(contactToken);
    EXPECT_GE(shots, 3) << "shots whose guide showed a ball";
}

TEST_F(PoolCamera, TheZoomBarGlowsWhileHeldAndLetsGoOfAFingerThatSlidesOffIt) {
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    auto* zoom = FindInScenes<ZoomSlider>();
    ASSERT_TRUE(zoom && zoom->glow.TryGet());
    const tivra::Value bar = FindControl(player, "Zoom");
    ASSERT_FALSE(bar.IsNull());
    const tivra::Value& r = bar["rect"];
    const float left = float(r[0].AsDouble()) + 30, right = float(r[0].AsDouble() + r[2].AsDouble()) - 30;
    const float y = float(r[1].AsDouble() + r[3].AsDouble() / 2);
    EXPECT_FALSE(zoom->glow.TryGet()->Owner().ActiveSelf());
    // Held, it glows and the camera follows it.
    tivra::Input::Touch(0, tivra::TouchPhase::Down, left, y);
    player.Step(2);
    EXPECT_TRUE(zoom->glow.TryGet()->Owner().ActiveSelf());
    for (int i = 1; i <= 6; ++i) {
        tivra::Input::Touch(0, tivra::TouchPhase::Move, left + (right - left) * float(i) / 6, y);
        player.Step();
    }
    EXPECT_TRUE(zoom->glow.TryGet()->Owner().ActiveSelf());
    EXPECT_GT(cameras->perspective.ZoomInput(), 0.8f);
    tivra::Input::Touch(0, tivra::TouchPhase::Up, right, y);
    player.Step(2);
    EXPECT_FALSE(zoom->glow.TryGet()->Owner().ActiveSelf()) << "let go, the glow goes out";
    // A finger that slides off the bar is let go: the glow goes out and the bar no longer follows it.
    tivra::Input::Touch(0, tivra::TouchPhase::Down, right, y);
    player.Step(2);
    ASSERT_TRUE(zoom->glow.TryGet()->Owner().ActiveSelf());
    tivra::Input::Touch(0, tivra::TouchPhase::Move, right, y - 160);
    player.Step(2);
    EXPECT_FALSE(zoom->glow.TryGet()->Owner().ActiveSelf());
    const float kept = zoom->Value();
    tivra::Input::Touch(0, tivra::TouchPhase::Move, left, y);
    player.Step(2);
    EXPECT_EQ(zoom->Value(), kept) << "back over the bar, the lost finger moves nothing";
    tivra::Input::Touch(0, tivra::TouchPhase::Up, left, y);
    player.Step(2);
    EXPECT_FALSE(zoom->glow.TryGet()->Owner().ActiveSelf());
}

TEST_F(PoolCamera, BehindTheCueDragsTurnTheCueAndRaiseTheCameraAndATapAims) {
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    // Locked on the struck ball, the camera looks back along its path: a small drag to the right turns the cue
    // the other way, and no quicker than in free look.
    float before = world->CueRotation();
    player.Drag({250, 640}, {280, 640}, 10);
    float turned = tivra::DeltaAngle(before, world->CueRotation());
    EXPECT_LT(turned, 0.0f);
    EXPECT_GT(turned, -2.5f);
    // In free look a slow sideways drag over a third of the screen turns the cue to the right, by about a third
    // of 40 degrees.
    ASSERT_TRUE(player.Tap("CUE"));
    before = world->CueRotation();
    player.Drag({150, 640}, {330, 640}, 30);
    turned = tivra::DeltaAngle(before, world->CueRotation());
    EXPECT_GT(turned, 8.0f);
    EXPECT_LT(turned, 14.0f);
    // An upright drag moves the camera along its curves, and leaves the aim alone.
    const float zoom = cameras->perspective.ZoomInput();
    const float aim = world->CueRotation();
    player.Drag({270, 500}, {270, 800}, 20);
    EXPECT_NE(cameras->perspective.ZoomInput(), zoom);
    EXPECT_EQ(world->CueRotation(), aim);
    // A tap aims at the point of the table under it.
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    player.Step(300);  // the camera settles
    const float wanted = world->CueRotation() + 10;
    const tivra::Vec3 target = world->BallPosition(0) + DirectionFromRotation(wanted) * 0.4f;
    player.Tap(ScreenPoint(camera, {target.x, TableInfo::kBallRadius, target.z}));
    player.Step(2);
    EXPECT_NEAR(tivra::DeltaAngle(world->CueRotation(), wanted), 0, 1.0f);
}

TEST_F(PoolCamera, BehindTheCueTheAimedBallFadesAndEveryBallIsSolidAgainAfterTheShot) {
    auto* transparency = FindInScenes<BallTransparency>();
    ASSERT_TRUE(transparency);
    const AimCollision aim = world->CurrentAim();
    ASSERT_EQ(aim.kind, AimCollision::Kind::Ball);
    EXPECT_EQ(transparency->Level(aim.TargetBall), 1.0f) << "solid in the top view";
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    // Locked to the struck ball, the camera looks along its path: the ball fades so the line past it shows.
    EXPECT_LT(transparency->Level(aim.TargetBall), 0.5f);
    EXPECT_LT(transparency->Alpha(aim.TargetBall), 1.0f);
    PlayShotByTouches(player, *world, PlanShot(*world));
    player.Step(10);
    for (int id = 0; id <= 9; ++id) {
        EXPECT_EQ(transparency->Level(id), 1.0f) << id;
    }
    EXPECT_EQ(transparency->Alpha(aim.TargetBall), 1.0f);
}

// The zoom behind the cue is the input group's: the slider and the upright drag write it, which the stroke's
// times and the ball in hand's ring read; a turn's start sets it back once the view has been seen, from above too.
TEST_F(PoolCamera, TheZoomBehindTheCueReachesTheInputGroupAndEachTurnSetsItBack) {
    EXPECT_EQ(world->input.CurrentZoomInputValue.Value(), 0.0) << "never behind the cue yet";
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    EXPECT_NEAR(world->input.CurrentZoomInputValue.Value(), cameras->perspective.startInput, 1e-6);
    world->input.ZoomSliderInputEvent.Raise(0.9f);
    player.Step(2);
    EXPECT_NEAR(world->input.CurrentZoomInputValue.Value(), 0.9, 1e-6);
    EXPECT_NEAR(cameras->perspective.ZoomInput(), 0.9f, 1e-6f);
    ASSERT_TRUE(player.Tap("TOP"));
    StepUntilView("TopDown", 180);
    EXPECT_NEAR(world->input.CurrentZoomInputValue.Value(), 0.9, 1e-6) << "the view from above leaves it";
    world->ShowCue(true);
    EXPECT_NEAR(world->input.CurrentZoomInputValue.Value(), cameras->perspective.startInput, 1e-6);
}

TEST_F(PoolCamera, BehindTheCueADragNearTheLevelTurnsASteepOneMovesTheCameraAndATapOnTheBallSetsTheSpin) {
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    // The look's press is logged where the button stands.
    std::vector<std::string> logged;
    world->telemetry.sink = [&](const std::string& action, const std::string& x, const std::string& y,
                                const std::string& key, const std::string&) {
        logged.push_back(action + " " + key + " " + (x != "0" && y != "0" ? "at" : "nowhere"));
    };
    ASSERT_TRUE(player.Tap("CUE"));
    world->telemetry.sink = nullptr;
    EXPECT_EQ(logged, std::vector<std::string>{"buttonPress panToggleCue at"});
    player.Step(300);
    auto* screens = FindInScenes<PoolScreens>();
    // 55 degrees off the level still turns the cue; 70 degrees moves the camera and leaves the aim.
    float aim = world->CueRotation();
    float zoom = cameras->perspective.ZoomInput();
    player.Drag({200, 600}, {257, 680}, 16);
    EXPECT_NE(world->CueRotation(), aim);
    EXPECT_EQ(cameras->perspective.ZoomInput(), zoom);
    aim = world->CueRotation();
    player.Drag({300, 500}, {330, 580}, 16);
    EXPECT_EQ(world->CueRotation(), aim);
    EXPECT_NE(cameras->perspective.ZoomInput(), zoom);
    // A tap on the cue ball opens the spin window, and aims nowhere.
    const tivra::Camera& camera = *screens->camera.TryGet();
    ASSERT_FALSE(screens->SpinWindowOpen());
    aim = world->CueRotation();
    player.Tap(ScreenPoint(camera, world->BallPosition(0)));
    EXPECT_TRUE(screens->SpinWindowOpen());
    EXPECT_EQ(world->CueRotation(), aim);
}

TEST_F(PoolCamera, LockedOnABallTheCueCannotTurnOffIt) {
    // A cut (a full hit sends the cue ball nowhere, and an aim with no way on for the cue ball locks on nothing).
    world->SetAim(world->CueRotation() + 4);
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    const AimCollision aim = world->CurrentAim();
    ASSERT_EQ(aim.kind, AimCollision::Kind::Ball);
    ASSERT_EQ(cameras->perspective.Snap(), PerspectiveView::SnapMode::TargetReflection);
    // A tiny turn is taken, reversed and scaled by the lock's multiplier (between a half and all of four times).
    const std::optional<float> small = cameras->ProcessRawRotation(0.05f);
    ASSERT_TRUE(small.has_value());
    EXPECT_LE(*small, -0.1f);
    EXPECT_GE(*small, -0.2f);
    // A turn that would swing the cue off the ball is refused; so are the drags that ask for it.
    EXPECT_FALSE(cameras->ProcessRawRotation(20).has_value());
    EXPECT_FALSE(cameras->ProcessRawRotation(-20).has_value());
    for (int i = 0; i < 3; ++i) {
        player.Drag({60, 640}, {500, 640}, 40);
    }
    const AimCollision after = world->CurrentAim();
    EXPECT_EQ(after.kind, AimCollision::Kind::Ball);
    EXPECT_EQ(after.TargetBall, aim.TargetBall);
    // In free look every turn passes, four times as large.
    ASSERT_TRUE(player.Tap("CUE"));
    ASSERT_EQ(cameras->perspective.Snap(), PerspectiveView::SnapMode::None);
    const std::optional<float> free = cameras->ProcessRawRotation(20);
    ASSERT_TRUE(free.has_value());
    EXPECT_FLOAT_EQ(*free, 80);
}

// The cue controls speak through the cue's and the input's groups: a drag's turns go out raw and come back as the
// view lets them through, the camera's swing, upright move and pans are requests the camera hears, and the stick's
// release is what strikes.
TEST_F(PoolCamera, TheCueAndCameraControlsGoThroughTheCueAndInputGroups) {
    std::vector<float> raw, processed;
    world->cue.CueRotationChangedEvent.Add([&](float r) { raw.push_back(r); });
    world->cue.CueProcessedRotationEvent.Add([&](float r) { processed.push_back(r); });
    std::vector<std::string> camera;
    auto note = [&](const char* what) {
        return [&camera, what](const tivra::PointerEvent&) { camera.push_back(what); };
    };
    world->input.CameraLeftRightPointerDownEvent.Add(note("pan down"));
    world->input.CameraLeftRightPointerDragEvent.Add(note("pan drag"));
    world->input.CameraLeftRightPointerUpEvent.Add(note("pan up"));
    world->input.CameraMoveUpDownPointerDragEvent.Add(note("up-down drag"));
    world->input.CuePanCameraEvent.Add([&] { camera.push_back("cue pan"); });
    world->input.TargetPanCamera.Add([&] { camera.push_back("target pan"); });
    world->input.ResetPanEvent.Add([&] { camera.push_back("reset pan"); });

    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    // Locked on the struck ball the view turns each raw turn the other way; the cue turns by what comes back.
    ASSERT_EQ(cameras->perspective.Snap(), PerspectiveView::SnapMode::TargetReflection);
    camera.clear();
    float before = world->CueRotation();
    player.Drag({250, 640}, {280, 640}, 10);
    ASSERT_FALSE(raw.empty());
    ASSERT_EQ(processed.size(), raw.size());
    float sum = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        EXPECT_LT(raw[i] * processed[i], 0) << i;
        sum += processed[i];
    }
    EXPECT_NEAR(tivra::DeltaAngle(before, world->CueRotation()), sum, 1e-3f);
    // The buttons ask for the pans; the camera hears first, and letting go of the lock resets the pan.
    ASSERT_TRUE(player.Tap("CUE"));
    ASSERT_TRUE(player.Tap("BALL"));
    EXPECT_EQ(camera, (std::vector<std::string>{"reset pan", "cue pan", "target pan"}));
    ASSERT_TRUE(player.Tap("CUE"));
    camera.clear();
    // An upright drag asks the camera to move; the right button swings it and lets it spring back.
    player.Drag({270, 500}, {270, 800}, 20);
    EXPECT_FALSE(camera.empty());
    EXPECT_TRUE(std::all_of(camera.begin(), camera.end(), [](const std::string& c) { return c == "up-down drag"; }));
    camera.clear();
    tivra::Input::MouseMove(200, 600);
    tivra::Input::MouseButtonChange(tivra::MouseButton::Right, true, 200, 600);
    player.Step(2);
    for (int i = 1; i <= 3; ++i) {
        player.Hover({200.0f + 15 * float(i), 600});
    }
    tivra::Input::MouseButtonChange(tivra::MouseButton::Right, false, 245, 600);
    player.Step(2);
    ASSERT_GE(camera.size(), 5u);
    EXPECT_EQ(camera.front(), "pan down");
    EXPECT_EQ(camera.back(), "pan up");
    EXPECT_TRUE(
        std::all_of(camera.begin() + 1, camera.end() - 1, [](const std::string& c) { return c == "pan drag"; }));

    // The stick's release strikes: under the threshold it takes no shot, above it the cue ball goes.
    std::vector<float> released;
    world->cue.CueReleasedEvent.Add([&](float power) { released.push_back(power); });
    world->cue.CueReleasedEvent.Raise(0.01f);
    player.Step(2);
    EXPECT_FALSE(world->table.TryGet()->BallsInMove());
    const Value stick = player.Find("Power stick");
    ASSERT_FALSE(stick.IsNull());
    // The number counts from the table's own shot threshold.
    world->table.TryGet()->config.shootForceThreshold = 0.1f;
    const Value& rect = stick["rect"];
    const float x = float(rect[0].AsDouble() + rect[2].AsDouble() / 2);
    const float top = float(rect[1].AsDouble()) + 0.05f * float(rect[3].AsDouble());
    player.Drag({x, top}, {x, top + 0.4f * float(rect[3].AsDouble())}, 10);
    player.Step(2);
    ASSERT_EQ(released.size(), 2u);
    EXPECT_GT(released[1], 0.3f);
    // The stick holds, strokes, and strikes the ball as its stroke ends.
    EXPECT_FALSE(world->table.TryGet()->BallsInMove());
    player.Step(20);
    EXPECT_TRUE(world->table.TryGet()->BallsInMove());
}

TEST_F(PoolCamera, FromAboveThePocketsFillTheWidthAndAShotsMovingBallsJoinTheGroup) {
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    tivra::CameraTargetGroup* pockets = cameras->pocketGroup.TryGet();
    tivra::CameraTargetGroup* moving = cameras->movingGroup.TryGet();
    ASSERT_TRUE(pockets && moving);
    ASSERT_EQ(pockets->members.size(), 6u);
    // Every pocket on screen, the outer ones near the sides: the table fills the width the power stick leaves.
    float left = 1e9f, right = -1e9f;
    for (int i = 0; i < TableInfo::kPocketCount; ++i) {
        const auto [x, y] = ScreenPoint(camera, TableInfo::PocketCentre(i));
        EXPECT_GT(y, 0);
        EXPECT_LT(y, camera.TargetSize().y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 0.2f * camera.TargetSize().x);
    EXPECT_LT(right, camera.TargetSize().x);
    EXPECT_GT(right, 0.75f * camera.TargetSize().x);

    // A shot from above: the group starts again from the table's centre, and takes no balls while the camera
    // looks from above.
    PlannedShot shot = PlanShot(*world);
    shot.power = 0.5f;
    PlayShotByTouches(player, *world, shot);
    player.Step(1);
    ASSERT_TRUE(cameras->IsCamera2D());
    ASSERT_EQ(moving->members.size(), 1u);
    EXPECT_FLOAT_EQ(moving->members[0].weight, 2);
    // From the first contact the camera watches from the side, and what rolls joins, each ball once, its weight
    // ramped to 1 in 0.3 s.
    for (int i = 0; i < 240 && cameras->IsCamera2D(); ++i) {
        player.Step(1);
    }
    ASSERT_FALSE(cameras->IsCamera2D());
    player.Step(20);
    ASSERT_GE(moving->members.size(), 2u) << "the struck ball has joined";
    EXPECT_FLOAT_EQ(moving->members[1].weight, 1);
    for (size_t i = 1; i < moving->members.size(); ++i) {
        const tivra::SceneObject* target = moving->members[i].target.TryGet();
        EXPECT_EQ(std::count_if(moving->members.begin(), moving->members.end(),
                                [&](const auto& m) { return m.target.TryGet() == target; }),
                  1);
    }
    // Behind the cue the camera is not one from above: the cue ball joins as it leaves, weighing 1.5. (From the
    // head of the table, so that it rolls a while before it meets a ball.)
    StepUntilView("TopDown", 60 * 30);
    ASSERT_EQ(world->State(), FlowState::Gameplay);
    BallMovementSystem& table = *world->table.TryGet();
    table.PlaceBall(*table.CueBall(), table.FindFreePosition({0, TableInfo::kBallRadius, -0.95f}, table.CueBall()));
    player.Step(2);
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    shot = PlanShot(*world);
    shot.power = 0.4f;
    PlayShotByTouches(player, *world, shot);
    player.Step(20);
    const int cueMember = moving->FindMember(&table.CueBall()->Owner());
    ASSERT_GE(cueMember, 0);
    EXPECT_FLOAT_EQ(moving->members[size_t(cueMember)].weight, 1.5f);
}

// The lamps hang over the table: a camera above them leaves them out, so that no view after a shot looks down on
// a lamp's shade instead of the table, and a camera below them shows them.
TEST_F(PoolCamera, NoViewFromAboveTheLampsDrawsThem) {
    const uint32_t lamps = 1u << kLampLayer;
    const tivra::Camera& camera = *cameras->activeCamera.TryGet();
    EXPECT_EQ(camera.cullingMask & lamps, 0u);
    PlannedShot shot = PlanShot(*world);
    shot.power = 0.9f;
    PlayShotByTouches(player, *world, shot);
    int above = 0;
    for (int i = 0; i < 600; ++i) {
        player.Step(1);
        if (camera.Owner().Position().y > CameraController::kOverTheLamps) {
            ++above;
            ASSERT_EQ(camera.cullingMask & lamps, 0u) << cameras->ActiveView() << " at frame " << i;
        }
    }
    EXPECT_GT(above, 0);
    // Behind the cue, low over the cloth, the lamps hang in the picture.
    StepUntilView("TopDown", 60 * 30);
    ASSERT_TRUE(player.Tap("3D"));
    StepUntilView("Perspective", 120);
    ASSERT_LT(camera.Owner().Position().y, CameraController::kOverTheLamps);
    EXPECT_NE(camera.cullingMask & lamps, 0u);
}

TEST_F(PoolCamera, TheOutroTravelsItsPathLookingAtTheCueBall) {
    cameras->ChangeToOutro();
    player.Step(90);
    ASSERT_FALSE(cameras->IsBlending());
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    const auto onPath = [&](tivra::Vec3 p) {
        float best = 1e9f;
        const tivra::CameraPath& path = *cameras->outroPath;
        for (float d = 0; d < path.MaxUnit(tivra::CameraPath::Units::Distance); d += 0.005f) {
            best = std::min(best, glm::length(path.Position(d, tivra::CameraPath::Units::Distance) - p));
        }
        return best;
    };
    const tivra::Vec3 first = cameras->CameraPosition();
    EXPECT_LT(onPath(first), 0.01f);
    const tivra::Vec3 look = camera.Owner().Rotation() * tivra::Vec3(0, 0, 1);
    EXPECT_GT(glm::dot(look, glm::normalize(world->BallPosition(0) - first)), 0.9999f);
    // A second later it has come about its speed's length along the path.
    player.Step(60);
    const tivra::Vec3 second = cameras->CameraPosition();
    EXPECT_LT(onPath(second), 0.01f);
    EXPECT_NEAR(glm::length(second - first), cameras->outroSpeed, 0.05f);
}

struct PoolMenuCamera : PoolLaunchFixture {
    void SetUp() override {
        PoolLaunchFixture::SetUp();
        Value start = Value::MakeObject();
        start["Seed"] = 2;
        ASSERT_NO_FATAL_FAILURE(Launch("Pool", start));
        cameras = FindInScenes<CameraController>();
        ASSERT_TRUE(cameras);
    }
    CameraController* cameras = nullptr;
};

TEST_F(PoolMenuCamera, TheMenuCameraTravelsRoundTheHallLookingAtTheTable) {
    ASSERT_EQ(cameras->ActiveView(), "Menu");
    player.Step(60);
    const tivra::Vec3 a = cameras->CameraPosition();
    player.Step(60 * 4);
    const tivra::Vec3 b = cameras->CameraPosition();
    // About four seconds of its speed along the path, high over the table and inside the hall.
    EXPECT_NEAR(glm::length(b - a), 4 * cameras->menuSpeed, 0.1f);
    for (const tivra::Vec3& p : {a, b}) {
        EXPECT_GT(p.y, 1.8f);
        EXPECT_LT(std::abs(p.x), 3.1f);
        EXPECT_LT(std::abs(p.z), 4.0f);
    }
    const tivra::Camera& camera = *FindInScenes<PoolScreens>()->camera.TryGet();
    const auto [x, y] = ScreenPoint(camera, {0, 0, 0});
    EXPECT_NEAR(x, camera.TargetSize().x / 2, 2);
    EXPECT_LT(y, camera.TargetSize().y / 2) << "the table stands in the upper half, over the menu's buttons";
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
