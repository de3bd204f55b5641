#pragma once
// What a game that plays a tournament round live with the other players may ask of the tournament client. The
// tournament mode implements it and names its client here while a round's game is loaded; a game never reaches the
// tournament mode itself.

#include <cstdint>
#include <functional>

#include "tournament/protocol/client_messages.h"
#include "tournament/protocol/super_tournament_data.h"

namespace Tivra3PrimeCommon {

class LiveRoundClient {
public:
    virtual ~LiveRoundClient() = default;

    // The server's clock, and the round's clock: the server's plus the round's offset.
    virtual float ServerTime() const = 0;
    virtual float GameTime() const = 0;
    // The round's clock reads 0 at this server time from now on.
    virtual void HardSyncGameTime(float hardSyncStartTime) = 0;

    virtual const TivProtoBroker::SuperTournamentData& Data() const = 0;
    virtual std::int32_t LocalPlayerId() const = 0;

    // Ready for the synchronised start of a round: batched, without a fast send.
    virtual void EnqueueHardSyncStartReady(std::int32_t roundIndex) = 0;
    // One local action at a round time: batched and sent fast.
    virtual void HandleLocalPlayerAction(std::int32_t action, float time,
                                         const TivProtoBroker::PlayerActionPayload& payload) = 0;
    // The round is over for this player before its game returns; sent once a round.
    virtual void SendEarlyCompletedGameMessage() = 0;

    // Called after each applied update of the tournament; the id leaves it again.
    virtual int AddUpdateListener(std::function<void(const TivProtoBroker::SuperTournamentData&)> listener) = 0;
    virtual void RemoveUpdateListener(int id) = 0;

    // The client of the round now loaded, or none outside a tournament.
    static LiveRoundClient* Active() { return active; }
    static void SetActive(LiveRoundClient* client) { active = client; }

private:
    // Set by the client as it loads a round's game, and cleared by it when it ends the tournament or goes.
    static inline LiveRoundClient* active = nullptr;
};

}  // namespace Tivra3PrimeCommon
