/*
 * Listens to the log and turns errors and exceptions into JSON report files. OnLog receives each
 * line, FilterEvent decides whether to keep it and gathers the details of the game, and Write
 * stores the result under a limit per process. Log lines can come from several threads, so the
 * file count is guarded by a mutex and the guard against reports about reports is kept per thread.
 * Outgoing later adds the service key to a stored report.
 */
#include "sdk/bridge/third_party_manager.h"

#include <atomic>
#include <filesystem>
#include <mutex>

#include "engine/core/clock.h"
#include "engine/core/paths.h"
#include "framework/content/game_bundle_data.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/api/tivra3prime.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeAPI {
namespace {

// Set by the first InitCrashReporter call, so the log sink is added once and an error doesn't
// produce two reports.
std::atomic<bool> started{false};
std::atomic<int> written{0};
std::mutex fileMutex;
// Per thread, so an error logged on another thread during a report still gets its own.
thread_local bool inFilter = false;

std::string Repository(const TivProto::GameBuildDataEntry::Entry& entry) {
    return entry.Branch + "(" + entry.Hash + ")";
}

tivra::Value User(const std::string& id) {
    tivra::Value user = tivra::Value::MakeObject();
    user["id"] = id;
    user["email"] = "";
    user["name"] = "";
    return user;
}

void Write(const tivra::Value& report) {
    std::lock_guard lock(fileMutex);
    // Checked under the lock, so two threads can't both take the last place.
    if (written >= ThirdPartyManager::MaxReports) {
        return;
    }
    std::error_code error;
    std::filesystem::path folder = tivra::Paths::DataFolder() / ThirdPartyManager::ReportFolder;
    // The error_code form doesn't throw on a filesystem failure.
    std::filesystem::create_directories(folder, error);
    // The number keeps names apart within one millisecond: the third report at time 5000 becomes
    // "5000-3.json". It goes up before the write, so a write that throws still uses one place of
    // the limit.
    int number = ++written;
    std::string name = std::to_string(tivra::Clock::Get().UtcMilliseconds()) + "-" + std::to_string(number) + ".json";
    tivra::WriteFileAtomically(folder / name, tivra::ToJson(report));
}

void OnLog(tivra::LogLevel level, const std::string& text) {
    if ((level != tivra::LogLevel::Error && level != tivra::LogLevel::Exception) || inFilter) {
        return;
    }
    // Anything logged while a report is made must not make another.
    inFilter = true;
    try {
        std::optional<tivra::Value> report =
            ThirdPartyManager::FilterEvent(level == tivra::LogLevel::Exception ? "Exception" : "Error", text);
        if (report) {
            Write(*report);
        }
    } catch (...) {
        // ignored: a report that fails must not fail the log line it came from
    }
    // Reached after success and after the catch alike; if it stayed set, this thread would make no
    // more reports.
    inFilter = false;
}

}  // namespace

void ThirdPartyManager::InitializeThirdParties() {
    InitCrashReporter();
}

void ThirdPartyManager::InitCrashReporter() {
    if (started.exchange(true)) {
        return;
    }
    tivra::Log::AddSink(OnLog);
}

void ThirdPartyManager::MarkLaunchCompleted() {
    // Logged as information, which OnLog passes over, so it makes no report.
    tivra::Log::Info("crash reporter: launch completed");
}

// Exceptions are kept in every state. Plain errors are kept while there is no SDK instance,
// dropped from then until the join record arrives, and after that kept only if the tournament's
// ReportErrors option is on.
std::optional<tivra::Value> ThirdPartyManager::FilterEvent(const std::string& errorClass, const std::string& message) {
    tivra::Value report = tivra::Value::MakeObject();
    report["errorClass"] = errorClass;
    report["message"] = message;
    tivra::Value game = tivra::Value::MakeObject();
    bool isException = errorClass.find("Exception") != std::string::npos;
    std::shared_ptr<Tivra3Prime> sdk = Tivra3Prime::Instance();
    if (sdk) {
        std::string name = sdk->GetGameName();
        report["groupingKey"] = name;
        game["name"] = name;
        TivProto::GameBuildDataEntry entry;
        if (TivProto::GameBundleData::TryGetGameBuildDataEntry(name, entry)) {
            game["buildHash"] = entry.ShortHash;
            game["bundleHash"] = entry.BundleHash;
            game["game repository"] = Repository(entry.game);
            game["container repository"] = Repository(entry.root);
            game["proto-common repository"] = Repository(entry.protoCommon);
        }
        if (sdk->IsJoinRecordProvided()) {
            const TournamentInfo* info = sdk->GetTournamentInfo();
            // Without tournament info there is no option to consult, so a plain error is dropped.
            if (!isException && !(info && info->globalGameOptions.crashReportOptions.ReportErrors)) {
                return std::nullopt;
            }
            // The user and entry ids are left out: with both, anyone who reads the stored report could rebuild the
            // entry's score key. The report's format needs only a user, which stays anonymous.
            report["user"] = User("");
            const tivra::Value& join = sdk->GetJoinRecord();
            if (!join.IsNull()) {
                game["joinRecord"] = join;
            }
            const tivra::Value& start = sdk->GetStartRecord();
            if (!start.IsNull()) {
                game["startRecord"] = start;
                game["seed"] = start["Seed"];
            }
            if (info) {
                game["tournamentInstanceId"] = info->tournamentInstanceId;
            }
        } else {
            if (!isException) {
                return std::nullopt;
            }
            report["user"] = User("");
        }
    } else {
        report["user"] = User("");
        // No game name is known yet, so the first bundled entry stands for the build; with no
        // entries the hashes are left out.
        std::shared_ptr<TivProto::GameBundleData> data = TivProto::GameBundleData::Get();
        if (data && !data->GameEntries.empty()) {
            game["proto-common hash"] = data->GameEntries.front().protoCommon.Hash;
            game["root hash"] = data->GameEntries.front().root.Hash;
        }
    }
    tivra::Value metadata = tivra::Value::MakeObject();
    metadata["game"] = game;
    report["metadata"] = metadata;
    return report;
}

tivra::Value ThirdPartyManager::Outgoing(const tivra::Value& storedReport) {
    tivra::Value outgoing = tivra::Value::MakeObject();
    outgoing["apiKey"] = SdkSettings::Current().crashKey;
    if (storedReport.IsObject()) {
        for (const auto& [key, value] : storedReport.AsObject()) {
            // A stored "apiKey" is skipped, so it can't replace the one from the settings. A
            // stored value that isn't an object gives a report with the key alone.
            if (key != "apiKey") {
                outgoing[key] = value;
            }
        }
    }
    return outgoing;
}

}  // namespace Tivra3PrimeAPI
