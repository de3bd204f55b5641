// The client's link: the driver, the endpoint from the backend's game session, connecting, noticing a lost link
// and reconnecting in two stages (the entry's status first, then the same endpoint), and the windows of failure.

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/protocol/error_catalog.h"
#include "tournament/protocol/settings.h"

namespace TivSuperTournament {

using namespace TivProtoBroker;
using Catalog = ProtoBrokerErrorCatalog;

namespace {

std::string EndpointText(const tivra::Endpoint& endpoint) {
    return endpoint.address + ":" + std::to_string(endpoint.port);
}

std::string Generic() {
    return std::string(Catalog::GENERIC_ERROR_MESSAGE);
}

}  // namespace

// The new state is stored before the callback runs, so a listener that reads connectionState sees
// it. The callback also fires when the same state is set again.
void SuperTournamentClient::SetConnectionState(EConnectionState state) {
    connectionState = state;
    if (ConnectionStateChanged) {
        ConnectionStateChanged(state);
    }
}

void SuperTournamentClient::StartConnecting() {
    StartConnectingSub();
}

void SuperTournamentClient::StartConnectingSub() {
    // Before the first frame the clock is not known yet: the first frame starts the wait.
    startConnectingTime = clockStarted ? realTime : -1;
    // These belong to one round of connecting and start over with it;
    // connectToStaticEndpointAttempts is not among them and keeps counting across rounds.
    connectionAttemptCount = 0;
    joinAnswered = false;
    SetConnectionState(EConnectionState::Connecting);
    if (!CreateDriver()) {
        return;
    }
    if (ShouldConnectToGameLift()) {
        _gameliftGameSessionAttempts = 0;
        FetchGameLiftGameSessionThenConnect();
    } else {
        GetStaticEndpointThenConnect();
    }
}

// The first two attempts pass a retry to the failure window; from the third on, retry stays an
// empty function.
void SuperTournamentClient::GetStaticEndpointThenConnect() {
    ++connectToStaticEndpointAttempts;
    if (settings.serverOverride == 2) {
        currentEndpoint = {settings.overrideRemoteHostAddress, settings.overrideRemoteHostPort};
    } else {
        currentEndpoint = {std::string(ProtoBrokerSettings::ServerLocal), ProtoBrokerSettings::ServerPortDev};
    }
    std::function<void()> retry;
    if (connectToStaticEndpointAttempts <= 2) {
        retry = [this] { GetStaticEndpointThenConnect(); };
    }
    ConnectToCurrentEndpoint(retry);
}

// Replaces the driver and reports whether there is one. A connection handle belongs to the driver
// that made it, so a live link should go through CleanupConnection first. On failure driver is
// left null, which the other methods test before they use it.
bool SuperTournamentClient::CreateDriver() {
    tivra::TlsSettings tls = settings.tls;
    // The settings hold milliseconds and the driver takes seconds; dividing by 1000.0 keeps the
    // fraction, so 1500 would become 1.5.
    tls.connectTimeout = ProtoBrokerSettings::ClientConnectTimeoutMs / 1000.0;
    tls.maxConnectAttempts = ProtoBrokerSettings::ClientConnectAttempts;
    tls.disconnectTimeout = ProtoBrokerSettings::ClientDisconnectTimeMs / 1000.0;
    tls.heartbeatTimeout = 0.5;
    tls.maxMessageSize = 1400;
    tls.fragmentationPayloadCapacity = ProtoBrokerSettings::FragmentedPayloadCapacity;
    tls.sendQueueCapacity = 512;
    tls.receiveQueueCapacity = 512;
    driver = std::make_unique<tivra::TlsDriver>(tls);
    if (!driver->IsCreated()) {
        driver.reset();
        host.ShowErrorWindow(Generic(), std::string(Catalog::DRIVER_INIT_FAILURE),
                             "CreateDriver ERROR - Failed to Initialize Network Driver", nullptr, "");
        return false;
    }
    return true;
}

// Asks the backend where the game runs, then connects there. The callbacks hold a plain pointer to
// this client, so it must outlive any request or window that still has one.
void SuperTournamentClient::FetchGameLiftGameSessionThenConnect() {
    ++_gameliftGameSessionAttempts;
    host.FetchGameSession(
        settings.tournamentInstanceId,
        [this](const GameSession& session) {
            _gameliftGameSessionAttempts = 0;
            tivra::Log::Info(tivra::Format("Gamelift Game Session: {0}:{1}", session.ip, session.port));
            auto endpoint = tivra::Endpoint::Parse(session.ip, session.port);
            // An address that does not parse is kept as it came: ConnectToCurrentEndpoint then
            // refuses it and can name it in the failure window.
            currentEndpoint = endpoint.value_or(tivra::Endpoint{session.ip, session.port});
            ConnectToCurrentEndpoint([this] { ValidateTournamentThenRefreshGameLiftEndpoint(); });
        },
        [this](const std::string& code, const std::string& message) {
            tivra::Log::Error("Session error " + code + ": " + message);
            const bool capacity =
                code == Catalog::GAME_SESSION_CAPACITY_EXCEEDED || code == Catalog::GAME_SESSION_LIMIT_EXCEEDED;
            std::function<void()> retry;
            // Failures one and two offer a retry, the third does not. An answer from the backend
            // sets the count back to 0.
            if (_gameliftGameSessionAttempts <= 2) {
                retry = [this] { FetchGameLiftGameSessionThenConnect(); };
            }
            host.ShowErrorWindow(capacity ? std::string(Catalog::GAME_SESSION_CAPACITY_ERROR_MESSAGE) : Generic(), code,
                                 message, retry, "");
        });
}

// The retry after a session's endpoint could not be used. The entry is checked first, so a closed
// tournament ends in the time-out exit instead of another session request; a playable one gets a
// fresh count of attempts. A failed status request may be retried without limit.
void SuperTournamentClient::ValidateTournamentThenRefreshGameLiftEndpoint() {
    host.FetchEntryStatus(
        settings.tournamentEntryInstanceId,
        [this](const EntryStatus& status) {
            if (!status.IsPlayable()) {
                ShowTimeOutExit();
                return;
            }
            _gameliftGameSessionAttempts = 0;
            FetchGameLiftGameSessionThenConnect();
        },
        [this](const std::string& code, const std::string& message) {
            host.ShowErrorWindow(
                Generic(), code, message, [this] { ValidateTournamentThenRefreshGameLiftEndpoint(); }, "");
        });
}

// Only starts the link and leaves connectionState alone; UpdateConnection watches how the attempt
// turns out. onRetry is used just when no connection could be created at all, and may be empty, as
// it is when reconnecting.
void SuperTournamentClient::ConnectToCurrentEndpoint(std::function<void()> onRetry) {
    tivra::Log::Info("Connecting to: " + currentEndpoint.address);
    // Clearing the old handle first makes the IsCreated test below speak for this attempt alone,
    // even if the address is refused and Connect is not called.
    connection = {};
    if (driver && tivra::Endpoint::Parse(currentEndpoint.address, currentEndpoint.port)) {
        connection = driver->Connect(currentEndpoint);
    }
    if (delegates) {
        delegates->EmitConnectingToServer(currentEndpoint.address, currentEndpoint.port);
    }
    if (!connection.IsCreated()) {
        tivra::Log::Warning("ConnectToCurrentEndpoint error NCO003");
        host.ShowErrorWindow(
            Generic(), std::string(Catalog::CONNECTION_INIT_FAILURE),
            "NetworkConnection ERROR: Fail to create driver when connecting to " + EndpointText(currentEndpoint),
            std::move(onRetry), "");
    }
}

// Returns true only when it has just found the link lost and moved to Disconnected, which the next
// update acts on. With no driver or no connection it returns false, so false does not prove that a
// link is up.
bool SuperTournamentClient::CheckForDisconnect() {
    if (connection.IsCreated() && driver) {
        tivra::LinkState state = driver->State(connection);
        if (state == tivra::LinkState::Disconnected || state == tivra::LinkState::Disconnecting) {
            SetConnectionState(EConnectionState::Disconnected);
            return true;
        }
    }
    return false;
}

// The transport gave up, or nothing answered for 61 s: the player may start again with a fresh handshake.
void SuperTournamentClient::ShowConnectFailure(bool transportGaveUp) {
    ++connectionAttemptCount;
    const std::string details =
        (transportGaveUp ? "Connection ERROR. Driver failed to establish the connection to "
                         : "Connection TIMEOUT. Driver failed to establish the connection to ") +
        EndpointText(currentEndpoint) + " (" + std::to_string(connectionAttemptCount) + " attempts)" +
        (transportGaveUp ? "." : "");
    host.ShowErrorWindow(
        Generic(), std::string(Catalog::GAME_SESSION_CONNECTION_NEVER_CONNECTED), details,
        [this] {
            // The old link must go before StartConnecting replaces the driver that owns it. The
            // client state is looked at when the player retries, not when the window opens.
            CleanupConnection();
            // A join that was never answered is sent again on the new link.
            if (_clientState == EClientState::JoiningSuperTournament) {
                SetClientState(EClientState::Init);
            }
            StartConnecting();
        },
        "");
}

// Drives the link once per update. One start time serves connecting, the handshake and the first
// join, so the three share a single give-up period instead of getting one each.
void SuperTournamentClient::UpdateConnection(float deltaTime) {
    // Takes up the -1 left by a start before the first frame: the wait begins now, so overdue is
    // false in this update.
    if (startConnectingTime < 0) {
        startConnectingTime = realTime;
    }
    const bool overdue = realTime - startConnectingTime > kConnectGiveUpSeconds;
    switch (connectionState) {
        case EConnectionState::Connecting:
            if (connection.IsCreated() && driver &&
                (driver->State(connection) == tivra::LinkState::Disconnected ||
                 driver->State(connection) == tivra::LinkState::Disconnecting)) {
                ShowConnectFailure(true);
            } else if (overdue) {
                ShowConnectFailure(false);
            }
            break;
        case EConnectionState::WaitingForServerHandshake:
            // The lost link is tested first, so a link that drops after the deadline leads to a
            // reconnect and not to the connect failure window.
            if (!CheckForDisconnect() && overdue) {
                // A server that never answers the handshake would hold the player here for ever.
                SetConnectionState(EConnectionState::Connecting);
                ShowConnectFailure(false);
            }
            break;
        case EConnectionState::Connected:
            // Game logic and sending run only on a link that has just been found alive; after a
            // loss both are skipped in the same update.
            if (!CheckForDisconnect()) {
                if (_clientState == EClientState::JoiningSuperTournament && !joinAnswered && overdue) {
                    // Nor may an unanswered join.
                    SetConnectionState(EConnectionState::Connecting);
                    ShowConnectFailure(false);
                    break;
                }
                RunStateMachine(deltaTime);
                UpdateOutgoingMessages();
            }
            break;
        case EConnectionState::Disconnected:
            // Relies on the order of EClientState: InterGame (11) and everything before it
            // reconnects, MissedCut (12) and everything after it does not. A new state must be
            // placed with this in mind.
            if (_clientState < EClientState::MissedCut) {
                tournamentStatusCheckAttempts = 0;
                StartReconnectingA_VerifyTournamentStatus();
            } else {
                HandleDisconnectOnMissState();
            }
            break;
        case EConnectionState::ReconnectingA_VerifyTournamentStatus:
            // Asks again when a status request has brought no move to another state within 8
            // seconds.
            if (realTime - lastTournamentStatusCheckAt > 8.0) {
                StartReconnectingA_VerifyTournamentStatus();
            }
            break;
        case EConnectionState::ReconnectingB_ConnectToGameServer:
            // reconnectAt is set to -1 once used, so each pass through this stage makes one
            // connection attempt, not one per update.
            if (reconnectAt >= 0 && realTime >= reconnectAt) {
                reconnectAt = -1;
                injectedDelayBeforeReconnecting = 0;
                // The handshake's wait runs from this attempt: time before it (a while in the background, which
                // is what often ended the link) is no wait for an answer.
                startConnectingTime = realTime;
                ConnectToCurrentEndpoint(nullptr);
            }
            reconnectingTimeAccum += deltaTime;
            // The 10 seconds run from the start of the stage and include the wait before
            // connecting: an injected delay of 5 seconds plus the usual 0.2 leaves about 4.8 for
            // the link itself.
            if (reconnectingTimeAccum > 10.0f) {
                SetConnectionState(EConnectionState::Reconnecting_Failed);
                host.ShowErrorWindow(
                    Generic(), std::string(Catalog::CONNECTION_CODE),
                    "Failed to connect to the server (" + EndpointText(currentEndpoint) + ")",
                    [this] { StartReconnectingA_VerifyTournamentStatus(); }, "");
            }
            break;
        case EConnectionState::Init:
        // Nothing runs by itself here; after a failed reconnect the window's retry starts the
        // status check again.
        case EConnectionState::Reconnecting_Failed:
            break;
    }
}

void SuperTournamentClient::HandleConnect() {
    // The link can still come up while the failure window is open, since the window drops the old
    // link only on retry; the window is then out of date.
    host.HideErrorWindowCodes({std::string(Catalog::GAME_SESSION_CONNECTION_NEVER_CONNECTED)});
    StartHandshake(false);
}

void SuperTournamentClient::HandleReconnect() {
    StartHandshake(true);
    lobbyTimeAccum = 0;
    InGameTimeAccum = 0;
    intergameTimeAccum = 0;
    // Restarts the 30 seconds within which StartReconnectingA_VerifyTournamentStatus still accepts
    // an entry that already has a score.
    _gainedFocusAt = realTime;
    analytics.RecordReconnectingTime(gameClock - reconnectStartedAt);
    host.HideErrorWindowCodes({std::string(Catalog::CONNECTION_CODE)});
}

// First stage of reconnecting. Calls are ignored while the player is leaving or the second stage
// is running, so a late retry cannot restart an attempt under way. From Reconnecting_Failed the
// call is accepted.
void SuperTournamentClient::StartReconnectingA_VerifyTournamentStatus() {
    if (_clientState == EClientState::PreExiting || _clientState == EClientState::Exiting ||
        connectionState == EConnectionState::ReconnectingB_ConnectToGameServer) {
        return;
    }
    analytics.RecordReconnectAttempt();
    reconnectStartedAt = gameClock;
    // Before the lobby (states 0 to 4) the entry's status is not asked for and the second stage
    // starts directly.
    if (_clientState < EClientState::OpenLobby) {
        StartReconnectingB_ConnectToGameServer();
        return;
    }
    ++tournamentStatusCheckAttempts;
    lastTournamentStatusCheckAt = realTime;
    SetConnectionState(EConnectionState::ReconnectingA_VerifyTournamentStatus);
    host.FetchEntryStatus(
        settings.tournamentEntryInstanceId,
        [this](const EntryStatus& status) {
            // The answer may come late, and repeated requests can bring several. The first good
            // one moves on to the second stage; those after it find the state changed and must not
            // tear down the new link.
            if (_clientState == EClientState::PreExiting || _clientState == EClientState::Exiting ||
                connectionState == EConnectionState::Connected ||
                connectionState == EConnectionState::ReconnectingB_ConnectToGameServer ||
                connectionState == EConnectionState::Reconnecting_Failed) {
                return;
            }
            // An entry with a score may still reconnect shortly after focus or a reconnect: 12
            // seconds after it the client goes on, 45 seconds after it the player gets the
            // time-out exit.
            if (!status.IsPlayable() || (!status.score.empty() && realTime - _gainedFocusAt > 30.0)) {
                ShowTimeOutExit();
                return;
            }
            StartReconnectingB_ConnectToGameServer();
        },
        [this](const std::string& code, const std::string& message) {
            // The state stays as it is, so the 8 second check goes on asking while the window is
            // open.
            if (_clientState != EClientState::FailedLoadGame) {
                host.ShowErrorWindow(
                    Generic(), code, message, [this] { StartReconnectingA_VerifyTournamentStatus(); }, "");
            }
        });
}

// Second stage: drops the old link, makes a new driver and sets the time of the attempt, which
// UpdateConnection then makes to the unchanged currentEndpoint. Cleanup has to come before
// CreateDriver, as it would otherwise discard the new driver.
void SuperTournamentClient::StartReconnectingB_ConnectToGameServer() {
    reconnectingTimeAccum = 0;
    tournamentStatusCheckAttempts = 0;
    SetConnectionState(EConnectionState::ReconnectingB_ConnectToGameServer);
    CleanupConnection();
    CreateDriver();
    reconnectAt = realTime + injectedDelayBeforeReconnecting + 0.2;
}

void SuperTournamentClient::HandleDisconnectOnMissState() {
    // Called for MissedCut and later states, so the comparison leaves MissedCut, FinalWinner,
    // Aborted and PreExiting. In the other states, or with no round game loaded, the lost link is
    // passed over in silence.
    if (_clientState <= EClientState::PreExiting && host.RoundGameLoaded()) {
        ShowTimeOutExit();
    }
}

void SuperTournamentClient::ShowTimeOutExit() {
    analytics.RecordEndReason(SuperTournamentEndReason::TimeOut, "");
    host.ShowSafeExit(std::string(Catalog::TOURNAMENT_ALREADY_CLOSED_TITLE),
                      std::string(Catalog::TOURNAMENT_ALREADY_CLOSED_MESSAGE),
                      std::string(Catalog::TOURNAMENT_ALREADY_CLOSED_BUTTON_LABEL), SuperTournamentEndReason::TimeOut);
}

// Closes the link in a fixed order: the incoming queue is drained while driver and link still
// exist, and the driver gets one last Update after Disconnect because it is destroyed right
// afterwards. The handle is cleared with it, so no later check asks a new driver about an old
// link.
void SuperTournamentClient::CleanupConnection() {
    DrainIncomingMessageQueue();
    if (driver && connection.IsCreated()) {
        driver->Disconnect(connection);
        driver->Update(realTime);
    }
    connection = {};
    driver.reset();
}

// Cuts the link but keeps the driver and the handle, so CheckForDisconnect notices the loss and
// the ordinary reconnect path runs.
void SuperTournamentClient::InjectDisconnect(bool longDelay) {
    if (driver && connection.IsCreated()) {
        driver->Disconnect(connection);
        driver->Update(realTime);
    }
    if (longDelay) {
        // Holds for one reconnect: the attempt then waits 5.2 seconds, and UpdateConnection sets
        // the delay back to 0 as it connects.
        injectedDelayBeforeReconnecting = 5.0f;
    }
}

}  // namespace TivSuperTournament
