/*
 * Carries host messages into the engine and announces the engine to the host. When the component
 * starts, it records itself as the announced bridge and hands its object name and message names to
 * the host. A later message comes in through Deliver, which finds that recorded bridge, checks the
 * addressed name and calls the forwarding method, which passes the text on to EngineNativeAPI.
 */
#include "sdk/bridge/native_bridge.h"

#include <exception>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "sdk/bridge/engine_native_api.h"
#include "sdk/bridge/host_native_api.h"

namespace Tivra3PrimeAPI {
namespace {

// Empty until OnStart runs; if a second bridge starts, it takes the place of the first.
tivra::Ref<NativeBridge>& Announced() {
    static tivra::Ref<NativeBridge> bridge;
    return bridge;
}

}  // namespace

void NativeBridge::loadGame(const std::string& loadString) {
    EngineNativeAPI::loadGame(loadString);
}
void NativeBridge::provideJoinRecord(const std::string& joinRecordString) {
    EngineNativeAPI::provideJoinRecord(joinRecordString);
}
void NativeBridge::startGameReady(const std::string& startGameReadyString) {
    EngineNativeAPI::startGameReady(startGameReadyString);
}
void NativeBridge::reset() {
    EngineNativeAPI::reset();
}

void NativeBridge::OnStart() {
    tivra::Engine::Get().Scenes().KeepAcrossScenes(Owner().Root());
    // Recorded before the host hears of the engine, so a message sent straight back already finds
    // its bridge.
    Announced() = tivra::Ref<NativeBridge>(this);
    HostNativeAPI::setEngineReady(ContainerInfo::getContainerInfo(), ContainerInfo::getGameCompatibilityVersions(),
                                  Owner().Name(), LOAD_GAME_KEY, START_GAME_KEY, RESET_KEY,
                                  std::make_shared<EngineAndroidNativeAPI>());
}

// Keep these names in step with the branches in Deliver.
bool NativeBridge::IsMessage(const std::string& method) {
    return method == "loadGame" || method == "provideJoinRecord" || method == "startGameReady" || method == "reset";
}

std::string NativeBridge::ObjectName() {
    NativeBridge* bridge = Announced().TryGet();
    return bridge ? bridge->Owner().Name() : "";
}

void NativeBridge::Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
    NativeBridge* bridge = Announced().TryGet();
    // An empty object name addresses whichever bridge is announced; any other name must match
    // exactly.
    if (!bridge || (!objectName.empty() && bridge->Owner().Name() != objectName)) {
        tivra::Log::Error("no scene object " + objectName + " to take the message " + method);
        return;
    }
    try {
        if (method == "loadGame") {
            // Comes before the load, so draws made while loading follow the rewind.
            tivra::UnseededRandom::Rewind();
            bridge->loadGame(text);
        } else if (method == "provideJoinRecord") {
            bridge->provideJoinRecord(text);
        } else if (method == "startGameReady") {
            bridge->startGameReady(text);
        } else if (method == "reset") {
            bridge->reset();
        } else {
            tivra::Log::Error("the bridge has no message " + method);
        }
    } catch (const std::exception& e) {
        tivra::Log::Exception(method + ": " + e.what());
    }
}

}  // namespace Tivra3PrimeAPI
