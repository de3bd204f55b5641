#pragma once
// One bundle download: a request that goes through the bundle cache when the bundle's version is known, is
// watched for stalls, retried after network and HTTP failures, and given up at once on HTTP 403.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/net/http.h"
#include "engine/scene/routine.h"

namespace TivProto {

class RetryableWebRequest {
public:
    static constexpr int RETRIES = 5;                 // attempts in all
    static constexpr float REQUEST_TIME_OUT = 10.0f;  // seconds without a gain before an attempt restarts
    static constexpr float MIN_PROGRESS_DELTA = 0.01f;
    static constexpr float TIME_TO_RETRY = 1.0f;  // seconds of real time after a failure

    // The result of one attempt, as the engine's bundle request reports it.
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    RetryableWebRequest() = default;
    ~RetryableWebRequest() { Dispose(); }
    RetryableWebRequest(const RetryableWebRequest&) = delete;
    RetryableWebRequest& operator=(const RetryableWebRequest&) = delete;

    // With a version (32 hexadecimal digits): served from the cache when it holds that version, else downloaded,
    // checked against the version and stored. An all-zero or empty version downloads without caching.
    void CreateEngineWebRequest(std::string uri, std::string version);
    void CreateEngineWebRequest(std::string uri);
    void CreateEngineWebRequest();
    // False, with a logged error, when there is no request.
    bool SendWebRequest();
    void Dispose();

    bool IsNetworkOrHttpError() const;
    bool Is403Error() const;
    bool RequestDone() const;
    float DownloadProgress() const;
    Result GetResult() const;
    const std::string& Error() const;
    int ResponseCode() const;
    std::shared_ptr<tivra::Bundle> GetBundle() const;
    const std::string& Uri() const { return _uri; }
    int Attempts() const { return attempts; }

    // The stall watcher; ends with IsDone or Failed set.
    tivra::Routine MonitorBundleDownloadTimeout(std::function<void(float)> progressCallback, std::string fileName);

    bool IsDone = false;
    bool Failed = false;

private:
    struct Attempt;
    void Retry(const std::string& fileName);

    std::shared_ptr<Attempt> _engineWebRequest;
    bool _useHash = false;
    std::string _hash128;
    std::string _uri;
    int attempts = 0;
    int retriesRemaining = RETRIES;
    float lastProgressTime = 0;
    float lastProgress = 0;
    float lastMeaningfulProgress = 0;
};

}  // namespace TivProto
