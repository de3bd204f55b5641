/*
 * Shows strikes, kick number and wind by reacting to events from the hub. In each panel Listen
 * subscribes and then calls UpdateVisibility, which reads the game state through the world
 * reference, so the reference should be set before Listen is called. Event handlers fill in the
 * texts, icons and colours. A panel whose world is gone hides itself at its next visibility check,
 * and missing labels or icons are skipped.
 */
#include "games/fieldgoal/ui/hud_panels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/fieldgoal/rules/kick_schedule.h"
#include "games/fieldgoal/ui/layout_widgets.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/game_delegates.h"

namespace Tivra3PrimeFieldGoalKicker {

void StrikePanelSingle::SetIsChecked(bool checked) {
    if (tivra::SceneObject* i = icon.TryGet()) {
        i->SetActive(checked);
    }
}

void StrikePanel::Listen(GameDelegates& hub) {
    hub.GameStarted().Add(this, &StrikePanel::UpdateVisibility);
    hub.StrikesChanged().Add(this, &StrikePanel::OnStrikesChanged);
    hub.StrikeLimitChanged().Add(this, &StrikePanel::OnStrikeLimitChanged);
    // Sets the right visibility now, since the events only report later changes.
    UpdateVisibility();
}

void StrikePanel::UpdateVisibility() {
    const FGWorld* w = world.TryGet();
    // Without a world the limit counts as 0, which hides the panel below.
    const int limit = w ? w->gameState.StrikeLimit() : 0;
    // A single strike ends the game at once: nothing to count.
    Owner().SetActive(w && w->gameState.HasGameStarted && limit > 1);
    if (tivra::RectTransform* bg = Background.TryGet()) {
        bg->sizeDelta.x = limit == 3 ? Background3 : Background5;
    }
}

void StrikePanel::OnStrikeLimitChanged(int strikeLimit) {
    // Visibility and background length come from the game state, not from the argument, so the
    // state must already hold the new limit when this event is raised.
    UpdateVisibility();
    // A limit of 0 or less leaves the icons as they were.
    if (strikeLimit > 0) {
        for (size_t i = 0; i < StrikeIcons.size(); ++i) {
            if (StrikePanelSingle* s = StrikeIcons[i].TryGet()) {
                // A limit of 3 shows icons 0 to 2 and hides the rest.
                s->Owner().SetActive(int(i) < strikeLimit);
            }
        }
    }
    // Hiding or showing icons changes the row, and the layout group is normally switched off, so
    // it has to be asked to lay them out again.
    if (LayoutGroupRefresh* r = layoutRefresh.TryGet()) {
        r->RefreshLayoutGroup();
    }
}

void StrikePanel::OnStrikesChanged(int strikes) {
    for (size_t i = 0; i < StrikeIcons.size(); ++i) {
        if (StrikePanelSingle* s = StrikeIcons[i].TryGet()) {
            // Every icon is set on each change, so a count that goes back down, as for a new game,
            // clears the extra crosses.
            s->SetIsChecked(int(i) < strikes);
        }
    }
}

void KicksRemainingPanel::Listen(GameDelegates& hub) {
    hub.GameStarted().Add(this, &KicksRemainingPanel::UpdateVisibility);
    hub.KickIndexChanged().Add(this, &KicksRemainingPanel::OnKickIndexChanged);
    hub.KickCountChanged().Add(this, &KicksRemainingPanel::OnKickCountChanged);
    UpdateVisibility();
}

void KicksRemainingPanel::UpdateVisibility() {
    const FGWorld* w = world.TryGet();
    Owner().SetActive(w && w->gameState.HasGameStarted && w->gameState.KickCount() > 0);
}

void KicksRemainingPanel::OnKickCountChanged(int kickCount) {
    UpdateVisibility();
    if (tivra::Label* l = kickCountTxt.TryGet()) {
        l->SetText(tivra::Format("of {0}", kickCount));
    }
    if (const FGWorld* w = world.TryGet()) {
        // The number's cap and its colour both depend on the count, so they are worked out again
        // when only the count changes.
        OnKickIndexChanged(w->gameState.KickIndex());
    }
}

void KicksRemainingPanel::OnKickIndexChanged(int kickIndex) {
    const FGWorld* w = world.TryGet();
    tivra::Label* l = kickIndexTxt.TryGet();
    if (!w || !l) {
        return;
    }
    const int kickCount = w->gameState.KickCount();
    // The index starts at 0 and can reach the count once the last kick is done: with 10 kicks,
    // index 9 and index 10 both show 10.
    l->SetText(tivra::Format("{0}", std::min(kickIndex + 1, kickCount)));
    const int left = kickCount - kickIndex;
    // The kick now being taken counts as left. With 10 kicks and the default thresholds, index 4
    // leaves 6 and gets the high colour, index 5 leaves 5 and gets the middle one, and index 9
    // leaves 1 and gets the low one. A game without a kick count keeps the high colour.
    const tivra::Color c = kickCount < 1 || left > KicksLeftMidThresh ? KicksLeftHighColor
                           : left > KicksLeftLowThresh                ? KicksLeftMidColor
                                                                      : KicksLeftLowColor;
    l->style.color = l->color = c;
}

void WindPanel::Listen(GameDelegates& hub) {
    hub.GameStarted().Add(this, &WindPanel::UpdateVisibility);
    hub.WindChanged().Add(this, &WindPanel::OnWindChanged);
    hub.CurrentStreakChanged().Add(this, &WindPanel::OnCurrentStreakChanged);
    UpdateVisibility();
    // Puts the streak line in its no-streak state before the first event.
    OnCurrentStreakChanged(0);
}

void WindPanel::UpdateVisibility() {
    const FGWorld* w = world.TryGet();
    Owner().SetActive(w && w->gameState.HasGameStarted);
}

void WindPanel::OnWindChanged(tivra::Vec3 wind) {
    // The vertical part of the wind counts towards the speed, though the arrow's angle below uses
    // only x and z.
    const float mph = MetersPerSecondToMilesPerHour(std::sqrt(wind.x * wind.x + wind.y * wind.y + wind.z * wind.z));
    if (tivra::Label* l = WindTxt.TryGet()) {
        l->SetText(tivra::Format("{0:F1} mph", double(mph)));
    }
    if (tivra::RectTransform* arrows = WindArrows.TryGet()) {
        // The field's forward axis is up on the panel.
        const float degrees = mph > 0.05f ? tivra::exact::Atan2(wind.z, wind.x) * 57.29578f - 90 : 0.0f;
        // Wind along +z gives 90 - 90 = 0, so the arrow keeps its unturned pose; wind along +x
        // gives -90. Near-calm wind has no useful direction and also gets 0.
        arrows->Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, degrees}));
        // The arrow reaches full length at 25 mph and stops shrinking below 18.75 mph, so it stays
        // readable in light wind.
        arrows->Owner().SetLocalScale({std::max(mph / 25, 0.75f), 1, 1});
    }
    if (tivra::RoundedBox* bg = Background.TryGet()) {
        const tivra::Color c = mph > HighWindSpeedThreshMph  ? HighWindSpeedBg
                               : mph > MidWindSpeedThreshMph ? MidWindSpeedBg
                                                             : LowWindSpeedBg;
        bg->look.top = c;
        // The lower edge is the same colour at 70 percent brightness, which makes a gradient.
        bg->look.bottom = tivra::Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1);
    }
}

void WindPanel::OnCurrentStreakChanged(int streak) {
    if (tivra::Label* l = StreakTxt.TryGet()) {
        l->SetText(streak <= 0 ? "" : tivra::Format("{0} Kick Streak", streak));
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
