/*
 * Places the penguins of a run on their start columns and hands them out to readers. A player's id
 * is looked up in the tournament's current round to find its column, and the run itself makes and
 * holds the penguins, so this component keeps no list of its own. The world is reached through a
 * reference that must be set before OnStart, or the arrival of other players is never subscribed
 * to.
 */
#include "games/penguin/world/character_manager.h"

#include <string>

#include "engine/core/log.h"
#include "games/penguin/rules/modes.h"
#include "games/penguin/world/game_proto_world.h"

namespace Tivra3PrimeGlaciby {

void CharacterManager::OnCreate() {
    _placeholderListener = tivra::Ref(Owner().AddComponent<tivra::AudioListener>());
}

void CharacterManager::CreateLocalCharacter(GameLogic* run) {
    // The reference gives null once the listener is gone, so a second call destroys nothing.
    if (tivra::AudioListener* ears = _placeholderListener.TryGet()) {
        tivra::Destroy(ears);
    }
    _placeholderListener = {};
    if (!run) {
        tivra::Log::Error("Missing PlayerCharacterController");
    }
}

void CharacterManager::OnStart() {
    if (GameProtoWorld* w = world.TryGet()) {
        if (auto* st = w->superTournamentGame.TryGet()) {
            st->RemotePlayerAdded.Add(this, &CharacterManager::OnRemotePlayerAdded);
        }
    }
}

// The search runs to the end of the list, so if an id stood there twice the later place would
// count. An id that is not found leaves -1, which StartColumnFor turns into the middle.
int CharacterManager::StartColumnOf(int playerId) const {
    int index = -1;
    const GameProtoWorld* w = world.TryGet();
    const auto* st = w ? w->superTournamentGame.TryGet() : nullptr;
    if (st && st->SuperTournamentClient()) {
        if (auto round = st->SuperTournamentClient()->Data().CurrentRoundData()) {
            for (size_t k = 0; k < round->Players.Count(); ++k) {
                if (round->Players[k] == playerId) {
                    index = int(k);
                }
            }
        }
    }
    return StartColumnFor(index);
}

void CharacterManager::InitializeLocalCharacter(GameLogic& run) {
    const GameProtoWorld* w = world.TryGet();
    const auto* st = w ? w->superTournamentGame.TryGet() : nullptr;
    // Alone, the penguin starts in the middle; in a round, on the local player's lane.
    const bool inRound = st && st->IsMP() && st->SuperTournamentClient();
    run.Initialize(inRound ? StartColumnOf(st->SuperTournamentClient()->LocalPlayerId()) : StartColumnFor(-1));
}

void CharacterManager::OnRemotePlayerAdded(const TivProtoBroker::PlayerData& player) {
    CreateRemoteCharacter(player);
}

void CharacterManager::CreateRemoteCharacter(const TivProtoBroker::PlayerData& player) {
    GameProtoWorld* w = world.TryGet();
    const auto* st = w ? w->superTournamentGame.TryGet() : nullptr;
    if (!w || !st || !st->SuperTournamentClient()) {
        return;
    }
    tivra::Log::Info("CreateRemoteCharacter: " + (player.Name.empty() ? std::string("NULL") : player.Name));
    if (!w->currentGame) {
        tivra::Log::Error("Missing RemotePlayerCharacterController");
        return;
    }
    w->currentGame->AddRemote(player.Id, player.Name, StartColumnOf(player.Id));
}

const LocalPlayerCharacterController* CharacterManager::LocalCharacter() const {
    const GameProtoWorld* w = world.TryGet();
    return w && w->currentGame ? &w->currentGame->Local() : nullptr;
}

// Builds a fresh list of borrowed pointers: the run owns the penguins, so the list must not be
// kept past the end of the run. Without a run it is empty.
std::vector<const RemotePlayerCharacterController*> CharacterManager::RemoteCharacters() const {
    std::vector<const RemotePlayerCharacterController*> out;
    if (const GameProtoWorld* w = world.TryGet(); w && w->currentGame) {
        for (const auto& r : w->currentGame->Remotes()) {
            out.push_back(r.get());
        }
    }
    return out;
}

}  // namespace Tivra3PrimeGlaciby
