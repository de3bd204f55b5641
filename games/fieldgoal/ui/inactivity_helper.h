#pragma once
// The idle hint: a pointer over the ball for a player who let the free seconds before the first kick run out
// without touching anything. It goes on the first sign of a pull, when play leaves the kick or the game's
// screen, or after ten seconds; only the next lapse of free seconds brings it back.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/fieldgoal/rules/game_state.h"
#include "games/fieldgoal/world/presentation.h"

namespace tivra {
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;
class GameDelegates;

class InactivityHelper : public tivra::Component {
public:
    static constexpr double kShownSeconds = 10;

    tivra::Ref<tivra::RectTransform> rt;              // the hint's own rectangle, shown and hidden
    tivra::Ref<tivra::RectTransform> ballHelperRoot;  // the pointer, placed over the ball
    tivra::Ref<FGWorld> world;

    void Listen(GameDelegates& hub);
    bool Shown() const;

protected:
    void OnUpdate() override;

private:
    void Show();
    void Hide();
    void OnControlStateChanged(EControlState state);
    void OnShotHudActiveChanged(bool active);
    void OnUIStateChanged(EUIState state);
    tivra::Routine HideLater();
    tivra::Vec2 BallPoint() const;

    tivra::RoutineHandle hideCo;
    float shownTime = 0;
};

}  // namespace Tivra3PrimeFieldGoalKicker
