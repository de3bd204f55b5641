#pragma once
// The aim display: a ring where the shot is aimed and the predicted flight to its first landing, then the bounces
// and the roll, drawn while the player plans and addresses the ball. The prediction runs the ball's own step on a
// copy, so the line is the flight the shot will fly without wind; it is worked out again only when the aim, the
// club, the stance or the lie change.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class AimIndicator : public tivra::Component {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::SceneObject> ring, flight, roll;

    // The predicted path last drawn, for tests.
    const GolfPhysics::Trajectory& Predicted() const { return predicted; }
    int Predictions() const { return predictions; }

protected:
    void OnLateUpdate() override;

private:
    void Predict(const GameController& controller);
    std::string lastKey;
    GolfPhysics::Trajectory predicted;
    int predictions = 0;
};

}  // namespace Tivra3PrimeGolf
