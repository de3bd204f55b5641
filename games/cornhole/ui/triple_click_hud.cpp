/*
 * Places the markers of a vertical meter from the run state and passes the pointer's events on.
 * Listen subscribes to the state's wagger and targets, and FollowThrow moves the two error
 * subscriptions from one throw to the next. Each value is first turned into a height from 0 to 1,
 * aim below 2z and power above it, and Place then turns the height into an offset.
 * TripleClickInput raises each event on the HUD first and on the world's hub after it.
 */
#include "games/cornhole/ui/triple_click_hud.h"

#include "engine/ui/rect_transform.h"
#include "games/cornhole/rules/game_tuning.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_state.h"
#include "games/cornhole/world/ui_delegates.h"

namespace Tivra3PrimeCornhole {

namespace {

// The unclamped linear map of x from [a0, a1] to [b0, b1].
float Map(float x, float a0, float a1, float b0, float b1) {
    return b0 + (x - a0) / (a1 - a0) * (b1 - b0);
}

}  // namespace

float TripleClickHUD::BarOffset(float h, float barHeight, float meterHeight) {
    // Half a bar is kept free at both ends so the bar stays inside the meter. With a bar of 20 in
    // a meter of 200, h = 1 gives 10, h = 0.5 gives 100 and h = 0 gives 190.
    return Map(1 - h, 0, 1, barHeight / 2, meterHeight - barHeight / 2);
}

float TripleClickHUD::PowerHeight(float value, float z) {
    // Power starts where aim's range ends: with z = 0.1, the values 0, 0.5 and 1 give 0.2, 0.6 and
    // 1.
    return Map(value, 0, 1, 2 * z, 1);
}

float TripleClickHUD::AimHeight(float value, float z) {
    // An aim of 0 lands on z itself: with z = 0.1, the values -1, 0 and 1 give 0, 0.1 and 0.2.
    return Map(value, -1, 1, 0, 2 * z);
}

void TripleClickHUD::Place(const tivra::Ref<tivra::RectTransform>& bar, float h) const {
    tivra::RectTransform* b = bar.TryGet();
    const tivra::RectTransform* meter = MainBar.TryGet();
    if (!b || !meter) {
        return;
    }
    b->anchoredPosition = tivra::Vec2(0, BarOffset(h, b->Size().y, meter->Size().y));
}

void TripleClickHUD::Listen() {
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    GameState& gs = w->State();
    // The handlers below keep this copy of z, so a later change of the tuning does not reach them.
    const float z = GameTuning::WaggerZeroHeight();
    gs.WorkingWaggerPosition.Changed.Add(this, [this](float p) { Place(Wagger, p); });
    gs.PowerTarget.Changed.Add(this, [this, z](float v) { Place(PowerTarget, PowerHeight(v, z)); });
    gs.AimTarget.Changed.Add(this, [this, z](float v) { Place(AimTarget, AimHeight(v, z)); });
    gs.CurrentPlayerThrow.Changed.Add(this, [this](ThrowData* t) { FollowThrow(t); });
    // Changed tells only of later throws, so one already under way is picked up here.
    FollowThrow(gs.CurrentPlayerThrow.Get());
}

void TripleClickHUD::FollowThrow(ThrowData* next) {
    // Without this, the old throw's errors would go on moving the remnants that now stand for the
    // next one.
    if (CurrentThrowData) {
        CurrentThrowData->PowerErrorChanged.RemoveAll(this);
        CurrentThrowData->AimErrorChanged.RemoveAll(this);
    }
    CurrentThrowData = next;
    if (!next) {
        return;
    }
    const float z = GameTuning::WaggerZeroHeight();
    next->PowerErrorChanged.Add(this, [this, z](float v) { Place(PowerRemnant, PowerHeight(v, z)); });
    next->AimErrorChanged.Add(this, [this, z](float v) { Place(AimRemnant, AimHeight(v, z)); });
}

void TripleClickInput::OnPointerDown(tivra::PointerEvent&) {
    if (TripleClickHUD* h = hud.TryGet()) {
        h->TripleClickDown.Raise();
        if (CHWorld* w = h->world.TryGet(); w && w->uiDelegates) {
            w->uiDelegates->EmitTripleClickDown();
        }
    }
}

void TripleClickInput::OnDrag(tivra::PointerEvent& e) {
    if (TripleClickHUD* h = hud.TryGet()) {
        h->TripleClickDrag.Raise(e);
        if (CHWorld* w = h->world.TryGet(); w && w->uiDelegates) {
            w->uiDelegates->EmitTripleClickDrag(e);
        }
    }
}

void TripleClickInput::OnPointerUp(tivra::PointerEvent&) {
    if (TripleClickHUD* h = hud.TryGet()) {
        h->TripleClickUp.Raise();
        if (CHWorld* w = h->world.TryGet(); w && w->uiDelegates) {
            w->uiDelegates->EmitTripleClickUp();
        }
    }
}

}  // namespace Tivra3PrimeCornhole
