#pragma once
// The heads-up display of play, one kind a mode: the clock's label (what is left of the game's time, flashing as a
// mistake's seconds reach it), the score counting up to each new total with its bubbling loop, the treasures'
// count, and the mode's own pieces. The rounds' display shows the narwhal's track with the round's dots and the map,
// and presents each round's goals; the path's lets its cards drift through the strip; every goal at once presents
// the whole set and keeps it in the strip.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/hiddenobject/world/groups.h"
#include "games/hiddenobject/world/presentation.h"

namespace tivra {
class Label;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenScreens;
class HiddenWorld;
class UIGoal;

class UIGameplayPanel : public tivra::Component {
public:
    // How long the clock's label flashes after a mistake's seconds reach it.
    static constexpr float kPenaltyFlash = 0.6f;
    // The size of a picture that fills its goal icon, in points.
    static constexpr float LARGE_GOAL_SIZE = 190;
    // From a picture's size relative to a large one to its scale in the icon: the larger objects fill their frame,
    // the smaller ones stand a little smaller in it, so that the strip hints at how large each is on the floor.
    std::function<float(float)> goalObjectSizeCurve = [](float relative) {
        return std::clamp(0.86f + (relative - 0.3f) * 0.7f, 0.8f, 1.0f);
    };
    tivra::Ref<HiddenScreens> screens;
    tivra::Ref<tivra::Label> timeText, scoreText, specialScoreText;
    int targetScore = 0, currentScore = 0;
    float timer = 1;  // the count-up's progress, 1 once it has reached the target
    LoopingSound countUpSound;

    // The goal strip's three roots: the icons, their slots in the strip (`goalsRoundRoot`), and their slots while a
    // new set is presented over the sea (`goalsPresentRoot`, whose scale is the presented icons' size against the
    // strip's). The slots' layouts (GoalSlotsLayout) say where each icon stands.
    tivra::Ref<tivra::SceneObject> goalsRoot, goalsRoundRoot, goalsPresentRoot;
    // Makes a goal icon of a slot's size under a parent (every goal at once: with a mark for each find a goal
    // asks), and a slot.
    std::function<UIGoal*(tivra::SceneObject& parent, float size, bool everyGoal)> uiGoalTemplate;
    std::function<tivra::SceneObject*(tivra::SceneObject& parent)> uiGoalPlaceholder;
    // The drop into the strip, and the entrance's timing in seconds of real time: before the first icon, each
    // icon's fade in, and the drop.
    tivra::AnimationCurve dropCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float startDelay = 0.1f, goalFadeTime = 0.3f, dropDuration = 0.45f;
    // The hold once every icon of a set shows, before the drop.
    static constexpr float kPresentHold = 0.5f;
    // While set, each icon stands on its presented slot.
    bool updateGoalsPosition = false;

    // The display's kind for a mode; unknown modes play as rounds.
    static UIGameplayPanel* SpawnFor(tivra::SceneObject& hud, const std::string& mode);

    // Engaged with the mode's model: the clock's penalties and the score heard, the mode's pieces shown, the labels
    // at their defaults.
    virtual void Setup(UIGameplayPanelDM data);
    virtual void OnHide();
    // The clock's label, from what is left of the game's time.
    void UpdateTimer(double elapsed);
    void OnTimePenalty(double penalty);
    // The score counts up to the total over half a second; the treasures' count shows at once.
    void UpdateScores(int total, int special);
    void SetDefaults();
    // A goal icon's picture scale from its sprite's size in points.
    float CalculateSpriteScale(glm::vec2 spriteSize) const;
    // A frame of play: the count-up and the clock's flash.
    void Update(float dt);
    // A frame of the mode's goal set, and a new set (with the round it starts, 0 outside the rounds).
    virtual void UpdateGoals() {}
    virtual void SetNewGoals(const GoalList& goals, int currentRound) {}
    bool HasData() const { return engaged; }
    float PenaltyShowing() const { return penaltyFlash; }
    // A new set's entrance: the icons take their presented slots, fade in one by one over the sea, hold, then drop
    // into their slots in the strip.
    tivra::Routine GoalsPresentRoutine(int goalsCount, std::vector<tivra::Ref<UIGoal>> uiGoals);
    enum class PresentPhase { None, Presenting, Dropping };
    PresentPhase Phase() const { return phase; }
    // The icons made for the mode's sets, shown or not.
    const std::vector<tivra::Ref<UIGoal>>& Icons() const { return uiGoals; }

protected:
    HiddenWorld* World() const;
    // The mode button's caption.
    virtual const char* ModeButtonCaption() const { return "FASTER"; }
    // The mode's own pieces, shown or hidden as the display is set up.
    virtual void SetUpModePieces(HiddenScreens& s, HiddenWorld* w);
    // Icons and their pairs of slots, made once for the display: `count` of each.
    void MakeGoalIcons(int count, bool everyGoal);
    // A set of `count` goals: that many icons and slots shown, the rest hidden; the icons' root shown.
    void ShowGoalSlots(int count);
    // The set's icons take their goals (with an id, or -1000 where the icons are matched by order) and are
    // presented.
    void SetUpGoals(const GoalList& goals, bool withIds);
    // The presented slots stand over the sea's middle, as many to a row as `count` asks, as large as the column's
    // width allows.
    void PlacePresentRoot(int count);
    // Each icon on its presented slot.
    void FollowPresentSlots();
    void OnLateUpdate() override;
    void OnDisable() override;
    float penaltyFlash = 0;
    bool engaged = false;
    bool everyGoalIcons = false;
    std::vector<tivra::Ref<UIGoal>> uiGoals;
    tivra::RoutineHandle presenting;
    PresentPhase phase = PresentPhase::None;
};

// The rounds: the narwhal's track with the round's dots, the map, the round's goals presented as it starts.
class UINarwhalHud : public UIGameplayPanel {
public:
    // As many icons and slots as the largest round asks, made once.
    void Setup(UIGameplayPanelDM data) override;
    void SetNewGoals(const GoalList& goals, int currentRound) override;
    void UpdateGoals() override;

protected:
    const char* ModeButtonCaption() const override { return "SKIP"; }
    void SetUpModePieces(HiddenScreens& s, HiddenWorld* w) override;
};

// The path: each goal's card drifts through the strip, and a goal is current while its card is inside it.
class UIMeanderHud : public UIGameplayPanel {
public:
    // Hears the goals change as the display is set up, until it is hidden.
    void Setup(UIGameplayPanelDM data) override;
    void OnHide() override;
    void UpdateGoals() override;
    // A find: each card shows its goal's finds.
    void GoalsChanged(const GoalList& goals);
};

// Every goal at once: the whole set presented, then kept in the strip with a mark for each find it asks.
class UIMeanderTwoHud : public UIGameplayPanel {
public:
    // An icon and two slots for each of the entry's goals, made once; the set is presented as the current goals
    // change.
    void Setup(UIGameplayPanelDM data) override;
    void OnHide() override;
    void SetNewGoals(const GoalList& goals, int currentRound) override;
    void UpdateGoals() override;

protected:
    void SetUpModePieces(HiddenScreens& s, HiddenWorld* w) override;
};

}  // namespace Tivra3PrimeHiddenObject
