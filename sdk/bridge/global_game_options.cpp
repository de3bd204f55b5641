#include "sdk/bridge/global_game_options.h"

namespace Tivra3PrimeAPI {

const std::vector<RecordField<ReplayQualityConfig>>& ReplayQualityConfig::Fields() {
    using R = ReplayQualityConfig;
    static const std::vector<RecordField<R>> fields = {
        Field("minEntryFee", &R::minEntryFee), Field("fps", &R::fps),
        Field("quality", &R::quality),         Field("userViewable", &R::userViewable),
        Field("MinEntryFee", &R::MinEntryFee), Field("FPS", &R::FPS),
        Field("Quality", &R::Quality),         Field("UserViewable", &R::UserViewable),
    };
    return fields;
}

void ReplayQualityConfig::Init() {
    ParseFloatText(minEntryFee, MinEntryFee);
    ParseIntText(fps, FPS);
    ParseFloatText(quality, Quality);
    UserViewable = userViewable == "true";
}

const std::vector<RecordField<ReplayOptions>>& ReplayOptions::Fields() {
    static const std::vector<RecordField<ReplayOptions>> fields = {Field("qualityList", &ReplayOptions::qualityList)};
    return fields;
}

void ReplayOptions::Init() {
    for (ReplayQualityConfig& row : qualityList) {
        row.Init();
    }
}

const std::vector<RecordField<BeaconpostConfig>>& BeaconpostConfig::Fields() {
    using R = BeaconpostConfig;
    static const std::vector<RecordField<R>> fields = {
        Field("minEntryFee", &R::minEntryFee),
        Field("enabledBeaconpostLogs", &R::enabledBeaconpostLogs),
        Field("MinEntryFee", &R::MinEntryFee),
        Field("EnabledBeaconpostLogs", &R::EnabledBeaconpostLogs),
    };
    return fields;
}

void BeaconpostConfig::Init() {
    ParseFloatText(minEntryFee, MinEntryFee);
    EnabledBeaconpostLogs = enabledBeaconpostLogs == "true";
}

const std::vector<RecordField<BeaconpostOptions>>& BeaconpostOptions::Fields() {
    static const std::vector<RecordField<BeaconpostOptions>> fields = {
        Field("qualityList", &BeaconpostOptions::qualityList)};
    return fields;
}

void BeaconpostOptions::Init() {
    for (BeaconpostConfig& row : qualityList) {
        row.Init();
    }
}

const std::vector<RecordField<ExpandedResultsOptions>>& ExpandedResultsOptions::Fields() {
    using R = ExpandedResultsOptions;
    static const std::vector<RecordField<R>> fields = {Field("disabled", &R::disabled),
                                                       Field("Disabled", &R::Disabled)};
    return fields;
}

void ExpandedResultsOptions::Init() {
    ParseBoolText(disabled, Disabled);
}

const std::vector<RecordField<CrashReportOptions>>& CrashReportOptions::Fields() {
    using R = CrashReportOptions;
    static const std::vector<RecordField<R>> fields = {Field("reportErrors", &R::reportErrors),
                                                       Field("ReportErrors", &R::ReportErrors)};
    return fields;
}

void CrashReportOptions::Init() {
    ParseBoolText(reportErrors, ReportErrors);
}

const std::vector<RecordField<GlobalGameOptions>>& GlobalGameOptions::Fields() {
    using R = GlobalGameOptions;
    static const std::vector<RecordField<R>> fields = {
        Field("replayOptions", &R::replayOptions),
        Field("beaconpostOptions", &R::beaconpostOptions),
        Field("expandedResultsOptions", &R::expandedResultsOptions),
        Field("crashReportOptions", &R::crashReportOptions),
    };
    return fields;
}

void GlobalGameOptions::Init() {
    replayOptions.Init();
    beaconpostOptions.Init();
    expandedResultsOptions.Init();
    crashReportOptions.Init();
}

}  // namespace Tivra3PrimeAPI
