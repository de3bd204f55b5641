/*
 * Works out from the game and the control state whether the power-up buttons are seen and
 * touchable, and applies that to their canvas groups. Listen ties two of the hub's events to
 * Refresh, which recomputes the whole look from the world and the last control state received.
 */
#include "games/fieldgoal/ui/powerup_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_delegates.h"

namespace Tivra3PrimeFieldGoalKicker {

PowerupPanel::Look PowerupPanel::LookFor(bool dailyKick, bool gameStarted, EControlState state,
                                         bool hideWhileDragging) {
    Look l;
    l.shown = !dailyKick && gameStarted;
    if (!l.shown) {
        return l;
    }
    l.visible = !(IsDragging(state) && hideWhileDragging);
    l.interactable = state != EControlState::Idle && state != EControlState::Fini;
    return l;
}

void PowerupPanel::Listen(GameDelegates& hub) {
    hub.ControlStateChanged().Add(this, &PowerupPanel::OnControlStateChanged);
    hub.GameStarted().Add(this, [this] { Refresh(); });
}

void PowerupPanel::OnControlStateChanged(EControlState state) {
    controlState = state;
    Refresh();
}

void PowerupPanel::Refresh() {
    FGWorld* w = world.TryGet();
    // Without a world the game counts as not started, so the groups are hidden; without a config
    // it counts as not daily.
    const bool daily = w && w->config && w->config->DailyKick.Get();
    const bool started = w && w->gameState.HasGameStarted;
    look = LookFor(daily, started, controlState, HideWhileDragging);
    // The buttons stay live beneath it (they follow their slots whether seen or not); only their look and their
    // touches are the panel's.
    for (const tivra::Ref<tivra::CanvasGroup>& ref : groups) {
        if (tivra::CanvasGroup* g = ref.TryGet()) {
            g->alpha = look.shown && look.visible ? 1.0f : 0.0f;
            // Visibility has to be tested too: hiding during a drag can leave look.interactable
            // true, and unseen buttons would still take touches.
            g->interactable = look.shown && look.visible && look.interactable;
            g->blocksRaycasts = g->interactable;
        }
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
