#pragma once
// While the link to the tournament server is down during a round's game, a notice over the game says so, with a
// clock whose hands turn while it waits; the game plays on beneath it, and the notice goes once the link is back.
// Between rounds the tournament's own connecting window says the same, so the notice stays away there.

#include <optional>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "tournament/mode/client_states.h"

namespace tivra {
class SceneObject;
class Ui;
}  // namespace tivra

namespace TivSuperTournament {

class STWorld;

// Two hands of a clock face, turning: the hour hand once in `_hourTurnDuration`, the minute hand four times.
class IconWaitingAnimator : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _minRect, _hourRect;
    float _hourTurnDuration = 3;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    float _minSpeed = 480, _hourSpeed = 120;  // degrees a second
    float minAngle = 90, hourAngle = 90;
};

class GameOverlayUI : public tivra::Component {
public:
    tivra::Ref<STWorld> world;
    tivra::Ref<tivra::SceneObject> CanvasRoot, DisconnectedPopup;

    static GameOverlayUI* Build(tivra::Ui canvas);
    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool enabled);
    // Whether the notice is wanted for a link in this state.
    static bool LinkDown(EConnectionState state);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool isEnabled = true;
    std::optional<EConnectionState> lastState;
};

}  // namespace TivSuperTournament
