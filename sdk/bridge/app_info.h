#pragma once
// Identity and credentials of the host app, read from the load message.

#include <string>
#include <string_view>
#include <vector>

#include "sdk/api/record_fields.h"

namespace Tivra3PrimeAPI {

class AppInfo {
public:
    std::string applicationVersionId;
    std::string deviceNativeId;
    std::string authToken;
    std::string apiHostname;

    static const std::vector<RecordField<AppInfo>>& Fields();

    // Throws std::runtime_error("Invalid JSON format") when the text is not a JSON object.
    static AppInfo FromJson(std::string_view loadStringJson);
    void Init() {}
    bool HasValidData() const;

    const std::string& ApplicationVersionId() const { return applicationVersionId; }
    const std::string& DeviceNativeId() const { return deviceNativeId; }
    const std::string& AuthToken() const { return authToken; }
    const std::string& ApiHostname() const { return apiHostname; }
};

}  // namespace Tivra3PrimeAPI
