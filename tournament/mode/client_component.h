#pragma once
// The tournament client in a scene: it runs the client once a frame on the engine's clocks (network time on the real
// time since start-up, waits on the scaled frame time), tells it when the app comes back, and closes its link when
// the scene goes.

#include <memory>

#include "engine/scene/component.h"
#include "tournament/mode/super_tournament_client.h"

namespace TivSuperTournament {

class SuperTournamentClientComponent : public tivra::Component {
public:
    // Makes the client; it starts with StartProcess (the scene's controller calls it when the load screen hides).
    SuperTournamentClient& Init(ClientHost& host, ClientSettings settings, GameDelegates* delegates = nullptr);
    SuperTournamentClient* Client() const { return client.get(); }

protected:
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    std::unique_ptr<SuperTournamentClient> client;
};

}  // namespace TivSuperTournament
