/*
 * Reads and writes one game's settings record over HTTP, turning the generic API call's answers
 * into callbacks that carry the game's id or the JSON sent. An empty id is reported through the
 * error callback before a request is made. The Record methods only pass funnel notes on; Fetch and
 * Push do not call them, so that is left to the caller.
 */
#include "sdk/container/player_storage_fetcher.h"

#include <memory>

#include "engine/core/format.h"
#include "sdk/bridge/framework_links.h"
#include "sdk/container/backend_utils.h"

namespace Container {

using Tivra3PrimeAPI::SyncedStorageBlob;
using Tivra3PrimeAPI::SyncedStorageBlobSerializer;

// Arguments are taken by value because the coroutine and its callbacks outlive the caller's
// statement. Either callback may be empty.
tivra::Routine PlayerStorageFetcher::Fetch(std::string gameID, FetchSuccess onSuccess, FetchError onError, int timeout,
                                           int retries) {
    if (gameID.empty()) {
        if (onError) {
            onError("", "GameID is null or empty");
        }
        co_return;
    }
    co_await APICall<SyncedStorageBlob>::CreateAndSendGetRequest(
        tivra::Format(PlayerStorageEndpointFormat, BackendUtils::PathSegment(gameID)),
        [gameID, onSuccess](std::optional<SyncedStorageBlob> blob) {
            if (onSuccess) {
                // Success can still bring null, when the answer held no record. The pointer is to
                // this lambda's own parameter, so the receiver must copy what it wants to keep.
                onSuccess(gameID, blob ? &*blob : nullptr);
            }
        },
        [gameID, onError](const std::string&, const std::string& message) {
            if (onError) {
                onError(gameID, message);
            }
        },
        timeout, retries, false, [](const std::string& body) { return SyncedStorageBlobSerializer::FromJson(body); });
}

tivra::Routine PlayerStorageFetcher::Push(std::string gameID, SyncedStorageBlob data, std::function<void()> onSuccess,
                                          PushError onError, int timeout, int retries) {
    // Serialized before the id check, so that each error path can hand the unsent JSON back to the
    // caller.
    std::string json = SyncedStorageBlobSerializer::ToJson(data);
    if (gameID.empty()) {
        if (onError) {
            onError("GameID is null or empty", json);
        }
        co_return;
    }
    co_await APICall<SyncedStorageBlob>::CreateAndSendPostRequest(
        tivra::Format(PlayerStorageEndpointFormat, BackendUtils::PathSegment(gameID)), json,
        [onSuccess](const std::optional<SyncedStorageBlob>&) {
            if (onSuccess) {
                onSuccess();
            }
        },
        [onError, json](const std::string&, const std::string& message) {
            if (onError) {
                onError(message, json);
            }
        },
        timeout, retries, false, [](const std::string&) { return SyncedStorageBlob{}; });
}

void PlayerStorageFetcher::RecordRequested() {
    Tivra3PrimeAPI::FrameworkLinks::RecordGameSettingsRequested();
}
void PlayerStorageFetcher::RecordFetched() {
    Tivra3PrimeAPI::FrameworkLinks::RecordGameSettingsFetched();
}
void PlayerStorageFetcher::RecordFetchError(const std::string& error) {
    Tivra3PrimeAPI::FrameworkLinks::RecordGameSettingsFetchError(error);
}

}  // namespace Container
