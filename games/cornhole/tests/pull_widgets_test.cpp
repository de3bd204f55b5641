// The pull's widgets as a player sees them in play: the side-up bubble and its flip, the handle's readouts against
// the throw's own loft and tilt, the gate's two markers meeting in its middle with the flash on the resting frame,
// and the arithmetic of the readouts and the power bar's markers.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/text/label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/audio/sound_player.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/rules/throw_math.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/tests/throw_hands.h"
#include "games/cornhole/ui/aim_markers.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/pull_widgets.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/drag_history.h"
#include "games/cornhole/world/game_controller.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

std::string TextAt(Player& player, const std::string& pathEnd) {
    for (const Value& node : player.Nodes()) {
        const std::string path = node["path"].StringOr("");
        if (path.size() >= pathEnd.size() && path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0) {
            return node["text"].StringOr(node["label"].StringOr(""));
        }
    }
    return "<none>";
}

void IntoThrow(Player& player) {
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::AimingIdle));
    player.Step(20);
    ASSERT_TRUE(player.Tap("THROW"));
    ASSERT_TRUE(StepUntil(player, EState::ThrowIdle, 2));
    player.Step(10);
}

// The drag samples: none taken while off; taken (every one, past any count) while a pull records them; all gone
// on Clear.
TEST(CornholePull, TheDragHistoryTakesSamplesOnlyWhileRecordingAndDropsNoneUntilCleared) {
    DragHistory h;
    h.AddPoint(0.1, {10, 20});
    EXPECT_EQ(h.Size(), 0u);
    h.State = DragHistory::EState::OnButHidden;
    for (int i = 0; i < 200; ++i) {
        h.AddPoint(0.01 * i, {float(i), float(2 * i)});
    }
    ASSERT_EQ(h.Size(), 200u);
    EXPECT_EQ(h.DragHistoryTimes.size(), h.dragHistoryRaw.size());
    EXPECT_EQ(h.Point(0), tivra::Vec2(0, 0));
    EXPECT_EQ(h.dragHistoryRaw[199], tivra::Vec3(199, 398, 0));
    EXPECT_DOUBLE_EQ(h.Time(199), 1.99);
    h.State = DragHistory::EState::Off;
    h.AddPoint(5, {1, 1});
    EXPECT_EQ(h.Size(), 200u);
    h.Clear();
    EXPECT_EQ(h.Size(), 0u);
    EXPECT_TRUE(h.DragHistoryTimes.empty());
}

TEST(CornholePull, TheSideBubbleFlipsAndTheReadoutsFollowTheThrow) {
    Register();
    Player player;
    IntoThrow(player);
    EXPECT_EQ(TextAt(player, "Bubble/val_FlipSide"), "STICKY");
    ASSERT_TRUE(player.Tap("FLIP"));
    player.Step(5);
    EXPECT_EQ(TextAt(player, "Bubble/val_FlipSide"), "SMOOTH");
    EXPECT_TRUE(World()->State().CurrentPlayerThrow.Get()->IsFlipped());
    // Nothing of the handle's readouts is up before the pull.
    EXPECT_EQ(TextAt(player, "val_Loft"), "<none>");

    CornholeUI* ui = Find<CornholeUI>();
    const auto [x, y] = ControlCentre(*World(), *ui->pullHandle);
    player.Session().Touch("down", x, y);
    player.Step(2);
    for (int i = 1; i <= 10; ++i) {
        player.Session().Touch("move", x - 6 * float(i), y + 9 * float(i));
        player.Step(1);
    }
    player.Step(3);
    ASSERT_EQ(Controller()->State(), EState::ThrowH1);
    const ThrowData& t = *World()->State().CurrentPlayerThrow.Get();
    const GameTuning& tuning = World()->Tuning();
    const double loft = std::nearbyint(double(GetWorkingLoft(t, tuning)));  // the machine rounds halves to even
    float tilt = tuning.TwistToRoll.Evaluate(t.WorkingTwist());
    if (World()->State().CurrentFieldSide.Get() == EFieldSide::West) {
        tilt = -tilt;
    }
    EXPECT_EQ(TextAt(player, "val_Loft"), tivra::Format("{0}", int(loft)));
    EXPECT_EQ(TextAt(player, "val_Tilt"), tivra::Format("{0}", int(std::nearbyint(std::fabs(tilt)))));
    EXPECT_EQ(TextAt(player, "H1LoftBar/Plate/LoftTxt"), tivra::Format("{0:F0}", double(GetWorkingLoft(t, tuning))));
    EXPECT_EQ(TextAt(player, "val_ThrowTypes"), tuning.GetThrowTypeTuning(CategorizeThrow(t, tuning)).Text);
    // The side bubble leaves once the pull is under way.
    EXPECT_EQ(TextAt(player, "Bubble/val_FlipSide"), "<none>");
}

TEST(CornholePull, TheGatesMarkersMeetInItsMiddleAndFlashOnTheRestingFrame) {
    Register();
    Player player;
    IntoThrow(player);
    CornholeUI* ui = Find<CornholeUI>();
    H1Gate* gate = ui->gate->GetComponentInChildren<H1Gate>(true);
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->Owner().ActiveSelf());
    // The release ellipse the controller tests stands where the gate's marks are: about the track's middle, its
    // radii three quarters of the track's width and height.
    const tivra::RectF track = ui->pullTrack->GetComponent<tivra::RectTransform>()->ScreenRect();
    const PullGeometry pull = ui->Pull();
    EXPECT_NEAR(glm::length(pull.ellipseCentre - track.Center()), 0, 1e-2f);
    EXPECT_NEAR(pull.ellipseR1.x - pull.ellipseCentre.x, 0.75f * track.width, 1e-2f);
    EXPECT_NEAR(pull.ellipseR2.y - pull.ellipseCentre.y, 0.75f * track.height, 1e-2f);
    EXPECT_NEAR(glm::length(pull.ellipseR1 - gate->EllipseR1->ScreenRect().Center()), 0, 1.5f) << "by the mark";
    const auto [x, y] = ControlCentre(*World(), *ui->pullHandle);
    player.Session().Touch("down", x, y);
    player.Step(2);
    for (int i = 1; i <= 10; ++i) {
        player.Session().Touch("move", x, y + 12 * float(i));
        player.Step(1);
    }
    // Back up towards the rest, where the pull can throw: the gate stands.
    player.Session().Touch("move", x, y - 30);
    player.Step(2);
    ASSERT_TRUE(gate->Owner().ActiveSelf()) << int(Controller()->H1State());
    GameState& gs = World()->State();
    H1PullHandle* handle = ui->pullHandle->GetComponent<H1PullHandle>();
    ASSERT_NE(handle, nullptr);
    bool sawRest = false;
    float dimmest = 1;
    for (int frame = 0; frame < 240 && !sawRest; ++frame) {
        player.Step(1);
        const float p = gs.WorkingWaggerPosition.Get();
        const tivra::RectTransform& l = *gate->WaggerL;
        const tivra::RectTransform& r = *gate->WaggerR;
        ASSERT_FLOAT_EQ(l.anchorMin.x, p + 0.5f);
        ASSERT_FLOAT_EQ(r.anchorMin.x, 1 - (p + 0.5f));
        // The pulse plays at the wagger's progress, on the gate and on the handle alike.
        ASSERT_FLOAT_EQ(gate->pulse.progress, p + 0.5f);
        ASSERT_FLOAT_EQ(handle->pulse.progress, p + 0.5f);
        ASSERT_FLOAT_EQ(gate->pulse.image->Owner().LocalScale().x, gate->pulse.scale.Evaluate(p + 0.5f));
        dimmest = std::min(dimmest, gate->pulse.image->color.a);
        if (p == 0) {
            // At its peak as the markers meet: brighter and larger than anywhere on the way in.
            EXPECT_GT(gate->pulse.image->color.a, dimmest);
            EXPECT_GT(gate->pulse.image->color.a, 0.5f);
            EXPECT_GT(handle->pulse.image->Owner().LocalScale().x, 1.1f);
            sawRest = true;
            // The frame the markers meet: the flash at its height, both markers swollen the same.
            EXPECT_FLOAT_EQ(gate->BarImage->color.a, 1.0f);
            EXPECT_FLOAT_EQ(gate->WaggerLImage->Owner().LocalScale().x, gate->FrameDeltaToWaggerScale.Evaluate(0));
            EXPECT_FLOAT_EQ(gate->WaggerRImage->Owner().LocalScale().x, gate->FrameDeltaToWaggerScale.Evaluate(0));
        }
    }
    EXPECT_TRUE(sawRest);
}

// The stance slider stands while aiming: a press at its right end puts the thrower to the right of the box, and it
// is gone once the bag flies.
TEST(CornholePull, TheStanceSliderMovesTheThrowerAndLeavesWithTheThrow) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}}), EState::AimingIdle));
    player.Step(10);
    const Value* slider = nullptr;
    Value::Array nodes = player.Nodes();
    for (const Value& node : nodes) {
        if (node["control"].StringOr("") == "slider" &&
            node["path"].StringOr("").find("PositionSlider") != std::string::npos) {
            slider = &node;
        }
    }
    ASSERT_NE(slider, nullptr);
    const Value& rect = (*slider)["rect"];
    const float y = float(rect[1].AsDouble() + rect[3].AsDouble() / 2);
    const float right = float(rect[0].AsDouble() + rect[2].AsDouble() * 0.95);
    const tivra::Vec3 before = World()->playerJig->ThrowHandPosition();
    player.Session().Touch("down", right, y);
    player.Step(2);
    player.Session().Touch("up", right, y);
    player.Step(2);
    const ThrowData& t = *World()->State().CurrentPlayerThrow.Get();
    EXPECT_GT(t.WorkingPitchPosition(), 0.8f);
    EXPECT_GT(glm::length(World()->playerJig->ThrowHandPosition() - before), 1.0f);
    EXPECT_EQ(Controller()->State(), EState::AimingIdle);
    CornholeUI* ui = Find<CornholeUI>();
    EXPECT_TRUE(ui->positionSlider->ActiveSelf());
    ASSERT_TRUE(player.Tap("THROW"));
    ASSERT_TRUE(StepUntil(player, EState::ThrowIdle, 2));
    EXPECT_TRUE(ui->positionSlider->ActiveSelf());
    // The aim ring stays through the pull, the mark on the board under it still clear, lying at the aim.
    EXPECT_TRUE(ui->aimMarker->ActiveSelf());
    ASSERT_TRUE(ui->impactPoint->ActiveSelf());
    auto tint = [&ui] { return ui->impactPoint->GetComponent<tivra::MeshRenderer>()->material->baseColor; };
    EXPECT_EQ(tint().a, 0);
    player.Step();
    const tivra::Vec3 aim = World()->State().AimPointWorld.Get();
    EXPECT_LT(glm::length(ui->impactPoint->Position() - aim), 1.0f);
    ThrowHands hands{[&player](const std::string& phase, float x, float y) { player.Session().Touch(phase, x, y); },
                     [&player](int frames) { player.Step(frames); }};
    PerfectThrow(hands, *World(), 0.4f, 0, 0);
    EXPECT_FALSE(ui->positionSlider->ActiveSelf());
    // Back for the flight, it fades once the bag has come down.
    ASSERT_TRUE(StepUntil(player, EState::LiveThrow, 3));
    player.Step();
    EXPECT_TRUE(ui->aimMarker->ActiveSelf());
    // Their animators say which of off, on and fading they show, one at a time; the bag leaving the hand for its
    // flight fades nothing.
    auto shows = [](const AimPoint& marker, const std::string& clip) -> ::testing::AssertionResult {
        const tivra::Animator& a = *marker.AnimatorComp;
        if (a.CurrentState() != clip) {
            return ::testing::AssertionFailure() << "in " << a.CurrentState();
        }
        int on = 0;
        for (const char* b : {"IsOff", "IsOn", "IsFadeout"}) {
            on += a.GetBool(b) ? 1 : 0;
            if (a.GetBool(b) != (std::string("Is") + clip == b)) {
                return ::testing::AssertionFailure() << b << " is " << a.GetBool(b);
            }
        }
        return on == 1 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << on << " bools on";
    };
    ASSERT_EQ(World()->State().LiveBag.Get()->State(), Bag::EState::Carry);
    EXPECT_EQ(ui->aimPoint->state, AimPoint::EState::On);
    EXPECT_TRUE(shows(*ui->aimPoint, "On"));
    EXPECT_TRUE(shows(*ui->throwPoint, "On"));
    EXPECT_EQ(ui->aimPoint->liveBag.TryGet(), World()->State().LiveBag.Get().TryGet());
    // In the flight the mark takes the ring's rim colour, darkened, and goes with the ring.
    const tivra::Color rim = ui->aimMarker->GetComponent<tivra::RoundedBox>()->look.border;
    EXPECT_FLOAT_EQ(tint().r, rim.r * 0.6f);
    EXPECT_FLOAT_EQ(tint().g, rim.g * 0.6f);
    EXPECT_FLOAT_EQ(tint().b, rim.b * 0.6f);
    EXPECT_EQ(tint().a, 1);
    for (int frame = 0; frame < 600 && Controller()->State() == EState::LiveThrow && ui->aimMarker->ActiveSelf();
         ++frame) {
        player.Step();
    }
    EXPECT_FALSE(ui->aimMarker->ActiveSelf());
    EXPECT_FALSE(ui->impactPoint->ActiveSelf());
    EXPECT_EQ(Controller()->State(), EState::LiveThrow);
    EXPECT_NE(World()->State().LiveBag.Get()->State(), Bag::EState::Carry);
    EXPECT_EQ(ui->aimPoint->state, AimPoint::EState::Fadeout);
    EXPECT_TRUE(shows(*ui->aimPoint, "Fadeout"));
    EXPECT_TRUE(shows(*ui->throwPoint, "Fadeout"));
    // Shown anew, it is clear again.
    ui->impactPoint->SetActive(true);
    EXPECT_EQ(tint().a, 0);
}

TEST(CornholePull, ReadoutsRoundHalvesToEvenAndPowerMarkersRideTheBar) {
    EXPECT_EQ(H1PullHandle::RoundedDegrees(2.5f), 2);
    EXPECT_EQ(H1PullHandle::RoundedDegrees(3.5f), 4);
    EXPECT_EQ(H1PullHandle::RoundedDegrees(-0.4f), 0);
    EXPECT_EQ(H1PullArea::FlipSideText(nullptr), "");

    // A 10-high marker on a 200-high bar: its centre from half its height at 0 to the top less that at 1,
    // unclamped, so the timing marker's early half rides below the bar's foot.
    const struct {
        float x, centre;
    } cases[] = {{0, 5}, {1, 195}, {0.5f, 100}, {-0.5f, -90}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(H1PowerBar::MarkerCentre(c.x, 10, 200), c.centre) << c.x;
    }
    // Brightness changes, hue and saturation stay.
    const tivra::Color c = WithBrightness(tivra::Color(0.5f, 0.25f, 0, 1), 1, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

// The aim and throw buttons click as they act: AIM takes a press in the pull's rest, and is shown but inert through
// the pull's first moment; THROW takes one while the aim rests.
TEST(CornholePull, TheAimAndThrowButtonsClickAsTheyActAndAimIsInertInTheIntroPull) {
    Register();
    Player player;
    IntoThrow(player);
    auto clicks = [] {
        int playing = 0;
        for (auto* s : World()->sound->Owner().GetComponentsInChildren<tivra::AudioSource>(true)) {
            playing += s->IsPlaying() && s->Clip() && s->Clip()->Name().find("ui_click") != std::string::npos;
        }
        return playing;
    };
    ASSERT_EQ(clicks(), 0);
    ASSERT_TRUE(player.Tap("AIM"));
    EXPECT_EQ(Controller()->State(), EState::AimingIdle);
    EXPECT_EQ(clicks(), 1);
    player.Step(60);
    ASSERT_TRUE(player.Tap("THROW"));
    ASSERT_TRUE(StepUntil(player, EState::ThrowIdle, 2));
    EXPECT_EQ(clicks(), 1);
    player.Step(60);
    CornholeUI* ui = Find<CornholeUI>();
    const auto [x, y] = ControlCentre(*World(), *ui->pullHandle);
    player.Session().Touch("down", x, y);
    player.Step(2);
    ASSERT_EQ(Controller()->State(), EState::ThrowH1);
    ASSERT_EQ(Controller()->H1State(), EH1State::IntroPull);
    EXPECT_TRUE(ui->aimButton->ActiveSelf());
    ui->aimButtonComp->OnClick();
    player.Step();
    EXPECT_EQ(Controller()->State(), EState::ThrowH1);
    EXPECT_EQ(clicks(), 0);
}

// Pulled, the handle stays under the finger, also past the foot of its track; let go, it is back at its rest.
TEST(CornholePull, TheHandleStaysUnderTheFingerAndGoesBackToItsRest) {
    Register();
    Player player;
    IntoThrow(player);
    CornholeUI* ui = Find<CornholeUI>();
    auto centre = [&] {
        player.Step(1);  // laid out again
        return ControlCentre(*World(), *ui->pullHandle);
    };
    const auto rest = centre();
    const auto [x, y] = rest;
    player.Session().Touch("down", x, y);
    player.Step(2);
    for (const auto& [dx, dy] : {std::pair{0.0f, 60.0f}, {30.0f, 150.0f}, {-20.0f, 330.0f}}) {
        player.Session().Touch("move", x + dx, y + dy);
        player.Step(1);
        ASSERT_EQ(Controller()->State(), EState::ThrowH1);
        const auto [hx, hy] = centre();
        EXPECT_NEAR(hx, x + dx, 1.5f) << dy;
        EXPECT_NEAR(hy, y + dy, 1.5f) << dy;
    }
    player.Session().Touch("up", x - 20, y + 330);
    player.Step(3);
    EXPECT_EQ(Controller()->State(), EState::ThrowIdle);
    const auto back = centre();
    EXPECT_NEAR(back.first, rest.first, 0.5f);
    EXPECT_NEAR(back.second, rest.second, 0.5f);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
