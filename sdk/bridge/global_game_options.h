#pragma once
// The tournament's option groups: replay capture, input telemetry, expanded results and crash reporting.
// The host sends most values as texts; each group's Init converts them into the typed members.

#include <cfloat>
#include <string>
#include <vector>

#include "sdk/api/record_fields.h"

namespace Tivra3PrimeAPI {

struct ReplayQualityConfig {
    std::string minEntryFee;
    std::string fps;
    std::string quality;
    std::string userViewable;
    float MinEntryFee = FLT_MAX;
    int32_t FPS = 20;
    float Quality = 0.5f;
    bool UserViewable = false;

    static const std::vector<RecordField<ReplayQualityConfig>>& Fields();
    void Init();
};

struct ReplayOptions {
    std::vector<ReplayQualityConfig> qualityList;
    static const std::vector<RecordField<ReplayOptions>>& Fields();
    void Init();
};

struct BeaconpostConfig {
    std::string minEntryFee;
    std::string enabledBeaconpostLogs;
    float MinEntryFee = FLT_MAX;
    bool EnabledBeaconpostLogs = false;

    static const std::vector<RecordField<BeaconpostConfig>>& Fields();
    void Init();
};

struct BeaconpostOptions {
    std::vector<BeaconpostConfig> qualityList;
    static const std::vector<RecordField<BeaconpostOptions>>& Fields();
    void Init();
};

struct ExpandedResultsOptions {
    std::string disabled;
    bool Disabled = false;
    static const std::vector<RecordField<ExpandedResultsOptions>>& Fields();
    void Init();
};

struct CrashReportOptions {
    std::string reportErrors;
    bool ReportErrors = false;
    static const std::vector<RecordField<CrashReportOptions>>& Fields();
    void Init();
};

struct GlobalGameOptions {
    ReplayOptions replayOptions;
    BeaconpostOptions beaconpostOptions;
    ExpandedResultsOptions expandedResultsOptions;
    CrashReportOptions crashReportOptions;
    static const std::vector<RecordField<GlobalGameOptions>>& Fields();
    void Init();
};

}  // namespace Tivra3PrimeAPI
