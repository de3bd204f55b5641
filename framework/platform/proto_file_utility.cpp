#include "framework/platform/proto_file_utility.h"

#include "engine/core/log.h"
#include "framework/platform/android_link.h"

namespace TivProto {

void ProtoFileUtility::ShareFile(const std::string& filePath) {
    if (filePath.empty()) {
        tivra::Log::Info("[ProtoFileUtility.ShareFile] File path is null or empty.");
        return;
    }
    if (auto link = AndroidLink::Current()) {
        link->ShareFile(filePath);
        return;
    }
    AndroidLink::Record({"shareFile", filePath, {}, {}});
}

}  // namespace TivProto
