/*
 * Runs TlsDriver servers and clients in this process over loopback sockets, with certificates made
 * on the spot. Ends builds a matched pair and Join connects it; a test then sends, pumps and
 * drains the events to see what arrived. Time is a plain number handed to the pump or to Update,
 * so time-outs are played through by raising it, not by waiting. Draining takes events away, so a
 * test that counts packets first clears the Connect event.
 */
#include "engine/net/tls_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/certificate.h"

namespace tivra {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<LinkEvent> Drain(TlsDriver& driver, ConnectionHandle handle) {
    std::vector<LinkEvent> events;
    for (LinkEvent event; driver.PopEvent(handle, event);) {
        events.push_back(std::move(event));
    }
    return events;
}

// A server and a client driver in this process on loopback, the client trusting the server's own certificate.
struct Ends {
    // The server's certificate and key are overwritten in any case, but the client's trust anchor
    // and server name are filled in just when empty, which lets a test pass another authority or a
    // wrong name.
    explicit Ends(TlsSettings serverSettings = {}, TlsSettings clientSettings = {}) {
        Certificate certificate = MakeLoopbackCertificate();
        serverSettings.certificatePem = certificate.certificatePem;
        serverSettings.privateKeyPem = certificate.privateKeyPem;
        if (clientSettings.trustAnchorPem.empty()) {
            clientSettings.trustAnchorPem = certificate.certificatePem;
        }
        if (clientSettings.serverName.empty()) {
            clientSettings.serverName = "localhost";
        }
        server = std::make_unique<TlsDriver>(serverSettings);
        client = std::make_unique<TlsDriver>(clientSettings);
        // Port 0 lets the system choose a free port, which Join reads back through ListeningPort.
        // It is an EXPECT because a googletest ASSERT returns from its function and does not
        // compile in a constructor.
        EXPECT_TRUE(server->Listen(*Endpoint::Parse("127.0.0.1", 0)));
    }

    bool Pump() { return TlsDriver::PumpTogether({server.get(), client.get()}, now); }

    // Connects and pumps until the server has taken the link.
    void Join() {
        link = client->Connect(*Endpoint::Parse("127.0.0.1", server->ListeningPort()));
        ASSERT_TRUE(link.IsCreated());
        // One pump must complete the handshake at both ends, as Accept is asked for the link right
        // after it. A failed ASSERT here leaves Join, not the test that called it.
        ASSERT_TRUE(Pump());
        peer = server->Accept();
        ASSERT_TRUE(peer.IsCreated());
    }

    std::unique_ptr<TlsDriver> server;
    std::unique_ptr<TlsDriver> client;
    ConnectionHandle link;
    ConnectionHandle peer;
    double now = 100;
};

TEST(TlsLink, PacketsCrossBothWaysOnTheirPipelinesInOrder) {
    Ends ends;
    ends.Join();
    EXPECT_EQ(ends.client->State(ends.link), LinkState::Connected);
    EXPECT_EQ(ends.server->State(ends.peer), LinkState::Connected);
    auto connected = Drain(*ends.client, ends.link);
    ASSERT_EQ(connected.size(), 1u);
    EXPECT_EQ(connected[0].type, LinkEvent::Type::Connect);
    EXPECT_EQ(Drain(*ends.server, ends.peer).size(), 1u);

    // 4096 bytes is the most the reliable pipeline takes by default. The empty packet sent before
    // it is the other extreme: it must arrive as an event of its own, not vanish.
    std::vector<uint8_t> big(4096, 7);
    EXPECT_EQ(ends.client->Send(ends.link, Pipeline::Reliable, Bytes("hello")), 0);
    EXPECT_EQ(ends.client->Send(ends.link, Pipeline::Unreliable, Bytes("")), 0);
    EXPECT_EQ(ends.client->Send(ends.link, Pipeline::Reliable, big), 0);
    EXPECT_EQ(ends.server->Send(ends.peer, Pipeline::Unreliable, Bytes("welcome")), 0);
    ASSERT_TRUE(ends.Pump());

    auto atServer = Drain(*ends.server, ends.peer);
    ASSERT_EQ(atServer.size(), 3u);
    EXPECT_EQ(atServer[0].pipeline, Pipeline::Reliable);
    EXPECT_EQ(Text(atServer[0].packet), "hello");
    EXPECT_EQ(atServer[1].pipeline, Pipeline::Unreliable);
    EXPECT_TRUE(atServer[1].packet.empty());
    EXPECT_EQ(atServer[2].packet, big);
    auto atClient = Drain(*ends.client, ends.link);
    ASSERT_EQ(atClient.size(), 1u);
    EXPECT_EQ(Text(atClient[0].packet), "welcome");
    // Equal counters show that nothing was still on its way when the pump returned.
    EXPECT_EQ(ends.server->BytesRead(), ends.client->BytesWritten());
    EXPECT_EQ(ends.client->BytesRead(), ends.server->BytesWritten());
}

// Send answers 0 for a packet it took, else a SendError as an int. The sizes sit at the limits:
// 1400 bytes pass on the unreliable pipeline and 1401 do not, while 4097 is one too many for the
// reliable one.
TEST(TlsLink, SendRefusesWhatItsPipelineCannotCarry) {
    Ends ends;
    ends.Join();
    EXPECT_EQ(ends.client->Send(ends.link, Pipeline::Unreliable, std::vector<uint8_t>(1400)), 0);
    EXPECT_EQ(ends.client->Send(ends.link, Pipeline::Unreliable, std::vector<uint8_t>(1401)), int(SendError::TooLarge));
    EXPECT_EQ(ends.client->Send(ends.link, Pipeline::Reliable, std::vector<uint8_t>(4097)), int(SendError::TooLarge));
    EXPECT_EQ(ends.client->Send(ends.link, Pipeline(9), Bytes("x")), int(SendError::UnknownPipeline));
    EXPECT_EQ(ends.client->Send(ConnectionHandle{}, Pipeline::Reliable, Bytes("x")), int(SendError::NotConnected));
}

TEST(TlsLink, AFrameLargerThanThisEndTakesEndsTheLink) {
    TlsSettings generous;
    // Raised at the server alone, so the ends disagree: 2000 bytes are within what this server may
    // send, but beyond what the client takes. With default settings at both ends Send would refuse
    // the packet and nothing would reach the client.
    generous.maxMessageSize = 3000;
    Ends ends(generous);
    ends.Join();
    Drain(*ends.client, ends.link);
    ASSERT_EQ(ends.server->Send(ends.peer, Pipeline::Unreliable, std::vector<uint8_t>(2000)), 0);
    ends.Pump();
    auto events = Drain(*ends.client, ends.link);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, LinkEvent::Type::Disconnect);
    EXPECT_NE(events[0].reason.find("too large"), std::string::npos) << events[0].reason;
    EXPECT_EQ(ends.client->State(ends.link), LinkState::Disconnected);
}

TEST(TlsLink, HeartbeatsKeepAQuietLinkAndSilenceEndsIt) {
    Ends ends;
    ends.Join();
    Drain(*ends.client, ends.link);
    Drain(*ends.server, ends.peer);
    // Nothing to say for 30 s, a frame at a time: heartbeats go both ways and no event comes of them.
    for (int frame = 0; frame < 300; ++frame) {
        // 300 frames of 0.1 s make 30 s, longer than the 20 s of silence that ends a link, so
        // without heartbeats it would not still be Connected after the loop.
        ends.now += 0.1;
        ASSERT_TRUE(ends.Pump());
    }
    EXPECT_EQ(ends.client->State(ends.link), LinkState::Connected);
    EXPECT_TRUE(Drain(*ends.client, ends.link).empty());
    EXPECT_TRUE(Drain(*ends.server, ends.peer).empty());
    // The server stops answering: 20 s later the client gives up.
    ends.now += 20.5;
    // Updates the client by itself; Pump would run the server too, and its answer would keep the
    // link alive.
    ends.client->Update(ends.now);
    auto events = Drain(*ends.client, ends.link);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].reason, "timed out");
}

TEST(TlsLink, AGoodbyeCarriesWhatWasQueuedAndThePeerHearsIt) {
    Ends ends;
    ends.Join();
    Drain(*ends.server, ends.peer);
    ASSERT_EQ(ends.client->Send(ends.link, Pipeline::Reliable, Bytes("last words")), 0);
    // No pump runs between Send and Disconnect, so closing must not drop a packet that is still
    // waiting: the peer gets it first, then the goodbye.
    ends.client->Disconnect(ends.link);
    ends.Pump();
    auto events = Drain(*ends.server, ends.peer);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(Text(events[0].packet), "last words");
    EXPECT_EQ(events[1].type, LinkEvent::Type::Disconnect);
    EXPECT_EQ(events[1].reason, "closed by the peer");
    EXPECT_EQ(ends.client->State(ends.link), LinkState::Disconnected);
    // Released, the old handle names nothing, even once its slot is taken again.
    ends.server->Disconnect(ends.peer);
    // Join overwrites link and peer, so the state read next is that of the new connection between
    // the same two drivers.
    ends.Join();
    EXPECT_EQ(ends.server->State(ends.peer), LinkState::Connected);
}

TEST(TlsLink, TheServerMustProveTheNameWithThePinnedAuthority) {
    struct Case {
        const char* name;
        bool otherAuthority;
        const char* serverName;
    };
    // Each case spoils one thing. The first leaves the trust anchor empty for Ends to fill with
    // the server's own certificate, so the name alone is wrong; the second has the right name but
    // trusts a certificate from a separate call.
    for (Case c : {Case{"a name the certificate lacks", false, "tournament.example"},
                   Case{"another authority", true, "localhost"}}) {
        TlsSettings client;
        client.serverName = c.serverName;
        if (c.otherAuthority) {
            client.trustAnchorPem = MakeLoopbackCertificate().certificatePem;
        }
        Ends ends({}, client);
        ConnectionHandle link = ends.client->Connect(*Endpoint::Parse("127.0.0.1", ends.server->ListeningPort()));
        ends.Pump();
        auto events = Drain(*ends.client, link);
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].type, LinkEvent::Type::Disconnect) << c.name;
        EXPECT_NE(events[0].reason.find("handshake failed"), std::string::npos) << events[0].reason;
        EXPECT_FALSE(ends.server->Accept().IsCreated()) << c.name;
    }
}

TEST(TlsLink, NobodyListeningUsesUpTheAttemptsOnTheClock) {
    Certificate certificate = MakeLoopbackCertificate();
    TlsSettings settings;
    settings.trustAnchorPem = certificate.certificatePem;
    settings.serverName = "localhost";
    settings.maxConnectAttempts = 3;
    settings.connectTimeout = 2;
    // A port that was free a moment ago.
    uint16_t port = 0;
    {
        // The listener lives just long enough to learn a port number from the system; it is
        // destroyed at the end of this block, so nothing of this test listens there when the
        // client connects.
        TlsSettings server;
        server.certificatePem = certificate.certificatePem;
        server.privateKeyPem = certificate.privateKeyPem;
        TlsDriver listener(server);
        ASSERT_TRUE(listener.Listen(*Endpoint::Parse("127.0.0.1", 0)));
        port = listener.ListeningPort();
    }
    TlsDriver client(settings);
    ConnectionHandle link = client.Connect(*Endpoint::Parse("127.0.0.1", port));
    double gaveUpAt = -1;
    // Steps the clock by half a second until the client gives up. If it has not by 10 s, gaveUpAt
    // stays -1 and the last check fails. Multiples of 0.5 are exact in a double, so no rounding
    // creeps in.
    for (double now = 0; now < 10 && gaveUpAt < 0; now += 0.5) {
        TlsDriver::PumpTogether({&client}, now);
        if (client.State(link) == LinkState::Disconnected) {
            gaveUpAt = now;
        }
    }
    auto events = Drain(client, link);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].reason.find("could not connect"), std::string::npos);
    EXPECT_DOUBLE_EQ(gaveUpAt, 4.5);  // refused at 0, 2 and 4, a time-out apart; given up at the next update
}

TEST(TlsLink, WhatCannotBeReadIsRefusedUpFront) {
    TlsSettings badAnchor;
    badAnchor.trustAnchorPem = "not a certificate";
    EXPECT_FALSE(TlsDriver(badAnchor).IsCreated());
    TlsSettings badKey;
    badKey.certificatePem = MakeLoopbackCertificate().certificatePem;
    // A second call makes a different key, so both texts are well formed and just the match
    // between them is wrong.
    badKey.privateKeyPem = MakeLoopbackCertificate().privateKeyPem;  // not this certificate's
    TlsDriver server(badKey);
    EXPECT_FALSE(server.IsCreated());
    EXPECT_FALSE(server.Listen(*Endpoint::Parse("127.0.0.1", 0)));
    // Parse takes numeric addresses, IPv4 or IPv6; a host name gives an empty result.
    EXPECT_FALSE(Endpoint::Parse("localhost", 80));
    EXPECT_TRUE(Endpoint::Parse("::1", 80));
}

// A server with several clients, the way a tournament's stand-in server and its simulated players share one process:
// whatever the load on the machine, one pump of them all delivers every packet sent and every goodbye, each round.
TEST(TlsLink, OnePumpOfEveryEndDeliversEverythingEveryRoundUnderLoad) {
    Certificate certificate = MakeLoopbackCertificate();
    TlsSettings serverSettings;
    serverSettings.certificatePem = certificate.certificatePem;
    serverSettings.privateKeyPem = certificate.privateKeyPem;
    TlsSettings clientSettings;
    clientSettings.trustAnchorPem = certificate.certificatePem;
    clientSettings.serverName = "localhost";
    TlsDriver server(serverSettings);
    ASSERT_TRUE(server.Listen(*Endpoint::Parse("127.0.0.1", 0)));
    constexpr int kClients = 3;
    std::vector<std::unique_ptr<TlsDriver>> clients;
    std::vector<ConnectionHandle> links;
    // Raw pointers for the pump, while server and clients own the drivers. The unique_ptrs keep
    // these addresses valid as the clients vector grows.
    std::vector<TlsDriver*> all{&server};
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<TlsDriver>(clientSettings));
        links.push_back(clients.back()->Connect(*Endpoint::Parse("127.0.0.1", server.ListeningPort())));
        all.push_back(clients.back().get());
    }
    // Threads that keep cores busy, so that the system is slower to hand bytes from one socket to another.
    std::atomic<bool> stop = false;
    std::vector<std::thread> load;
    for (int i = 0; i < 4; ++i) {
        load.emplace_back([&stop] {
            // Volatile keeps the compiler from dropping the additions, so the loop stays real
            // work.
            volatile uint64_t spin = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                spin = spin + 1;
            }
        });
    }
    double now = 100;
    ASSERT_TRUE(TlsDriver::PumpTogether(all, now));
    std::vector<ConnectionHandle> peers;
    for (ConnectionHandle peer = server.Accept(); peer.IsCreated(); peer = server.Accept()) {
        peers.push_back(peer);
        Drain(server, peer);
    }
    ASSERT_EQ(peers.size(), size_t(kClients));
    // Which of the server's links is whose: the first packet names its client.
    for (int i = 0; i < kClients; ++i) {
        Drain(*clients[i], links[i]);
        ASSERT_EQ(clients[i]->Send(links[i], Pipeline::Reliable, Bytes(std::to_string(i))), 0);
    }
    ASSERT_TRUE(TlsDriver::PumpTogether(all, now));
    // Indexed by client number. Accept need not give the links in the order the clients connected,
    // so the number in the first packet sorts them.
    std::vector<ConnectionHandle> peerOf(kClients);
    for (ConnectionHandle peer : peers) {
        auto events = Drain(server, peer);
        ASSERT_EQ(events.size(), 1u);
        peerOf[std::stoi(Text(events[0].packet))] = peer;
    }
    int missed = 0;
    for (int round = 0; round < 60; ++round) {
        // 60 rounds of 1/60 s make one second in all, far below the 20 s time-out, so no link ends
        // by the clock.
        now += 1.0 / 60;
        for (int i = 0; i < kClients; ++i) {
            // False for client 0 from round 31 on, which stops the sending in both directions on
            // the link it closed.
            if (clients[i]->State(links[i]) == LinkState::Connected) {
                clients[i]->Send(links[i], Pipeline::Reliable, Bytes("up " + std::to_string(round)));
                server.Send(peerOf[i], Pipeline::Unreliable, Bytes("down " + std::to_string(round)));
            }
        }
        if (round == 30) {
            clients[0]->Disconnect(links[0]);  // its goodbye must be heard in this very round
        }
        ASSERT_TRUE(TlsDriver::PumpTogether(all, now));
        for (int i = 0; i < kClients; ++i) {
            auto up = Drain(server, peerOf[i]);
            if (i == 0 && round > 30) {
                EXPECT_TRUE(up.empty());
                continue;
            }
            // In round 30 client 0 sends and then disconnects, so two events are due, "up 30" and
            // the Disconnect; otherwise it is one packet.
            const size_t expected = i == 0 && round == 30 ? 2 : 1;
            // Counted, not asserted, so the remaining rounds still run and the final number tells
            // how often a pump fell short.
            missed += up.size() == expected ? 0 : 1;
            if (!up.empty()) {
                EXPECT_EQ(Text(up[0].packet), "up " + std::to_string(round));
            }
            if (expected == 2 && up.size() == 2) {
                EXPECT_EQ(up[1].type, LinkEvent::Type::Disconnect);
            }
            // Client 0 closed its own end in round 30, so what the server sent it in that round is
            // not checked.
            if (i != 0 || round < 30) {
                auto down = Drain(*clients[i], links[i]);
                missed += down.size() == 1 ? 0 : 1;
            }
        }
    }
    // Must come before the joins, as the threads spin until they see it. Relaxed reads are enough
    // because the flag guards no other data.
    stop = true;
    for (std::thread& thread : load) {
        thread.join();
    }
    EXPECT_EQ(missed, 0) << "rounds whose packets or goodbye had not arrived when the pump returned";
}

}  // namespace
}  // namespace tivra
