// The start screen and how to play.

#include "games/pyramid/ui/pyramid_screens.h"

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "games/common/audio/sound_player.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/settings_screen.h"
#include "games/pyramid/ui/glyph_mat_manager.h"
#include "games/pyramid/ui/start_intro.h"
#include "games/pyramid/world/game_proto_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeStonerise {

void PyramidScreens::TapSpeedUpStartAnimation() {
    if (StartIntro* i = intro.TryGet()) {
        i->SetSpeedMultiplier(999999);
    }
    ClearSkipButton();
}

void PyramidScreens::ClearSkipButton() {
    if (tivra::Button* skip = skipButton.TryGet()) {
        skip->Owner().Parent()->SetActive(false);
    }
}

void PyramidScreens::OnClickStart() {
    GameProtoWorld& world = GameWorld();
    if ((world.DataConfig && world.DataConfig->SkipRules) || TutorialSeen()) {
        OnClickPlayGame();
    } else {
        OnClickHowToPlay();
    }
}

void PyramidScreens::OnClickPlayGame() {
    Play("SoundStartButton");
    StartGame();
}

void PyramidScreens::OnClickHowToPlay() {
    Play("SoundHowToPlayButton");
    SetTutorialSeen();
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet()) {
        pager->Open();
    }
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->Sizzle(0.75f);
    }
}

}  // namespace Tivra3PrimeStonerise
