#pragma once
// Fetch and push of a game's synced settings record on the backend. Only where the synced storage is supported;
// this platform keeps the settings on the device.

#include <functional>
#include <string>

#include "engine/scene/routine.h"
#include "sdk/api/synced_storage_blob.h"

namespace Container {

class PlayerStorageFetcher {
public:
    static constexpr const char* PlayerStorageEndpointFormat = "/api/public/user-game-settings/{0}";

    using FetchSuccess = std::function<void(const std::string& gameID, const Tivra3PrimeAPI::SyncedStorageBlob* blob)>;
    using FetchError = std::function<void(const std::string& gameID, const std::string& message)>;
    using PushError = std::function<void(const std::string& message, const std::string& dataJson)>;

    static tivra::Routine Fetch(std::string gameID, FetchSuccess onSuccess, FetchError onError, int timeout,
                                int retries);
    static tivra::Routine Push(std::string gameID, Tivra3PrimeAPI::SyncedStorageBlob data,
                               std::function<void()> onSuccess, PushError onError, int timeout, int retries);

    // The load funnel's notes of a fetch.
    static void RecordRequested();
    static void RecordFetched();
    static void RecordFetchError(const std::string& error);
};

}  // namespace Container
