#pragma once
// Every call from the runtime into the host. Each operation calls the host method of the same name, with its
// arguments in this order; a failure is logged and never reaches the caller.

#include <memory>
#include <string>
#include <vector>

#include "sdk/bridge/host_link.h"

namespace Tivra3PrimeAPI {

class HostNativeAPI {
public:
    static void setEngineReady(const std::string& containerInfo, const std::string& gameCompatibilityVersions,
                               const std::string& objectName, const std::string& ldKey, const std::string& sdKey,
                               const std::string& rdKey, std::shared_ptr<EngineAndroidNativeAPI> proxy);
    static void startGame(const std::string& startGame);
    static void scoreUpdate(const std::string& scoreString);
    static void gameReady();
    static void setLoadScreenProgress(float progress, const std::string& description);
    static void returnToContainer();
    static void containerError(const std::string& errorString, bool showNativeDialog);
    static void resetCompleted();
    static void hideEngine(const std::string& appNavigationInfo, const std::string& error);
    static void analyticsQueueEvent(const std::string& eventName, const std::string& eventObject);
    static void brazeEvent(const std::string& eventName, const std::string& eventObject);
    static void uploadReplay(const std::string& tournamentInstanceEntryID, const std::string& replayFilePath,
                             bool isUserViewable);
    static void prepareForReplay(const std::string& tournamentInstanceEntryID);

    static void callAndroid(const std::string& methodName, const std::vector<HostArg>& args);
    // The same for a host method that answers: its text, flag or number; on any failure, logged as above, the
    // empty text, false or 0.
    template <typename T>
    static T callAndroid(const std::string& methodName, const std::vector<HostArg>& args);
};

extern template std::string HostNativeAPI::callAndroid<std::string>(const std::string&, const std::vector<HostArg>&);
extern template bool HostNativeAPI::callAndroid<bool>(const std::string&, const std::vector<HostArg>&);
extern template float HostNativeAPI::callAndroid<float>(const std::string&, const std::vector<HostArg>&);

}  // namespace Tivra3PrimeAPI
