#include "sdk/bridge/fraud_log_manager.h"

#include <memory>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "sdk/api/sdk_settings.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"

#include "engine/gfx/display.h"

namespace Tivra3PrimeAPI {
namespace {

void ScreenSize(int& width, int& height) {
    width = tivra::Display::Width();
    height = tivra::Display::Height();
}

}  // namespace

FraudLogManager::FraudLogManager(AppInfo app, TournamentInfo tournament)
    : appInfo(std::move(app)), tournamentInfo(std::move(tournament)) {
    tournamentInstanceEntryId = tournamentInfo.tournamentInstanceEntryId;
    for (const BeaconpostConfig& row : tournamentInfo.globalGameOptions.beaconpostOptions.qualityList) {
        if (tournamentInfo.EntryFee >= row.MinEntryFee) {
            enabledBeaconpostLogs = row.EnabledBeaconpostLogs;
            key = Nimbrel::DeriveKey(tournamentInstanceEntryId, tournamentInstanceEntryId);
        }
    }
}

void FraudLogManager::AddEntry(const std::string& action, const std::string& x, const std::string& y,
                               const std::string& customPropertyKey, const std::string& customPropertyValue) {
    std::string time = std::to_string(FraudLog::GetUnixTimeStamp_Seconds());
    fraudLog.AddEntry(time, action, x, y, customPropertyKey, customPropertyValue, score);
    if (fraudLog.GetInputCounts() >= IRSInputsPerMessage) {
        SubmitLogBatch(false);
    }
}

void FraudLogManager::SubmitLogBatch(bool isFinal) {
    tivra::Value batch = fraudLog.GetCurrentLog(isFinal);
    if (enabledBeaconpostLogs && key) {
        if (auto* loader = Tivra3PrimeContainerCommonLoader::Instance()) {
            loader->Start(SendDataToServer(batch, std::to_string(sequenceNumber), tournamentInstanceEntryId, *key,
                                           BaseAddress()));
        }
    }
    ++sequenceNumber;
}

bool FraudLogManager::IsAcceptableAddress(const std::string& address) {
    return SdkSettings::IsSecureOrLocalAddress(address);
}

std::string FraudLogManager::BaseAddress() const {
    std::string base = tournamentInfo.envConfig.beaconpostURL;
    if (base.empty()) {
        std::string host = tivra::ToLower(appInfo.apiHostname);
        for (const auto& [name, address] : SdkSettings::Current().telemetryHosts) {
            if (name == host) {
                base = address;
                break;
            }
        }
    }
    if (base.empty()) {
        tivra::Log::Info("beaconpost url not set ");
        return "";
    }
    if (!IsAcceptableAddress(base)) {
        tivra::Log::Error("beaconpost url refused, neither https nor this machine: " + base);
        return "";
    }
    return base;
}

tivra::Routine FraudLogManager::SendDataToServer(tivra::Value data, std::string sequence, std::string tieid,
                                                 std::string key, std::string baseAddress) {
    int width = 0, height = 0;
    ScreenSize(width, height);
    data[FraudLog::TIEID_KEY] = tieid;
    data[FraudLog::SEQUENCE_KEY] = sequence;
    data[FraudLog::W_KEY] = width;
    data[FraudLog::H_KEY] = height;
    data[FraudLog::DATA_KEY] = Nimbrel::Encrypt(data[FraudLog::DATA_KEY].StringOr(""), key);
    std::string json = tivra::ToJson(data);
    if (baseAddress.empty()) {
        co_return;
    }
    std::string url = baseAddress + SendLogPath;
    tivra::Log::Info("beaconpost url " + url);
    tivra::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = json;
    auto done = std::make_shared<bool>(false);
    tivra::Http::Send(request, [done](const tivra::HttpResponse&) { *done = true; });
    co_await tivra::WaitUntil([done] { return *done; });
}

}  // namespace Tivra3PrimeAPI
