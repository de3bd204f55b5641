#pragma once
// Steps the card games' screens take alike: where a point of the board or the score shows on the interface canvas,
// whether a menu stands over the board, what leaving the app mid-game opens, and the points a move won on their
// way to the score.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/score_flyouts.h"
#include "games/common/ui/settings_screen.h"

namespace Tivra3PrimeCommon {

// A window narrower than the canvas's reference phone fits the interface to its width, so that nothing runs off its
// sides; any other keeps `usual` (the canvas's blend of width and height). Every frame, before layout.
inline void FitNarrowWindow(const tivra::Ref<tivra::Canvas>& canvas, float usual = 0.5f) {
    tivra::Canvas* c = canvas.TryGet();
    if (!c) {
        return;
    }
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    c->matchWidthOrHeight = h > 0 && w * c->referenceResolution.y < h * c->referenceResolution.x ? 0.0f : usual;
}

// A point of the board's world in canvas points; the middle of the design screen while the camera or the canvas
// is gone.
inline tivra::Vec2 WorldOnCanvas(const tivra::Ref<tivra::Camera>& camera, const tivra::Ref<tivra::Canvas>& canvas,
                                 tivra::Vec3 world) {
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    if (!cam || !c) {
        return {270, 585};
    }
    const tivra::Vec2 screen = cam->WorldToScreen(world);
    const float scale = c->ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

// The middle of the score display in canvas points, where points fly to; near the top right without it.
inline tivra::Vec2 ScoreOnCanvas(const tivra::Ref<ScoreDisplay>& score, const tivra::Ref<tivra::Canvas>& canvas) {
    const tivra::Canvas* c = canvas.TryGet();
    if (!score || !c) {
        return {400, 1100};
    }
    const auto* rect = score->Owner().GetComponent<tivra::RectTransform>();
    if (!rect) {
        return {400, 1100};
    }
    const tivra::RectF r = rect->ScreenRect();
    const float scale = c->ScaleFactor();
    return {(r.x + r.width / 2) / scale, (r.y + r.height / 2) / scale};
}

// The settings screen or the end-game question is open: the board takes no moves under it.
inline bool IsMenuOpen(const tivra::Ref<SettingsScreen>& settings, const tivra::Ref<ConfirmPopup>& confirm) {
    const SettingsScreen* s = settings.TryGet();
    const ConfirmPopup* c = confirm.TryGet();
    return (s && s->IsOpen()) || (c && c->IsOpen());
}

// The player left the app during a game: a question put to them is withdrawn and the game's pause screen opens
// (`openPause`, which differs from game to game).
template <typename OpenPause>
void PauseOnFocusLoss(const tivra::Ref<ConfirmPopup>& confirm, OpenPause openPause) {
    if (ConfirmPopup* c = confirm.TryGet(); c && c->IsOpen()) {
        c->Close();
    }
    openPause();
}

// How a game's points take their way to the score.
struct PointsFlyoutOptions {
    // The points rise and fly (full effects); otherwise they show where they were won and count at once.
    bool flies = true;
    // The game has ended: the score takes no more points.
    bool ended = false;
    // Once the game has ended, points still show where they were won, without flying.
    bool showWhenEnded = false;
};

// Points won at `at` (canvas points) go to the score through the fly-out layer; without the layer, or for no
// points, the score takes them at once.
inline void FlyPointsToScore(const tivra::Ref<ScoreFlyouts>& flyouts, const tivra::Ref<ScoreDisplay>& score, int points,
                             tivra::Vec2 at, const PointsFlyoutOptions& options) {
    ScoreFlyouts* layer = flyouts.TryGet();
    if (!layer || points == 0 || (options.ended && !options.showWhenEnded)) {
        if (score && !options.ended) {
            score->Add(points);
        }
        return;
    }
    layer->Spawn(points, at, options.flies && !options.ended);
}

}  // namespace Tivra3PrimeCommon
