#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/scene/engine.h"

namespace tivra {

class HttpTransfer {
public:
    HttpRequest request;
    Http::Callback done;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_slist* connectTo = nullptr;
    bool finished = false;
    bool aborted = false;
    bool tooLarge = false;  // the body passed the request's limit
    int64_t received = 0;
    int64_t expected = 0;

    ~HttpTransfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
        curl_slist_free_all(connectTo);
    }
};

namespace {

struct HttpState {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> transfers;
    std::string trustedPem;
    std::string routes;  // one CURLOPT_CONNECT_TO line, or empty
    bool stageAdded = false;
};

HttpState& State() {
    static HttpState* state = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        auto* s = new HttpState;
        s->multi = curl_multi_init();
        return s;
    }();
    return *state;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    const size_t limit = transfer->request.maxBodyBytes;
    if (limit > 0 && transfer->response.body.size() + size * count > limit) {
        transfer->tooLarge = true;
        return 0;  // curl ends the transfer
    }
    transfer->response.body.append(data, size * count);
    return size * count;
}

size_t WriteHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    std::string line(data, size * count);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
        auto trim = [](std::string s) {
            while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
                s.pop_back();
            size_t start = 0;
            while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start])))
                ++start;
            return s.substr(start);
        };
        transfer->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * count;
}

int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    transfer->expected = total;
    transfer->received = now;
    return transfer->aborted ? 1 : 0;
}

void Deliver(const std::shared_ptr<HttpTransfer>& transfer) {
    if (transfer->aborted || !transfer->done) {
        return;
    }
    try {
        transfer->done(transfer->response);
    } catch (const std::exception& error) {
        Log::Exception(std::string("in the callback of a request to ") + transfer->request.url + ": " + error.what());
    }
}

}  // namespace

std::string HttpResponse::Header(const std::string& name) const {
    auto lower = [](std::string s) {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    std::string wanted = lower(name);
    for (const auto& [key, value] : headers) {
        if (lower(key) == wanted) {
            return value;
        }
    }
    return "";
}

bool HttpHandle::IsDone() const {
    return !transfer || transfer->finished;
}

float HttpHandle::Progress() const {
    if (!transfer || transfer->expected <= 0) {
        return transfer && transfer->finished ? 1.0f : 0.0f;
    }
    return float(double(transfer->received) / double(transfer->expected));
}

void HttpHandle::Abort() {
    if (!transfer || transfer->finished) {
        return;
    }
    transfer->aborted = true;
    transfer->finished = true;
    HttpState& state = State();
    curl_multi_remove_handle(state.multi, transfer->easy);
    std::erase(state.transfers, transfer);
}

HttpHandle Http::Send(HttpRequest request, Callback done) {
    HttpState& state = State();
    if (!state.stageAdded) {
        state.stageAdded = true;
        Engine::Get().AddStage(FrameStage::Messages, [] { Http::Step(); });
    }
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    const HttpRequest& r = transfer->request;

    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    if (r.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    if (!r.body.empty() || r.method == "POST" || r.method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
    }
    for (const auto& [name, value] : r.headers) {
        std::string line = name;
        line += ": ";
        line += value;
        transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(r.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(r.connectTimeoutSeconds * 1000));
    if (r.lowSpeedBytes > 0 && r.lowSpeedSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, r.lowSpeedBytes);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, r.lowSpeedSeconds);
    }
    if (!state.routes.empty()) {
        transfer->connectTo = curl_slist_append(transfer->connectTo, state.routes.c_str());
        curl_easy_setopt(easy, CURLOPT_CONNECT_TO, transfer->connectTo);
    }
    if (!state.trustedPem.empty()) {
        curl_blob blob{state.trustedPem.data(), state.trustedPem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_multi_add_handle(state.multi, easy);
    state.transfers.push_back(transfer);
    return HttpHandle(transfer);
}

bool Http::Busy() {
    return !State().transfers.empty();
}

void Http::TrustCertificate(const std::string& pem) {
    HttpState& state = State();
    if (state.trustedPem.empty()) {
        // Keep the system's roots as well as the added certificate.
        ReadWholeFile("/etc/ssl/certs/ca-certificates.crt", state.trustedPem);
        state.trustedPem += "\n";
    }
    state.trustedPem += pem;
}

void Http::RouteHost(const std::string& host, const std::string& address) {
    HttpState& state = State();
    state.routes.clear();
    if (!address.empty() && host.find_first_of(":\r\n") == std::string::npos &&
        address.find_first_of("\r\n") == std::string::npos) {
        state.routes = host + ":443:" + address;
    }
}

void Http::AbortAll() {
    HttpState& state = State();
    auto transfers = state.transfers;
    for (const auto& transfer : transfers) {
        HttpHandle(transfer).Abort();
    }
}

void Http::Step() {
    HttpState& state = State();
    if (state.transfers.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(state.multi, &running);
    int queued = 0;
    std::vector<std::shared_ptr<HttpTransfer>> finished;
    while (CURLMsg* message = curl_multi_info_read(state.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        auto it = std::find_if(state.transfers.begin(), state.transfers.end(),
                               [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it == state.transfers.end()) {
            continue;
        }
        const auto& transfer = *it;
        CURLcode code = message->data.result;
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        transfer->response.status = int(status);
        if (code != CURLE_OK) {
            transfer->response.error =
                transfer->tooLarge ? std::string("the body is over the request's limit") : curl_easy_strerror(code);
            transfer->response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            if (transfer->tooLarge) {
                transfer->response.body.clear();
            }
        }
        transfer->finished = true;
        curl_multi_remove_handle(state.multi, transfer->easy);
        finished.push_back(transfer);
    }
    for (const auto& transfer : finished) {
        std::erase(state.transfers, transfer);
    }
    for (const auto& transfer : finished) {
        Deliver(transfer);
    }
}

void Http::Wait(int milliseconds) {
    HttpState& state = State();
    if (!state.transfers.empty()) {
        curl_multi_poll(state.multi, nullptr, 0, milliseconds, nullptr);
    }
}

bool Http::Settle(int milliseconds) {
    HttpState& state = State();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!state.transfers.empty()) {
        int running = 0;
        curl_multi_perform(state.multi, &running);
        if (running == 0) {
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        curl_multi_poll(state.multi, nullptr, 0, int(std::min<int64_t>(left.count(), 50)), nullptr);
    }
    return true;
}

}  // namespace tivra
