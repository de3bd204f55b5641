// The interface's state over play: a return to the app after more than half a second during throw input opens the
// settings as the pause, which the next change of the game's state closes; the settings button's screen stays; the
// settings open the rules over themselves, whose last button then only closes. The aim plate stands over the aim
// point, inside the screen.

#include <gtest/gtest.h>

#include "engine/gfx/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/cornhole/physics/board.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/ui/ui_manager.h"
#include "games/cornhole/world/game_controller.h"
#include "games/cornhole/world/game_state.h"
#include "games/cornhole/world/main_camera.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

using EUIState = CornholeUI::EUIState;

// Away from the app for `frames` frames of the host's clock.
void Away(Player& player, int frames) {
    tivra::Engine::Get().SetFocus(false);
    player.Step(frames);
    tivra::Engine::Get().SetFocus(true);
    player.Step(2);
}

TEST(CornholeInterface, AReturnDuringThrowInputPausesUnderTheSettingsUntilTheGameMovesOn) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    CornholeUI* ui = Find<CornholeUI>();
    EXPECT_EQ(ui->State(), EUIState::Game);
    // A glance away (0.4 s) is no pause.
    Away(player, 24);
    EXPECT_FALSE(ui->SettingsOpen());
    // Longer (0.6 s) during the aim, the settings stand.
    Away(player, 36);
    EXPECT_TRUE(ui->SettingsOpen());
    EXPECT_EQ(ui->State(), EUIState::InGameSettings);
    // A second return meanwhile changes nothing.
    Away(player, 60);
    EXPECT_TRUE(ui->SettingsOpen());
    // The next state of the game empties the screens.
    Controller()->OnExecuteButtonClicked();
    player.Step(30);
    EXPECT_NE(Controller()->State(), EState::AimingIdle);
    EXPECT_EQ(ui->State(), EUIState::Game);
    EXPECT_FALSE(ui->SettingsOpen());
    EXPECT_TRUE(ui->uiManager->screens.empty());
    // Opened by its button, the screen stays across the game's states.
    ui->SettingsPressed();
    player.Step(5);
    const EState before = Controller()->State();
    Controller()->OnAimButtonClicked();
    player.Step(30);
    EXPECT_NE(Controller()->State(), before);
    EXPECT_TRUE(ui->SettingsOpen());
}

// The fade's black layer: at once without a time, over its time with one, and a new fade ends the one under way.
// A plate moved just inside its parent: untouched inside, against the nearest edge beyond it, on each axis alone.
TEST(CornholeInterface, TheAimPlateFollowsTheAimPointAndStaysOnTheScreen) {
    const tivra::Vec2 size{400, 520}, parent{540, 1170};
    const struct {
        tivra::Vec2 at, placed;
    } cases[] = {{{0, 0}, {0, 0}},
                 {{100, -100}, {70, -100}},
                 {{-900, 0}, {-70, 0}},
                 {{0, 2000}, {0, 325}},
                 {{3000, -3000}, {70, -325}}};
    for (const auto& c : cases) {
        EXPECT_EQ(CornholeUI::KeepInside(c.at, size, parent), c.placed) << c.at.x << "," << c.at.y;
    }

    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 3}}), EState::AimingIdle));
    player.Step(40);  // the camera has come to rest over the board
    CornholeUI* ui = Find<CornholeUI>();
    auto centre = [](const tivra::SceneObject& o) {
        return o.GetComponent<tivra::RectTransform>()->ScreenRect().Center();
    };
    ASSERT_TRUE(ui->aimPlate->ActiveSelf());
    const tivra::Vec2 ring = centre(*ui->aimMarker);
    EXPECT_LT(glm::length(centre(*ui->aimPlate) - ring), 1.0f) << "over the ring";
    // The ring itself is centred on the aim point.
    const tivra::Vec2 aim = World()->mainCamera->camera->WorldToScreen(World()->State().AimPointWorld.Get());
    EXPECT_LT(glm::length(ring - aim), 1.0f);
    // Far to one side of the board the plate goes with it as far as the screen's edge.
    GameState& state = World()->State();
    state.AimPointWorld.Set(state.AimPointWorld.Get() +
                            World()->board->InteractionPlane->TransformDirection({5000, 0, 0}));
    player.Step(1);
    const tivra::RectF plate = ui->aimPlate->GetComponent<tivra::RectTransform>()->ScreenRect();
    const tivra::RectF screen = ui->canvas->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    const bool atAnEdge =
        std::fabs(plate.x - screen.x) < 1 || std::fabs(plate.x + plate.width - screen.x - screen.width) < 1;
    EXPECT_TRUE(atAnEdge) << plate.x << " " << plate.width << " of " << screen.width;
    EXPECT_GE(plate.x, screen.x - 1);
    EXPECT_LE(plate.x + plate.width, screen.x + screen.width + 1);
}

// The mark on the board lies where the aim points, then where the player's throw is sent once its throw point is
// given, until the aim moves again.
TEST(CornholeInterface, TheBoardsMarkFollowsTheAimAndThenTheThrowPoint) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 3}}), EState::AimingIdle));
    player.Step(2);
    CornholeUI* ui = Find<CornholeUI>();
    GameState& state = World()->State();
    ThrowData* t = state.CurrentPlayerThrow.Get();
    ASSERT_NE(t, nullptr);
    const tivra::Vec3 lift(0, 0.6f, 0);
    const tivra::Vec3 aim = state.AimPointWorld.Get() + tivra::Vec3(12, 0, -30);
    state.AimPointWorld.Set(aim);
    player.Step(1);
    EXPECT_LT(glm::length(ui->impactPoint->Position() - (aim + lift)), 1e-3f);
    const tivra::Vec3 sent = aim + tivra::Vec3(-20, 0, 15);
    t->SetThrowPoint(sent);
    player.Step(1);
    EXPECT_LT(glm::length(ui->impactPoint->Position() - (sent + lift)), 1e-3f);
    player.Step(3);
    EXPECT_LT(glm::length(ui->impactPoint->Position() - (sent + lift)), 1e-3f) << "it stays with the throw";
    state.AimPointWorld.Set(aim + tivra::Vec3(1, 0, 1));
    player.Step(1);
    EXPECT_LT(glm::length(ui->impactPoint->Position() - (aim + tivra::Vec3(1, 0, 1) + lift)), 1e-3f);
}

TEST(CornholeInterface, TheFadeGoesToBlackAndBackAndANewFadeEndsTheLast) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    CornholeUI* ui = Find<CornholeUI>();
    tivra::CanvasGroup& black = *ui->cg_FadeToBlack;
    EXPECT_EQ(black.alpha, 0);
    EXPECT_FALSE(black.blocksRaycasts) << "clear, it lets the touches through";
    ui->FadeToBlack(0);
    EXPECT_EQ(black.alpha, 1);
    ui->FadeFromBlack(0.5f);
    player.Step(15);
    EXPECT_GT(black.alpha, 0.1f);
    EXPECT_LT(black.alpha, 0.9f);
    ui->FadeToBlack(0.5f);
    const float turned = black.alpha;
    player.Step(10);
    EXPECT_GT(black.alpha, turned) << "the fade back is over";
    player.Step(30);
    EXPECT_EQ(black.alpha, 1);
    ui->FadeFromBlack(0);
    EXPECT_EQ(black.alpha, 0);
}

TEST(CornholeInterface, TheEndOfTheGameClosesTheSettings) {
    Register();
    Player player;
    ASSERT_TRUE(
        PlayFromTheTitle(player, Record({{"Seed", 5}, {"T", 20}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    CornholeUI* ui = Find<CornholeUI>();
    ui->SettingsPressed();
    player.Step(5);
    ASSERT_TRUE(ui->SettingsOpen());
    // The clock runs out under them (real time): the game ends and they go.
    for (int frame = 0; frame < 30 * 60 && Controller()->State() < EState::PreFini; ++frame) {
        player.Step(1);
    }
    ASSERT_GE(Controller()->State(), EState::PreFini);
    EXPECT_FALSE(ui->SettingsOpen());
    ASSERT_TRUE(StepUntil(player, EState::Fini, 10));
    EXPECT_EQ(player.Score()["aborted"].AsString(), "True");
}

TEST(CornholeInterface, AReturnDuringTheOpponentsTurnOpensNothing) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 2}}), EState::PreOpponentThrow));
    Away(player, 60);
    EXPECT_FALSE(Find<CornholeUI>()->SettingsOpen());
}

TEST(CornholeInterface, TheSettingsOpenTheRulesOverThemselvesWithACloseForTheTutorial) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    CornholeUI* ui = Find<CornholeUI>();
    ui->SettingsPressed();
    player.Step(20);
    ASSERT_TRUE(player.Tap("How to Play"));
    player.Step(20);
    Tivra3PrimeCommon::HowToPlayPager* rules = ui->howToPlay.TryGet();
    ASSERT_TRUE(rules->IsOpen());
    EXPECT_EQ(ui->State(), EUIState::InGameHowToPlay);
    const int* opened = World()->Analytics.data.get("HowToPlay_Opened");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(*opened, 1);
    // Over the settings, not under them, on the stack as on the screen.
    EXPECT_GT(rules->Owner().SiblingIndex(), ui->settings->Owner().SiblingIndex());
    UIManager& stack = *ui->uiManager;
    ASSERT_EQ(stack.screens.size(), 2u);
    EXPECT_EQ(stack.screens[0].TryGet(), ui->settingsUi.TryGet());
    EXPECT_EQ(stack.screens[1].TryGet(), ui->howToPlayUi.TryGet());
    EXPECT_FALSE(ui->settingsUi->HasFocus());
    EXPECT_TRUE(ui->howToPlayUi->HasFocus());
    rules->ShowPage(rules->PageCount() - 1);
    player.Step(20);
    ASSERT_TRUE(TapWithin(player, "HowToPlay", "CLOSE"));
    player.Step(30);
    EXPECT_FALSE(rules->IsOpen());
    EXPECT_TRUE(ui->SettingsOpen());
    ASSERT_EQ(stack.screens.size(), 1u) << "closed by its own button, the rules left the stack";
    EXPECT_TRUE(ui->settingsUi->HasFocus());
    EXPECT_EQ(Controller()->State(), EState::AimingIdle);
    EXPECT_FALSE(Controller()->IsInTutorial);
    EXPECT_EQ(rules->options.last, "TUTORIAL");
    // The advanced tips likewise.
    ASSERT_TRUE(player.Tap("Advanced Tips"));
    player.Step(20);
    EXPECT_TRUE(ui->howToPlayAdvanced->IsOpen());
    EXPECT_EQ(ui->State(), EUIState::InGameHowToPlayAdvanced);
    const int* tips = World()->Analytics.data.get("AdvancedTips_Opened");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(*tips, 1);
    // Pushed again from below, the settings take the focus back and what stood over them closes; a callback for
    // the next close runs once.
    int closes = 0;
    ui->settingsUi->OpenScreen([&closes] { ++closes; });
    EXPECT_FALSE(ui->howToPlayAdvanced->IsOpen());
    ASSERT_EQ(stack.screens.size(), 1u);
    EXPECT_TRUE(ui->settingsUi->HasFocus());
    ASSERT_TRUE(player.Tap("Resume"));
    player.Step(5);
    EXPECT_FALSE(ui->SettingsOpen());
    EXPECT_TRUE(stack.screens.empty());
    ui->SettingsPressed();
    player.Step(5);
    ui->settingsUi->CloseScreen();
    EXPECT_FALSE(ui->SettingsOpen());
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
