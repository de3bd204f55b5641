/*
 * Carries framed packets over TLS on non-blocking TCP sockets, for client links that dial and
 * server links that a listener accepts. Nothing runs in the background: Connect, Send and
 * Disconnect only change queues and states, and the bytes move when the driver's Update runs.
 * Incoming bytes go from the socket through a memory buffer into OpenSSL, are decrypted, cut into
 * frames and queued as events for PopEvent, while outgoing frames take the reverse path. Owners
 * hold index-and-version handles, so a handle to a reused slot finds nothing. Each link also
 * counts its socket bytes, which lets PumpTogether run several drivers of one process until
 * nothing is on the way between them.
 */
#include "engine/net/tls_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace tivra {

namespace {

constexpr size_t kMaxPacket = 65534;  // what a u16 length holds beside the pipeline byte

// Keeps the descriptor's other flags. The links need this mode because Update runs on the caller's
// thread: a blocking recv, send or accept would hold up every other link of the driver.
bool SetNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// The socket address of an endpoint, and its length.
std::optional<std::pair<sockaddr_storage, socklen_t>> ToSockaddr(const Endpoint& endpoint) {
    sockaddr_storage storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    if (inet_pton(AF_INET, endpoint.address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(endpoint.port);
        return std::pair{storage, socklen_t(sizeof(sockaddr_in))};
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET6, endpoint.address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(endpoint.port);
        return std::pair{storage, socklen_t(sizeof(sockaddr_in6))};
    }
    return std::nullopt;
}

// "address:port" of a socket's own end, or of its peer's; empty when it has none.
std::string SocketName(int fd, bool peer) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if ((peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
              : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length)) != 0) {
        return "";
    }
    char text[INET6_ADDRSTRLEN] = {};
    uint16_t port = 0;
    if (address.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    } else {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    }
    return std::string(text) + ":" + std::to_string(port);
}

// Takes the oldest queued error, then empties the queue, so that a leftover entry can't be
// reported as the cause of a later failure.
std::string OpenSslError() {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return "unknown error";
    }
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace

// The conversion serves purely as a check here: the endpoint keeps its text and is converted again
// when it is dialled or listened on.
std::optional<Endpoint> Endpoint::Parse(const std::string& address, uint16_t port) {
    Endpoint endpoint{address, port};
    if (!ToSockaddr(endpoint)) {
        return std::nullopt;
    }
    return endpoint;
}

// What one end of a TCP connection has sent and received, so that two ends in one process can tell that every byte
// either sent has arrived: the bytes' count on each link, not the drivers' totals, since a driver's links may lead
// to peers that are not pumped with it.
struct LinkTally {
    std::string local;  // "address:port" of this end
    std::string peer;
    uint64_t sent = 0;
    uint64_t received = 0;
    bool open = false;  // the socket is still open: a closed end has sent its last byte, and its goodbye
};

// The tallies of links gone, their drivers' or not, until PumpTogether has seen the peer's end closed too (a few kept
// at most: a peer in another process is never seen).
struct FinishedTallies {
    std::mutex mutex;
    std::deque<LinkTally> tallies;

    // One store for the whole process, because the two ends of a connection may belong to
    // different drivers and either driver may be gone before the other end is compared.
    static FinishedTallies& Get() {
        static FinishedTallies finished;
        return finished;
    }
    void Add(const LinkTally& tally) {
        constexpr size_t kKept = 64;
        std::lock_guard lock(mutex);
        if (tallies.size() >= kKept) {
            tallies.pop_front();
        }
        tallies.push_back(tally);
    }
};

// What a driver's links have in common. `created` starts true and turns false only when a
// requested role can't be set up. A role that was not requested leaves its context null, and
// Connect or Listen then refuses.
struct TlsDriver::Shared {
    TlsSettings settings;
    SSL_CTX* client = nullptr;
    SSL_CTX* server = nullptr;
    bool created = true;

    ~Shared() {
        SSL_CTX_free(client);
        SSL_CTX_free(server);
    }
};

// One connection, moving from Connecting to Connected to Disconnected, with Disconnecting between
// the last two when the owner closes it and the goodbye still has to go out. It owns its socket
// and its SSL object; `shared` is borrowed from the driver.
struct TlsDriver::Link {
    TlsDriver::Shared* shared = nullptr;
    bool isClient = true;
    Endpoint endpoint;
    LinkState state = LinkState::Connecting;
    int fd = -1;
    SSL* ssl = nullptr;
    BIO* in = nullptr;   // what came from the socket, for the TLS engine to read
    BIO* out = nullptr;  // what the TLS engine wrote, for the socket
    bool tcpOpen = false;
    bool handshaken = false;
    LinkTally tally;
    int attempts = 0;
    double attemptStarted = 0;
    double nextAttemptAt = 0;
    double lastHeard = 0;
    double lastSent = 0;
    // Decrypted bytes that do not yet make a whole frame; TLS reads may split or join frames
    // anywhere.
    std::vector<uint8_t> plainIn;
    // Frames with their header, not yet encrypted. Send limits their number, not their bytes.
    std::deque<std::vector<uint8_t>> framesOut;
    // Encrypted bytes the socket has not taken yet. They must leave in exactly this order, or the
    // peer can't decrypt them.
    std::string socketOut;
    std::deque<LinkEvent> events;
    // Set once the Disconnect event is queued, or when the owner closes the link and needs no
    // event.
    bool ended = false;
    bool released = false;  // the owner is done with it

    ~Link() {
        // Closing comes first so that the tally is filed as no longer open. A link whose TCP
        // connection never opened has no local name and files nothing.
        Close();
        SSL_free(ssl);
        if (!tally.local.empty()) {
            FinishedTallies::Get().Add(tally);
        }
    }

    void Close() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
        tcpOpen = false;
        tally.open = false;
    }

    bool MakeSsl() {
        SSL_free(ssl);
        ssl = SSL_new(isClient ? shared->client : shared->server);
        in = BIO_new(BIO_s_mem());
        out = BIO_new(BIO_s_mem());
        if (!ssl || !in || !out) {
            BIO_free(in);
            BIO_free(out);
            return false;
        }
        // From here the SSL object owns both buffers and SSL_free releases them too; until this
        // call they have to be freed by hand, as the failure branch does.
        SSL_set_bio(ssl, in, out);
        if (isClient) {
            SSL_set_connect_state(ssl);
            // The first call tells the server which name is wanted, the second makes certificate
            // verification fail unless the certificate carries that name. Without the second, a
            // certificate for another name under the same trust anchor would pass.
            SSL_set_tlsext_host_name(ssl, shared->settings.serverName.c_str());
            SSL_set1_host(ssl, shared->settings.serverName.c_str());
        } else {
            SSL_set_accept_state(ssl);
        }
        return true;
    }

    // The link is over: the owner hears why once, and nothing more moves.
    void End(const std::string& reason) {
        Close();
        framesOut.clear();
        socketOut.clear();
        state = LinkState::Disconnected;
        // The event goes behind any data already queued, so the owner still reads the packets that
        // came before the end. Later calls add nothing, and the first reason stands.
        if (!ended) {
            ended = true;
            LinkEvent event;
            event.type = LinkEvent::Type::Disconnect;
            event.reason = reason;
            events.push_back(std::move(event));
        }
    }

    void StartAttempt(double now) {
        auto address = ToSockaddr(endpoint);
        ++attempts;
        attemptStarted = now;
        // The next attempt is timed from the start of this one, not from its failure. With a
        // connectTimeout of 2, an attempt begun at 10 and refused at 10.1 is followed by another
        // at 12, so a refusing peer isn't dialled on every Update.
        nextAttemptAt = now + shared->settings.connectTimeout;
        fd = address ? ::socket(address->first.ss_family, SOCK_STREAM, 0) : -1;
        if (fd < 0 || !SetNonBlocking(fd)) {
            Close();
            return;
        }
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // A non-blocking connect normally reports EINPROGRESS; Dial finds out later how it went.
        // Any other error closes the socket, and fd at -1 tells Dial that this attempt is over.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address->first), address->second) != 0 &&
            errno != EINPROGRESS) {
            Close();
        }
    }

    // A client's TCP connection, attempt after attempt; true once it is open.
    bool Dial(double now) {
        if (tcpOpen) {
            return true;
        }
        if (fd < 0) {
            // Tested before the waiting time, so the link ends on the first call after the last
            // attempt has failed. With a maximum of 3, the third failure is followed by End,
            // without waiting for a fourth slot.
            if (attempts >= shared->settings.maxConnectAttempts) {
                End("could not connect to " + endpoint.address + ":" + std::to_string(endpoint.port));
                return false;
            }
            if (attempts > 0 && now < nextAttemptAt) {
                return false;
            }
            StartAttempt(now);
            if (fd < 0) {
                return false;
            }
        }
        pollfd poll{fd, POLLOUT, 0};
        // With a zero timeout this only looks. A socket becomes ready both when the connection
        // opens and when it fails, so SO_ERROR has to be read to tell the two apart.
        if (::poll(&poll, 1, 0) == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error == 0) {
                return Opened(now);
            }
            Close();
        } else if (now - attemptStarted >= shared->settings.connectTimeout) {
            Close();
        }
        return false;
    }

    // Shared by dialled and accepted sockets. The names are taken now because a closed socket can
    // no longer give them, and the destructor files them. Starting lastHeard here puts the
    // handshake under disconnectTimeout as well, so a peer that connects and stays silent is
    // dropped.
    bool Opened(double now) {
        tcpOpen = true;
        tally = {SocketName(fd, false), SocketName(fd, true), 0, 0, true};
        lastHeard = now;
        lastSent = now;
        if (!MakeSsl()) {
            End("cannot start TLS");
            return false;
        }
        return true;
    }

    // A connection attempt is under way (as opposed to waiting for the next one, or done).
    bool Dialling() const { return isClient && !tcpOpen && fd >= 0; }

    // A client waiting between two attempts has no socket and does not count, so PumpTogether
    // won't use up its time on a retry that its fixed `now` can't bring nearer.
    bool Pending() const { return Dialling() || !socketOut.empty() || !framesOut.empty(); }

    // Reads what the socket has; false when the peer closed it.
    bool Receive(double now, uint64_t& read) {
        char buffer[16384];
        // Reads until the socket is empty, since one call may return only part of what is there.
        // The tally counts encrypted bytes, handshake included, just as Flush counts them on
        // sending, which makes the two ends comparable.
        for (;;) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                read += uint64_t(n);
                tally.received += uint64_t(n);
                lastHeard = now;
                BIO_write(in, buffer, int(n));
                continue;
            }
            if (n == 0) {
                return false;
            }
            // These errors mean there is nothing to read now and the link stays open; any other
            // counts as closed.
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
    }

    void Handshake() {
        int result = SSL_do_handshake(ssl);
        if (result == 1) {
            handshaken = true;
            state = LinkState::Connected;
            events.push_back(LinkEvent{LinkEvent::Type::Connect, Pipeline::Unreliable, {}, {}});
            return;
        }
        int error = SSL_get_error(ssl, result);
        // WANT_READ is the usual result while the peer's next message is still missing, because an
        // empty memory buffer reads as "try again" and not as the end. Update calls this again
        // until it finishes or fails, and Flush sends whatever it wrote.
        if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) {
            // A certificate problem is named from the verification result, which says what was
            // wrong with it; the error queue serves for the other failures.
            long verify = SSL_get_verify_result(ssl);
            std::string why = verify != X509_V_OK ? X509_verify_cert_error_string(verify) : OpenSslError();
            End("TLS handshake failed: " + why);
        }
    }

    // Decrypts what has come and cuts it into frames; false when the link ended.
    bool ReadFrames() {
        uint8_t buffer[16384];
        for (;;) {
            int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n > 0) {
                plainIn.insert(plainIn.end(), buffer, buffer + n);
                continue;
            }
            int error = SSL_get_error(ssl, n);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
                break;
            }
            if (error == SSL_ERROR_ZERO_RETURN) {
                // Frames before the goodbye still count.
                if (!CutFrames()) {
                    return false;
                }
                End("closed by the peer");
                return false;
            }
            End("TLS error: " + OpenSslError());
            return false;
        }
        return CutFrames();
    }

    // A frame is a two-byte length, high byte first, then a pipeline byte and the packet; the
    // length counts the pipeline byte. For a 3-byte packet the length is 4, the size 3, and `at`
    // moves on by 6. A length of 0 is a heartbeat and makes no event. Each refusal ends the link,
    // since the stream can't be picked up again past a bad frame.
    bool CutFrames() {
        const TlsSettings& settings = shared->settings;
        size_t at = 0;
        while (plainIn.size() - at >= 2) {
            size_t length = size_t(plainIn[at]) << 8 | plainIn[at + 1];
            if (length == 0) {
                at += 2;
                continue;
            }
            // Checked before the whole frame is here, so that an oversized one is refused from its
            // header instead of being collected first. The pipeline byte may not have come yet, so
            // the larger of the two limits applies; the exact one is checked below.
            if (length - 1 > std::max(settings.maxMessageSize, settings.fragmentationPayloadCapacity)) {
                End("a frame of " + std::to_string(length) + " bytes is too large");
                return false;
            }
            if (plainIn.size() - at - 2 < length) {
                break;
            }
            uint8_t pipeline = plainIn[at + 2];
            size_t size = length - 1;
            if (pipeline > uint8_t(Pipeline::Reliable)) {
                End("a frame on unknown pipeline " + std::to_string(pipeline));
                return false;
            }
            size_t limit = pipeline == uint8_t(Pipeline::Reliable) ? settings.fragmentationPayloadCapacity
                                                                   : settings.maxMessageSize;
            if (size > limit) {
                End("a packet of " + std::to_string(size) + " bytes is too large for its pipeline");
                return false;
            }
            // The stream promises every packet in order, so a full queue ends the link rather than
            // dropping one unnoticed. An owner has to pop events often enough to stay below this.
            if (events.size() >= settings.receiveQueueCapacity) {
                End("the receive queue is full");
                return false;
            }
            LinkEvent event;
            event.type = LinkEvent::Type::Data;
            event.pipeline = Pipeline(pipeline);
            // Skips the two length bytes and the pipeline byte. With `at` 0 and a length of 4, the
            // packet is bytes 3 to 5.
            event.packet.assign(plainIn.begin() + long(at) + 3, plainIn.begin() + long(at + 2 + length));
            events.push_back(std::move(event));
            at += 2 + length;
        }
        // Removed once after the loop, not per frame, so the remaining bytes are moved a single
        // time. An incomplete frame stays at the front for the next call.
        plainIn.erase(plainIn.begin(), plainIn.begin() + long(at));
        return true;
    }

    void Flush(double now, uint64_t& written) {
        // After a quiet spell a frame of length 0 goes out. Its bytes renew the peer's lastHeard
        // and keep an idle link from timing out there, so heartbeatTimeout has to be clearly
        // shorter than the peer's disconnectTimeout.
        if (handshaken && state == LinkState::Connected && framesOut.empty() &&
            now - lastSent >= shared->settings.heartbeatTimeout) {
            framesOut.push_back({0, 0});
        }
        if (handshaken && !framesOut.empty()) {
            for (const auto& frame : framesOut) {
                SSL_write(ssl, frame.data(), int(frame.size()));
            }
            framesOut.clear();
            lastSent = now;
        }
        char buffer[16384];
        // Runs before the handshake is done too, because handshake messages leave through the same
        // buffer.
        for (int n; (n = BIO_read(out, buffer, sizeof buffer)) > 0;) {
            socketOut.append(buffer, size_t(n));
        }
        while (!socketOut.empty()) {
            // The socket may take only part: of 1000 bytes it might accept 600, and the other 400
            // stay at the front for the next round or the next Update. MSG_NOSIGNAL turns a broken
            // connection into an error here instead of a signal that would end the process.
            ssize_t n = ::send(fd, socketOut.data(), socketOut.size(), MSG_NOSIGNAL);
            if (n > 0) {
                written += uint64_t(n);
                tally.sent += uint64_t(n);
                socketOut.erase(0, size_t(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                break;
            }
            End("the connection broke");
            return;
        }
    }

    void Update(double now, uint64_t& written, uint64_t& read) {
        if (state == LinkState::Disconnected) {
            return;
        }
        // Only the last frames and the goodbye remain to be sent, and nothing is read any more.
        // The socket closes once the last byte has been handed to the system.
        if (state == LinkState::Disconnecting) {
            Flush(now, written);
            if (socketOut.empty()) {
                Close();
                state = LinkState::Disconnected;
            }
            return;
        }
        if (isClient && !Dial(now)) {
            return;
        }
        // A closed peer is remembered but acted on only after ReadFrames, because its last packets
        // may have arrived together with the close.
        bool open = Receive(now, read);
        if (!handshaken) {
            Handshake();
        }
        if (handshaken && state == LinkState::Connected && !ReadFrames()) {
            return;
        }
        // Catches a handshake that has just failed: End has closed the socket, so Flush must not
        // run.
        if (state == LinkState::Disconnected) {
            return;
        }
        if (!open) {
            End("closed by the peer");
            return;
        }
        Flush(now, written);
        if (state != LinkState::Disconnected && now - lastHeard > shared->settings.disconnectTimeout) {
            End("timed out");
        }
    }
};

namespace {

// Builds a store from every certificate in the text, or null when there is none. The store takes
// its own reference to each, so the local one is released. The loop stops on a read error even
// after good certificates, hence the clearing of the queue. The caller owns the result.
X509_STORE* StoreOf(const std::string& pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), BIO_free);
    X509_STORE* store = X509_STORE_new();
    int count = 0;
    while (X509* cert = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);
        X509_free(cert);
        ++count;
    }
    ERR_clear_error();
    if (count == 0) {
        X509_STORE_free(store);
        return nullptr;
    }
    return store;
}

// Uses the first certificate in the text and checks that the key belongs to it, so a mismatched
// pair shows up when the driver is made and not at the first handshake. The context keeps its own
// references; the local ones go at return.
bool UseCertificateAndKey(SSL_CTX* context, const std::string& certificatePem, const std::string& keyPem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(
        BIO_new_mem_buf(certificatePem.data(), int(certificatePem.size())), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(BIO_new_mem_buf(keyPem.data(), int(keyPem.size())), BIO_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr),
                                                     X509_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    bool ok = cert && key && SSL_CTX_use_certificate(context, cert.get()) == 1 &&
              SSL_CTX_use_PrivateKey(context, key.get()) == 1 && SSL_CTX_check_private_key(context) == 1;
    ERR_clear_error();
    return ok;
}

}  // namespace

TlsDriver::TlsDriver(TlsSettings settings) : shared(std::make_unique<Shared>()) {
    // Keeps size plus pipeline byte within two bytes: 65534 + 1 = 65535. A 65535-byte packet would
    // give 65536, whose low two bytes are 0, and the receiver would take the header for a
    // heartbeat.
    settings.maxMessageSize = std::min(settings.maxMessageSize, kMaxPacket);
    settings.fragmentationPayloadCapacity = std::min(settings.fragmentationPayloadCapacity, kMaxPacket);
    shared->settings = std::move(settings);
    const TlsSettings& s = shared->settings;
    if (!s.trustAnchorPem.empty()) {
        shared->client = SSL_CTX_new(TLS_client_method());
        X509_STORE* store = shared->client ? StoreOf(s.trustAnchorPem) : nullptr;
        if (store) {
            SSL_CTX_set_cert_store(shared->client, store);  // the context owns it now
            // Without this a client would complete the handshake with an unverified server. The
            // store just set holds only the given certificates, so the system's own are not
            // consulted.
            SSL_CTX_set_verify(shared->client, SSL_VERIFY_PEER, nullptr);
            SSL_CTX_set_min_proto_version(shared->client, TLS1_2_VERSION);
        } else {
            shared->created = false;
        }
    }
    // Giving just one of the two still asks for the server role, which then fails and leaves the
    // driver not created.
    if (!s.certificatePem.empty() || !s.privateKeyPem.empty()) {
        shared->server = SSL_CTX_new(TLS_server_method());
        if (!shared->server || !UseCertificateAndKey(shared->server, s.certificatePem, s.privateKeyPem)) {
            shared->created = false;
        } else {
            SSL_CTX_set_min_proto_version(shared->server, TLS1_2_VERSION);
        }
    }
}

TlsDriver::~TlsDriver() {
    // Closes the sockets and files their tallies, so other drivers in this process can still see
    // that these ends are gone.
    links.clear();
    if (listener >= 0) {
        ::close(listener);
    }
}

bool TlsDriver::IsCreated() const {
    return shared->created;
}

// Fills the first empty slot and raises its version. If slot 0 had version 1, the new link gets
// {0, 2}, and an old {0, 1} no longer matches in Find. `versions` runs parallel to `links`, and
// neither shrinks, so indexes stay valid.
ConnectionHandle TlsDriver::Adopt(std::unique_ptr<Link> link) {
    for (uint32_t i = 0; i < links.size(); ++i) {
        if (!links[i]) {
            links[i] = std::move(link);
            return {i, ++versions[i]};
        }
    }
    links.push_back(std::move(link));
    versions.push_back(1);
    return {uint32_t(links.size() - 1), 1};
}

TlsDriver::Link* TlsDriver::Find(ConnectionHandle handle) const {
    if (!handle.IsCreated() || handle.index >= links.size() || versions[handle.index] != handle.version) {
        return nullptr;
    }
    return links[handle.index].get();
}

// Opens no socket yet: the first attempt starts in the next Update. An empty handle means there is
// no client role or the address isn't numeric.
ConnectionHandle TlsDriver::Connect(const Endpoint& endpoint) {
    if (!shared->created || !shared->client || !ToSockaddr(endpoint)) {
        return {};
    }
    auto link = std::make_unique<Link>();
    link->shared = shared.get();
    link->endpoint = endpoint;
    return Adopt(std::move(link));
}

bool TlsDriver::Listen(const Endpoint& endpoint) {
    auto address = ToSockaddr(endpoint);
    if (!shared->created || !shared->server || !address || listener >= 0) {
        return false;
    }
    int fd = ::socket(address->first.ss_family, SOCK_STREAM, 0);
    int one = 1;
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0 || !SetNonBlocking(fd) ||
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address->first), address->second) != 0 || ::listen(fd, 64) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Asks the system for the port actually bound, which matters when the endpoint's port is 0 and
    // the system picks one.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    listeningPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                      : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    listener = fd;
    return true;
}

uint16_t TlsDriver::ListeningPort() const {
    return listeningPort;
}

// Update queues a handle here only when its handshake has finished, so a caller never receives a
// half-made link. It may have ended since; its events can still be popped.
ConnectionHandle TlsDriver::Accept() {
    if (accepted.empty()) {
        return {};
    }
    ConnectionHandle handle = accepted.front();
    accepted.pop_front();
    return handle;
}

void TlsDriver::Update(double now) {
    if (listener >= 0) {
        for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0;) {
            auto link = std::make_unique<Link>();
            link->shared = shared.get();
            link->isClient = false;
            link->fd = fd;
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            if (!SetNonBlocking(fd) || !link->Opened(now)) {
                // Dropping the link here closes its socket; it never gets a slot or a handle.
                continue;
            }
            Adopt(std::move(link));
        }
    }
    for (uint32_t i = 0; i < links.size(); ++i) {
        Link* link = links[i].get();
        if (!link) {
            continue;
        }
        bool wasConnected = link->handshaken;
        link->Update(now, written, read);
        if (!link->isClient && !wasConnected && link->handshaken) {
            accepted.push_back({i, versions[i]});
        }
        // A peer's link that never finished its handshake is nobody's, and a released one is its owner's no more.
        bool orphan = !link->isClient && !link->handshaken;
        // A link that ended by itself keeps its slot until the owner calls Disconnect, so the
        // remaining events and the reason can still be read. An owner that never does so keeps the
        // slot occupied.
        if (link->state == LinkState::Disconnected && (orphan || link->released)) {
            links[i].reset();
        }
    }
}

LinkState TlsDriver::State(ConnectionHandle handle) const {
    Link* link = Find(handle);
    return link ? link->state : LinkState::Disconnected;
}

bool TlsDriver::PopEvent(ConnectionHandle handle, LinkEvent& event) {
    Link* link = Find(handle);
    if (!link || link->events.empty()) {
        event = {};
        return false;
    }
    event = std::move(link->events.front());
    link->events.pop_front();
    return true;
}

// Only queues the frame; 0 means queued, not sent. Both pipelines share one TCP stream, so the
// choice affects the size limit and the byte the receiver sees. The receiver applies its own
// limits and ends the link on a larger packet, so both ends need matching settings.
int TlsDriver::Send(ConnectionHandle handle, Pipeline pipeline, std::span<const uint8_t> packet) {
    Link* link = Find(handle);
    if (!link || link->state != LinkState::Connected) {
        return int(SendError::NotConnected);
    }
    if (pipeline != Pipeline::Unreliable && pipeline != Pipeline::Reliable) {
        return int(SendError::UnknownPipeline);
    }
    const TlsSettings& s = shared->settings;
    size_t limit = pipeline == Pipeline::Reliable ? s.fragmentationPayloadCapacity : s.maxMessageSize;
    if (packet.size() > limit) {
        return int(SendError::TooLarge);
    }
    if (link->framesOut.size() >= s.sendQueueCapacity) {
        return int(SendError::QueueFull);
    }
    size_t length = packet.size() + 1;
    std::vector<uint8_t> frame;
    frame.reserve(length + 2);
    // High byte first, as CutFrames reads it: a 300-byte packet has length 301, written as 1 and
    // 45.
    frame.push_back(uint8_t(length >> 8));
    frame.push_back(uint8_t(length));
    frame.push_back(uint8_t(pipeline));
    frame.insert(frame.end(), packet.begin(), packet.end());
    link->framesOut.push_back(std::move(frame));
    return 0;
}

void TlsDriver::Disconnect(ConnectionHandle handle) {
    Link* link = Find(handle);
    if (!link) {
        return;
    }
    link->ended = true;  // the owner asked for it: no event, and the slot goes once the goodbye is out
    link->released = true;
    link->events.clear();
    if (link->handshaken && link->state == LinkState::Connected) {
        // The queued frames are encrypted before the goodbye, since nothing can be written after
        // SSL_shutdown. All of it waits in the memory buffer, so Update has to keep running for it
        // to reach the peer.
        for (const auto& frame : link->framesOut) {
            SSL_write(link->ssl, frame.data(), int(frame.size()));
        }
        link->framesOut.clear();
        SSL_shutdown(link->ssl);
        link->state = LinkState::Disconnecting;
        return;
    }
    link->Close();
    link->state = LinkState::Disconnected;
}

uint64_t TlsDriver::BytesWritten() const {
    return written;
}

uint64_t TlsDriver::BytesRead() const {
    return read;
}

bool TlsDriver::HasPendingOutput() const {
    return std::any_of(links.begin(), links.end(), [](const auto& link) { return link && link->Pending(); });
}

bool TlsDriver::Readable() const {
    std::vector<pollfd> fds;
    if (listener >= 0) {
        fds.push_back({listener, POLLIN, 0});
    }
    for (const auto& link : links) {
        // Sockets still dialling are left out; HasPendingOutput covers those.
        if (link && link->fd >= 0 && link->tcpOpen) {
            fds.push_back({link->fd, POLLIN, 0});
        }
    }
    return !fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0;
}

bool TlsDriver::PumpTogether(std::initializer_list<TlsDriver*> drivers, double now, double realSeconds) {
    return PumpTogether(std::span<TlsDriver* const>(drivers.begin(), drivers.size()), now, realSeconds);
}

bool TlsDriver::Settled(std::span<TlsDriver* const> drivers) {
    // Every end of these drivers, live links before gone ones, by its own name and its peer's.
    std::map<std::pair<std::string, std::string>, LinkTally*> ends;
    for (TlsDriver* driver : drivers) {
        for (const auto& link : driver->links) {
            if (link && !link->tally.local.empty()) {
                // emplace keeps the entry already there, so a live link wins over a finished one
                // that had the same two addresses.
                ends.emplace(std::pair{link->tally.local, link->tally.peer}, &link->tally);
            }
        }
    }
    FinishedTallies& finished = FinishedTallies::Get();
    // Held to the end, because the map points into this list and another thread's link could
    // otherwise change it.
    std::lock_guard lock(finished.mutex);
    for (LinkTally& tally : finished.tallies) {
        ends.emplace(std::pair{tally.local, tally.peer}, &tally);
    }
    for (const auto& [names, end] : ends) {
        // The two ends carry the same names swapped: ("A:5000", "B:9000") finds its peer under
        // ("B:9000", "A:5000").
        auto other = ends.find({names.second, names.first});
        if (other == ends.end()) {
            continue;  // a peer outside these drivers: nothing to wait for
        }
        const LinkTally& peer = *other->second;
        if (end->open != peer.open) {
            return false;  // one end closed and the other has not heard it yet
        }
        // If one end sent 120 bytes and the other received 100, 20 are still on the way. Two
        // closed ends are not compared, since one may have closed with bytes unread.
        if (end->open && (end->sent != peer.received || peer.sent != end->received)) {
            return false;  // bytes on the way
        }
    }
    // Both ends of a connection closed: its let-go tallies are done with.
    std::set<std::pair<std::string, std::string>> done;
    for (const auto& [names, end] : ends) {
        auto other = ends.find({names.second, names.first});
        if (!end->open && other != ends.end()) {
            done.insert(names);
        }
    }
    std::erase_if(finished.tallies, [&](const LinkTally& tally) { return done.contains({tally.local, tally.peer}); });
    return true;
}

// `now` stays fixed over all rounds, so no heartbeat, retry or time-out comes due by waiting here;
// only realSeconds runs on the real clock. The deadline is checked after a full round, so even 0
// gives every driver one Update.
bool TlsDriver::PumpTogether(std::span<TlsDriver* const> drivers, double now, double realSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    auto busy = [&] {
        return std::any_of(drivers.begin(), drivers.end(),
                           [](TlsDriver* d) { return d->HasPendingOutput() || d->Readable(); });
    };
    for (;;) {
        for (TlsDriver* driver : drivers) {
            driver->Update(now);
        }
        // Bytes in flight between two sockets of this process are neither pending nor readable yet: only the
        // links' tallies tell that they are on the way, however long the system takes to hand them over.
        const bool moving = busy();
        if (!moving && Settled(drivers)) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Sleeps only when no driver has anything to do and bytes are still travelling; otherwise
        // the next round starts at once.
        if (!moving) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace tivra
