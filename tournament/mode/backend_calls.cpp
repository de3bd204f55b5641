/*
 * Ties the backend's answers to records and builds the three requests that fetch them. The
 * Fields() tables pair each answer's member names with struct members. Each fetch gives
 * Container::APICall a success callback wrapped by NeedsRecord, so an answer without a record goes
 * down the error path. Game-session errors also pass through ErrorWrapper, while the other two
 * calls hand theirs to the caller's onError unmapped. EntryStatus keeps status and score as text
 * and parses them whenever asked.
 */
#include "tournament/mode/backend_calls.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/format.h"
#include "engine/core/value.h"
#include "sdk/container/backend_utils.h"

namespace TivSuperTournament {

using Tivra3PrimeAPI::Field;
using Tivra3PrimeAPI::RecordField;

const std::vector<RecordField<GameSession>>& GameSession::Fields() {
    static const std::vector<RecordField<GameSession>> fields = {
        Field("game_session_id", &GameSession::game_session_id),
        Field("ip", &GameSession::ip),
        {"port",
         [](GameSession& s, const tivra::Value& v) {
             // Read into 32 bits first, so that the range test sees the real number: 70000 becomes
             // 0 here, where a direct cast to 16 bits would wrap it to 4464.
             std::int32_t port = -1;
             Tivra3PrimeAPI::ReadMember(port, v);
             // A port outside 16 bits is none: connecting to it fails and says so.
             s.port = port >= 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
         },
         [](const GameSession& s) { return tivra::Value(static_cast<std::int32_t>(s.port)); }},
        Field("dns_name", &GameSession::dns_name),
    };
    return fields;
}

std::string GameSession::ToString() const {
    return tivra::Format("(id: {0}) {1}:{2} - {3}", game_session_id, ip, port, dns_name);
}

const std::vector<RecordField<EntryStatus>>& EntryStatus::Fields() {
    static const std::vector<RecordField<EntryStatus>> fields = {
        Field("id", &EntryStatus::id),
        Field("tournament_id", &EntryStatus::tournament_id),
        Field("score", &EntryStatus::score),
        Field("tournament_instance_status", &EntryStatus::tournament_instance_status),
    };
    return fields;
}

// Compares an upper-cased copy with the whole name, so "in_progress" matches but "in progress"
// does not. The fallback to OPEN also makes IsPlayable() true for an empty or unknown status.
EntryStatus::EInstanceStatus EntryStatus::TournamentInstanceStatus() const {
    std::string upper = tournament_instance_status;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    static const std::pair<const char*, EInstanceStatus> kNames[] = {
        {"OPEN", EInstanceStatus::OPEN},
        {"CLOSING", EInstanceStatus::CLOSING},
        {"CLOSED", EInstanceStatus::CLOSED},
        {"REFUND", EInstanceStatus::REFUND},
        {"IN_PROGRESS", EInstanceStatus::IN_PROGRESS},
    };
    for (const auto& [name, status] : kNames) {
        if (upper == name) {
            return status;
        }
    }
    return EInstanceStatus::OPEN;
}

bool EntryStatus::TryGetScore(std::int32_t& scoreInt) const {
    scoreInt = -1;
    if (score.empty()) {
        return false;
    }
    std::int32_t value = 0;
    // from_chars stops at the first character it can't use without calling that an error, so the
    // end is checked too: "12.5" parses 12, stops at the dot and is refused. A leading space or
    // plus sign and a number beyond 32 bits are refused as well; "-3" is accepted.
    auto [end, error] = std::from_chars(score.data(), score.data() + score.size(), value);
    if (error != std::errc() || end != score.data() + score.size()) {
        scoreInt = 0;
        return false;
    }
    scoreInt = value;
    return true;
}

std::string EntryStatus::ToString() const {
    // Indexed by the enum's value, so the order must follow EInstanceStatus. It prints the parsed
    // status, so an unknown text shows as OPEN.
    static const char* kNames[] = {"OPEN", "CLOSING", "CLOSED", "REFUND", "IN_PROGRESS"};
    return tivra::Format("[TournamentInstanceEntryDetails] ID: {0} TournamentID {1} - Status {2} - Score {3}", id,
                         tournament_id, kNames[static_cast<int>(TournamentInstanceStatus())], score);
}

const std::vector<RecordField<UserData>>& UserData::Fields() {
    static const std::vector<RecordField<UserData>> fields = {
        Field("username", &UserData::username),
        Field("avatar_url", &UserData::avatar_url),
    };
    return fields;
}

namespace {

// One segment of a path: letters, digits, "-", "_" and "~" stand as they are and the rest is escaped (dots too), so
// an id can not reach another path.
std::string PathSegment(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The byte's high and low halves pick the two hex digits: "." is 0x2E, giving 2 and
            // 14, so "%2E". The unsigned loop variable keeps bytes above 127 from becoming
            // negative indexes.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A success needs its record: an empty answer is an error here.
template <typename T>
std::function<void(std::optional<T>)> NeedsRecord(std::function<void(const T&)> onSuccess, BackendError onError,
                                                  std::string what) {
    // Either callback may be empty and is then skipped. The record lives only for the length of
    // the call, so a receiver must copy what it wants to keep.
    return [onSuccess = std::move(onSuccess), onError = std::move(onError), what](std::optional<T> record) {
        if (!record) {
            if (onError) {
                onError(kEmptyAnswerCode, "Empty answer for " + what);
            }
            return;
        }
        if (onSuccess) {
            onSuccess(*record);
        }
    };
}

}  // namespace

void APIGameSessionRequest::ErrorWrapper(const std::string& errorCode, const std::string& errorMessage,
                                         const BackendError& finalCallback) {
    // Matches on the message text, first hit wins, and a message that fits none keeps its own
    // code. An empty answer therefore still arrives as EMPTY_RESPONSE.
    std::string code = errorCode;
    if (errorMessage.find("Request timed") != std::string::npos) {
        code = "NGS003";
    } else if (errorMessage.find("Cannot connect to destination host") != std::string::npos) {
        code = "NGS002";
    } else if (errorMessage.find("Generic HTTP error") != std::string::npos) {
        code = "NGS001";
    }
    if (finalCallback) {
        finalCallback(code, errorMessage);
    }
}

std::string APIGameSessionRequest::APISessionRequest::ToString() const {
    tivra::Value body = tivra::Value::MakeObject();
    body["tournament_instance_id"] = tivra::Value(tournament_instance_id);
    return tivra::ToJson(body);
}

tivra::Routine APIGameSessionRequest::FetchGameSession(std::string tournamentInstanceId,
                                                       std::function<void(const GameSession&)> onSuccess,
                                                       BackendError onError) {
    const APISessionRequest request{std::move(tournamentInstanceId)};
    // Holds its own copy of onError, since the answer can come after this function has returned.
    // It serves both the request's failures and NeedsRecord's empty answer.
    BackendError wrapped = [onError](const std::string& code, const std::string& message) {
        ErrorWrapper(code, message, onError);
    };
    return Container::APICall<GameSession>::CreateAndSendPostRequest(
        Path, request.ToString(), NeedsRecord<GameSession>(std::move(onSuccess), wrapped, Path), wrapped, TimeOut, 1);
}

tivra::Routine APITournamentEntryInstanceStatus::FetchTournamentStatus(
    std::string tournamentEntryInstanceId, std::function<void(const EntryStatus&)> onSuccess, BackendError onError) {
    // The escaped path is also the one named in the empty-answer message.
    const std::string path = Path + PathSegment(tournamentEntryInstanceId);
    return Container::APICall<EntryStatus>::CreateAndSendGetRequest(
        path, NeedsRecord<EntryStatus>(std::move(onSuccess), onError, path), onError, EntryStatus::TimeOut(), 3);
}

tivra::Routine APIUserData::FetchUserData(std::function<void(const UserData&)> onSuccess, BackendError onError) {
    return Container::APICall<UserData>::CreateAndSendGetRequest(
        Path, NeedsRecord<UserData>(std::move(onSuccess), onError, Path), onError, 5, 3);
}

}  // namespace TivSuperTournament
