#pragma once
// The tournament client: the one live link of a player with the tournament server. It finds the server through the
// backend's game session, connects over TLS, joins, follows the replicated tournament through the lobby and every
// round, reports the round's score and leaves with the server's rank score. It holds no screens: what it shows and
// what it asks of the SDK and the backend goes through its host (ClientHost), so that it runs the same in the
// tournament scene and in a test on a virtual clock.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/tls_link.h"
#include "games/common/tournament/live_round_client.h"
#include "tournament/mode/client_host.h"
#include "tournament/mode/client_states.h"
#include "tournament/mode/game_delegates.h"
#include "tournament/mode/super_tournament_analytics.h"
#include "tournament/protocol/base_message.h"
#include "tournament/protocol/client_data.h"
#include "tournament/protocol/client_messages.h"
#include "tournament/protocol/server_messages.h"
#include "tournament/protocol/super_tournament_data.h"

namespace TivSuperTournament {

class SuperTournamentClient : public Tivra3PrimeCommon::LiveRoundClient {
public:
    // `delegates`, when given, is the scene's event hub: the client raises its StartPlaying and ConnectingToServer,
    // and hears its disconnect requests and the test console's start.
    SuperTournamentClient(ClientHost& host, ClientSettings settings, GameDelegates* delegates = nullptr);
    ~SuperTournamentClient() override;
    SuperTournamentClient(const SuperTournamentClient&) = delete;
    SuperTournamentClient& operator=(const SuperTournamentClient&) = delete;

    // The newest client of this process that still exists, or null (the local stand-ins pump its link).
    static SuperTournamentClient* Current();

    // Fetches the player's name and photo, then connects. Only from Init.
    void StartProcess();
    // One frame: `realTime` is the real time since start-up, `deltaTime` the frame's scaled time.
    void Update(double realTime, float deltaTime);

    // ---- connection ----
    EConnectionState ConnectionState() const { return connectionState; }
    EClientState ClientState() const { return _clientState; }
    void StartConnecting();
    // The test console's choices: the server to connect to, the size and lobby time the join asks for, and the
    // bots. Before its start only.
    void ApplyTestConsole(TestConsoleChoices choices);
    // Whether the client waits for the test console's start before it connects.
    bool WaitingForTestConsole() const {
        return settings.waitForTestConsole && !testConsoleStarted && connectionState == EConnectionState::Init;
    }
    void CleanupConnection();
    void InjectDisconnect(bool longDelay = false);
    tivra::TlsDriver* Driver() const { return driver.get(); }

    // ---- messages ----
    // Sends at once on a pipeline; false when the link can't take it.
    bool Send(TivProtoBroker::EPBMessageType type, const TivProtoBroker::BaseMessage* message, bool reliable,
              std::optional<float> timeOverride = std::nullopt);
    // Batches a message until the server acknowledges its id; `onAck` runs once then.
    std::int32_t EnqueueOutgoingMessage(TivProtoBroker::EPBMessageType type,
                                        std::shared_ptr<const TivProtoBroker::BaseMessage> message,
                                        std::function<void()> onAck = nullptr, bool highPerformanceSend = false);
    void HandleLocalPlayerAction(std::int32_t action, float time,
                                 const TivProtoBroker::PlayerActionPayload& payload) override;
    std::size_t WaitingOutgoing() const { return outgoingMessages.size(); }
    std::size_t QueuedIncoming() const { return incomingMessageQueue.size(); }

    float ServerTime() const override;
    float GameTime() const override { return ServerTimeToGameTime + ServerTime(); }
    bool HasServerTime() const { return hasServerTime; }
    void HardSyncGameTime(float hardSyncStartTime) override;

    // What a live round's game asks (the seam of games/common); the client names itself to it for its rounds.
    void EnqueueHardSyncStartReady(std::int32_t roundIndex) override;
    void SendEarlyCompletedGameMessage() override { SendCompletedGameMessage(ESendCompletedGameMessageReason::Early); }
    int AddUpdateListener(std::function<void(const TivProtoBroker::SuperTournamentData&)> listener) override;
    void RemoveUpdateListener(int id) override;

    // ---- the tournament ----
    TivProtoBroker::SuperTournamentData& Data() { return *superTournamentData; }
    const TivProtoBroker::SuperTournamentData& Data() const override { return *superTournamentData; }
    std::int32_t LocalPlayerId() const override { return LocalClientData.Id; }
    std::shared_ptr<TivProtoBroker::PlayerData> LocalPlayerData() const;
    std::int32_t ClientRound() const { return clientRound; }
    bool ClientWasSoftCut() const { return clientWasSoftCut; }
    bool ClientWasHardCut() const { return clientWasHardCut; }
    // The screens take the cut as told once they have warned of it.
    void SetClientWasSoftCut(bool cut) { clientWasSoftCut = cut; }
    void SetClientWasHardCut(bool cut) { clientWasHardCut = cut; }
    // How long the client has been in the lobby and between rounds, for what waits a moment there.
    float LobbyTimeAccum() const { return lobbyTimeAccum; }
    float IntergameTimeAccum() const { return intergameTimeAccum; }
    bool ClientInLobbyPregame() const { return clientInLobbyPregame; }
    const std::string& LocalPlayerName() const { return localPlayerName; }
    const std::string& LocalProfilePhotoUrl() const { return localProfilePhotoUrl; }
    // The player's own score and round state of the client's round before the server confirms them: playing, or
    // its game over. Neither outlives the round: a new round's pre-game clears both.
    std::optional<std::int32_t> LocalPlayerScoreOverride() const { return localPlayerScoreOverride; }
    std::optional<TivProtoBroker::TournamentRoundData::EPlayerRoundState> LocalPlayerStateOverride() const {
        return localPlayerStateOverride;
    }
    float ApproxLobbyTimeRemaining() const { return approxLobbyTimeRemaining; }
    const std::string& VariablePrizeInfoText() const { return variablePrizeInfo; }
    SuperTournamentEndReason EndReason() const { return analytics.EndReason(); }
    SuperTournamentAnalytics& Analytics() { return analytics; }
    int ConnectionAttemptCount() const { return connectionAttemptCount; }

    void PlayNow() { playNowRequested = true; }
    bool PlayNowRequested() const { return playNowRequested; }
    bool Simulated() const { return settings.simulated; }
    const ClientSettings& Settings() const { return settings; }
    void BlockPregame(float duration);
    // The countdown ended: the round's game loads.
    void StartPlayingCurrentRound();
    // Round game reports.
    void ScoreChanged(std::int32_t score);
    void HandleSubmitScore(std::int32_t score);
    void HandleAchievements(const std::vector<std::string>& statsJson);
    void SendCompletedGameMessage(ESendCompletedGameMessageReason reason);
    // The round's game asked to go back; false once leaving has begun or when it is already on its way.
    bool HandleReturnToContainerPre();
    // The round's game is unloaded.
    void GameUnloaded();
    // The round's game scene is loaded (the host calls it); it then plays.
    void OnRoundGameLoaded();
    // An SDK error of the round's game: a failed load may be tried again, anything else ends the tournament.
    void OnPrimeError(const std::string& errorString);
    void TryLoadToGameAfterFailed();
    void SendEmoji(std::int32_t emojiId);
    // The app came back from the background or regained focus.
    void OnApplicationFocusRegained();

    // A variable-prize tournament's pool: every value, the one selected for this player, and the rank prizes.
    struct VariablePrizeInfo {
        std::vector<std::string> PrizeValues;
        std::string SelectedPrize;
        std::string TournamentInstanceId;
        std::vector<std::string> RankPrizes;
    };
    const std::vector<std::string>& VelmaroPrizeValues() const { return velmaro_prizeValues; }
    const std::string& GetVelmaroSelectedPrize() const { return velmaro_selectedPrize; }
    std::int32_t VariablePrizeRankCount() const { return variablePrizeRankCount; }
    std::function<void(const VariablePrizeInfo&)> VariablePrizeDataReceived;
    std::function<void(std::int32_t playerId, std::int32_t emojiId, float)> ReceivedEmoji;
    // The replicated prize pool changed, with its new value.
    std::function<void(float)> PrizePoolChanged;

    // Leaves: tells the server, closes the link, submits the rank score and hands back to the host.
    void CompleteTournamentAndReturnToContainer(bool isError, const std::string& errorMessage);
    void ErrorWindowQuitPressed(const std::string& errorMessage, const std::string& errorCode);
    bool HasSubmittedRankScore() const { return hasSubmittedRankScore; }

    // Raised after each change.
    std::function<void(EClientState)> StateChanged;
    std::function<void(EConnectionState)> ConnectionStateChanged;
    std::function<void(TivProtoBroker::SuperTournamentData&)> SuperTournamentUpdated;

    static constexpr double kConnectGiveUpSeconds = 61.0;
    static constexpr std::size_t IncomingMessageQueueSoftCap = 1024;

private:
    struct OutgoingMessage {
        std::int32_t MessageId = 0;
        TivProtoBroker::EPBMessageType MessageType = TivProtoBroker::EPBMessageType::None;
        std::shared_ptr<const TivProtoBroker::BaseMessage> Message;
        std::function<void()> OnAck;
    };
    struct IncomingMessage {
        TivProtoBroker::EPBMessageType type;
        float time;
        std::vector<std::uint8_t> payload;
    };

    // connection.cpp
    void SetConnectionState(EConnectionState state);
    void StartConnectingSub();
    bool CreateDriver();
    void FetchGameLiftGameSessionThenConnect();
    bool ShouldConnectToGameLift() const { return settings.serverOverride == 0; }
    void GetStaticEndpointThenConnect();
    void ValidateTournamentThenRefreshGameLiftEndpoint();
    void ConnectToCurrentEndpoint(std::function<void()> onRetry);
    bool CheckForDisconnect();
    void UpdateConnection(float deltaTime);
    void ShowConnectFailure(bool transportGaveUp);
    void HandleConnect();
    void HandleReconnect();
    void StartReconnectingA_VerifyTournamentStatus();
    void StartReconnectingB_ConnectToGameServer();
    void HandleDisconnectOnMissState();
    void ShowTimeOutExit();

    // messaging.cpp
    // A send in two steps: the packet's header, then (after its body is written) the packet to the link. BeginSend
    // is false without a link; the send in progress is remembered for EndSend's error log.
    bool BeginSend(TivProtoBroker::EPBMessageType type, TivProtoBroker::ByteWriter& writer, bool reliable,
                   std::optional<float> timeOverride);
    int EndSend(const TivProtoBroker::ByteWriter& writer);
    void UpdateOutgoingMessages();
    void ProcessIncomingMessages();
    void ConsumeMessage(const std::vector<std::uint8_t>& packet);
    void HandleServerMessageBatchAck(TivProtoBroker::ByteReader& reader);
    void HandleServerDataPatch(TivProtoBroker::ByteReader& reader);
    void HandleServerTimeSync(TivProtoBroker::ByteReader& reader);
    void EnqueueIncomingMessage(TivProtoBroker::ByteReader& reader, TivProtoBroker::EPBMessageType type, float time);
    void StartHandshake(bool isReconnect);
    void UpdateTimeSync();
    void SendClientTimeSync();
    void CompleteTimeSync();
    void DrainIncomingMessageQueue() { incomingMessageQueue.clear(); }
    void SendThrottledReports();

    // states.cpp
    void SetClientState(EClientState state);
    // Tells the listeners of the new state.
    void ClientStateChanged(EClientState state);
    void RunStateMachine(float deltaTime);
    void StartJoiningSuperTournament();
    void HandleServerAcceptJoin(TivProtoBroker::ByteReader& reader);
    void HandleServerRejection(TivProtoBroker::ByteReader& reader);
    void HandleServerShutdownError(TivProtoBroker::ByteReader& reader);
    void OnStartRecordReady(std::uint32_t seed);
    void BeginPreGame();
    bool CheckForHardCut();
    void OnWinnerOrMissedCut();
    void AfterPatch();
    void SubmitRankScore();
    void Abort();
    void StartExit();
    void RunExit();
    void EndRoundGame(bool soft);
    void ShowFailToLoadGameAndRetry(const std::string& errorString);
    bool CheckBlockPregame() const { return gameClock >= blockPregameUntilSeconds; }
    void UpdateLocalScore(std::int32_t score, bool isFinal);
    // After the round's game is unloaded: the local token shows its final score, and the client waits between
    // rounds.
    void HandleReturnToContainerPost();

    ClientHost& host;
    ClientSettings settings;
    // The world's own event hub: the world also holds the client's component, so the hub outlives the client.
    GameDelegates* delegates = nullptr;
    int injectListener = -1, injectLongListener = -1, debugStartListener = -1;
    void OnDebugMenuStartClicked();
    void OnUserDataFetched();
    bool userDataFetched = false;
    bool testConsoleStarted = false;

    // connection
    EConnectionState connectionState = EConnectionState::Init;
    std::unique_ptr<tivra::TlsDriver> driver;
    tivra::ConnectionHandle connection;
    int connectionAttemptCount = 0;
    double startConnectingTime = 0;
    tivra::Endpoint currentEndpoint;
    int _gameliftGameSessionAttempts = 0;
    int connectToStaticEndpointAttempts = 0;
    float injectedDelayBeforeReconnecting = 0;
    double reconnectStartedAt = 0;
    int tournamentStatusCheckAttempts = 0;
    double lastTournamentStatusCheckAt = 0;
    float reconnectingTimeAccum = 0;
    double reconnectAt = -1;  // when stage B connects, on the real clock
    double _gainedFocusAt = 0;
    int sendError = 0;
    bool joinAnswered = false;

    // messages
    std::map<std::int32_t, OutgoingMessage> outgoingMessages;
    TivProtoBroker::EPBMessageType currentMessageType = TivProtoBroker::EPBMessageType::None;
    bool currentReliable = false;
    std::optional<float> currentTimeOverride;
    std::int32_t messageIdCounter = 0;
    bool highPerfSendRequested = false;
    double lastMessageBatch = 0;
    std::vector<IncomingMessage> incomingMessageQueue;
    std::vector<double> TimeSyncTimeDiffs;
    int TimeSyncReceiveCount = 0;
    bool hasServerTime = false;
    double RealTimeToServerTime = 0;
    double lastClientTimeSyncTime = -1;
    float ServerTimeToGameTime = 0;
    std::int32_t actionIdCounter = 0;
    double realTime = 0;
    bool clockStarted = false;

    // the tournament
    EClientState _clientState = EClientState::Init;
    std::unique_ptr<TivProtoBroker::SuperTournamentData> superTournamentData;
    // This client as the protocol knows it: its player id, made once at construction.
    TivProtoBroker::ClientData LocalClientData{0, TivProtoBroker::ClientData::EMode::Normal};
    std::string localPlayerName = "YOU";
    std::string localProfilePhotoUrl;
    std::int32_t clientRound = -1;
    bool clientInLobbyPregame = false;
    bool clientWasSoftCut = false;
    bool clientWasHardCut = false;
    float lobbyTimeAccum = 0;
    float InGameTimeAccum = 0;
    float intergameTimeAccum = 0;
    double gameClock = 0;  // scaled time since the client began
    double blockPregameUntilSeconds = 0;
    std::int32_t hardCutCounterLast = 0;
    std::optional<TivProtoBroker::MSG_ServerMissedCut> msgReceivedCut;
    bool HasReceivedFinalWinner = false;
    bool isScoreUpdatePending = false;
    std::uint16_t scoreUpdateCounter = 0;
    double lastScoreUpdate = -100;
    std::optional<std::int32_t> pendingEmoji;
    double lastEmojiUpdate = -100;
    bool playNowRequested = false;
    bool hasSentCompletedGameMessage = false;
    std::vector<std::string> _lastRoundAchievements;
    // The round's working and final score live in the host's protected value store, under keys made afresh for
    // each client.
    std::string roundWorkingScoreKey;
    std::string roundFinalScoreKey;
    std::int32_t RoundWorkingScore() const;
    void SetRoundWorkingScore(std::int32_t score);
    std::int32_t RoundFinalScore() const;
    void SetRoundFinalScore(std::int32_t score);
    bool hasSubmittedRankScore = false;
    bool isHandlingQuitPressed = false;
    bool leaving = false;
    double exitTimeoutAt = -1;
    int exitStep = 0;
    double exitStepAt = 0;
    bool exitIsError = false;
    std::string exitError;
    double countdownEndsAt = 0;
    float approxLobbyTimeRemaining = 0;
    std::string variablePrizeInfo;
    bool scoreSubmitted = false;
    bool endingRoundGame = false;
    int primeErrorCounter = 0;
    std::optional<std::int32_t> localPlayerScoreOverride;
    std::optional<TivProtoBroker::TournamentRoundData::EPlayerRoundState> localPlayerStateOverride;
    SuperTournamentAnalytics analytics;
    std::vector<std::string> velmaro_prizeValues;
    std::string velmaro_selectedPrize;
    std::int32_t variablePrizeRankCount = 0;
    void ParseAndSetVariablePrizeInfo(const std::string& json);
    void TryTriggerGameTimeOverridenWarning(float remaining, const char* failure);
    TivProtoBroker::SuperTournamentData::EState lastTournamentState = TivProtoBroker::SuperTournamentData::EState::Init;
    double roundStartTime = 0;
    bool closeTimeRecorded = false;
    TimeStamp Now() const;
    void BringRoundsUpTo(std::int32_t round);
    void OnTournamentStateChanged();
    void OnCurrentRoundChanged();
    std::map<int, std::function<void(const TivProtoBroker::SuperTournamentData&)>> updateListeners;
    int lastUpdateListener = 0;
};

}  // namespace TivSuperTournament
