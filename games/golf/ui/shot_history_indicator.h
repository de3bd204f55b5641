#pragma once
// The mark of the shots played on a hole: it hears each shot as it is struck, and keeps no history of its own yet
// (the shot records hold the history; the report reads them there).

#include "engine/scene/component.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

class ShotHistoryIndicator : public tivra::Component {
public:
    void Attach(GameController& controller);
    // A shot was struck with these parameters. Nothing is drawn from it.
    void OnExecuteShot(const ShotParams& shotParams);
    int ShotsHeard() const { return shotsHeard; }

private:
    int shotsHeard = 0;
};

}  // namespace Tivra3PrimeGolf
