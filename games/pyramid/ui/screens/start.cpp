// The start screen and how to play.

#include "games/pyramid/ui/pyramid_screens.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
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

// Does its work only when the scale or orientation has changed. The live local scale is part of
// that test, so the screen is also placed again when its scale no longer matches the one stored
// here.
void PyramidScreens::PlaceStartScreen() {
    tivra::SceneObject* start = startScreen.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (!start || !c) {
        return;
    }
    // The two halves need about 1150 x 620 of the start screen's own units.
    const tivra::Vec2 room = c->Size();
    const bool wide = tivra::Display::Width() > tivra::Display::Height();
    // The tighter side decides in landscape: a canvas of 2300 x 930 gives min(2.0, 1.5) = 1.5.
    // Small canvases stay at 1 and large ones stop at 2.2.
    const float scale = wide ? std::clamp(std::min(room.x / 1150, room.y / 620), 1.0f, 2.2f) : FamilyGrowth();
    if (scale == startScale && wide == startWide && start->LocalScale().x == scale) {
        return;
    }
    // Has to be read before startWide is overwritten below, or a turn would go unnoticed and the
    // spots would keep their old places.
    const bool turned = wide != startWide;
    startScale = scale;
    startWide = wide;
    auto* rect = start->GetComponent<tivra::RectTransform>();
    if (scale == 1) {
        rect->Stretch();
    } else {
        // Dividing by the scale makes the enlarged rect cover the canvas exactly: 2300 x 930 at
        // 1.5 is laid out as about 1533 x 620 units.
        rect->Place({0.5f, 0.5f}, {0, 0}, room / scale);
    }
    start->SetLocalScale(scale);
    if (!turned) {
        return;
    }
    struct Spot {
        const char* name;
        tivra::Vec2 anchor, offset, wideOffset;
    };
    // As built for portrait; the wide offsets are from the centre.
    const Spot spots[] = {{"Stones", {0.5f, 0.5f}, {0, 235}, {-290, 120}},
                          {"LogoSpot", {0.5f, 0.5f}, {0, -20}, {-290, -150}},
                          {"PlaySpot", {0.5f, 0.27f}, {0, 0}, {280, 60}},
                          {"HowToPlaySpot", {0.5f, 0.155f}, {-106, 0}, {280 - 106, -62}},
                          {"SettingsSpot", {0.5f, 0.155f}, {108, 0}, {280 + 108, -62}}};
    for (const Spot& spot : spots) {
        if (tivra::SceneObject* o = start->Find(spot.name)) {
            auto* r = o->GetComponent<tivra::RectTransform>();
            // Place sets the size too, so the current one is handed back and only the anchor and
            // offset change.
            const tivra::Vec2 size = r->sizeDelta;
            r->Place(wide ? tivra::Vec2(0.5f, 0.5f) : spot.anchor, wide ? spot.wideOffset : spot.offset, size);
        }
    }
}

void PyramidScreens::TapSpeedUpStartAnimation() {
    if (StartIntro* i = intro.TryGet()) {
        // Nothing jumps here: the intro's next update carries its clock past the end, which
        // applies the final pose and runs onComplete.
        i->SetSpeedMultiplier(999999);
    }
    ClearSkipButton();
}

void PyramidScreens::ClearSkipButton() {
    if (tivra::Button* skip = skipButton.TryGet()) {
        // The control is hidden through the button's parent, so whatever else sits under that
        // parent goes with it.
        skip->Owner().Parent()->SetActive(false);
    }
}

void PyramidScreens::OnClickStart() {
    GameProtoWorld& world = GameWorld();
    // DataConfig may still be null at this point; the choice then rests on TutorialSeen alone.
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
    // Marked as seen on opening, not on reading to the end, so the next press of start goes
    // straight to the game.
    SetTutorialSeen();
    if (Tivra3PrimeCommon::HowToPlayPager* pager = howToPlay.TryGet()) {
        pager->Open();
    }
    if (GlyphMatManager* g = glyphs.TryGet()) {
        g->Sizzle(0.75f);
    }
}

}  // namespace Tivra3PrimeStonerise
