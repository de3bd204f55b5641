// The client's messages: direct sends, the batch of entries resent until the server acknowledges their ids, the
// receive loop and its dispatch, data patches, the queue of what comes during a round's game, and the time sync.

#include <algorithm>
#include <numeric>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "tournament/mode/super_tournament_client.h"
#include "tournament/protocol/codec.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/settings.h"

namespace TivSuperTournament {

using namespace TivProtoBroker;

namespace {

constexpr std::size_t kUnreliableCapacity = 1400;
constexpr std::size_t kReliableCapacity = ProtoBrokerSettings::FragmentedPayloadCapacity;
constexpr int TimeSyncCountTotalTarget = 5;
// CompleteTimeSync sums this many samples from the front of the sorted list, so it must not exceed
// TimeSyncCountTotalTarget, the number gathered first.
constexpr int TimeSyncCountValidTarget = 3;
// The application platform numbers of the join: a web player's fast batches go out less often.
constexpr std::uint16_t kWebPlayerPlatform = 17;

// Writes one entry of a batch onto a copy of the writer; the copy reports whether it fit.
ByteWriter WithEntry(const ByteWriter& batch, std::int32_t id, EPBMessageType type, const BaseMessage* message) {
    // An entry is the id in 4 bytes, the type in 2, the body length in 2, then the body, so a
    // 12-byte body takes 20 bytes. A null message has length 0.
    ByteWriter copy = batch;
    copy.WriteI32BE(id);
    copy.WriteU16BE(static_cast<std::uint16_t>(type));
    // Marks the length field before its zero is written. The real length is known only after the
    // body, and writing it through this earlier copy relies on copied writers sharing one buffer
    // while each keeps its own position.
    ByteWriter lengthAt = copy;
    copy.WriteU16BE(0);
    const std::size_t start = copy.Length();
    if (message) {
        message->Write(copy);
    }
    lengthAt.WriteU16BE(static_cast<std::uint16_t>(copy.Length() - start));
    return copy;
}

}  // namespace

float SuperTournamentClient::ServerTime() const {
    return static_cast<float>(realTime + RealTimeToServerTime);
}

// Sends one message outside the batch, with no id and no resend. True means the link took the
// packet, not that the server got it; false covers a missing link, an oversized message and a link
// error.
bool SuperTournamentClient::Send(EPBMessageType type, const BaseMessage* message, bool reliable,
                                 std::optional<float> timeOverride) {
    ByteWriter writer(0);
    if (!BeginSend(type, writer, reliable, timeOverride)) {
        return false;
    }
    if (message) {
        message->Write(writer);
    }
    return EndSend(writer) >= 0;
}

bool SuperTournamentClient::BeginSend(EPBMessageType type, ByteWriter& writer, bool reliable,
                                      std::optional<float> timeOverride) {
    if (!driver || !connection.IsCreated()) {
        writer = ByteWriter(0);
        return false;
    }
    // These fields carry the type and the choice of pipeline over to EndSend, so only one packet
    // can be open at a time: a second BeginSend before EndSend changes how the first one goes out.
    currentMessageType = type;
    currentReliable = reliable;
    currentTimeOverride = timeOverride;
    writer = ByteWriter(reliable ? kReliableCapacity : kUnreliableCapacity);
    ProtoBrokerGlobals::WriteMessageHeader(writer, type, timeOverride.value_or(ServerTime()));
    return true;
}

// Hands the packet begun by BeginSend to the link; a packet that outgrew its pipeline goes nowhere.
int SuperTournamentClient::EndSend(const ByteWriter& writer) {
    // An overfull writer becomes a TooLarge error before the link sees it, so a cut-off packet is
    // never sent. The driver is used unchecked, so BeginSend must have returned true first.
    const int result =
        writer.HasFailedWrites()
            ? static_cast<int>(tivra::SendError::TooLarge)
            : driver->Send(connection, currentReliable ? tivra::Pipeline::Reliable : tivra::Pipeline::Unreliable,
                           writer.Data());
    if (result < 0) {
        sendError = result;
        tivra::Log::Warning(tivra::Format("EndSend error: {0}, {1}, {2}", EnumName(currentMessageType),
                                          currentReliable ? "True" : "False", result));
    }
    return result;
}

// The entry stays in outgoingMessages and goes out again in later batches until its ack arrives or
// it proves too large for any packet. The message is written afresh for each batch, so it must not
// change once queued.
std::int32_t SuperTournamentClient::EnqueueOutgoingMessage(EPBMessageType type,
                                                           std::shared_ptr<const BaseMessage> message,
                                                           std::function<void()> onAck, bool highPerformanceSend) {
    const std::int32_t id = ++messageIdCounter;
    outgoingMessages[id] = OutgoingMessage{id, type, std::move(message), std::move(onAck)};
    if (highPerformanceSend) {
        // The flag outlives this call: when the fast interval has not passed yet,
        // UpdateOutgoingMessages returns early and a later update sends the batch.
        highPerfSendRequested = true;
        UpdateOutgoingMessages();
    }
    return id;
}

void SuperTournamentClient::HandleLocalPlayerAction(std::int32_t action, float time,
                                                    const PlayerActionPayload& payload) {
    auto message = std::make_shared<MSG_ClientLocalPlayerAction>(
        MSG_ClientLocalPlayerAction::Make(time, ++actionIdCounter, action, payload));
    EnqueueOutgoingMessage(EPBMessageType::ClientLocalPlayerAction, std::move(message), nullptr, true);
}

void SuperTournamentClient::UpdateOutgoingMessages() {
    if (realTime - lastMessageBatch > 5.0) {
        EnqueueOutgoingMessage(EPBMessageType::Poke, nullptr);
    }
    if (outgoingMessages.empty() || !driver || !connection.IsCreated()) {
        return;
    }
    // Suppose the last batch left at 9.98 and an action is queued at 10.00: the fast interval
    // holds it until 10.03, or 10.23 on a web player. Without a request, unacknowledged entries
    // wait a full second between batches.
    const double fastInterval = settings.applicationPlatform == kWebPlayerPlatform ? 0.25 : 0.05;
    const double interval = highPerfSendRequested ? fastInterval : 1.0;
    if (realTime - lastMessageBatch < interval) {
        return;
    }
    lastMessageBatch = realTime;
    ByteWriter batch(0);
    if (!BeginSend(EPBMessageType::ClientMessageBatch, batch, false, ServerTime())) {
        return;
    }
    ByteWriter countAt = batch;
    batch.WriteU16BE(0);
    std::uint16_t written = 0;
    std::vector<std::int32_t> unsendable;
    for (const auto& [id, entry] : outgoingMessages) {
        // The trial entry joins the batch only when it fit; otherwise batch keeps its old length
        // and the failed bytes lie beyond its end.
        ByteWriter next = WithEntry(batch, id, entry.MessageType, entry.Message.get());
        if (!next.HasFailedWrites()) {
            batch = next;
            ++written;
            continue;
        }
        if (written > 0) {
            tivra::Log::Info(
                tivra::Format("MTU reached - Only sending {0} of {1} messages", written, outgoingMessages.size()));
            break;
        }
        // An entry that no batch of the unreliable pipeline holds goes alone on the reliable one, keeping its id,
        // rather than holding back every entry behind it.
        ByteWriter alone(0);
        BeginSend(EPBMessageType::ClientMessageBatch, alone, true, ServerTime());
        alone.WriteU16BE(1);
        alone = WithEntry(alone, id, entry.MessageType, entry.Message.get());
        if (alone.HasFailedWrites()) {
            tivra::Log::Error("Dropping outgoing message " + std::to_string(id) + " (" + EnumName(entry.MessageType) +
                              "): larger than any packet");
            // Collected rather than erased here, because erasing the entry the loop stands on
            // would invalidate its iterator. Its onAck is dropped with it and never runs.
            unsendable.push_back(id);
        } else {
            EndSend(alone);
        }
        // The batch goes on where it was begun.
        currentReliable = false;
    }
    for (std::int32_t id : unsendable) {
        outgoingMessages.erase(id);
    }
    if (written > 0) {
        countAt.WriteU16BE(written);
        EndSend(batch);
    }
    // The fast pace lasts for one batch; entries still unacknowledged fall back to the one-second
    // interval until the next request.
    highPerfSendRequested = false;
}

void SuperTournamentClient::HandleServerMessageBatchAck(ByteReader& reader) {
    const std::uint16_t count = reader.ReadU16BE();
    for (std::uint16_t i = 0; i < count && !reader.HasFailedReads(); ++i) {
        const std::int32_t id = reader.ReadI32BE();
        // Resent entries can be acknowledged more than once; an id already removed is skipped, so
        // onAck runs at most once per entry.
        auto it = outgoingMessages.find(id);
        if (it == outgoingMessages.end()) {
            continue;
        }
        // Moved out and erased before the call, so that onAck may queue new messages or otherwise
        // change outgoingMessages without pulling the entry away from under itself.
        std::function<void()> onAck = std::move(it->second.OnAck);
        outgoingMessages.erase(it);
        if (onAck) {
            onAck();
        }
    }
}

void SuperTournamentClient::ProcessIncomingMessages() {
    if (connectionState == EConnectionState::Init || !driver || !connection.IsCreated()) {
        return;
    }
    driver->Update(realTime);
    // A handler may drop the connection or the driver while events remain, so both are tested
    // before each event is taken.
    for (tivra::LinkEvent event; connection.IsCreated() && driver && driver->PopEvent(connection, event);) {
        switch (event.type) {
            case tivra::LinkEvent::Type::Data:
                ConsumeMessage(event.packet);
                break;
            case tivra::LinkEvent::Type::Connect:
                if (connectionState == EConnectionState::ReconnectingB_ConnectToGameServer) {
                    HandleReconnect();
                } else if (connectionState == EConnectionState::Connecting) {
                    HandleConnect();
                }
                break;
            case tivra::LinkEvent::Type::Disconnect:
                // Relies on the order of EConnectionState: Disconnected and the states listed
                // after it are left as they are when the link drops. Clearing the connection also
                // ends the event loop.
                if (connectionState < EConnectionState::Disconnected) {
                    tivra::Log::Info("Disconnected: " + event.reason);
                    SetConnectionState(EConnectionState::Disconnected);
                    connection = {};
                }
                break;
            case tivra::LinkEvent::Type::None:
                break;
        }
    }
}

// Dispatch narrows by state. Time sync and shutdown are handled in any state, the handshake wait
// takes only the handshake and the join's answer, other unconnected states only the join's answer,
// and Connected uses the full switch at the end. Before Connected, other types are dropped without
// a log.
void SuperTournamentClient::ConsumeMessage(const std::vector<std::uint8_t>& packet) {
    ByteReader reader(packet);
    const MessageHeader header = ProtoBrokerGlobals::ReadMessageHeader(reader);
    const auto joining = [&](bool accept) {
        if (_clientState == EClientState::JoiningSuperTournament) {
            accept ? HandleServerAcceptJoin(reader) : HandleServerRejection(reader);
        } else {
            tivra::Log::Error(
                tivra::Format(accept ? "Received ServerAcceptJoinSuperTournament in invalid state: {0} - Discarding"
                                     : "Received ServerRejectJoinSuperTournament in invalid state: {0} - Discarding",
                              EnumName(_clientState)));
        }
    };
    if (header.type == EPBMessageType::ServerTimeSync) {
        HandleServerTimeSync(reader);
        return;
    }
    if (header.type == EPBMessageType::ServerShutdownError) {
        HandleServerShutdownError(reader);
        return;
    }
    if (connectionState == EConnectionState::WaitingForServerHandshake) {
        switch (header.type) {
            case EPBMessageType::ServerHandshake:
                SetConnectionState(EConnectionState::Connected);
                if (_clientState == EClientState::FailedLoadGame) {
                    TryLoadToGameAfterFailed();
                }
                return;
            // A rejection during the handshake is handled whatever the client state, unlike an
            // accept, which must pass the check in joining.
            case EPBMessageType::ServerRejectJoinSuperTournament:
                HandleServerRejection(reader);
                return;
            case EPBMessageType::ServerAcceptJoinSuperTournament:
                joining(true);
                return;
            default:
                return;
        }
    }
    if (connectionState != EConnectionState::Connected) {
        if (header.type == EPBMessageType::ServerAcceptJoinSuperTournament ||
            header.type == EPBMessageType::ServerRejectJoinSuperTournament) {
            joining(header.type == EPBMessageType::ServerAcceptJoinSuperTournament);
        }
        return;
    }
    switch (header.type) {
        case EPBMessageType::ServerDataPatch:
            HandleServerDataPatch(reader);
            return;
        case EPBMessageType::ServerAcceptJoinSuperTournament:
        case EPBMessageType::ServerRejectJoinSuperTournament:
            joining(header.type == EPBMessageType::ServerAcceptJoinSuperTournament);
            return;
        case EPBMessageType::ServerMissedCut:
            msgReceivedCut = MSG_ServerMissedCut::Read(reader);
            return;
        case EPBMessageType::ServerFinalWinner:
            HasReceivedFinalWinner = true;
            return;
        case EPBMessageType::ServerMessageBatchAck:
            HandleServerMessageBatchAck(reader);
            return;
        default:
            // While a game is loading, failed to load or is running, types with no case above are
            // queued with their header time; otherwise they are logged and discarded.
            if (_clientState == EClientState::LoadingGame || _clientState == EClientState::FailedLoadGame ||
                _clientState == EClientState::PlayingGame) {
                EnqueueIncomingMessage(reader, header.type, header.time);
            } else {
                tivra::Log::Error(
                    tivra::Format("Client: ConnectionState: {0} ClientState: {1} did not consume messageType: {2}",
                                  EnumName(connectionState), EnumName(_clientState), EnumName(header.type)));
            }
            return;
    }
}

void SuperTournamentClient::HandleServerDataPatch(ByteReader& reader) {
    const PatchResult result = ProtoBrokerAuto::RecvPatch(*superTournamentData, reader, 0);
    if (!result.ok) {
        tivra::Log::Error(
            tivra::Format("Discarding failed patch: {0} readerLen: {1}", result.patchId, reader.Length()));
        return;
    }
    superTournamentData->OnRepImplicitUpdates();
    if (SuperTournamentUpdated) {
        SuperTournamentUpdated(*superTournamentData);
    }
    // A listener may leave while the others are told.
    for (const auto& [id, listener] : std::map(updateListeners)) {
        if (updateListeners.contains(id)) {
            listener(*superTournamentData);
        }
    }
    MSG_ClientPatchAck ack;
    ack.PatchId = result.patchId;
    // Acknowledged only after the record has changed and the listeners were told; a failed patch
    // returned earlier and gets no ack.
    Send(EPBMessageType::ClientPatchAck, &ack, false);
    AfterPatch();
}

// Nothing reads this queue yet; it is kept, bounded, for a game that will.
void SuperTournamentClient::EnqueueIncomingMessage(ByteReader& reader, EPBMessageType type, float time) {
    IncomingMessage entry{type, time, {}};
    const std::string rest = reader.ReadString(reader.Remaining());
    entry.payload.assign(rest.begin(), rest.end());
    // Earliest first; equal times keep their order of arrival.
    auto at = std::upper_bound(incomingMessageQueue.begin(), incomingMessageQueue.end(), entry.time,
                               [](float time, const IncomingMessage& queued) { return time < queued.time; });
    incomingMessageQueue.insert(at, std::move(entry));
    while (incomingMessageQueue.size() > IncomingMessageQueueSoftCap) {
        // Oldest means the smallest header time, not the first to arrive: a message whose time is
        // earlier than all others in a full queue is itself the one dropped.
        const IncomingMessage& oldest = incomingMessageQueue.front();
        tivra::Log::Warning(
            tivra::Format("SuperTournamentClient: incomingMessageQueue exceeded {0}; ", IncomingMessageQueueSoftCap) +
            tivra::Format("dropped oldest payload (type={0}, time={1}). ", EnumName(oldest.type), oldest.time) +
            "Nothing reads this queue during a round's game.");
        incomingMessageQueue.erase(incomingMessageQueue.begin());
    }
}

void SuperTournamentClient::StartHandshake(bool isReconnect) {
    // Set before the hello goes out, since ConsumeMessage acts on the server's handshake only in
    // this state.
    SetConnectionState(EConnectionState::WaitingForServerHandshake);
    MSG_ClientHandshake hello;
    hello.PlayerId = LocalClientData.Id;
    hello.PlayerName = localPlayerName;
    hello.ProfilePhotoUrl = localProfilePhotoUrl;
    hello.ReconnectTournamentId = isReconnect ? superTournamentData->TournamentInstanceId : std::string();
    hello.TournamentEntryInstanceId = settings.tournamentEntryInstanceId;
    hello.NetworkVersion_Major = ProtoBrokerSettings::NetworkVersionMajor;
    hello.NetworkVersion_Minor = ProtoBrokerSettings::NetworkVersionMinor;
    Send(EPBMessageType::ClientHandshake, &hello, true);
}

void SuperTournamentClient::UpdateTimeSync() {
    if (TimeSyncReceiveCount < TimeSyncCountTotalTarget && realTime - lastClientTimeSyncTime > 0.3) {
        SendClientTimeSync();
    }
}

// A request that goes unanswered is made again with the same counter.
void SuperTournamentClient::SendClientTimeSync() {
    MSG_ClientTimeSync sync;
    sync.ClientServerTime = ServerTime();
    sync.TimeSyncCounter = TimeSyncReceiveCount;
    Send(EPBMessageType::ClientTimeSync, &sync, false);
    lastClientTimeSyncTime = realTime;
}

void SuperTournamentClient::HandleServerTimeSync(ByteReader& reader) {
    const auto reply = MSG_ServerTimeSync::Read(reader);
    // If counter 2 was asked twice, the first reply raises the count to 3 and the second, still
    // carrying 2, is ignored. So each counter gives one sample.
    if (hasServerTime || reply.TimeSyncCounter != TimeSyncReceiveCount) {
        return;  // late or repeated
    }
    TimeSyncTimeDiffs.push_back(reply.ServerClientTimeDiff);
    if (++TimeSyncReceiveCount == TimeSyncCountTotalTarget) {
        CompleteTimeSync();
    }
}

// The offset to the server's clock: the mean of the three smallest differences of five.
void SuperTournamentClient::CompleteTimeSync() {
    // Samples of 10.02, 10.05, 10.03, 10.40 and 10.04 give (10.02 + 10.03 + 10.04) / 3 = 10.03,
    // and the outlier 10.40 has no effect. Sorting a copy leaves the stored samples in order of
    // arrival.
    std::vector<double> diffs = TimeSyncTimeDiffs;
    std::sort(diffs.begin(), diffs.end());
    RealTimeToServerTime =
        std::accumulate(diffs.begin(), diffs.begin() + TimeSyncCountValidTarget, 0.0) / TimeSyncCountValidTarget;
    hasServerTime = true;
}

void SuperTournamentClient::EnqueueHardSyncStartReady(std::int32_t roundIndex) {
    auto ready = std::make_shared<MSG_ClientHardSyncStartReady>();
    ready->RoundIndex = roundIndex;
    EnqueueOutgoingMessage(EPBMessageType::ClientHardSyncStartReady, std::move(ready));
}

int SuperTournamentClient::AddUpdateListener(std::function<void(const SuperTournamentData&)> listener) {
    // Ids only count up, so a stale id passed to RemoveUpdateListener cannot hit a listener added
    // later.
    updateListeners[++lastUpdateListener] = std::move(listener);
    return lastUpdateListener;
}

void SuperTournamentClient::RemoveUpdateListener(int id) {
    updateListeners.erase(id);
}

void SuperTournamentClient::HardSyncGameTime(float hardSyncStartTime) {
    // Adding this offset to a server time gives the time since the start: with a start of 120,
    // server time 123 becomes 3 and 118 becomes -2.
    ServerTimeToGameTime = -hardSyncStartTime;
    tivra::Log::Info(tivra::Format("HardSyncGameTime({0}): ServerTimeToGameTime:{1} ServerTime:{2}", hardSyncStartTime,
                                   ServerTimeToGameTime, ServerTime()));
}

void SuperTournamentClient::SendThrottledReports() {
    if (connectionState == EConnectionState::Init) {
        return;
    }
    // The score is read when the report leaves, so several changes within a second go out as one
    // report with the newest score.
    if (isScoreUpdatePending && realTime - lastScoreUpdate > 1.0) {
        MSG_ClientScoreUpdate update;
        update.Round = clientRound;
        // The cast makes the 16-bit counter wrap from 65535 to 0.
        scoreUpdateCounter = static_cast<std::uint16_t>(scoreUpdateCounter + 1);
        update.Counter = scoreUpdateCounter;
        update.Score = RoundWorkingScore();
        Send(EPBMessageType::ClientScoreUpdate, &update, false);
        isScoreUpdatePending = false;
        lastScoreUpdate = realTime;
    }
    if (pendingEmoji && realTime - lastEmojiUpdate > 1.0) {
        MSG_ClientSendEmoji emoji;
        emoji.EmojiIndex = *pendingEmoji;
        Send(EPBMessageType::ClientSendEmoji, &emoji, false);
        pendingEmoji.reset();
        lastEmojiUpdate = realTime;
    }
}

}  // namespace TivSuperTournament
