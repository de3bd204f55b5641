/*
 * Forwards the scene's frame, focus and pause events to the client it owns, and ignores them
 * before Init and after OnDestroy.
 */
#include "tournament/mode/client_component.h"

#include "engine/core/clock.h"

namespace TivSuperTournament {

SuperTournamentClient& SuperTournamentClientComponent::Init(ClientHost& host, ClientSettings settings,
                                                            GameDelegates* delegates) {
    // A second Init replaces the client and destroys the earlier one, so references and pointers
    // to that one must not be used afterwards.
    client = std::make_unique<SuperTournamentClient>(host, std::move(settings), delegates);
    return *client;
}

void SuperTournamentClientComponent::OnUpdate() {
    if (client) {
        client->Update(tivra::Time::RealtimeSinceStartup(), tivra::Time::DeltaTime());
    }
}

void SuperTournamentClientComponent::OnApplicationFocus(bool focused) {
    if (focused && client) {
        client->OnApplicationFocusRegained();
    }
}

void SuperTournamentClientComponent::OnApplicationPause(bool paused) {
    if (!paused && client) {
        client->OnApplicationFocusRegained();
    }
}

void SuperTournamentClientComponent::OnDestroy() {
    client.reset();
}

}  // namespace TivSuperTournament
