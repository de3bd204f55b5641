/*
 * Turns matches and destroyed blocks into short-lived glows that fly across the canvas. The event
 * handlers filter and throttle what they hear, gather world positions and pass them to
 * AddGapGlows, which claims an idle slot for each one. OnUpdate then moves, scales and fades the
 * busy slots and frees them on arrival. The vectors `glows` and `flights` are parallel, so index i
 * must mean the same glow in both.
 */
#include "games/match3/ui/gap_mask_glows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/match3/rules/model.h"
#include "games/match3/ui/match3_screens.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"
#include "games/match3/world/listen.h"

namespace Tivra3PrimeMatch3 {

using tivra::Vec2;
using tivra::Vec3;

void GapMaskGlowsUI::Init() {
    // Counting from the present size means a repeated call only tops the pool up to its target.
    for (int i = int(glows.size()); i < kGlowsMadeAhead; ++i) {
        NewGlow();
    }
}

void GapMaskGlowsUI::AddEventHandlers() {
    if (!listening) {
        listening = true;
        ListenTo(this, PowerUpMeterFillEvent::ID, &GapMaskGlowsUI::OnPowerUpMeterFill);
        ListenTo(this, MatchEvent::ID, &GapMaskGlowsUI::OnMatch);
        ListenTo(this, BlockDestructionEvent::ID, &GapMaskGlowsUI::OnBlockDestruction);
    }
}

bool GapMaskGlowsUI::Legacy() {
    const GameModelConstants* k = Model::GameModelConstants();
    // Absent constants count as legacy, so no glow flies until the model has them.
    return !k || k->IS_LEGACY;
}

void GapMaskGlowsUI::OnPowerUpMeterFill(const PowerUpMeterFillEvent& event) {
    lastKnownPowerupFill = std::clamp(event.fillProgress, 0.0f, 1.0f);
}

void GapMaskGlowsUI::OnMatch(const MatchEvent& event) {
    GameProtoWorld* w = World();
    if (Legacy() || !w || !w->gemsWarehouse || lastKnownPowerupFill >= 1) {
        return;
    }
    const double now = tivra::Time::Now();
    // Matches within 0.05 s of the last accepted one are dropped, not queued: after one at 10.00,
    // another at 10.03 shows nothing and one at 10.06 does.
    if (now - lastShineTime < 0.05) {
        return;
    }
    std::vector<Vec3> at;
    for (const std::string& id : event.gemsInvolvedInMatch) {
        if (Gem* gem = w->gemsWarehouse->GetGem(id)) {
            at.push_back(gem->WorldPosition());
        }
    }
    AddGapGlows(at, false);
    lastShineTime = now;
}

void GapMaskGlowsUI::OnBlockDestruction(const BlockDestructionEvent& event) {
    GameProtoWorld* w = World();
    if (Legacy() || !w || !w->blocksWarehouse) {
        return;
    }
    // At most six cleared panels a quarter of a second spray their glows.
    const double now = tivra::Time::Now();
    // The window is fixed, not sliding: it opens with the first block heard more than 0.25 s after
    // the last opening, and the count restarts there.
    if (now - lastBlockShineTime > 0.25) {
        blockCounter = 0;
        lastBlockShineTime = now;
    }
    if (blockCounter > 5) {
        return;
    }
    if (Block* block = w->blocksWarehouse->GetBlock(event.blockId)) {
        const Vec3 p = block->Owner().Position();
        auto jitter = [] { return tivra::UnseededRandom::Range(-0.4f, 0.4f); };
        // One glow starts at the block's centre and two up to 0.4 world units off it on each axis,
        // so a full window launches 18.
        AddGapGlows({p, p + Vec3(jitter(), jitter(), 0), p + Vec3(jitter(), jitter(), 0)}, true);
        ++blockCounter;
    }
}

void GapMaskGlowsUI::AddGapGlows(const std::vector<Vec3>& worldPositions, bool isGold) {
    tivra::SceneObject* target = (isGold ? topTarget : bottomTarget).TryGet();
    Match3Screens* s = screens.TryGet();
    tivra::Canvas* canvas = s ? s->canvas.TryGet() : nullptr;
    if (!target || !target->ActiveInHierarchy() || !canvas) {
        return;
    }
    const tivra::RectF r = target->GetComponent<tivra::RectTransform>()->ScreenRect();
    const float scale = canvas->ScaleFactor();
    // Dividing by the canvas scale puts the target in the same units as `from`: x 300 and width
    // 120 at scale 2 give 180.
    const Vec2 to{(r.x + r.width / 2) / scale, (r.y + r.height / 2) / scale};
    // Init grows only `glows`, so `flights` catches up here; added entries start idle and running
    // ones keep their state.
    flights.resize(glows.size());
    for (const Vec3& position : worldPositions) {
        const Vec2 from = s->WorldToCanvas(position);
        size_t free = 0;
        while (free < flights.size() && flights[free].busy) {
            ++free;
        }
        if (free >= flights.size()) {
            if (!NewGlow()) {
                return;
            }
            // NewGlow appended at the old size, which is what `free` holds, so the index is valid
            // again after this resize.
            flights.resize(glows.size());
        }
        tivra::Image* image = glows[free].TryGet();
        if (!image) {
            continue;
        }
        const float distance = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
        const tivra::Color color = isGold ? clr_Gold : clr_Powerup;
        // Duration runs from 0.3 s to 1 s, reached at 500 units; 250 units take 0.65 s. The floor
        // also keeps OnUpdate from dividing by zero.
        flights[free] = {from, to, 0, std::min(distance / 500.0f, 1.0f) * 0.7f + 0.3f, color.a, true};
        image->color = color;
        image->Owner().SetLocalScale(0.0f);
        image->Owner().Parent()->SetActive(true);
        image->Owner().SetLocalRotation(tivra::AngleAxis(tivra::UnseededRandom::Range(-180.0f, 180.0f), {0, 0, 1}));
    }
}

// Builds a holder with a picture inside: the holder is moved and switched on or off, while the
// picture is scaled, turned and tinted. Returns null without a layer to draw on.
tivra::Image* GapMaskGlowsUI::NewGlow() {
    tivra::SceneObject* layer = slate.TryGet();
    if (!layer) {
        return nullptr;
    }
    tivra::Ui glow = tivra::Ui(layer).Child("Glow");
    glow.At({0, 0}, {0, 0}, {34, 34});
    glow.Rect().pivot = {0.5f, 0.5f};
    tivra::Ref<tivra::Image> picture = glow.Picture(glowTemplate, "Picture");
    picture->raycastTarget = false;
    glow.Object()->SetActive(false);
    glows.push_back(picture);
    return picture.TryGet();
}

void GapMaskGlowsUI::OnUpdate() {
    const float dt = tivra::Time::DeltaTime();
    for (size_t i = 0; i < flights.size() && i < glows.size(); ++i) {
        GlowFlight& f = flights[i];
        tivra::Image* image = glows[i].TryGet();
        if (!f.busy || !image) {
            continue;
        }
        f.t += dt;
        const float u = std::clamp(f.t / f.duration, 0.0f, 1.0f);
        auto* rect = image->Owner().Parent()->GetComponent<tivra::RectTransform>();
        rect->anchoredPosition = f.from + (f.to - f.from) * moveCurve.Evaluate(u);
        image->Owner().SetLocalScale(std::max(0.0f, scaleCurve.Evaluate(u)));
        // Alpha is worked out from the one stored at launch; multiplying the image's current alpha
        // would compound the fade every frame.
        image->color = image->color.WithAlpha(f.alpha * std::clamp(alphaCurve.Evaluate(u), 0.0f, 1.0f));
        if (u >= 1) {
            f.busy = false;
            image->Owner().Parent()->SetActive(false);
        }
    }
}

void GapMaskGlowsUI::SelfDestruct(tivra::SceneObject* object) {
    if (object) {
        tivra::Destroy(object);
    }
}

}  // namespace Tivra3PrimeMatch3
