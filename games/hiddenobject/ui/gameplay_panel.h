#pragma once
// The heads-up display of play, one kind a mode: the clock's label (what is left of the game's time, flashing as a
// mistake's seconds reach it), the score counting up to each new total with its bubbling loop, the treasures'
// count, and the mode's own pieces. The rounds' display shows the narwhal's track with the round's dots and the map,
// and presents each round's goals; the path's lets its cards drift through the strip; every goal at once presents
// the whole set and keeps it in the strip.

#include <algorithm>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/hiddenobject/world/groups.h"
#include "games/hiddenobject/world/presentation.h"

namespace tivra {
class Label;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenScreens;
class HiddenWorld;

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

protected:
    HiddenWorld* World() const;
    // The mode button's caption.
    virtual const char* ModeButtonCaption() const { return "FASTER"; }
    // The mode's own pieces, shown or hidden as the display is set up.
    virtual void SetUpModePieces(HiddenScreens& s, HiddenWorld* w);
    float penaltyFlash = 0;
    bool engaged = false;
};

// The rounds: the narwhal's track with the round's dots, the map, the round's goals presented as it starts.
class UINarwhalHud : public UIGameplayPanel {
public:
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
    void SetNewGoals(const GoalList& goals, int currentRound) override;
    void UpdateGoals() override;

protected:
    void SetUpModePieces(HiddenScreens& s, HiddenWorld* w) override;
};

}  // namespace Tivra3PrimeHiddenObject
