#pragma once
// Message links over TLS on TCP, driven a little at a time on the main thread and never blocking it.
//
// On the wire a frame is a length (u16, big-endian) of what follows, a pipeline byte and the packet. A frame of
// length 0 is the heartbeat: an end that has sent nothing for `heartbeatTimeout` sends one, and an end that has
// heard nothing for `disconnectTimeout` ends the link. A packet larger than its pipeline allows is refused on
// sending and ends the link on receiving, as does an unknown pipeline.
//
// Time is whatever clock the owner passes to Update, and every byte goes through the driver's own buffers, so two
// ends in one process on a virtual clock, pumped until every byte sent has been read, repeat exactly.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tivra {

enum class LinkState { Disconnected = 0, Disconnecting = 1, Connecting = 2, Connected = 3 };

enum class Pipeline : uint8_t { Unreliable = 0, Reliable = 1 };

// Negative results of TlsDriver::Send.
enum class SendError { NotConnected = -1, TooLarge = -2, UnknownPipeline = -3, QueueFull = -4 };

struct LinkEvent {
    enum class Type { None, Connect, Data, Disconnect };
    Type type = Type::None;
    Pipeline pipeline = Pipeline::Unreliable;
    std::vector<uint8_t> packet;
    std::string reason;  // why a link ended
};

// An IPv4 or IPv6 address as text, and a port. No names are looked up.
struct Endpoint {
    std::string address;
    uint16_t port = 0;
    // The address family is told from the text; nothing when the text is no address.
    static std::optional<Endpoint> Parse(const std::string& address, uint16_t port);
};

struct TlsSettings {
    // A client end trusts exactly this certificate-authority certificate and checks the server's name against this.
    std::string trustAnchorPem;
    std::string serverName;
    // A listening end presents this certificate and key.
    std::string certificatePem;
    std::string privateKeyPem;

    double connectTimeout = 2.0;  // seconds a connection attempt may take before the next one starts
    int maxConnectAttempts = 30;
    double disconnectTimeout = 20.0;
    double heartbeatTimeout = 0.5;
    size_t maxMessageSize = 1400;                // the largest packet on the unreliable pipeline
    size_t fragmentationPayloadCapacity = 4096;  // the largest packet on the reliable pipeline
    size_t sendQueueCapacity = 512;              // frames waiting to go out on one link
    size_t receiveQueueCapacity = 512;           // events waiting to be popped on one link
};

// A link's handle: an index and the generation of its slot, so a handle outlives its link harmlessly.
struct ConnectionHandle {
    uint32_t index = 0;
    uint32_t version = 0;  // 0: not created
    bool IsCreated() const { return version != 0; }
    bool operator==(const ConnectionHandle&) const = default;
};

class TlsDriver {
public:
    explicit TlsDriver(TlsSettings settings);
    ~TlsDriver();
    TlsDriver(const TlsDriver&) = delete;
    TlsDriver& operator=(const TlsDriver&) = delete;

    // False when the settings' certificates or key can't be read.
    bool IsCreated() const;

    // A client link; its Connect event comes when the TLS handshake has checked the server.
    ConnectionHandle Connect(const Endpoint& endpoint);
    // Starts taking connections on the endpoint (port 0: any free port). False when it can't.
    bool Listen(const Endpoint& endpoint);
    uint16_t ListeningPort() const;
    // The next link that a peer opened and whose handshake has finished; not created when there is none.
    ConnectionHandle Accept();

    // Moves bytes, runs handshakes, sends heartbeats and ends silent links.
    void Update(double now);

    LinkState State(ConnectionHandle handle) const;
    // Takes the link's next event; false when there is none.
    bool PopEvent(ConnectionHandle handle, LinkEvent& event);
    // Queues a packet: 0, or a SendError.
    int Send(ConnectionHandle handle, Pipeline pipeline, std::span<const uint8_t> packet);
    // Sends what is queued, says goodbye and closes; the peer sees a Disconnect event, this end none. Also lets go
    // of a link that has ended, whose handle then names nothing.
    void Disconnect(ConnectionHandle handle);

    // Bytes that went to and came from the sockets, handshakes included.
    uint64_t BytesWritten() const;
    uint64_t BytesRead() const;
    // True while bytes wait to go out.
    bool HasPendingOutput() const;

    // Updates drivers of one process together until every byte any of them wrote to another of them has been read,
    // every goodbye between them heard, and nothing waits to go out or to be read (or `realSeconds` of real time
    // pass: false). The clock stands still meanwhile. Links to peers outside the drivers are not waited for.
    static bool PumpTogether(std::initializer_list<TlsDriver*> drivers, double now, double realSeconds = 5);
    static bool PumpTogether(std::span<TlsDriver* const> drivers, double now, double realSeconds = 5);

    struct Link;

private:
    bool Readable() const;
    // Whether every link between these drivers has carried all that either end sent, and both ends agree it is open.
    static bool Settled(std::span<TlsDriver* const> drivers);
    Link* Find(ConnectionHandle handle) const;
    ConnectionHandle Adopt(std::unique_ptr<Link> link);

    struct Shared;
    std::unique_ptr<Shared> shared;
    std::vector<std::unique_ptr<Link>> links;
    std::vector<uint32_t> versions;
    std::deque<ConnectionHandle> accepted;
    int listener = -1;
    uint16_t listeningPort = 0;
    uint64_t written = 0;
    uint64_t read = 0;
};

}  // namespace tivra
