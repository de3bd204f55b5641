// The interface's small parts: the band of bags drifting along the title's foot, the rules opening with their sound,
// the wait wheel that the title's buttons put up only while there is no game controller, the world's effects
// manager, and the pause sprite on the heads-up display, which opens the settings only for a press let go over it.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "games/common/decor/material_basic_scroll.h"
#include "games/common/decor/sprite_button.h"
#include "games/common/ui/loading_icon.h"
#include "games/cornhole/tests/host_fixture.h"
#include "games/cornhole/ui/anim_trigger_main_menu.h"
#include "games/cornhole/ui/cornhole_ui.h"
#include "games/cornhole/world/vfx_manager.h"

namespace Tivra3PrimeCornhole::Testing {
namespace {

int Playing(const std::string& recipe) {
    int n = 0;
    for (const tivra::AudioSource* s : World()->sound->Owner().GetComponentsInChildren<tivra::AudioSource>()) {
        n += s->IsPlaying() && s->Clip() && s->Clip()->Name().find(recipe) != std::string::npos ? 1 : 0;
    }
    return n;
}

TEST(CornholeTitleParts, TheBandDriftsTheRulesOpenWithTheirSoundAndTheWheelWaitsOnlyWithoutAController) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, tivra::Value::MakeObject(), Record({{"Seed", 5}})));
    ASSERT_TRUE(AtTheTitle(player));
    CornholeUI* ui = Find<CornholeUI>();
    EXPECT_TRUE(World()->vfxManager);
    // The band wraps its offset in [0, 1) as it drifts.
    ASSERT_TRUE(ui->titleStrip);
    const tivra::Vec2 before = ui->titleStrip->Offset();
    player.Step(60);
    const tivra::Vec2 after = ui->titleStrip->Offset();
    EXPECT_NE(before.x, after.x);
    EXPECT_GE(after.x, 0.0f);
    EXPECT_LT(after.x, 1.0f);
    // The buttons came up with the controller there: no wheel.
    Tivra3PrimeCommon::LoadingIcon& wheel = *ui->loadingIcon;
    EXPECT_FALSE(wheel.Owner().ActiveSelf());
    ASSERT_TRUE(ui->mainMenuTrigger);
    EXPECT_FALSE(ui->mainMenuTrigger->AnimTrigger_LoadingWheel());
    EXPECT_FALSE(wheel.Owner().ActiveSelf());
    const tivra::Ref<GameController> controller = World()->gameController;
    World()->gameController = {};
    EXPECT_TRUE(ui->mainMenuTrigger->AnimTrigger_LoadingWheel());
    World()->gameController = controller;
    EXPECT_TRUE(wheel.Owner().ActiveSelf());
    EXPECT_TRUE(wheel.text->Owner().ActiveSelf()) << "with the start-game line";
    ui->ShowWaitPopup(false, false);
    // The rules open with the panels' sound.
    const int opens = Playing("ui_open");
    ASSERT_TRUE(player.Tap("HOW TO PLAY"));
    EXPECT_EQ(Playing("ui_open"), opens + 1);
}

TEST(CornholeTitleParts, ThePauseSpriteOpensTheSettingsOnlyForAPressLetGoOverIt) {
    Register();
    Player player;
    ASSERT_TRUE(PlayFromTheTitle(player, Record({{"Seed", 5}, {"FIRSTTHROWOVERRIDE", 1}}), EState::AimingIdle));
    CornholeUI* ui = Find<CornholeUI>();
    const tivra::Value pause = player.Find("II");
    ASSERT_FALSE(pause.IsNull());
    const auto at = Player::Centre(pause);
    // Pressed, taken off it and let go: nothing.
    player.Drag(at, {at.first + 300, at.second + 400});
    player.Step(5);
    EXPECT_FALSE(ui->SettingsOpen());
    // A press it ignores leaves no click from the one before.
    ui->pauseSprite->interactable = false;
    player.Tap(at);
    player.Step(5);
    EXPECT_FALSE(ui->SettingsOpen());
    ui->pauseSprite->interactable = true;
    player.Tap(at);
    player.Step(20);
    EXPECT_TRUE(ui->SettingsOpen());
}

}  // namespace
}  // namespace Tivra3PrimeCornhole::Testing
