#pragma once
// The one contact of a game that plays a tournament round live: whether it runs in a tournament at all, the held
// start until the server's synchronised one, the round's shared clock, the other players of the round, the local
// player's actions and an early end of the round. Outside a tournament it plays single-player and every tournament
// operation does nothing.
//
// The game subscribes to RemotePlayerAdded and SuperTournamentUpdated when it builds its objects, calls
// OnStartRecordReady once it has seeded itself, uses GameTime as its one clock for what must agree between devices,
// ignores input while !IsGoodToPlay(), and calls SendEarlyCompletedGameMessage when its round ends for the player.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "games/common/tournament/live_round_client.h"

namespace Tivra3PrimeCommon {

class SuperTournamentGame : public tivra::Component {
public:
    enum class EState : std::int32_t { Init = 0, SinglePlayer = 1, PreMultiplayer = 2, Multiplayer = 3 };

    // The client found at creation while it still plays the round, or none.
    LiveRoundClient* SuperTournamentClient() const { return Live(); }
    EState State() const { return state; }

    // 0 while waiting for the synchronised start; the round's clock in a tournament, else the engine's time.
    float GameTime() const;
    bool IsMP() const { return state == EState::PreMultiplayer || state == EState::Multiplayer; }
    bool IsGoodToPlay() const { return state == EState::SinglePlayer || state == EState::Multiplayer; }

    void OnStartRecordReady();
    void HandleLocalPlayerAction(std::int32_t action, const TivProtoBroker::PlayerActionPayload& payload);
    void SendEarlyCompletedGameMessage();

    // Once for every other player of the round, when first seen (synchronised tournaments only).
    tivra::Event<const TivProtoBroker::PlayerData&> RemotePlayerAdded;
    // After each update of the game's round (synchronised tournaments only), once new players were announced.
    tivra::Event<const TivProtoBroker::SuperTournamentData&> SuperTournamentUpdated;

    const std::map<std::int32_t, std::shared_ptr<TivProtoBroker::PlayerData>>& RemotePlayers() const {
        return remotePlayers;
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleUpdate(const TivProtoBroker::SuperTournamentData& data);
    LiveRoundClient* Live() const;

    // The tournament client lives in the tournament's scene, not the round's, and may go first (an error of the
    // round ends the tournament). It names itself the active client while it plays this round and clears that as
    // it goes, so the pointer is only followed through Live(), while it is still the active one.
    LiveRoundClient* client = nullptr;
    EState state = EState::Init;
    bool isGameInitialized = false;
    std::map<std::int32_t, std::shared_ptr<TivProtoBroker::PlayerData>> remotePlayers;
    std::int32_t myRound = -1;
    int listener = -1;
};

}  // namespace Tivra3PrimeCommon
