// The client's way through a tournament: joining, the lobby, each round's pre-game, game and wait, the cut, and
// leaving with the server's rank score.

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/crypto.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/protocol/error_catalog.h"

namespace TivSuperTournament {

using namespace TivProtoBroker;
using Catalog = ProtoBrokerErrorCatalog;
using TState = SuperTournamentData::EState;
using RoundState = TournamentRoundData::EPlayerRoundState;

namespace {

// A value-store key of 22 characters: the base64 text of 16 random bytes, without its padding.
std::string NewScoreKey() {
    std::string key = tivra::Base64Encode(tivra::RandomBytes(16));
    // Sixteen bytes encode to 24 characters, and the last two are "==", so erasing two characters
    // from index 22 leaves the 22 that carry data.
    key.erase(22, 2);
    return key;
}

// A reference to a function-local static: the constructor and destructor assign through it, and it
// is set to null on first use, whatever order other statics are set up in.
SuperTournamentClient*& CurrentClient() {
    static SuperTournamentClient* current = nullptr;
    return current;
}

}  // namespace

SuperTournamentClient* SuperTournamentClient::Current() {
    return CurrentClient();
}

SuperTournamentClient::SuperTournamentClient(ClientHost& h, ClientSettings s, GameDelegates* d)
    : host(h), settings(std::move(s)), delegates(d), superTournamentData(std::make_unique<SuperTournamentData>()) {
    // A simulated client leaves the pointer alone, so Current() goes on returning the client that
    // plays for real.
    if (!settings.simulated) {
        CurrentClient() = this;
    }
    if (delegates) {
        // Each lambda holds a bare `this`, so the three tokens are kept for the destructor to
        // remove; a listener left behind would be called on a dead client.
        injectListener = delegates->InjectDisconnect.Add([this] { InjectDisconnect(false); });
        injectLongListener = delegates->InjectDisconnectLong.Add([this] { InjectDisconnect(true); });
        debugStartListener = delegates->DebugMenuStartClicked.Add([this] { OnDebugMenuStartClicked(); });
    }
    // The session's own randomness (the host's entropy) names the player, so that an entry played again with the
    // same entropy takes the same seat among the bots.
    do {
        // The mask clears the sign bit, so the Id is never negative. Zero is drawn again:
        // 0x80000000, for example, masks to 0 and the loop takes another number.
        LocalClientData.Id = static_cast<std::int32_t>(tivra::UnseededRandom::Next() & 0x7fffffff);
    } while (LocalClientData.Id == 0);
    // The two scores live in the host's locker under random keys of this client's own, so neither
    // score overwrites the other and two clients sharing a host do not share entries.
    roundWorkingScoreKey = NewScoreKey();
    roundFinalScoreKey = NewScoreKey();
    superTournamentData->StateChanged.Add([this] { OnTournamentStateChanged(); });
    superTournamentData->CurrentRoundChanged.Add([this] { OnCurrentRoundChanged(); });
    superTournamentData->PrizePoolChanged.Add([this] {
        if (PrizePoolChanged) {
            PrizePoolChanged(superTournamentData->PrizePool);
        }
    });
    analytics.RecordGameName(settings.gameName);
    analytics.RecordTournamentType(settings.tournamentType);
}

std::int32_t SuperTournamentClient::RoundWorkingScore() const {
    return host.GetSafeDataLocker().GetInt(roundWorkingScoreKey, 0);
}

void SuperTournamentClient::SetRoundWorkingScore(std::int32_t score) {
    host.GetSafeDataLocker().SetInt(roundWorkingScoreKey, score);
}

std::int32_t SuperTournamentClient::RoundFinalScore() const {
    return host.GetSafeDataLocker().GetInt(roundFinalScoreKey, 0);
}

void SuperTournamentClient::SetRoundFinalScore(std::int32_t score) {
    host.GetSafeDataLocker().SetInt(roundFinalScoreKey, score);
}

// A server time of -1 marks a stamp taken before the clocks were synchronised; the game clock is
// there in either case.
TimeStamp SuperTournamentClient::Now() const {
    return {gameClock, hasServerTime ? ServerTime() : -1.0f};
}

// Counts rounds up to `round`, the time since the last round began going to the last of them.
void SuperTournamentClient::BringRoundsUpTo(std::int32_t round) {
    // A round already counted is passed over, so the state change, the round change and the exit
    // may each ask for the same count without recording it twice.
    if (analytics.TotalRounds() < round) {
        analytics.RecordRoundCompleted(round, gameClock - roundStartTime);
    }
}

// Works on edges: the new state is compared with lastTournamentState, so opening and closing the
// lobby are each recorded once however often the event fires while the state stays the same.
// lastTournamentState must therefore be written after both comparisons.
void SuperTournamentClient::OnTournamentStateChanged() {
    const TState state = superTournamentData->State;
    if (state == TState::OpenLobby && lastTournamentState != TState::OpenLobby) {
        analytics.RecordOpenLobby(Now());
    } else if (state != TState::OpenLobby && lastTournamentState == TState::OpenLobby) {
        analytics.RecordLobbyClosed(Now());
        // The first round's time is measured from the moment the lobby closes.
        roundStartTime = gameClock;
    }
    if (state == TState::Complete) {
        // CurrentRound counts from zero, so a tournament that completes on round 2 has had three
        // rounds.
        BringRoundsUpTo(superTournamentData->CurrentRound + 1);
    }
    lastTournamentState = state;
    // Every state event holds the pre-game back two seconds. The maximum means a hold can only be
    // lengthened, so this one does not shorten the longer hold set on entering InterGame.
    blockPregameUntilSeconds = std::max(blockPregameUntilSeconds, gameClock + 2.0);
}

void SuperTournamentClient::OnCurrentRoundChanged() {
    const TState state = superTournamentData->State;
    if (superTournamentData->CurrentRound > 0 && state != TState::Init && state != TState::OpenLobby) {
        // Moving to index n means rounds 0 to n-1 are over, which makes n completed rounds. The
        // count comes before roundStartTime is reset, because the finished round's length is taken
        // from the old value.
        BringRoundsUpTo(superTournamentData->CurrentRound);
        roundStartTime = gameClock;
    }
}

SuperTournamentClient::~SuperTournamentClient() {
    // Cleared only when it points here: a newer client may have taken the place already, and a
    // simulated one never held it.
    if (CurrentClient() == this) {
        CurrentClient() = nullptr;
    }
    if (delegates) {
        delegates->InjectDisconnect.Remove(injectListener);
        delegates->InjectDisconnectLong.Remove(injectLongListener);
        delegates->DebugMenuStartClicked.Remove(debugStartListener);
    }
    if (LiveRoundClient::Active() == this) {
        LiveRoundClient::SetActive(nullptr);
    }
    CleanupConnection();
}

// Returns null until the server's player table holds this client's Id, so callers must test the
// result.
std::shared_ptr<PlayerData> SuperTournamentClient::LocalPlayerData() const {
    auto it = superTournamentData->Players.find(LocalClientData.Id);
    return it == superTournamentData->Players.end() ? nullptr : it->second;
}

// Both edge checks compare the old state with the new one, so they must run before _clientState is
// assigned; the listeners run last and already see the new state. Leaving InterGame reports the
// accumulated wait here, before RunStateMachine clears it on its next run. Entering it holds the
// next pre-game for eight seconds: entered at game clock 100, the hold lasts until 108.
void SuperTournamentClient::SetClientState(EClientState state) {
    if (_clientState == EClientState::InterGame && state != EClientState::InterGame) {
        analytics.RecordTimeBetweenRound(intergameTimeAccum);
    }
    if (state == EClientState::InterGame && _clientState != EClientState::InterGame) {
        blockPregameUntilSeconds = std::max(blockPregameUntilSeconds, gameClock + 8.0);
    }
    _clientState = state;
    ClientStateChanged(state);
}

void SuperTournamentClient::ClientStateChanged(EClientState state) {
    if (StateChanged) {
        StateChanged(state);
    }
}

void SuperTournamentClient::StartProcess() {
    if (_clientState != EClientState::Init) {
        tivra::Log::Warning(
            tivra::Format("StartProcess called in unexpected state: {0}, ignoring", EnumName(_clientState)));
        return;
    }
    // Both outcomes end in OnUserDataFetched, so a failed profile request does not keep the player
    // out; the join then carries whatever name was already set.
    host.FetchUserData(
        [this](const UserData& user) {
            std::string name = user.username;
            const auto first = name.find_first_not_of(" \t\r\n");
            const auto last = name.find_last_not_of(" \t\r\n");
            // Trims by the first and last visible characters: "  Ann " gives first 2 and last 4,
            // so three characters are taken from index 2. A name of blanks only finds none and
            // becomes empty, which leaves localPlayerName untouched.
            name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
            if (!name.empty()) {
                localPlayerName = name;
            }
            localProfilePhotoUrl = user.avatar_url;
            OnUserDataFetched();
        },
        [this](const std::string& code, const std::string& message) {
            tivra::Log::Error("Failed to get profile data from: (" + code + ") " + message);
            OnUserDataFetched();
        });
}

void SuperTournamentClient::OnUserDataFetched() {
    // With the console in use, two events must both have happened before the link opens: this
    // fetch and the console's start. Each sets its own flag first and then tests the other's, so
    // whichever comes second connects.
    userDataFetched = true;
    // With the test console open the link waits for its start.
    if (!settings.waitForTestConsole || testConsoleStarted) {
        StartConnecting();
    }
}

void SuperTournamentClient::OnDebugMenuStartClicked() {
    // The start counts once and only before any connection was begun; a later click changes
    // nothing.
    if (_clientState != EClientState::Init || connectionState != EConnectionState::Init || testConsoleStarted) {
        return;
    }
    testConsoleStarted = true;
    if (userDataFetched || !settings.waitForTestConsole) {
        StartConnecting();
    }
}

void SuperTournamentClient::ApplyTestConsole(TestConsoleChoices choices) {
    // The choices feed the connection and the join message, so they are accepted only while the
    // link has not been started.
    if (connectionState != EConnectionState::Init) {
        return;
    }
    settings.serverOverride = choices.serverOverride;
    settings.overrideRemoteHostAddress = std::move(choices.remoteAddress);
    settings.overrideRemoteHostPort = choices.remotePort;
    // The size replaces the tournament information's too, which the join would otherwise prefer; the lobby's seats
    // and the simulated clients follow it.
    if (choices.maxPlayers >= 2) {
        settings.maxSlots = choices.maxPlayers;
        settings.playerMax = choices.maxPlayers;
    }
    // NaN already fails the comparison with zero; isfinite is there to turn infinity away.
    if (choices.openDuration > 0 && std::isfinite(choices.openDuration)) {
        settings.openDuration = choices.openDuration;
    }
    settings.debugBots = std::move(choices.bots);
}

// Can only push the hold further out; a duration that ends before the current hold has no effect.
void SuperTournamentClient::BlockPregame(float duration) {
    blockPregameUntilSeconds = std::max(blockPregameUntilSeconds, gameClock + duration);
}

// Two clocks run side by side: realTime is the caller's time and drives the exit's steps, while
// gameClock adds up the frame deltas and drives countdowns and pre-game holds. The steps run in
// order: the link first, then the messages that came over it, then reports that reflect those
// messages, and the exit after them.
void SuperTournamentClient::Update(double now, float deltaTime) {
    realTime = now;
    clockStarted = true;
    gameClock += deltaTime;
    UpdateConnection(deltaTime);
    // Time is synchronised only until the first server time is known.
    if (connectionState == EConnectionState::Connected && !hasServerTime) {
        UpdateTimeSync();
    }
    ProcessIncomingMessages();
    SendThrottledReports();
    RunExit();
    if (driver) {
        driver->Update(realTime);
    }
}

void SuperTournamentClient::RunStateMachine(float deltaTime) {
    // The wait between rounds is measured afresh each time, so it is zero whenever the client is
    // elsewhere.
    if (_clientState != EClientState::InterGame) {
        intergameTimeAccum = 0;
    }
    const SuperTournamentData& d = *superTournamentData;
    switch (_clientState) {
        case EClientState::Init:
        case EClientState::FetchingUserData:
        case EClientState::DebugMenu:
            // The call changes the state to JoiningSuperTournament, which has no case here, so the
            // join is sent once and the machine then rests until the server's answer moves it on.
            StartJoiningSuperTournament();
            break;
        case EClientState::OpenLobby: {
            lobbyTimeAccum += deltaTime;
            // Every start from the lobby needs the server's time and a round newer than the one
            // last played. It also needs one of three things: more than five seconds in the lobby,
            // the player's request to play now, or hard time sync.
            const bool mayStart =
                hasServerTime &&
                (lobbyTimeAccum > 5.0f || playNowRequested || d.TimeSyncMode == ESuperTournamentTimeSyncMode::Hard) &&
                d.CurrentRound > clientRound && d.HasRoundRepped(d.CurrentRound, true);
            // CheckForHardCut does more than test: when the player is not in the round it has
            // already moved the client to MissedCut, so going on to BeginPreGame would overwrite
            // that state.
            if (!mayStart || CheckForHardCut()) {
                break;
            }
            // A request to play now skips the hold, the closing time and the abort test that the
            // ordinary start below must pass.
            if (playNowRequested) {
                analytics.RecordPlayEarly();
                BeginPreGame();
            } else if (CheckBlockPregame() &&
                       ((d.TournamentCloseTime > 0 && d.TournamentCloseTime < ServerTime()) ||
                        d.State == TState::Live) &&
                       !d.ShouldAbort()) {
                BeginPreGame();
            }
            break;
        }
        case EClientState::PreGame:
            // A newer round can arrive while the countdown still runs, and the player may not be
            // in it.
            if (d.State >= TState::OpenLobby && d.CurrentRound > clientRound &&
                d.HasRoundRepped(d.CurrentRound, false)) {
                CheckForHardCut();
            }
            // The state is tested again because the check above may just have moved the client to
            // MissedCut, and a cut player must not start the game.
            if (_clientState == EClientState::PreGame && gameClock >= countdownEndsAt) {
                StartPlayingCurrentRound();
            }
            break;
        case EClientState::LoadingGame:
        case EClientState::FailedLoadGame:
        case EClientState::PlayingGame: {
            InGameTimeAccum += deltaTime;
            // Until the current round's data is here, neither its number nor its close time is
            // acted on.
            if (!d.HasRoundRepped(d.CurrentRound, false)) {
                break;
            }
            // clientRound was set when this round began, so with the game running for round 1 and
            // the server on round 2 the game is overdue. This holds on every tick until the game
            // is gone, and EndRoundGame ignores the repeats.
            if (d.CurrentRound > clientRound) {
                // The server moved on while this round's game still runs.
                if (!hasSentCompletedGameMessage) {
                    // A player whose result was already sent finished in time and is not marked as
                    // cut.
                    clientWasHardCut = true;
                }
                EndRoundGame(false);
                break;
            }
            auto round = d.CurrentRoundData();
            // An unset soft close (0) is no close at all.
            if (d.State == TState::Live && hasServerTime && round && round->RoundSoftCloseTime > 0 &&
                round->RoundSoftCloseTime < ServerTime()) {
                clientWasSoftCut = true;
                EndRoundGame(true);
            }
            break;
        }
        case EClientState::InterGame: {
            intergameTimeAccum += deltaTime;
            // The next round is here: the screens wrap the last one's results up.
            if (!host.IsWrappingUp() && d.CurrentRound > clientRound && d.HasRoundRepped(d.CurrentRound, false)) {
                host.StartWrapItUp(1, 3);
            }
            // The order of these tests decides the outcome: a cut comes before a win, and both
            // come before the next round, so a player who is out is never led into another
            // pre-game.
            if (msgReceivedCut) {
                SetClientState(EClientState::MissedCut);
                OnWinnerOrMissedCut();
                break;
            }
            if (HasReceivedFinalWinner) {
                SetClientState(EClientState::FinalWinner);
                OnWinnerOrMissedCut();
                break;
            }
            if (d.State > TState::OpenLobby && d.CurrentRound > clientRound &&
                d.HasRoundRepped(d.CurrentRound, false) && CheckBlockPregame()) {
                // The next round waits for the results of the one just played, which is still
                // stored under clientRound because BeginPreGame has not moved it on yet.
                auto held = d.Rounds.find(clientRound);
                if (held == d.Rounds.end()) {
                    // Without the played round's data its results cannot be checked, so only the
                    // cut is looked for and the pre-game is not begun on this tick.
                    CheckForHardCut();
                    break;
                }
                // One player still playing or undecided is enough to hold everybody's next round
                // back. With no states listed the round counts as resolved.
                bool resolved = true;
                for (RoundState state : held->second->PlayerStates) {
                    resolved =
                        resolved && (state == RoundState::Complete_MadeCut || state == RoundState::Complete_MissedCut);
                }
                // The cut is tested only once all results are in; the short-circuit keeps
                // CheckForHardCut from changing the state earlier.
                if (resolved && !CheckForHardCut()) {
                    BeginPreGame();
                }
            }
            break;
        }
        default:
            break;
    }
}

void SuperTournamentClient::StartJoiningSuperTournament() {
    SetClientState(EClientState::JoiningSuperTournament);
    // A join that went unanswered on an earlier link is replaced by this one.
    std::erase_if(outgoingMessages, [](const auto& entry) {
        return entry.second.MessageType == EPBMessageType::ClientJoinSuperTournament;
    });
    auto join = std::make_shared<MSG_ClientJoinSuperTournament>();
    join->PlayerId = LocalClientData.Id;
    join->PlayerName = localPlayerName;
    join->UserId = settings.userId;
    join->TournamentInstanceId = settings.tournamentInstanceId;
    join->TournamentEntryInstanceId = settings.tournamentEntryInstanceId;
    join->AuthToken = settings.authToken;
    join->TimeSyncMode = settings.timeSyncMode;
    join->ApplicationPlatform = settings.applicationPlatform;
    join->GameName = settings.gameName;
    // A slot count of 0 or 1 is treated as not given: maxSlots 0 with playerMax 8 sends 8, while
    // maxSlots 5 sends 5.
    join->PlayerMax = settings.maxSlots > 1 ? settings.maxSlots : settings.playerMax;
    join->PlayerMin = settings.playerMin;
    join->OpenDuration = settings.openDuration;
    join->CutoffPercent = settings.cutoffPercent;
    join->RoundDuration = settings.roundDuration;
    join->OneRoundMode = settings.oneRoundMode;
    join->DisconnectTimeThreshold = settings.disconnectTimeThreshold;
    // Without bot settings these fields keep the message's own defaults.
    if (const std::optional<DebugBotSettings>& bots = settings.debugBots) {
        join->BotMode = bots->botMode;
        join->BotCount = bots->botCount;
        join->BotJoinTime = bots->botJoinTime;
        join->BotEmojiCount = bots->botEmojiCount;
        join->BotScoreMin = bots->botScoreMin;
        join->BotScoreMax = bots->botScoreMax;
        join->BotScoreUpdateCount = bots->botScoreUpdateCount;
        join->BotScoreTimeMin = bots->botScoreTimeMin;
        join->BotScoreTimeMax = bots->botScoreTimeMax;
        join->BotDisconnectFirstPercent = bots->botDisconnectFirstPercent;
        join->BotDisconnectLaterPercent = bots->botDisconnectLaterPercent;
        join->BotRelativeCenter = bots->botRelativeCenter;
        join->GhostRecord = bots->ghostRecord;
        join->GhostPlay = bots->ghostPlay;
    }
    EnqueueOutgoingMessage(EPBMessageType::ClientJoinSuperTournament, std::move(join));
}

// Accepting is not yet entering: the client asks the host for a start record, and only when its
// seed arrives does OnStartRecordReady confirm the join and open the lobby.
void SuperTournamentClient::HandleServerAcceptJoin(ByteReader& reader) {
    const auto accept = MSG_ServerAcceptJoinSuperTournament::Read(reader);
    joinAnswered = true;
    approxLobbyTimeRemaining = accept.ApproxLobbyTimeRemaining;
    host.SetApproxLobbyTime(approxLobbyTimeRemaining);
    variablePrizeInfo = accept.VariablePrizeInfo.Value();
    if (!variablePrizeInfo.empty()) {
        ParseAndSetVariablePrizeInfo(variablePrizeInfo);
    }
    host.RequestStartRecord([this](std::uint32_t seed) { OnStartRecordReady(seed); });
}

// Reads an object whose "variablePrizeInfo" holds "prizePools", a list of value and flag pairs,
// and "prizes", a list by rank. From [["5",true],["10",false]] and ["3","2"] it takes the values 5
// and 10, the selected prize 5 and a rank count of 2. A missing list is simply left empty.
void SuperTournamentClient::ParseAndSetVariablePrizeInfo(const std::string& json) {
    try {
        const tivra::Value root = tivra::ParseJson(json);
        const tivra::Value* info = root.IsObject() ? root.Find("variablePrizeInfo") : nullptr;
        if (!info || !info->IsObject()) {
            return;
        }
        VariablePrizeInfo prizes;
        prizes.TournamentInstanceId = superTournamentData->TournamentInstanceId;
        if (const tivra::Value* pools = info->Find("prizePools"); pools && pools->IsArray()) {
            for (const tivra::Value& pair : pools->AsArray()) {
                // An entry that is not a pair is skipped and the rest of the pool is still read.
                if (!pair.IsArray() || pair.Size() < 2) {
                    continue;
                }
                prizes.PrizeValues.push_back(pair[0].ToText());
                // Only a real boolean true selects a prize; if several pairs carry it, the last
                // one stands.
                if (pair[1].IsBool() && pair[1].AsBool()) {
                    prizes.SelectedPrize = pair[0].ToText();
                    velmaro_selectedPrize = prizes.SelectedPrize;
                }
            }
        }
        if (const tivra::Value* ranks = info->Find("prizes"); ranks && ranks->IsArray()) {
            for (const tivra::Value& prize : ranks->AsArray()) {
                prizes.RankPrizes.push_back(prize.ToText());
            }
        }
        velmaro_prizeValues = prizes.PrizeValues;
        variablePrizeRankCount = static_cast<std::int32_t>(prizes.RankPrizes.size());
        if (VariablePrizeDataReceived) {
            VariablePrizeDataReceived(prizes);
        }
    } catch (const std::exception&) {
        // ignored: prize data that is not the expected JSON leaves the prizes unset
    }
}

// The round is shorter than the game's own time: the player is told so before it starts. An unset soft close (0)
// shortens nothing, so it warns of nothing.
void SuperTournamentClient::TryTriggerGameTimeOverridenWarning(float remaining, const char* failure) {
    // The warning is a courtesy: an exception on the way is logged through `failure`, a format
    // whose {0} takes the exception's text, and the pre-game goes on.
    try {
        auto round = superTournamentData->CurrentRoundData();
        if (!round || round->RoundSoftCloseTime <= 0) {
            return;
        }
        const std::string game =
            superTournamentData->GameName.empty() ? settings.gameName : superTournamentData->GameName;
        const std::optional<float> configured = host.ConfiguredGameTime(game);
        // Warns only if time is really lost: a game set to 120 seconds with 75 remaining does, one
        // with exactly 120 remaining does not. A game without a configured time gives no warning.
        if (configured && *configured > remaining) {
            host.ShowGlobalMessage("ROUND ALREADY IN PROGRESS\nGAME TIME WILL BE AFFECTED", 2.5f);
        }
    } catch (const std::exception& e) {
        tivra::Log::Error(tivra::Format(failure, e.what()));
    }
}

void SuperTournamentClient::OnApplicationFocusRegained() {
    // Time spent in the background should not count as waiting or playing, so the sums start
    // again; in the lobby this also restarts the five-second wait in RunStateMachine.
    lobbyTimeAccum = 0;
    InGameTimeAccum = 0;
    intergameTimeAccum = 0;
    _gainedFocusAt = realTime;
    // During the countdown the round may have run on while the player was away, so the remaining
    // time is judged again before the game starts.
    if (_clientState == EClientState::PreGame && superTournamentData->State > TState::OpenLobby) {
        if (auto round = superTournamentData->CurrentRoundData()) {
            TryTriggerGameTimeOverridenWarning(std::max(0.0f, round->RoundSoftCloseTime - ServerTime()),
                                               "Failed to process Time warning on focus regained: {0}");
        }
    }
}

void SuperTournamentClient::OnStartRecordReady(std::uint32_t seed) {
    auto confirm = std::make_shared<MSG_ClientJoinConfirm>();
    confirm->TournamentInstanceId = settings.tournamentInstanceId;
    confirm->MasterSeed = seed;
    // The confirmation, with the host's seed, is queued before the state changes, so it precedes
    // whatever the lobby's listeners send.
    EnqueueOutgoingMessage(EPBMessageType::ClientJoinConfirm, std::move(confirm));
    SetClientState(EClientState::OpenLobby);
}

void SuperTournamentClient::HandleServerRejection(ByteReader& reader) {
    const auto reject = MSG_ServerRejectJoinSuperTournament::Read(reader);
    joinAnswered = true;
    SetClientState(EClientState::Rejected);
    // Both texts are optional in the message; a missing one becomes empty and falls through to the
    // generic window.
    const std::string code = reject.ErrorCode.value_or("");
    const std::string reason = reject.RejectReason.value_or("");
    // For these two codes the server's own reason is shown to the player. Otherwise the player
    // sees a fixed text, and the reason is only passed along beside the code.
    if (code == Catalog::GAME_REJECT_INVALID_VERSION_CODE || code == Catalog::GAME_REJECT_BOOTED_CODE) {
        host.ShowErrorWindow(reason, code, reason, nullptr, "");
    } else if (code == Catalog::GAME_REJECT_NOT_ACTIVE_CODE) {
        host.ShowErrorWindow("The tournament continued while you were away, but your last score was locked in.", code,
                             reason, nullptr, std::string(Catalog::TOURNAMENT_ALREADY_CLOSED_TITLE));
    } else {
        host.ShowErrorWindow(std::string(Catalog::GENERIC_ERROR_MESSAGE), code, reason, nullptr, "");
    }
    host.CloseCalloutsUnlessLost();
}

void SuperTournamentClient::HandleServerShutdownError(ByteReader& reader) {
    const auto error = MSG_ServerShutdownError::Read(reader);
    // ServerError has no case in RunStateMachine, so play does not go on by itself behind the
    // error window.
    SetClientState(EClientState::ServerError);
    host.ShowErrorWindow(std::string(Catalog::FATAL_ERROR_MESSAGE), error.ErrorCode.value_or(""),
                         error.ErrorMessage.value_or(""), nullptr, "");
}

void SuperTournamentClient::BeginPreGame() {
    // Must be read before the state changes, since it records whether this pre-game came from the
    // lobby or from between rounds.
    clientInLobbyPregame = _clientState == EClientState::OpenLobby;
    SetClientState(EClientState::PreGame);
    // The last round's own score and state are not this round's: the standings of the new round show the server's
    // until the player plays it.
    if (clientRound != superTournamentData->CurrentRound) {
        localPlayerScoreOverride.reset();
        localPlayerStateOverride.reset();
    }
    // From here on, CurrentRound > clientRound means that the server has moved past the round this
    // client is in; the whole state machine relies on that.
    clientRound = superTournamentData->CurrentRound;
    const float length = host.RoundStartAnimationLength();
    if (auto round = superTournamentData->CurrentRoundData()) {
        round->RoundStartTimeLocal = ServerTime() + length;
    }
    // Without the animation's word the round begins once the animation should be over, its hold past its length
    // too (and a couple of frames with it).
    const float overrun = host.RoundStartAnimationOverrun();
    // At game clock 50 with a length of 4, the round begins at 54; with an overrun of 0.5 it
    // begins at 54.6.
    countdownEndsAt = gameClock + length + (overrun > 0 ? overrun + 0.1f : 0.0f);
    if (superTournamentData->State >= TState::Live) {
        if (auto round = superTournamentData->CurrentRoundData()) {
            // The animation's length comes off as well, because the game starts only after it: a
            // soft close at 100, a server time of 60 and a length of 4 leave 36 seconds.
            TryTriggerGameTimeOverridenWarning(std::max(0.0f, round->RoundSoftCloseTime - ServerTime() - length),
                                               "Failed to process Time warning: {0}");
        }
    }
    analytics.RecordTotalPlayersUpdated(static_cast<std::int32_t>(superTournamentData->Players.size()));
    host.HideErrorWindowCodes({std::string(Catalog::GAME_SOFT_TIMEOUT_CODE)});
}

// Returns true only when the player is missing from the current round's list, and by then the
// state is already MissedCut, so the caller must stop there. A raised HardCutCounter merely marks
// the client as cut and returns false, letting play go on.
bool SuperTournamentClient::CheckForHardCut() {
    const SuperTournamentData& d = *superTournamentData;
    auto round = d.CurrentRoundData();
    if (round && d.HasRoundRepped(d.CurrentRound, false) && !round->Players.Contains(LocalClientData.Id)) {
        clientWasHardCut = true;
        SetClientState(EClientState::MissedCut);
        OnWinnerOrMissedCut();
        return true;
    }
    if (auto me = LocalPlayerData(); me && me->HardCutCounter > hardCutCounterLast) {
        clientWasHardCut = true;
        // Remembering the counter makes each rise count once; otherwise an old cut would be noted
        // again at every later check.
        hardCutCounterLast = me->HardCutCounter;
    }
    return false;
}

void SuperTournamentClient::OnWinnerOrMissedCut() {
    host.StopReplayRecording();
    host.RestoreScreenSleep();
}

void SuperTournamentClient::AfterPatch() {
    const SuperTournamentData& d = *superTournamentData;
    // The close time arrives with some patch and is recorded the first time it is set; zero means
    // it is not known yet.
    if (!closeTimeRecorded && d.TournamentCloseTime > 0) {
        closeTimeRecorded = true;
        analytics.RecordTournamentCloseTime(d.TournamentCloseTime);
    }
    // The `<` relies on the order of EClientState: states from PreExiting on are part of leaving,
    // and an abort must not pull the client back out of them.
    if (d.State == TState::Aborted && _clientState != EClientState::Aborted &&
        _clientState < EClientState::PreExiting) {
        Abort();
    }
    if (_clientState == EClientState::JoiningSuperTournamentB) {
        SetClientState(EClientState::OpenLobby);
    }
    if (_clientState == EClientState::LoadingGame || _clientState == EClientState::FailedLoadGame ||
        _clientState == EClientState::PlayingGame) {
        auto round = d.CurrentRoundData();
        // Players and PlayerStates are matched by position. A player not in the round gives no
        // usable slot, and the count is tested too, since the state list may be shorter than the
        // player list.
        const int slot = round ? static_cast<int>(round->Players.IndexOf(LocalClientData.Id)) : -1;
        if (slot >= 0 && static_cast<std::size_t>(slot) < round->PlayerStates.Count() &&
            round->PlayerStates[slot] == RoundState::Complete_MissedCut) {
            SetClientState(EClientState::MissedCut);
            OnWinnerOrMissedCut();
        }
    }
}

void SuperTournamentClient::Abort() {
    SetClientState(EClientState::Aborted);
    analytics.RecordEndReason(SuperTournamentEndReason::NotEnoughPlayers, "");
    host.ShowSafeExit(std::string(Catalog::NOT_ENOUGH_PLAYER_TITLE), std::string(Catalog::NOT_ENOUGH_PLAYER_MESSAGE),
                      std::string(Catalog::NOT_ENOUGH_PLAYER_BTN_LABEL), SuperTournamentEndReason::NotEnoughPlayers);
}

// ---- the round's game ----

void SuperTournamentClient::StartPlayingCurrentRound() {
    // Puts the round into a fresh state, then hands it to the host to load. Only the call that
    // finds the client in PreGame gets past the guard, so a repeated start cannot load the game
    // twice.
    hasSentCompletedGameMessage = false;
    if (_clientState != EClientState::PreGame) {
        return;
    }
    const SuperTournamentData& d = *superTournamentData;
    // Set before the host is asked to load, because OnRoundGameLoaded accepts the scene only in
    // this state.
    SetClientState(EClientState::LoadingGame);
    clientRound = d.CurrentRound;
    SetRoundWorkingScore(0);
    SetRoundFinalScore(0);
    localPlayerScoreOverride.reset();
    localPlayerStateOverride.reset();
    scoreSubmitted = false;
    // Added to a later server time this gives the time since the start: begun at 300, a server
    // time of 312 gives 12.
    ServerTimeToGameTime = -ServerTime();
    if (delegates) {
        delegates->EmitStartPlaying();
    }
    host.HideErrorWindowCodes({std::string(Catalog::GAME_SOFT_TIMEOUT_CODE)});
    const std::string game = d.GameName.empty() ? settings.gameName : d.GameName;
    if (!host.HasGame(game)) {
        // A game this build lacks would leave the player loading for ever.
        tivra::Log::Error("The tournament's game is not in this build: " + game);
        CompleteTournamentAndReturnToContainer(true, "GAME_MISSING");
        return;
    }
    host.RecordPerformanceProfiler("ZeriredaRivadarurev");
    host.RecordStartGameLoad();
    auto round = d.CurrentRoundData();
    float remaining = 0;
    // A late player's game is cut to the rest of the round; an unset soft close (0) cuts nothing.
    if (d.State >= TState::Live && round && round->RoundSoftCloseTime > 0) {
        // With 42.6 seconds left the game gets 42; with 4 left it still gets 10, the least a late
        // player is given. A value of 0 reaches LoadRoundGame as "no override", so the game keeps
        // its own time.
        remaining = std::max(0.0f, round->RoundSoftCloseTime - ServerTime());
        remaining = std::floor(std::max(remaining, 10.0f));
    }
    primeErrorCounter = 0;
    if (!settings.simulated) {
        LiveRoundClient::SetActive(this);
    }
    host.LoadRoundGame(game, round ? round->Seed : 0, remaining);
}

// Called by the host when the round's scene is up. A scene that arrives after the client has left
// LoadingGame, for instance while exiting, is ignored and does not bring it back into play.
void SuperTournamentClient::OnRoundGameLoaded() {
    if (_clientState != EClientState::LoadingGame) {
        return;
    }
    SetClientState(EClientState::PlayingGame);
    SetRoundWorkingScore(0);
    isScoreUpdatePending = true;
    UpdateLocalScore(0, false);
}

void SuperTournamentClient::OnPrimeError(const std::string& errorString) {
    // Only a failed load can be retried; the same error in another state ends the tournament like
    // the rest.
    if (errorString == "ASSETS_FAILED_TO_LOAD" &&
        (_clientState == EClientState::LoadingGame || _clientState == EClientState::FailedLoadGame)) {
        ShowFailToLoadGameAndRetry(errorString);
        return;
    }
    // Any other error of the round's game ends the tournament through the host's error road, without a rank score.
    host.EnsureExitGame();
    if (LiveRoundClient::Active() == this) {
        LiveRoundClient::SetActive(nullptr);
    }
    // The client goes straight to the host here without the timed steps of RunExit, so it has to
    // close the link itself.
    CleanupConnection();
    host.ReturnToHost(true, errorString);
}

void SuperTournamentClient::ShowFailToLoadGameAndRetry(const std::string& errorString) {
    SetClientState(EClientState::FailedLoadGame);
    ++primeErrorCounter;
    // The first three failures offer a retry; the fourth shows the quit message with no callback.
    // The counter is cleared when a round starts, not on a retry, so the limit holds for the whole
    // round.
    if (primeErrorCounter <= 3) {
        host.ShowErrorWindow(
            std::string(Catalog::FAIL_TO_LOAD_GAME_ERROR_MESSAGE), std::string(Catalog::FAIL_TO_LOAD_GAME_ERROR_CODE),
            errorString, [this] { TryLoadToGameAfterFailed(); }, "");
    } else {
        host.ShowErrorWindow(std::string(Catalog::FAIL_TO_LOAD_GAME_QUIT_MESSAGE),
                             std::string(Catalog::FAIL_TO_LOAD_GAME_ERROR_CODE), errorString, nullptr, "");
    }
}

void SuperTournamentClient::TryLoadToGameAfterFailed() {
    if (_clientState != EClientState::FailedLoadGame) {
        return;
    }
    // The state goes back to LoadingGame first, or the reloaded scene would be refused by
    // OnRoundGameLoaded.
    SetClientState(EClientState::LoadingGame);
    host.RetryRoundGameLoad();
}

void SuperTournamentClient::EndRoundGame(bool soft) {
    if (endingRoundGame) {
        return;
    }
    // Stays set until GameUnloaded. The state machine asks for the end on each tick while the game
    // is closing, and without the flag each would cut it again.
    endingRoundGame = true;
    host.CutRoundGame(soft, RoundWorkingScore());
}

void SuperTournamentClient::ScoreChanged(std::int32_t score) {
    // Kept as the working score so that a game cut short can still be completed with the last
    // score it reported.
    SetRoundWorkingScore(score);
    isScoreUpdatePending = true;
    UpdateLocalScore(score, false);
}

void SuperTournamentClient::HandleSubmitScore(std::int32_t score) {
    // The first submission of a round stands, later ones are dropped, and a negative score is
    // stored as 0.
    if (scoreSubmitted) {
        return;
    }
    scoreSubmitted = true;
    SetRoundFinalScore(std::max(0, score));
}

void SuperTournamentClient::HandleAchievements(const std::vector<std::string>& statsJson) {
    // Collected over the round, then sent and cleared together by SendCompletedGameMessage.
    _lastRoundAchievements.insert(_lastRoundAchievements.end(), statsJson.begin(), statsJson.end());
}

void SuperTournamentClient::SendCompletedGameMessage(ESendCompletedGameMessageReason reason) {
    // Indexed by the enum's value, so the names must stay in the order of
    // ESendCompletedGameMessageReason.
    static constexpr const char* kReasons[] = {"ReturnToContainer", "ClientBot", "Early"};
    tivra::Log::Info(tivra::Format("SendCompletedGameMessage: {0} hasSent:{1}", kReasons[static_cast<int>(reason)],
                                   hasSentCompletedGameMessage ? "True" : "False"));
    if (hasSentCompletedGameMessage) {
        return;
    }
    auto done = std::make_shared<MSG_ClientCompletedSuperTournamentGame>();
    done->RoundIndex = clientRound;
    // The submitted score, not the working one; it was set to 0 at the start of the round, so a
    // game that submitted nothing sends 0.
    done->TotalScore = RoundFinalScore();
    done->AchievementsRaw = _lastRoundAchievements;
    _lastRoundAchievements.clear();
    EnqueueOutgoingMessage(EPBMessageType::ClientCompletedSuperTournamentGame, std::move(done));
    // A score report still waiting is dropped, as the completed message already carries the final
    // figure.
    isScoreUpdatePending = false;
    hasSentCompletedGameMessage = true;
}

// First half of a game's return: it sends the result and allows the return, while GameUnloaded
// does the rest once the scene is gone. False refuses it, either because a return is already under
// way or because the client is leaving.
bool SuperTournamentClient::HandleReturnToContainerPre() {
    if (_clientState == EClientState::ReturningFromGame) {
        tivra::Log::Error("Double Returning To Container");
        return false;
    }
    if (_clientState == EClientState::PreExiting || _clientState == EClientState::Exiting) {
        return false;  // leaving has begun: the game is unloaded by the exit itself
    }
    SetClientState(EClientState::ReturningFromGame);
    SendCompletedGameMessage(ESendCompletedGameMessageReason::ReturnToContainer);
    host.RecordPerformanceProfiler("GamePerformance");
    return true;
}

void SuperTournamentClient::GameUnloaded() {
    // Lets the next round's game be ended in its turn.
    endingRoundGame = false;
    if (LiveRoundClient::Active() == this) {
        LiveRoundClient::SetActive(nullptr);
    }
    HandleReturnToContainerPost();
}

void SuperTournamentClient::HandleReturnToContainerPost() {
    // The submitted score is shown as complete but undecided, since whether it makes the cut is
    // for the server to say.
    UpdateLocalScore(RoundFinalScore(), true);
    host.ApplyQualitySettings();
    if (_clientState == EClientState::MissedCut || _clientState == EClientState::FinalWinner) {
        host.RestoreScreenSleep();  // the settings keep the screen awake, but the player's tournament is over
    }
    host.StartPerformanceProfiler();
    // Only a regular return goes on to InterGame. A client whose state changed meanwhile, to
    // MissedCut for instance, keeps that state.
    if (_clientState != EClientState::ReturningFromGame) {
        tivra::Log::Error(tivra::Format("Finishing Return To Container from bad state: {0}", EnumName(_clientState)));
        return;
    }
    SetClientState(EClientState::InterGame);
}

void SuperTournamentClient::UpdateLocalScore(std::int32_t score, bool isFinal) {
    // The overrides let the player's own row show this score without waiting for the server. They
    // last until the next round's pre-game, and EmitChanged tells the row's listeners to read
    // them.
    localPlayerScoreOverride = score;
    localPlayerStateOverride = isFinal ? RoundState::Complete_Indeterminate : RoundState::Playing;
    if (auto me = LocalPlayerData()) {
        me->EmitChanged();
    }
}

void SuperTournamentClient::SendEmoji(std::int32_t emojiId) {
    // One slot only: a second emoji chosen before the first is sent replaces it. The player's own
    // screen shows each at once.
    pendingEmoji = emojiId;
    if (ReceivedEmoji) {
        ReceivedEmoji(LocalClientData.Id, emojiId, 0);
    }
}

// ---- leaving ----

void SuperTournamentClient::CompleteTournamentAndReturnToContainer(bool isError, const std::string& errorMessage) {
    tivra::Log::Info(
        tivra::Format("CompleteTournamentAndReturnToContainer: {0}, {1}", isError ? "True" : "False", errorMessage));
    // In these states the current round is added to the count before the analytics go out below; +
    // 1 turns its zero-based index into a number of rounds.
    if (_clientState == EClientState::PreGame || _clientState == EClientState::InterGame ||
        _clientState == EClientState::MissedCut) {
        BringRoundsUpTo(superTournamentData->CurrentRound + 1);
    }
    // Leaving can be asked for from several places, and only the first request sets the exit's
    // error, sends analytics and starts the steps.
    if (_clientState == EClientState::PreExiting || _clientState == EClientState::Exiting) {
        return;
    }
    SetClientState(EClientState::PreExiting);
    // A round's game still loaded goes first, so that it can neither submit nor return under the host's SDK; from
    // here on the client refuses its return.
    host.EnsureExitGame();
    if (LiveRoundClient::Active() == this) {
        LiveRoundClient::SetActive(nullptr);
    }
    exitIsError = isError;
    exitError = errorMessage;
    exitStep = 0;
    host.RecordPerformanceProfiler("ZeriredaRivadarurev");
    const auto queue = [this](const std::string& name, const tivra::Value& event) {
        host.QueueAnalyticsEvent(name, event);
    };
    analytics.DispatchSuperTournamentEvent(settings.tournamentInstanceId, queue);
    analytics.DispatchEmojiEvent(queue);
    // On a live link the exit waits for the quit message to be acknowledged, but no longer than
    // three seconds; without a link there is nothing to wait for.
    if (connectionState == EConnectionState::Connected) {
        EnqueueOutgoingMessage(EPBMessageType::ClientQuitSuperTournament,
                               std::make_shared<MSG_ClientQuitSuperTournament>(), [this] { StartExit(); });
        exitTimeoutAt = realTime + 3.0;
    } else {
        StartExit();
    }
}

void SuperTournamentClient::StartExit() {
    if (_clientState != EClientState::PreExiting) {
        return;  // the acknowledgement and the time-out each start it; only the first does
    }
    SetClientState(EClientState::Exiting);
    exitStep = 1;
    exitStepAt = realTime;
}

// Runs the exit a step at a time: the link closes, the rank score goes to the host, and the host gets the screen.
void SuperTournamentClient::RunExit() {
    // A negative exitTimeoutAt means that no time-out is set.
    if (_clientState == EClientState::PreExiting && exitTimeoutAt >= 0 && realTime >= exitTimeoutAt) {
        StartExit();
    }
    if (_clientState != EClientState::Exiting) {
        return;
    }
    // The strict comparison puts the first step in a later update than StartExit. Started at 10.00
    // with an update at 10.02, the link closes then, the score goes out from 10.32 and the host
    // takes over from 10.82. The else-ifs allow one step per update, and step 4 matches none, so
    // the host is called once.
    if (exitStep == 1 && realTime > exitStepAt) {
        CleanupConnection();
        exitStep = 2;
        exitStepAt = realTime + 0.3;
    } else if (exitStep == 2 && realTime >= exitStepAt) {
        SubmitRankScore();
        exitStep = 3;
        exitStepAt = realTime + 0.5;
    } else if (exitStep == 3 && realTime >= exitStepAt) {
        exitStep = 4;
        host.ReturnToHost(exitIsError, exitError);
    }
}

void SuperTournamentClient::SubmitRankScore() {
    if (hasSubmittedRankScore) {
        return;
    }
    // Set before the player is looked up, so there is one attempt only, even if it finds nobody.
    hasSubmittedRankScore = true;
    auto me = LocalPlayerData();
    if (!me) {
        tivra::Log::Warning("Can't find local player when submitting scores");
        return;
    }
    // The second argument is true while the server has not yet marked the rank score as final.
    host.SubmitFinalScore(me->RankScore, !me->IsRankScoreFinal);
}

void SuperTournamentClient::ErrorWindowQuitPressed(const std::string& errorMessage, const std::string& errorCode) {
    if (isHandlingQuitPressed) {
        return;
    }
    // Never cleared, so a second press cannot report the error again.
    isHandlingQuitPressed = true;
    const bool timeOut = errorCode == Catalog::GAME_HARD_TIMEOUT_CODE;
    if (!timeOut) {
        // Any error but running out of time goes to the crash reporter.
        tivra::Log::Exception("Zovuvaza Error " + errorCode + ": " + errorMessage);
    }
    // A player who was cut or has won already finished the tournament, so a later error is not
    // recorded as the reason it ended. This must come before the call below, which sends the
    // analytics.
    if (_clientState != EClientState::MissedCut && _clientState != EClientState::FinalWinner) {
        analytics.RecordEndReason(timeOut ? SuperTournamentEndReason::TimeOut : SuperTournamentEndReason::Error,
                                  timeOut ? "" : errorCode + ": " + errorMessage);
    }
    CompleteTournamentAndReturnToContainer(true, "Zovuvaza Error " + errorCode + ": " + errorMessage);
}

}  // namespace TivSuperTournament
