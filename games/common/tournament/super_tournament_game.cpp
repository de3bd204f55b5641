/*
 * Holds a tournament game at time 0 until the server's start time passes, then runs it on the
 * round's shared clock and announces the other players. OnCreate takes the client, OnStart picks
 * single-player or waiting, and OnUpdate makes the step into play. Tournament data reaches
 * HandleUpdate through the listener and once from OnStartRecordReady. Each use of the client goes
 * through Live(), so the game carries on when the client has gone.
 */
#include "games/common/tournament/super_tournament_game.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace Tivra3PrimeCommon {

using TivProtoBroker::ESuperTournamentTimeSyncMode;
using TivProtoBroker::SuperTournamentData;

// The only place the client is taken: one that becomes active later is not picked up.
void SuperTournamentGame::OnCreate() {
    client = LiveRoundClient::Active();
}

// Only compares the stored pointer, never follows it; another client having become active also
// gives null.
LiveRoundClient* SuperTournamentGame::Live() const {
    return client && LiveRoundClient::Active() == client ? client : nullptr;
}

void SuperTournamentGame::OnStart() {
    LiveRoundClient* live = Live();
    if (!live) {
        state = EState::SinglePlayer;
        return;
    }
    state = EState::PreMultiplayer;
    // The callback captures this object, so OnDestroy has to remove it.
    listener = live->AddUpdateListener([this](const SuperTournamentData& data) { HandleUpdate(data); });
    live->EnqueueHardSyncStartReady(live->Data().CurrentRound);
}

void SuperTournamentGame::OnUpdate() {
    LiveRoundClient* live = Live();
    if (state != EState::PreMultiplayer || !live) {
        return;
    }
    auto round = live->Data().CurrentRoundData();
    // A start time of 0 or less means none is set. With a start at 12.5, a frame at server time
    // 12.6 begins play with the round's clock at about 0.1, so devices that notice at different
    // moments still agree.
    if (round && round->HardSyncStartTime > 0 && live->ServerTime() > round->HardSyncStartTime) {
        state = EState::Multiplayer;
        live->HardSyncGameTime(round->HardSyncStartTime);
    }
}

void SuperTournamentGame::OnDestroy() {
    if (LiveRoundClient* live = Live(); live && listener >= 0) {
        live->RemoveUpdateListener(listener);
        listener = -1;
    }
}

float SuperTournamentGame::GameTime() const {
    // Tested before the client, as the round's clock has no agreed zero until OnUpdate has
    // synchronised it.
    if (state == EState::PreMultiplayer) {
        return 0.0f;
    }
    LiveRoundClient* live = Live();
    return live ? live->GameTime() : static_cast<float>(tivra::Time::Now());
}

void SuperTournamentGame::OnStartRecordReady() {
    // The flag must be set first, or HandleUpdate would return at once. Updates that came earlier
    // were dropped, so the present data is handled now to make up for them.
    isGameInitialized = true;
    if (LiveRoundClient* live = Live()) {
        HandleUpdate(live->Data());
    }
}

void SuperTournamentGame::HandleLocalPlayerAction(std::int32_t action,
                                                  const TivProtoBroker::PlayerActionPayload& payload) {
    if (LiveRoundClient* live = Live()) {
        live->HandleLocalPlayerAction(action, GameTime(), payload);
    }
}

void SuperTournamentGame::SendEarlyCompletedGameMessage() {
    if (LiveRoundClient* live = Live()) {
        live->SendEarlyCompletedGameMessage();
    }
}

void SuperTournamentGame::HandleUpdate(const SuperTournamentData& data) {
    if (!isGameInitialized) {
        return;
    }
    LiveRoundClient* live = Live();
    if (!live) {
        return;
    }
    // The first update handled fixes the game's round; updates of a later round are then ignored.
    if (myRound == -1) {
        myRound = data.CurrentRound;
    }
    if (data.TimeSyncMode != ESuperTournamentTimeSyncMode::Hard || data.CurrentRound != myRound) {
        return;
    }
    if (auto round = data.CurrentRoundData()) {
        for (std::int32_t id : round->Players) {
            // Skipping the ids already in the map is what makes each announcement happen once.
            if (id == live->LocalPlayerId() || remotePlayers.contains(id)) {
                continue;
            }
            auto player = data.Players.find(id);
            if (player == data.Players.end() || !player->second) {
                continue;  // its record has not come yet; it is announced with a later update
            }
            tivra::Log::Info(
                tivra::Format("Creating Local Player For Remote Player: {0}, {1}", id, player->second->Name));
            // Stored before the event, so a handler that reads RemotePlayers() finds the new
            // player there.
            remotePlayers[id] = player->second;
            RemotePlayerAdded.Raise(*player->second);
        }
    }
    SuperTournamentUpdated.Raise(data);
}

}  // namespace Tivra3PrimeCommon
