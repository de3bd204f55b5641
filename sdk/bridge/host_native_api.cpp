#include "sdk/bridge/host_native_api.h"

#include <exception>
#include <stdexcept>
#include <type_traits>

#include "engine/core/log.h"

namespace Tivra3PrimeAPI {

std::shared_ptr<HostLink>& HostLink::Slot() {
    static std::shared_ptr<HostLink> link;
    return link;
}

std::shared_ptr<HostLink> HostLink::Current() {
    return Slot();
}

void HostLink::Install(std::shared_ptr<HostLink> link) {
    Slot() = std::move(link);
}

void HostNativeAPI::callAndroid(const std::string& methodName, const std::vector<HostArg>& args) {
    // Held for the call, so that a host detaching itself inside it doesn't pull the link away.
    std::shared_ptr<HostLink> link = HostLink::Current();
    try {
        if (!link) {
            throw std::runtime_error("no host activity instance");
        }
        link->Call(methodName, args);
    } catch (const std::exception& e) {
        tivra::Log::Error("Exception calling Android method " + methodName + ". " + e.what());
    }
}

HostLink::HostResult HostLink::CallForResult(const std::string& methodName, const std::vector<HostArg>&, ResultKind) {
    throw std::runtime_error("this host gives no answers to calls such as " + methodName);
}

template <typename T>
T HostNativeAPI::callAndroid(const std::string& methodName, const std::vector<HostArg>& args) {
    using Kind = HostLink::ResultKind;
    constexpr Kind kind = std::is_same_v<T, std::string> ? Kind::Text
                          : std::is_same_v<T, bool>      ? Kind::Flag
                                                         : Kind::Number;
    std::shared_ptr<HostLink> link = HostLink::Current();
    try {
        if (!link) {
            throw std::runtime_error("no host activity instance");
        }
        HostLink::HostResult result = link->CallForResult(methodName, args, kind);
        if (const T* value = std::get_if<T>(&result)) {
            return *value;
        }
        throw std::runtime_error("the host's answer is not of the kind asked for");
    } catch (const std::exception& e) {
        tivra::Log::Error("Exception calling Android method " + methodName + ". " + e.what());
    }
    return T{};
}

template std::string HostNativeAPI::callAndroid<std::string>(const std::string&, const std::vector<HostArg>&);
template bool HostNativeAPI::callAndroid<bool>(const std::string&, const std::vector<HostArg>&);
template float HostNativeAPI::callAndroid<float>(const std::string&, const std::vector<HostArg>&);

void HostNativeAPI::setEngineReady(const std::string& containerInfo, const std::string& gameCompatibilityVersions,
                                   const std::string& objectName, const std::string& ldKey, const std::string& sdKey,
                                   const std::string& rdKey, std::shared_ptr<EngineAndroidNativeAPI> proxy) {
    callAndroid("setEngineReady",
                {containerInfo, gameCompatibilityVersions, objectName, ldKey, sdKey, rdKey, std::move(proxy)});
}

void HostNativeAPI::startGame(const std::string& startGame) {
    callAndroid("startGame", {startGame});
}

void HostNativeAPI::scoreUpdate(const std::string& scoreString) {
    callAndroid("scoreUpdate", {scoreString});
}

void HostNativeAPI::gameReady() {
    callAndroid("gameReady", {});
}

void HostNativeAPI::setLoadScreenProgress(float progress, const std::string& description) {
    callAndroid("setLoadScreenProgress", {progress, description});
}

void HostNativeAPI::returnToContainer() {
    callAndroid("returnToContainer", {});
}

void HostNativeAPI::containerError(const std::string& errorString, bool showNativeDialog) {
    callAndroid("containerError", {errorString, showNativeDialog});
}

void HostNativeAPI::resetCompleted() {
    callAndroid("resetCompleted", {});
}

void HostNativeAPI::hideEngine(const std::string& appNavigationInfo, const std::string& error) {
    callAndroid("hideEngine", {appNavigationInfo, error});
}

void HostNativeAPI::analyticsQueueEvent(const std::string& eventName, const std::string& eventObject) {
    callAndroid("analyticsQueueEvent", {eventName, eventObject});
}

void HostNativeAPI::brazeEvent(const std::string& eventName, const std::string& eventObject) {
    callAndroid("brazeEvent", {eventName, eventObject});
}

void HostNativeAPI::uploadReplay(const std::string& tournamentInstanceEntryID, const std::string& replayFilePath,
                                 bool isUserViewable) {
    callAndroid("uploadReplay", {tournamentInstanceEntryID, replayFilePath, isUserViewable});
}

void HostNativeAPI::prepareForReplay(const std::string& tournamentInstanceEntryID) {
    callAndroid("prepareForReplay", {tournamentInstanceEntryID});
}

}  // namespace Tivra3PrimeAPI
