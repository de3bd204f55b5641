// Fly-outs: points rise from a card and fly to the score, or back out of it for an undo; fireworks; and
// the praise for a run of moves.

#include "games/freecell/ui/freecell_screens.h"

#include <algorithm>

#include "engine/core/curve.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/common/art/art_library.h"
#include "games/common/hud/score_display.h"
#include "games/common/ui/fireworks.h"
#include "games/common/ui/score_flyouts.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Vec2;

Praise Praise::For(float intensity) {
    if (intensity > 0.76f) {
        return {"AMAZING!", 0.8f, tivra::Color(1, 0.35f, 0, 1)};
    }
    if (intensity > 0.51f) {
        return {"INCREDIBLE!", 0.7f, tivra::Color(0.8f, 0, 1, 1)};
    }
    if (intensity > 0.26f) {
        return {"AWESOME!", 0.8f, tivra::Color(0.4f, 0, 1, 1)};
    }
    if (intensity > 0.01f) {
        return {"GREAT!", 1, tivra::Color(1, 0.9f, 0, 1)};
    }
    return {"GOOD!", 0.9f, tivra::Color(0, 1, 0.35f, 1)};
}

Vec2 FreecellScreens::ScoreOnCanvas() const {
    tivra::SceneObject* t = scoreTarget.TryGet();
    const auto* field = t ? t->GetComponent<tivra::RectTransform>() : nullptr;
    if (!field) {
        return {270, 1100};
    }
    const tivra::RectF r = field->ScreenRect();
    const float k = canvas ? canvas->ScaleFactor() : 1;
    const Vec2 centre = r.Center() / k;
    // The figures stand at the right of a field that reaches to the middle of the panel: points land on them, not
    // in the field's empty middle.
    tivra::Label* figures = score ? score->label.TryGet() : nullptr;
    if (!figures || field->Size().x <= 0) {
        return centre;
    }
    const float pixelsPerPoint = r.width / field->Size().x;
    const float figuresWidth = std::min(figures->PreferredSize(0).x, field->Size().x);
    return {(r.x + r.width - figuresWidth * pixelsPerPoint / 2) / k, centre.y};
}

bool FreecellScreens::ScoreFlyoutsInProgress() const {
    const Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet();
    return f && !f->Empty();
}

void FreecellScreens::ScoreFlyout(int points, int card, bool addsToScore) {
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    BoardView* b = board.TryGet();
    if (!layer || !b) {
        if (addsToScore && score) {
            score->Add(points);
        }
        return;
    }
    layer->Spawn(points, CanvasPointOf(b->CardPosition(card) + tivra::Vec3(0, 0.5f, 0)),
                 PlayerSettings::BackgroundAnimationEnabled(), addsToScore);
}

void FreecellScreens::UndoToScore(int total, int points) {
    Tivra3PrimeCommon::ScoreFlyouts* layer = flyouts.TryGet();
    tivra::Button* undo = undoButton.TryGet();
    tivra::Canvas* c = canvas.TryGet();
    if (!layer || !undo || !c) {
        if (score) {
            score->SetTarget(total);
        }
        return;
    }
    // The points an undo took back rise from the undo button and fly to the score.
    const tivra::RectF r = undo->Owner().GetComponent<tivra::RectTransform>()->ScreenRect();
    layer->Spawn(points, r.Center() / c->ScaleFactor(), PlayerSettings::BackgroundAnimationEnabled(), true);
}

void FreecellScreens::CleanupFlyouts() {
    // Points on their way are the score's already: the counter takes them at once.
    if (Tivra3PrimeCommon::ScoreFlyouts* f = flyouts.TryGet()) {
        f->Clear(true);
    }
}

void FreecellScreens::Fireworks(int count) {
    if (!PlayerSettings::BackgroundAnimationEnabled()) {
        return;
    }
    if (Tivra3PrimeCommon::Fireworks* f = fireworks.TryGet()) {
        f->Launch(count);
    }
}

void FreecellScreens::Praise(float intensity) {
    const struct Praise p = Praise::For(intensity);
    if (tivra::Label* l = lightMessage.TryGet()) {
        l->SetText(p.text);
        l->style.size = 40 * p.size * 1.4f;
        l->effects.gradientTop = tivra::Color::White();
        l->effects.gradientBottom = p.color;
        l->color = tivra::Color::White();
        l->Owner().SetActive(true);
        lightLeft = 1.8f;
    }
}

}  // namespace Tivra3PrimeSolitaireFreecell
