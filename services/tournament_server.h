#pragma once
// A local stand-in for the tournament server. It hosts survivor tournaments for clients of this process over
// framed TLS links: it admits joins by the player's token, fills the lobby with bots, starts and closes rounds,
// replicates the records as data patches, acknowledges the clients' batches and answers their time syncs. It runs
// on the caller's thread and on the clock the caller passes to Update, so a run on a virtual clock repeats.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/tls_link.h"

namespace TivProtoBroker {
class SuperTournamentData;
}

namespace tivra_services {

struct TournamentServerOptions {
    // Its certificate and key (certificatePem, privateKeyPem); the link limits are the driver's defaults.
    tivra::TlsSettings tls;
    // A join is admitted only with this token, as the join's fixed field keeps it.
    std::string playerToken;
    // The test console's requests (kick, bot score, manual start) are obeyed only when this is set.
    bool debugTools = false;
    // Seeds the rounds' seeds, the bots' ids and their scores.
    std::uint32_t seed = 1;
    // Bots join one at a time this far apart, up to the tournament's player maximum; -1 fills every free place.
    double botJoinInterval = 2.0;
    int maxBots = -1;
    // What a round allows before its play time: the wait between rounds, the countdown and the game's load.
    double roundLeadIn = 15.0;
    // How far ahead a synchronised start is set, and how long the first ready player waits for the others.
    double hardSyncLead = 3.0;
    double hardSyncWait = 12.0;
    // Between closing a round and raising the current round.
    double nextRoundDelay = 1.0;
    // The amounts a variable-prize tournament draws its selected prize from, in cents; none leaves it undrawn.
    std::vector<std::int32_t> variableAmountsCents = {500, 1000, 2000, 2500, 5000, 10000, 25000};
    // A bot's final score in a round, never below botScoreFloor; the authored table of each game when unset.
    // A floor of 0 lets bots score nothing, so that a player who scores nothing still ties them and survives.
    std::int32_t botScoreFloor = 1;
    std::function<std::int32_t(const std::string& gameName, int round, int botIndex)> botScore;
};

class TournamentServer {
public:
    explicit TournamentServer(TournamentServerOptions options);
    ~TournamentServer();
    TournamentServer(const TournamentServer&) = delete;
    TournamentServer& operator=(const TournamentServer&) = delete;

    // Starts taking links (port 0: any free port). False when it can't.
    bool Listen(const tivra::Endpoint& endpoint);
    uint16_t Port() const;
    tivra::TlsDriver& Driver();

    // The token a join must carry from now on.
    void SetPlayerToken(std::string token);
    // Whether the test console's requests are obeyed from now on.
    void SetDebugTools(bool on);

    // Reads every link, acts on what came, runs the lobbies and rounds, and sends what changed.
    void Update(double now);

    // The tournament of an instance id as the server holds it, or null.
    const TivProtoBroker::SuperTournamentData* Tournament(const std::string& instanceId) const;
    // Links the server is holding.
    int OpenLinks() const;
    // How many batch entries of a message type it has acted on (each id once).
    int ActedOn(std::uint16_t messageType) const;
    // Cuts every link at once, as a network fault would (the clients see them end).
    void DropAllLinks();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

// The score range of the bots of a game, by the game's name; a middling range for a game not listed.
struct BotScoreRange {
    std::int32_t min;
    std::int32_t max;
};
BotScoreRange BotScoresFor(const std::string& gameName);

}  // namespace tivra_services
