/*
 * Hands a file path to the Android link or records the request, and can first write a text to the
 * cache folder to have a file to share. Failures are logged and end the call; the caller gets no
 * result.
 */
#include "framework/platform/proto_file_utility.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "framework/platform/android_link.h"

namespace TivProto {

void ProtoFileUtility::ShareFile(const std::string& filePath) {
    if (filePath.empty()) {
        tivra::Log::Error("[ProtoFileUtility.ShareFile] File path is null or empty.");
        return;
    }
    if (auto link = AndroidLink::Current()) {
        link->ShareFile(filePath);
        return;
    }
    AndroidLink::Record({"shareFile", filePath, {}, {}});
}

void ProtoFileUtility::ShareStringAsFile(const std::string& fileName, const std::string& contents) {
    // A name with folders in it would write elsewhere than the temporary folder.
    if (!tivra::Paths::IsPlainFileName(fileName)) {
        tivra::Log::Error("[ProtoFileUtility.ShareStringAsFile] not a plain file name: " + fileName);
        return;
    }
    std::filesystem::path path = tivra::Paths::CacheFolder() / fileName;
    try {
        // Written before sharing and also when no link is installed; if the write throws, nothing
        // is shared or recorded.
        tivra::WriteFileAtomically(path, contents);
    } catch (const std::exception& e) {
        tivra::Log::Error(std::string("[ProtoFileUtility.ShareStringAsFile] ") + e.what());
        return;
    }
    ShareFile(path.string());
}

}  // namespace TivProto
