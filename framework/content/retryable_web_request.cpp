/*
 * Downloads one bundle through attempts that are replaced rather than reused. Creating a request
 * makes a fresh Attempt from the remembered address and version; sending it either opens the
 * bundle at once from the cache or the build, or starts an HTTP transfer whose callback fills the
 * attempt in. The query methods read whatever the current attempt holds. A caller creates and
 * sends the first request, then runs the monitor routine, which polls it every frame and sends the
 * later ones itself.
 */
#include "framework/content/retryable_web_request.h"

#include "engine/assets/bundle_cache.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace TivProto {

// Owned by the request and seen only weakly by the transfer's callback, so replacing it is enough
// to make a late response to an old attempt go nowhere.
struct RetryableWebRequest::Attempt {
    std::string uri;
    std::string bundleName;
    std::string version;  // empty: not through the cache
    tivra::HttpHandle handle;
    bool sent = false;
    bool done = false;
    Result result = Result::InProgress;
    int status = 0;
    std::string error;
    std::shared_ptr<tivra::Bundle> bundle;

    // Sorts a response into a result: a transport error comes first, then any status outside 200
    // to 299, and only then is the body read as a bundle.
    void Finish(const tivra::HttpResponse& response) {
        done = true;
        status = response.status;
        if (!response.error.empty()) {
            result = Result::ConnectionError;
            error = response.error;
            return;
        }
        if (response.status < 200 || response.status >= 300) {
            result = Result::ProtocolError;
            error = "HTTP/1.1 " + std::to_string(response.status);
            return;
        }
        try {
            std::vector<uint8_t> bytes(response.body.begin(), response.body.end());
            if (!version.empty()) {
                // Checked against the listed version before it enters the cache.
                bundle = tivra::BundleCache::Default().Store(bundleName, version, std::move(bytes));
            } else {
                bundle = tivra::Bundle::FromBytes(std::move(bytes), bundleName + " (download)");
                if (bundle->Name() != bundleName) {
                    throw tivra::BundleError("downloaded bundle " + bundleName + " is " + bundle->Name());
                }
            }
            result = Result::Success;
        } catch (const std::exception& failure) {
            // A bundle with the wrong name has been assigned by the time its check throws, so it
            // is cleared here and GetBundle never hands it out.
            bundle = nullptr;
            result = Result::DataProcessingError;
            error = failure.what();
        }
    }
};

namespace {
float RealNow() {
    return float(tivra::Time::RealtimeSinceStartup());
}

// True for an empty string and for zeros of any length; such a version never reaches the cache.
bool IsZeroVersion(const std::string& version) {
    return version.empty() || version.find_first_not_of('0') == std::string::npos;
}

std::string LastSegment(const std::string& uri) {
    size_t slash = uri.find_last_of('/');
    return slash == std::string::npos ? uri : uri.substr(slash + 1);
}
}  // namespace

void RetryableWebRequest::CreateEngineWebRequest(std::string uri, std::string version) {
    _hash128 = std::move(version);
    _useHash = true;
    CreateEngineWebRequest(std::move(uri));
}

void RetryableWebRequest::CreateEngineWebRequest(std::string uri) {
    _uri = std::move(uri);
    CreateEngineWebRequest();
}

// Uses the address and version already stored, which lets Retry repeat the same request. The
// previous attempt is aborted first, so two transfers never run for one object.
void RetryableWebRequest::CreateEngineWebRequest() {
    Dispose();
    auto attempt = std::make_shared<Attempt>();
    attempt->uri = _uri;
    attempt->bundleName = LastSegment(_uri);
    if (_useHash && !IsZeroVersion(_hash128)) {
        attempt->version = _hash128;
    }
    _engineWebRequest = attempt;
}

bool RetryableWebRequest::SendWebRequest() {
    if (!_engineWebRequest) {
        tivra::Log::Error("BUNDLE_DEBUG: [WebRequest] SendWebRequest - _engineWebRequest is NULL!");
        return false;
    }
    std::shared_ptr<Attempt> attempt = _engineWebRequest;
    attempt->sent = true;
    ++attempts;
    tivra::BundleCache& cache = tivra::BundleCache::Default();
    bool local = !attempt->uri.starts_with("https://") && !attempt->uri.starts_with("http://");
    // A version the cache holds, or a bundle of the build when there is no network address, needs no request.
    if ((!attempt->version.empty() && cache.IsCached(attempt->bundleName, attempt->version)) || local) {
        // This path finishes before SendWebRequest returns, with no transfer and a response code
        // of 0. A failed open still returns true; the failure shows in the result.
        attempt->done = true;
        try {
            attempt->bundle = cache.Open(attempt->bundleName, attempt->version);
            attempt->result = Result::Success;
        } catch (const std::exception& failure) {
            attempt->result = Result::DataProcessingError;
            attempt->error = failure.what();
        }
        return true;
    }
    tivra::HttpRequest request;
    request.url = attempt->uri;
    // Stalls are this watcher's to judge, not the transfer's.
    request.timeoutSeconds = 0;
    // With the transfer's own limit off, this bounds only the connecting phase.
    request.connectTimeoutSeconds = REQUEST_TIME_OUT;
    std::weak_ptr<Attempt> weak = attempt;
    attempt->handle = tivra::Http::Send(request, [weak](const tivra::HttpResponse& response) {
        if (auto live = weak.lock()) {
            live->Finish(response);
        }
    });
    return true;
}

void RetryableWebRequest::Dispose() {
    if (_engineWebRequest) {
        // A finished attempt has no transfer left to abort, and one opened locally never had one.
        if (!_engineWebRequest->done) {
            _engineWebRequest->handle.Abort();
        }
        _engineWebRequest.reset();
    }
}

bool RetryableWebRequest::RequestDone() const {
    return _engineWebRequest && _engineWebRequest->done;
}

float RetryableWebRequest::DownloadProgress() const {
    if (!_engineWebRequest) {
        return 0;
    }
    return _engineWebRequest->done ? 1.0f : _engineWebRequest->handle.Progress();
}

RetryableWebRequest::Result RetryableWebRequest::GetResult() const {
    return _engineWebRequest ? _engineWebRequest->result : Result::InProgress;
}

bool RetryableWebRequest::IsNetworkOrHttpError() const {
    Result result = GetResult();
    return result == Result::ConnectionError || result == Result::ProtocolError;
}

// Relies on the error text Finish builds from the status, such as "HTTP/1.1 403".
bool RetryableWebRequest::Is403Error() const {
    return GetResult() == Result::ProtocolError && Error().find("403") != std::string::npos;
}

// The reference points into the current attempt, so copy the text before a Dispose or a retry
// replaces that attempt.
const std::string& RetryableWebRequest::Error() const {
    static const std::string none;
    return _engineWebRequest ? _engineWebRequest->error : none;
}

int RetryableWebRequest::ResponseCode() const {
    return _engineWebRequest ? _engineWebRequest->status : 0;
}

std::shared_ptr<tivra::Bundle> RetryableWebRequest::GetBundle() const {
    return _engineWebRequest ? _engineWebRequest->bundle : nullptr;
}

void RetryableWebRequest::Retry(const std::string& fileName) {
    // Counted down before the test, so a start of 5 gives four new sends (4, 3, 2, 1) and fails at
    // 0: five attempts with the first.
    --retriesRemaining;
    if (retriesRemaining > 0) {
        lastProgress = lastMeaningfulProgress = 0;
        lastProgressTime = RealNow();
        CreateEngineWebRequest();
        SendWebRequest();
    } else {
        tivra::Log::Error("BUNDLE_DEBUG: [WebRequest] '" + fileName + "' - ALL RETRIES EXHAUSTED, marking as FAILED");
        Failed = true;
    }
}

// Expects the first attempt to be sent already. Each wait hands control back to the scene, so the
// object has to outlive the routine.
tivra::Routine RetryableWebRequest::MonitorBundleDownloadTimeout(std::function<void(float)> progressCallback,
                                                                 std::string fileName) {
    retriesRemaining = RETRIES;
    lastProgress = lastMeaningfulProgress = 0;
    lastProgressTime = RealNow();
    while (!Failed && !IsDone) {
        if (RequestDone()) {
            // Tested before the general failure check, because a 403 is a protocol error too and
            // would otherwise be retried.
            if (Is403Error()) {
                tivra::Log::Error(
                    tivra::Format("BUNDLE_DEBUG: [WebRequest] '{0}' - 403 FORBIDDEN! url: '{1}', "
                                  "responseCode: {2}",
                                  fileName, _uri, ResponseCode()));
                Failed = true;
                continue;
            }
            if (IsNetworkOrHttpError()) {
                co_await tivra::WaitRealSeconds(TIME_TO_RETRY);
                Retry(fileName);
                co_await tivra::NextFrame();
                continue;
            }
            // Reached on success but also when the bundle's data was bad, which is not retried:
            // read GetResult or GetBundle after IsDone.
            IsDone = true;
            continue;
        }
        float now = RealNow();
        float stalled = now - lastProgressTime;
        float progress = DownloadProgress();
        if (progress > lastProgress) {
            lastProgress = progress;
            // Gains add up until they reach 0.01. From 0.50, a step to 0.505 is reported but
            // leaves the stall clock running; reaching 0.52 restarts it. A trickle slower than
            // that over ten seconds counts as a stall.
            if (progress - lastMeaningfulProgress >= MIN_PROGRESS_DELTA) {
                lastMeaningfulProgress = progress;
                lastProgressTime = now;
                stalled = 0;
            }
            // After a retry progress starts from 0 again, so the reported value can fall.
            // Completion is not reported here, as a finished attempt takes the branch above.
            if (progressCallback) {
                progressCallback(progress);
            }
        }
        if (stalled > REQUEST_TIME_OUT) {
            // A stall uses up a retry like a failure does, but restarts without the one-second
            // pause.
            Retry(fileName);
        }
        co_await tivra::NextFrame();
    }
}

}  // namespace TivProto
