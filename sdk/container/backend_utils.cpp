/*
 * Builds requests to the backend from four process-wide credentials and turns failed responses
 * into a (code, message) pair. SetLatestTokens has to supply a host before any request is built,
 * because the host is checked at build time and an empty one throws. A POST starts out as the GET
 * for the same endpoint, and both get their headers from PrepareRequest. On the sending side, the
 * retry loop in APICall awaits Send, then lets ProcessError word the failure and
 * IsTransientFailure decide whether another attempt makes sense.
 */
#include "sdk/container/backend_utils.h"

#include <cctype>
#include <stdexcept>

namespace Container {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The quoted names are the JSON keys.
const std::vector<Tivra3PrimeAPI::RecordField<GeneralError>>& GeneralError::Fields() {
    static const std::vector<Tivra3PrimeAPI::RecordField<GeneralError>> fields = {
        Tivra3PrimeAPI::Field("code", &GeneralError::code), Tivra3PrimeAPI::Field("message", &GeneralError::message)};
    return fields;
}

const std::vector<Tivra3PrimeAPI::RecordField<GenericErrorResponse>>& GenericErrorResponse::Fields() {
    static const std::vector<Tivra3PrimeAPI::RecordField<GenericErrorResponse>> fields = {
        Tivra3PrimeAPI::Field("general_error", &GenericErrorResponse::general_error)};
    return fields;
}

std::string BackendUtils::applicationVersionId;
std::string BackendUtils::deviceNativeId;
std::string BackendUtils::authToken;
std::string BackendUtils::apiHostname;

namespace {

// In HTTP a CR or LF ends a header line, so a value holding one could add headers of its own.
bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// A host name, an IPv4 address or a bracketed IPv6 one, with an optional port: nothing that could move the request
// to another host or path.
bool IsPlainHost(const std::string& host) {
    if (host.empty()) {
        return false;
    }
    for (char c : host) {
        // The cast matters because isalnum is undefined for negative char values. Slash, '@', '?'
        // and '#' fall outside the set, so "user@host" or "host/path" is refused.
        bool ok =
            std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

void BackendUtils::SetLatestTokens(const std::string& version, const std::string& device, const std::string& token,
                                   const std::string& host) {
    applicationVersionId = version;
    deviceNativeId = device;
    authToken = token;
    std::string stripped = host;
    for (size_t at = stripped.find("https://"); at != std::string::npos; at = stripped.find("https://")) {
        stripped.erase(at, 8);
    }
    apiHostname = stripped;
}

tivra::HttpRequest& BackendUtils::PrepareRequest(tivra::HttpRequest& request, int timeout) {
    // Checked before anything is written, so a throw leaves the caller's request as it was.
    if (HasLineBreak(applicationVersionId) || HasLineBreak(deviceNativeId) || HasLineBreak(authToken)) {
        throw std::invalid_argument("a backend credential holds a line break");
    }
    request.timeoutSeconds = timeout;
    // Headers are appended, not replaced, so a request should pass through here once.
    request.headers.emplace_back("x-application-id", "zw-android");
    request.headers.emplace_back("x-application-version-id", applicationVersionId);
    request.headers.emplace_back("x-device-native-id", deviceNativeId);
    request.headers.emplace_back("Authorization", "Token " + authToken);
    request.headers.emplace_back("User-Agent", "engine");
    return request;
}

std::string BackendUtils::PathSegment(const std::string& value) {
    // True for "." and "..", which a URL parser would resolve as path steps; they become "%2E" and
    // "%2E%2E". In "..." or "v1.2" the dots stay.
    const bool onlyDots = !value.empty() && value.find_first_not_of('.') == std::string::npos && value.size() <= 2;
    static const char* digits = "0123456789ABCDEF";
    std::string segment;
    for (char c : value) {
        unsigned char byte = static_cast<unsigned char>(c);
        bool plain = std::isalnum(byte) || c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
        // isalnum follows the C locale and may accept bytes above 0x7F, so the range check forces
        // those to be encoded. The high four bits come first: '/' is 0x2F and gives "%2F", a UTF-8
        // "é" gives "%C3%A9".
        if (plain && byte < 0x80) {
            segment += c;
        } else {
            segment += '%';
            segment += digits[byte >> 4];
            segment += digits[byte & 0xF];
        }
    }
    return segment;
}

tivra::HttpRequest BackendUtils::GetRequestForEndPoint(const std::string& apiEndpoint, int timeout) {
    // Checking here rather than in SetLatestTokens lets empty credentials be stored without an
    // exception. SendWithRetry catches the throw and reports it through onError.
    if (!IsPlainHost(apiHostname)) {
        throw std::invalid_argument(apiHostname.empty() ? "no API host name" : "the API host name is no plain host");
    }
    if (HasLineBreak(apiEndpoint)) {
        throw std::invalid_argument("an endpoint holds a line break");
    }
    tivra::HttpRequest request;
    request.method = "GET";
    // Nothing is put between host and endpoint, so the endpoint must bring its own leading slash.
    request.url = "https://" + apiHostname + apiEndpoint;
    return PrepareRequest(request, timeout);
}

tivra::HttpRequest BackendUtils::PostRequestForEndPoint(const std::string& apiEndpoint, const std::string& payloadText,
                                                        int timeout) {
    // Going through the GET builder applies the same host, endpoint and credential checks to a
    // POST.
    tivra::HttpRequest request = GetRequestForEndPoint(apiEndpoint, timeout);
    request.method = "POST";
    request.body = payloadText;
    request.headers.insert(request.headers.begin(), {"Content-Type", "application/json"});
    return request;
}

std::string APICallBase::ErrorText(const tivra::HttpResponse& response) {
    if (response.timedOut) {
        return "Request timeout";
    }
    if (response.status == 0 && !response.error.empty()) {
        std::string lower = tivra::ToLower(response.error);
        // Time-outs are tested before connection failures, so "Connection timed out", which
        // matches both, counts as a time-out. ProcessError searches for the exact wording returned
        // here, so the two must change together.
        if (lower.find("timeout") != std::string::npos || lower.find("timed out") != std::string::npos) {
            return "Request timeout";
        }
        if (lower.find("connect") != std::string::npos || lower.find("resolve") != std::string::npos) {
            return "Cannot connect to destination host";
        }
        return response.error;
    }
    if (response.status >= 400) {
        return "HTTP/1.1 " + std::to_string(response.status);
    }
    return response.error;
}

bool APICallBase::IsTransientFailure(const tivra::HttpResponse& response) {
    // Status 0 means that no HTTP answer came. A 4xx is reported on the first attempt. The
    // decision rests on the response itself, so the "408" that ProcessError substitutes for status
    // 0 has no influence on it.
    return response.status == 0 || response.status >= 500;
}

// Prefers the backend's own code and message and falls back to texts made from the status and the
// transport error. SendWithRetry calls it for every failed attempt, including those it will
// repeat, so each one is logged.
std::pair<std::string, std::string> APICallBase::ProcessError(const std::string& url,
                                                              const tivra::HttpResponse& response, int timeout) {
    std::string error = ErrorText(response);
    tivra::Log::Warning(tivra::Format("[APICall] ERROR RESPONSE from {0} --\nError: {1} - {2}\n{3}", url,
                                      response.status, error, response.body));
    std::string code, message;
    // A body that can't be read as the error record, such as an empty one after a time-out, leaves
    // both texts empty for the fallbacks below.
    try {
        GenericErrorResponse body;
        Tivra3PrimeAPI::ReadRecord(body, tivra::ParseJson(response.body));
        code = body.general_error.code;
        message = body.general_error.message;
    } catch (const std::exception&) {
        code.clear();
        message.clear();
    }
    // Decided by the code alone. A 500 whose body has a message but no code gets the code "500"
    // and keeps that message, while the time-out and connection branches replace it.
    if (code.empty()) {
        code = std::to_string(response.status);
        if (error.find("timeout") != std::string::npos) {
            message = tivra::Format("Request timed out ({0} sec) for {1}", timeout, url);
            // "0" stands for no HTTP status and becomes 408, HTTP's Request Timeout. A real status
            // is kept as the code.
            if (code == "0") {
                code = "408";
            }
        } else if (error.find("Cannot connect to destination host") != std::string::npos) {
            message = "Request failed. Cannot connect to destination host for " + url;
            if (code == "0") {
                code = "HTTP error";
            }
        } else if (response.status == 0) {
            message = "Generic HTTP error: " + error + " for " + url;
            code = "HTTP error";
        }
    }
    // Also reached when the backend sent a code without a message. A bare 503 reads "HTTP 503:
    // HTTP/1.1 503", followed by the body.
    if (message.empty()) {
        message = tivra::Format("HTTP {0}: {1}\n{2}", response.status, error, response.body);
    }
    // The second test catches a 404 for which the backend sent its own code but no message, since
    // the fallback text then contains "HTTP 404".
    if (code == "404" || message.find("HTTP 404") != std::string::npos) {
        message += " " + url;
    }
    return {code, message};
}

tivra::Routine APICallBase::Send(tivra::HttpRequest request, std::shared_ptr<tivra::HttpResponse> out) {
    // Shared by the callback, the guard and the wait below, so the flag stays valid whichever of
    // them goes last.
    auto done = std::make_shared<bool>(false);
    // The response is stored before the flag is set, so the waiting routine finds it complete when
    // it resumes.
    tivra::HttpHandle handle = tivra::Http::Send(std::move(request), [out, done](const tivra::HttpResponse& response) {
        *out = response;
        *done = true;
    });
    // Stopping the routine drops this guard, which aborts the request so that no callback comes late.
    struct AbortOnExit {
        tivra::HttpHandle handle;
        std::shared_ptr<bool> done;
        ~AbortOnExit() {
            // After a normal finish the flag is set and there is nothing left to abort.
            if (!*done) {
                handle.Abort();
            }
        }
    } guard{handle, done};
    co_await tivra::WaitUntil([done] { return *done; });
}

}  // namespace Container
