// Thokk's picture-in-picture: an emote slides his frame up from a screen's height below over 0.35 s, on the side
// that the field's end and his lane give, his camera drawing inside it; the emote over, it slides away in 0.25 s and
// hides; the end of the game closes it at once. His camera takes the pose of his side as seen from the round's end.

#include <gtest/gtest.h>

#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/opponent_cam_pip.h"
#include "games/cornhole/world/character_jig.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/opponent_camera.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

TEST(CornholeOpponentPip, AnEmoteSlidesHisFrameInWithHisCameraAndOutAgain) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    OpponentCamPip& pip = *Find<CornholeUI>()->opponentCamPip;
    OpponentJig& thokk = *World()->opponentJig;
    tivra::Camera& camera = *pip.pipCamera;
    EXPECT_FALSE(pip.Shown());
    EXPECT_FALSE(camera.Enabled());
    const bool east = World()->State().CurrentFieldSide.Get() == EFieldSide::East;
    const bool right = thokk.GetBoardSide() == EBoardSide::Right;
    const tivra::Ref<tivra::SceneObject> shown = east != right ? pip.RightCamPip : pip.LeftCamPip;
    const tivra::Ref<tivra::SceneObject> other = east != right ? pip.LeftCamPip : pip.RightCamPip;
    const float rest = pip.rect->anchoredPosition.y;
    const float drop = pip.canvasRect->Size().y;

    const OpponentEmoteAnimInstance glad{"CheerClap"};
    thokk.PlayEmoteAnim(glad);
    player.Step(2);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_LT(pip.rect->anchoredPosition.y, rest - drop * 0.5f) << "coming up from below";
    player.Step(20);
    EXPECT_FLOAT_EQ(pip.rect->anchoredPosition.y, rest);
    EXPECT_TRUE(camera.Enabled());
    // Its window is the frame's.
    const tivra::RectF frame = shown->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    EXPECT_NEAR(camera.viewport.x * w, frame.x, 1);
    EXPECT_NEAR(camera.viewport.width * w, frame.width, 1);
    EXPECT_NEAR(camera.viewport.y * h, frame.y, 1);
    EXPECT_NEAR(camera.viewport.height * h, frame.height, 1);
    // The emote lasts 1.2 s; then 0.25 s down and gone.
    player.Step(60);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_LT(pip.rect->anchoredPosition.y, rest);
    player.Step(20);
    EXPECT_FALSE(pip.Shown());
    EXPECT_FALSE(camera.Enabled());
    EXPECT_FLOAT_EQ(pip.rect->anchoredPosition.y, rest);

    // The end of the game closes it at once.
    thokk.PlayEmoteAnim(glad);
    player.Step(5);
    ASSERT_TRUE(pip.Shown());
    Controller()->AbortGame();
    for (int frame = 0; frame < 300 && Controller()->State() < EState::PreFini; ++frame) {
        player.Step(1);
    }
    ASSERT_GE(Controller()->State(), EState::PreFini);
    EXPECT_FALSE(pip.Shown());
}

TEST(CornholeOpponentPip, HisCameraTakesThePoseOfHisSideAsSeenFromTheRoundsEnd) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(StepUntil(player, EState::StartScreen, 5));
    OpponentCamera* c = World()->opponentJig->OpponentsCamerasNodes[0].TryGet();
    ASSERT_NE(c, nullptr);
    tivra::SceneObject& node = c->Owner();
    ASSERT_EQ(c->CamTunings.size(), 2u);
    struct Case {
        EBoardSide side;
        EFieldSide field;
        float x;
    };
    for (const Case& k :
         {Case{EBoardSide::Left, EFieldSide::East, 45}, Case{EBoardSide::Right, EFieldSide::East, -45},
          Case{EBoardSide::Left, EFieldSide::West, -45}, Case{EBoardSide::Right, EFieldSide::West, 45}}) {
        c->OnFieldOrBoardSideChanged(k.side, k.field);
        EXPECT_FLOAT_EQ(node.LocalPosition().x, k.x);
    }
    // Without a tuning of that side the node stays.
    c->CamTunings.resize(1);
    c->OnFieldOrBoardSideChanged(EBoardSide::Right, EFieldSide::East);
    EXPECT_FLOAT_EQ(node.LocalPosition().x, 45);
    // Looking back along -z at a point straight ahead and level: a half turn, no pitch.
    const tivra::Vec3 look = OpponentCamera::LookingAt({0, 150, 100}, {0, 150, 0});
    EXPECT_NEAR(std::abs(look.y), 180, 1e-3);
    EXPECT_NEAR(look.x, 0, 1e-4);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
