#include "sdk/bridge/app_info.h"

#include <stdexcept>

#include "engine/core/log.h"

namespace Tivra3PrimeAPI {

const std::vector<RecordField<AppInfo>>& AppInfo::Fields() {
    static const std::vector<RecordField<AppInfo>> fields = {
        Field("applicationVersionId", &AppInfo::applicationVersionId),
        Field("deviceNativeId", &AppInfo::deviceNativeId),
        Field("authToken", &AppInfo::authToken),
        Field("apiHostname", &AppInfo::apiHostname),
    };
    return fields;
}

AppInfo AppInfo::FromJson(std::string_view loadStringJson) {
    tivra::Value json = tivra::ParseJsonOrNull(loadStringJson);
    if (!json.IsObject()) {
        tivra::Log::Error("Couldn't parse app options");
        throw std::runtime_error("Invalid JSON format");
    }
    AppInfo info;
    ReadRecord(info, json);
    info.Init();
    return info;
}

bool AppInfo::HasValidData() const {
    return !applicationVersionId.empty() && !deviceNativeId.empty() && !authToken.empty() && !apiHostname.empty();
}

}  // namespace Tivra3PrimeAPI
