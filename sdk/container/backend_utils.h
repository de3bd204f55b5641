#pragma once
// Every call to the backend REST service: a request builder with the identity headers, and APICall<T>, whose
// routines retry transient failures, decode the body into T and report either the record or one (code, message)
// pair. Nothing throws to the caller.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/net/http.h"
#include "engine/scene/routine.h"
#include "sdk/api/record_fields.h"

namespace Container {

class BackendUtils {
public:
    static void SetLatestTokens(const std::string& applicationVersionId, const std::string& deviceNativeId,
                                const std::string& authToken, const std::string& apiHostname);
    static const std::string& ApplicationVersionId() { return applicationVersionId; }
    static const std::string& DeviceNativeId() { return deviceNativeId; }
    static const std::string& AuthToken() { return authToken; }
    static const std::string& ApiHostname() { return apiHostname; }

    // The request for "https://" + host + endpoint with the common headers. Throws std::invalid_argument when the
    // host is empty or no plain host name, or a credential holds a line break: such values never reach a request.
    static tivra::HttpRequest GetRequestForEndPoint(const std::string& apiEndpoint, int timeout = 6);
    static tivra::HttpRequest PostRequestForEndPoint(const std::string& apiEndpoint, const std::string& payloadText,
                                                     int timeout = 6);
    static tivra::HttpRequest& PrepareRequest(tivra::HttpRequest& request, int timeout);
    // A value from a record as one segment of an endpoint's path: every byte but letters, digits and "-._~" is
    // percent-encoded, as are the dots of "." and "..", so that the value can't reach another path or a query.
    static std::string PathSegment(const std::string& value);

private:
    static std::string applicationVersionId;
    static std::string deviceNativeId;
    static std::string authToken;
    static std::string apiHostname;
};

// An error answer of the backend: {"general_error":{"code":…,"message":…}}.
struct GeneralError {
    std::string code;
    std::string message;
    static const std::vector<Tivra3PrimeAPI::RecordField<GeneralError>>& Fields();
};
struct GenericErrorResponse {
    GeneralError general_error;
    static const std::vector<Tivra3PrimeAPI::RecordField<GenericErrorResponse>>& Fields();
};

// The parts of APICall that don't depend on the record type.
struct APICallBase {
    static constexpr int MAX_ATTEMPTS = 3;
    static constexpr int RETRY_DELAY_SECONDS = 1;
    static constexpr int BACKOFF_MULTIPLIER = 2;
    static constexpr const char* ParseErrorCode = "PARSE_ERROR";

    using ErrorCallback = std::function<void(const std::string& code, const std::string& message)>;
    using RequestFactory = std::function<tivra::HttpRequest(int timeout)>;

    // The transport's error text: "timeout" for a time-out, "Cannot connect to destination host" for no connection.
    static std::string ErrorText(const tivra::HttpResponse& response);
    static bool IsTransientFailure(const tivra::HttpResponse& response);
    static std::pair<std::string, std::string> ProcessError(const std::string& url, const tivra::HttpResponse& response,
                                                            int timeout);
    // Sends one request and waits for it; the request is aborted when the routine is stopped.
    static tivra::Routine Send(tivra::HttpRequest request, std::shared_ptr<tivra::HttpResponse> out);
};

template <typename T>
class APICall : public APICallBase {
public:
    using SuccessCallback = std::function<void(std::optional<T>)>;
    using Deserializer = std::function<T(const std::string&)>;

    static tivra::Routine CreateAndSendGetRequest(const std::string& endPoint, SuccessCallback onSuccess,
                                                  ErrorCallback onError, int timeout = 4, int retries = 3,
                                                  bool backoff = false, Deserializer deserializer = nullptr) {
        return SendWithRetry([endPoint](int t) { return BackendUtils::GetRequestForEndPoint(endPoint, t); },
                             std::move(onSuccess), std::move(onError), timeout, retries, backoff,
                             std::move(deserializer));
    }

    static tivra::Routine CreateAndSendPostRequest(const std::string& endPoint, const std::string& payloadText,
                                                   SuccessCallback onSuccess, ErrorCallback onError, int timeout = 10,
                                                   int retries = 1, bool backoff = false,
                                                   Deserializer deserializer = nullptr) {
        return SendWithRetry(
            [endPoint, payloadText](int t) { return BackendUtils::PostRequestForEndPoint(endPoint, payloadText, t); },
            std::move(onSuccess), std::move(onError), timeout, retries, backoff, std::move(deserializer));
    }

    static bool TryDeserialize(const std::string& body, const Deserializer& deserializer, std::optional<T>& record,
                               std::string& error) {
        record.reset();
        if (tivra::Trim(body).empty()) {
            return true;
        }
        try {
            if (deserializer) {
                record = deserializer(body);
            } else if constexpr (Tivra3PrimeAPI::Record<T>) {
                T read{};
                tivra::Value json = tivra::ParseJson(body);
                if (!json.IsObject()) {
                    throw tivra::JsonError("not a JSON object");
                }
                Tivra3PrimeAPI::ReadRecord(read, json);
                record = std::move(read);
            } else {
                throw std::runtime_error("no way to read this record");
            }
            return true;
        } catch (const std::exception& e) {
            error = std::string("Failed to parse response: ") + e.what();
            return false;
        }
    }

    static tivra::Routine SendWithRetry(RequestFactory factory, SuccessCallback onSuccess, ErrorCallback onError,
                                        int timeout, int retries, bool backoff, Deserializer deserializer) {
        int attempts = retries < 1 ? 1 : retries > MAX_ATTEMPTS ? MAX_ATTEMPTS : retries;
        int currentTimeout = timeout;
        for (int attempt = 1;; ++attempt) {
            tivra::HttpRequest request;
            try {
                request = factory(currentTimeout);
            } catch (const std::exception& e) {
                tivra::Log::Warning(std::string("[APICall] request refused: ") + e.what());
                if (onError) {
                    onError("HTTP error", e.what());
                }
                co_return;
            }
            auto response = std::make_shared<tivra::HttpResponse>();
            co_await Send(request, response);
            if (response->error.empty() && response->status > 0 && response->status < 400) {
                std::optional<T> record;
                std::string error;
                if (TryDeserialize(response->body, deserializer, record, error)) {
                    if (onSuccess) {
                        onSuccess(std::move(record));
                    }
                } else if (onError) {
                    onError(ParseErrorCode, error + " for " + request.url);
                }
                co_return;
            }
            auto [code, message] = ProcessError(request.url, *response, currentTimeout);
            if (IsTransientFailure(*response) && attempt < attempts) {
                if (backoff) {
                    currentTimeout *= BACKOFF_MULTIPLIER;
                }
                co_await tivra::WaitRealSeconds(RETRY_DELAY_SECONDS);
                continue;
            }
            if (onError) {
                onError(code, message);
            }
            co_return;
        }
    }
};

}  // namespace Container
