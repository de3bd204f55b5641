#pragma once
// Input telemetry of an entry: the game's inputs become lines of the log, cut into numbered batches of 30,
// enciphered and posted to the telemetry service when the tournament enables it for the entry fee.

#include <optional>
#include <string>

#include "engine/core/value.h"
#include "engine/scene/routine.h"
#include "sdk/api/services.h"
#include "sdk/bridge/app_info.h"
#include "sdk/bridge/fraud_log.h"
#include "sdk/bridge/tournament_info.h"

namespace Tivra3PrimeAPI {

class FraudLogManager {
public:
    static constexpr int32_t IRSInputsPerMessage = 30;
    static constexpr const char* SendLogPath = "/api/v1/games/send-log";

    FraudLogManager(AppInfo appInfo, TournamentInfo tournamentInfo);

    void AddEntry(const std::string& action, const std::string& x, const std::string& y,
                  const std::string& customPropertyKey, const std::string& customPropertyValue);
    void SubmitLogBatch(bool isFinal);
    int32_t GetInputCounts() const { return fraudLog.GetInputCounts(); }
    tivra::Value GetLogBatch(bool isFinal) { return fraudLog.GetCurrentLog(isFinal); }
    void ReportScore(int32_t value) { score = value; }

    bool EnabledBeaconpostLogs() const { return enabledBeaconpostLogs; }
    int32_t SequenceNumber() const { return sequenceNumber; }
    const FraudLog& Log() const { return fraudLog; }

    // The telemetry base address for this entry: the tournament's own, or the one its API host selects. Empty
    // (with a log line) when there is none or it is not safe to post to.
    std::string BaseAddress() const;
    // Only https, or http to this machine.
    static bool IsAcceptableAddress(const std::string& address);

    // The upload routine of one batch.
    static tivra::Routine SendDataToServer(tivra::Value data, std::string sequence, std::string tieid, std::string key,
                                           std::string baseAddress);

    int32_t score = 0;

private:
    FraudLog fraudLog;
    int32_t sequenceNumber = 0;
    AppInfo appInfo;
    TournamentInfo tournamentInfo;
    std::string tournamentInstanceEntryId;
    bool enabledBeaconpostLogs = false;
    std::optional<std::string> key;
};

class Tivra3PrimeXIRS : public Tivra3PrimeIRS {
public:
    explicit Tivra3PrimeXIRS(FraudLogManager& manager) : fraudLogManager(manager) {}
    void ReportInput(const std::string& action, const std::string& x, const std::string& y,
                     const std::string& customPropertyKey, const std::string& customPropertyValue) override {
        fraudLogManager.AddEntry(action, x, y, customPropertyKey, customPropertyValue);
    }
    void ReportScoreUpdate(int32_t value) override {
        score = value;
        fraudLogManager.score = value;
    }
    int32_t score = 0;

private:
    FraudLogManager& fraudLogManager;
};

}  // namespace Tivra3PrimeAPI
