#pragma once
// Asynchronous HTTP(S) on the main thread: requests are driven a little every frame and their callbacks run in
// the frame's message step. Certificates are verified; time-outs, progress and abort are per request.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tivra {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 30;  // the whole request; 0 for none
    double connectTimeoutSeconds = 10;
    // Gives up when fewer than this many bytes a second arrive for lowSpeedSeconds; 0 turns it off.
    long lowSpeedBytes = 0;
    long lowSpeedSeconds = 0;
    // A body longer than this ends the request with an error (0: no limit), so that a stranger's address can't fill
    // the memory.
    size_t maxBodyBytes = 0;
};

struct HttpResponse {
    int status = 0;  // 0 when no answer came
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;  // empty when a response arrived
    bool timedOut = false;
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
    std::string Header(const std::string& name) const;  // case-insensitive; "" when absent
};

class HttpTransfer;

// A request under way. Dropping the handle does not cancel it; Abort() does, and then no callback runs.
class HttpHandle {
public:
    HttpHandle() = default;
    explicit HttpHandle(std::shared_ptr<HttpTransfer> t) : transfer(std::move(t)) {}
    bool IsDone() const;
    // Downloaded bytes over the expected total, 0 when the total is unknown.
    float Progress() const;
    void Abort();

private:
    std::shared_ptr<HttpTransfer> transfer;
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpHandle Send(HttpRequest request, Callback done);
    // True while any request is in flight.
    static bool Busy();
    // Trusts this PEM certificate besides the system's, for the whole process (the local services' own).
    static void TrustCertificate(const std::string& pem);
    // Requests to `host` (port 443) connect to `address` ("127.0.0.1:PORT") instead, the name still checked against
    // the certificate: the local stand-ins answer for a backend named "localhost". One route at a time; an empty
    // address removes it.
    static void RouteHost(const std::string& host, const std::string& address);
    // Aborts everything in flight (a reset of the runtime).
    static void AbortAll();
    // Drives the transfers and delivers finished ones; the engine calls it every frame.
    static void Step();
    // Waits up to this long for network activity; hosts that step with real time call it between frames.
    static void Wait(int milliseconds);
    // Drives the transfers, for up to this long in real time, until none is still waiting on the other end; the
    // answers are delivered by the next Step. A host whose stand-ins answer in the same process calls it between
    // frames, so that every answer comes in the frame after its request and a run of the same touches repeats.
    // False if some transfer was still out when the time ran out.
    static bool Settle(int milliseconds);
};

}  // namespace tivra
