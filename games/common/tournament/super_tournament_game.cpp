#include "games/common/tournament/super_tournament_game.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace Tivra3PrimeCommon {

using TivProtoBroker::ESuperTournamentTimeSyncMode;
using TivProtoBroker::SuperTournamentData;

void SuperTournamentGame::OnCreate() {
    client = LiveRoundClient::Active();
}

void SuperTournamentGame::OnStart() {
    if (!client) {
        state = EState::SinglePlayer;
        return;
    }
    state = EState::PreMultiplayer;
    listener = client->AddUpdateListener([this](const SuperTournamentData& data) { HandleUpdate(data); });
    client->EnqueueHardSyncStartReady(client->Data().CurrentRound);
}

void SuperTournamentGame::OnUpdate() {
    if (state != EState::PreMultiplayer || !client) {
        return;
    }
    auto round = client->Data().CurrentRoundData();
    if (round && round->HardSyncStartTime > 0 && client->ServerTime() > round->HardSyncStartTime) {
        state = EState::Multiplayer;
        client->HardSyncGameTime(round->HardSyncStartTime);
    }
}

void SuperTournamentGame::OnDestroy() {
    if (client && listener >= 0) {
        client->RemoveUpdateListener(listener);
        listener = -1;
    }
}

float SuperTournamentGame::GameTime() const {
    if (state == EState::PreMultiplayer) {
        return 0.0f;
    }
    return client ? client->GameTime() : static_cast<float>(tivra::Time::Now());
}

void SuperTournamentGame::OnStartRecordReady() {
    isGameInitialized = true;
    if (client) {
        HandleUpdate(client->Data());
    }
}

void SuperTournamentGame::HandleLocalPlayerAction(std::int32_t action,
                                                  const TivProtoBroker::PlayerActionPayload& payload) {
    if (client) {
        client->HandleLocalPlayerAction(action, GameTime(), payload);
    }
}

void SuperTournamentGame::SendEarlyCompletedGameMessage() {
    if (client) {
        client->SendEarlyCompletedGameMessage();
    }
}

void SuperTournamentGame::HandleUpdate(const SuperTournamentData& data) {
    if (!isGameInitialized) {
        return;
    }
    if (myRound == -1) {
        myRound = data.CurrentRound;
    }
    if (data.TimeSyncMode != ESuperTournamentTimeSyncMode::Hard || data.CurrentRound != myRound) {
        return;
    }
    if (auto round = data.CurrentRoundData()) {
        for (std::int32_t id : round->Players) {
            if (id == client->LocalPlayerId() || remotePlayers.contains(id)) {
                continue;
            }
            auto player = data.Players.find(id);
            if (player == data.Players.end() || !player->second) {
                continue;  // its record has not come yet; it is announced with a later update
            }
            tivra::Log::Info("Creating Local Player For Remote Player: " + std::to_string(id) + ", " +
                             player->second->Name);
            remotePlayers[id] = player->second;
            RemotePlayerAdded.Raise(*player->second);
        }
    }
    SuperTournamentUpdated.Raise(data);
}

}  // namespace Tivra3PrimeCommon
