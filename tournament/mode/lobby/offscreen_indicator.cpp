/*
 * Keeps one marker in step with one token. Bind moves the subscription to the new token and copies
 * its current state, the token's event then drives SetAnimState, and UpdateIsShown compares screen
 * positions to place, turn, show or hide the marker. Bind leaves the marker hidden, so it appears
 * no earlier than the next UpdateIsShown. The handler captures the marker itself, so both Bind and
 * OnDestroy have to unsubscribe it from the token they leave behind.
 */
#include "tournament/mode/lobby/offscreen_indicator.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "tournament/mode/lobby/player_target_grid.h"
#include "tournament/mode/lobby/player_token.h"

namespace TivSuperTournament {

void LocalPlayerOffscreenIndicator::Bind(PlayerToken* token) {
    if (PlayerToken* old = CurrentPlayerToken.TryGet()) {
        old->AnimStateChanged.RemoveAll(this);
    }
    CurrentPlayerToken = token ? tivra::Ref<PlayerToken>(token) : tivra::Ref<PlayerToken>();
    SetShown(false);
    if (!token) {
        SetAnimState(static_cast<std::int32_t>(PlayerToken::EAnimState::INVALID));
        return;
    }
    token->AnimStateChanged.Add(
        this, [this](PlayerToken::EAnimState state) { SetAnimState(static_cast<std::int32_t>(state)); });
    // The event reports later changes only, so the state the token is already in is copied by
    // hand.
    SetAnimState(static_cast<std::int32_t>(token->currentAnimState));
}

void LocalPlayerOffscreenIndicator::OnDestroy() {
    if (PlayerToken* token = CurrentPlayerToken.TryGet()) {
        token->AnimStateChanged.RemoveAll(this);
    }
}

void LocalPlayerOffscreenIndicator::SetAnimState(std::int32_t state) {
    AnimState = state;
    using Anim = PlayerToken::EAnimState;
    const auto s = static_cast<Anim>(state);
    const auto show = [](const tivra::Ref<tivra::SceneObject>& mark, bool on) {
        if (auto* o = mark.TryGet(); o && o->ActiveSelf() != on) {
            o->SetActive(on);
        }
    };
    // A state and its snap form light the same mark; a state that passes none of the three tests
    // clears them all.
    show(CheckMark, s == Anim::PASS_CHECK_ANIM_STATE || s == Anim::PASS_CHECK_ANIM_STATE_SNAP);
    show(CashMark, s == Anim::CASH_CHECK_ANIM_STATE || s == Anim::CASH_CHECK_ANIM_STATE_SNAP);
    show(CrossMark, PlayerToken::IsCross(s));
}

void LocalPlayerOffscreenIndicator::SetShown(bool shown) {
    IsShown = shown;
    if (auto* body = Body.TryGet(); body && body->ActiveSelf() != shown) {
        body->SetActive(shown);
    }
}

void LocalPlayerOffscreenIndicator::Clicked() {
    if (auto* g = grid.TryGet()) {
        g->BeginTracking();
    }
    UpdateIsShown(true);
}

void LocalPlayerOffscreenIndicator::UpdateIsShown(bool force) {
    PlayerToken* token = CurrentPlayerToken.TryGet();
    tivra::RectTransform* view = ViewportRT.TryGet();
    tivra::RectTransform* tokenRect = token ? token->RT.TryGet() : nullptr;
    auto* self = Owner().GetComponent<tivra::RectTransform>();
    // Without a laid-out viewport and an active token there is nothing to measure, so the marker
    // hides rather than linger at its last edge.
    if (!token || !view || !tokenRect || !self || !token->Owner().ActiveInHierarchy() || !view->laidOut) {
        SetShown(false);
        return;
    }
    const tivra::RectF screen = view->ScreenRect();
    const tivra::Vec2 at = tokenRect->ScreenRect().Center();
    const tivra::Vec2 local = view->ScreenToLocal(at) - view->Rect().Center();
    // Just inside the edge, so the marker stays whole.
    const float half = view->Rect().height / 2 - 24;
    // Screen y grows upward, and it is the token's centre that counts; a centre exactly on an edge
    // is still in view. In a viewport 600 high, half is 276, so the marker sits at y -276 or 276
    // and keeps the token's x.
    if (at.y < screen.y) {
        self->anchoredPosition = {local.x, -half};
        if (auto* arrow = RotationRoot.TryGet()) {
            arrow->SetLocalRotation(tivra::EulerDegrees({0, 0, 180}));
        }
        SetShown(true);
    } else if (at.y > screen.YMax()) {
        self->anchoredPosition = {local.x, half};
        if (auto* arrow = RotationRoot.TryGet()) {
            arrow->SetLocalRotation(tivra::EulerDegrees({0, 0, 0}));
        }
        SetShown(true);
    } else {
        SetShown(false);
        self->anchoredPosition = local;
    }
    (void)force;
}

}  // namespace TivSuperTournament
