/*
 * Checks that changes marked dirty in a server-side tournament record reach a client through
 * binary patches, also when patches and acknowledgements are lost, repeated or reordered.
 * Link.Send compares the record with the client's version table and writes what is pending, Apply
 * reads those bytes into the receiving record, and Link.Ack moves the table forward for the patch
 * named. Until that Ack the sent variables still count as pending, held back only by the throttle.
 * Time is a plain float passed in by each test, so the throttle intervals can be stepped through
 * exactly.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "tournament/protocol/codec.h"
#include "tournament/protocol/super_tournament_data.h"
#include "tournament/protocol/tests/test_util.h"

using namespace TivProtoBroker;
using namespace TivProtoBroker::Testing;

namespace {

using S = SuperTournamentData;
using P = PlayerData;
using R = TournamentRoundData;

// A server's side of one client: the client's version table and the patches awaiting acknowledgement.
class Link {
public:
    explicit Link(ServerRepThrottle throttle = {}, std::size_t capacity = 4096)
        : throttle(throttle), capacity(capacity) {}

    // Returns the bytes of the next patch, or nullopt when nothing may be sent at this time. The
    // nullopt path returns before the id is stepped, so ids of real patches run on without gaps
    // and the latest one is always nextId - 1.
    std::optional<std::vector<std::uint8_t>> Send(BaseRepData& root, float now) {
        DataPatch patch;
        patch.Id = nextId;
        ByteWriter writer(capacity);
        if (!ProtoBrokerAuto::SendPatch(root, client, patch, writer, throttle, now)) {
            return std::nullopt;
        }
        // This has to read the patch before the next line moves it into the map. The recorded
        // times are what the throttle measures the next attempt from.
        client.AdvanceTransmitTimes(patch, now);
        sent[patch.Id] = std::move(patch);
        ++nextId;
        return writer.Bytes();
    }

    // Entries stay in the map after being applied, so a second acknowledgement of the same patch
    // is applied again instead of failing. An id that was never sent makes at() throw.
    void Ack(std::uint16_t id) { client.ApplyPatch(sent.at(id), true); }

    bool HasPatch(BaseRepData& root, float now, bool isInGame = false) {
        return ProtoBrokerAuto::HasPatch(root, client, throttle, now, isInGame);
    }

    // Public because one test writes LastSendTimes directly to set up a throttle state without
    // sending anything.
    VarTable client;
    ServerRepThrottle throttle;
    std::size_t capacity;
    std::map<std::uint16_t, DataPatch> sent;
    std::uint16_t nextId = 1;
};

// Reads one patch into the record and hands back the result, whose ok flag callers check before
// they use patchId or the record.
PatchResult Apply(BaseRepData& record, const std::vector<std::uint8_t>& bytes) {
    ByteReader reader(bytes);
    return ProtoBrokerAuto::RecvPatch(record, reader, 0);
}

// Puts a player under the id and marks the key set, without which the new entry would not be
// announced. The context comes from the root, and the player's own variables stay unmarked until
// the caller marks them.
std::shared_ptr<P> AddPlayer(S& root, std::int32_t id) {
    auto player = std::make_shared<P>(id, root.Context);
    root.Players[id] = player;
    root.SetDirty_Players_KEYS();
    return player;
}

// Reports the first differing line with the record path above it, instead of two pages of dump.
void ExpectSameText(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string lineA, lineE, lastEntry;
    for (int line = 1; std::getline(e, lineE); ++line) {
        if (!std::getline(a, lineA)) {
            ADD_FAILURE() << "line " << line << " missing: " << lineE;
            return;
        }
        // A line with a bracket but no colon is taken for a record heading and remembered, so that
        // a differing value line can be reported with the record it belongs to.
        if (lineE.find('[') != std::string::npos && lineE.find(':') == std::string::npos) {
            lastEntry = lineE;
        }
        if (lineA != lineE) {
            ADD_FAILURE() << "line " << line << " under " << lastEntry << "\n  got:      " << lineA
                          << "\n  expected: " << lineE;
            return;
        }
    }
    // The loop ends with the expected text, so one more readable line here means the actual text
    // is longer.
    EXPECT_FALSE(std::getline(a, lineA)) << "extra line: " << lineA;
}

}  // namespace

TEST(PatchWriter, NothingPendingWritesAnEmptyPatch) {
    S root;
    Link link;
    DataPatch patch;
    patch.Id = 3;
    ByteWriter writer(64);
    // SendPatch is called directly because Link.Send drops the bytes when the answer is false. The
    // header is written all the same: the id 3 comes first, high byte leading, as 00 03. Link's
    // own counter is untouched, so the first Send below is patch 1.
    EXPECT_FALSE(ProtoBrokerAuto::SendPatch(root, link.client, patch, writer, {}, 1.0f));
    EXPECT_EQ(ToHex(writer.Data()), "00 03 00 00");
    EXPECT_FALSE(link.HasPatch(root, 1.0f));

    // A player with nothing pending is left out of the entries.
    auto player = AddPlayer(root, 5);
    player->Name = "Ann";
    player->SetDirty_Name();
    auto first = link.Send(root, 1.0f);
    ASSERT_TRUE(first);
    // With the key set and the name acknowledged, PlayerMax is the one change left for the second
    // patch.
    link.Ack(1);
    root.PlayerMax = 8;
    root.SetDirty_PlayerMax();
    auto second = link.Send(root, 2.0f);
    ASSERT_TRUE(second);
    EXPECT_EQ(ToHex(*second), "00 02 00 01 DD 0F 08");  // PlayerMax alone
}

// RankScore and IsRankScoreFinal belong together: marking either one must send both, or a client
// could pair a new flag with an old score.
TEST(PatchWriter, AGroupTravelsWhole) {
    S root;
    auto player = AddPlayer(root, 5);
    Link link;
    player->RankScore = 900;
    player->SetDirty_RankScore();
    link.Send(root, 1.0f);
    link.Ack(1);
    EXPECT_FALSE(link.HasPatch(root, 2.0f));

    player->IsRankScoreFinal = true;
    player->SetDirty_IsRankScoreFinal();
    EXPECT_TRUE(link.HasPatch(root, 2.0f));
    const auto bytes = link.Send(root, 2.0f);
    ASSERT_TRUE(bytes);
    // The score went out in patch 1 and has not changed since. A receiver that had seen patch 1
    // would hold 900 anyway, so only a fresh one can show that patch 2 carries it again.
    S receiver;  // sees this patch only
    ASSERT_TRUE(Apply(receiver, *bytes).ok);
    ASSERT_TRUE(receiver.Players.contains(5));
    EXPECT_EQ(receiver.Players[5]->RankScore, 900);
    EXPECT_TRUE(receiver.Players[5]->IsRankScoreFinal);
}

TEST(PatchWriter, LongListsGoInPiecesInIndexOrder) {
    S root;
    auto round = std::make_shared<R>(0, root.Context);
    root.Rounds[0] = round;
    root.SetDirty_Rounds_KEYS();
    for (int i = 0; i < 300; ++i) {
        round->Players.Add(1000 + i);
        round->Players.MarkDirty(static_cast<std::size_t>(i));
    }
    // Read before any sending, for comparison after the first piece has gone out and the list is
    // still incomplete at the client.
    const std::int32_t listCounter = round->VarTable.Get(round->Context, R::VARKEY_Players);
    // A 200-byte buffer is too small for 300 entries, which forces the writer to stop part way
    // through the list.
    Link link({}, 200);
    S receiver;
    const auto first = link.Send(root, 1.0f);
    ASSERT_TRUE(first);
    ASSERT_TRUE(Apply(receiver, *first).ok);
    // This pointer is kept for the final comparison, so later patches must update the same round
    // object and not put a new one in its place.
    auto received = receiver.Rounds.at(0);
    const std::size_t firstCount = received->Players.Count();
    EXPECT_GT(firstCount, 10u);
    EXPECT_LT(firstCount, 300u);
    // The received part must be an unbroken run from index 0, that is 1000, 1001, 1002 and so on,
    // with no holes for later pieces to fill.
    for (std::size_t i = 0; i < firstCount; ++i) {
        EXPECT_EQ(received->Players[i], 1000 + static_cast<int>(i));
    }
    EXPECT_EQ(round->VarTable.Get(round->Context, R::VARKEY_Players), listCounter);  // not every index visited

    link.Ack(1);
    float now = 2.0f;
    while (auto more = link.Send(root, now)) {
        ASSERT_TRUE(Apply(receiver, *more).ok);
        // Send has already stepped the counter, so the patch just applied is nextId - 1. Without
        // this acknowledgement the same indices would stay pending and the loop would not reach
        // the end of the list.
        link.Ack(static_cast<std::uint16_t>(link.nextId - 1));
        now += 1.0f;
        // Ends the test if the writer keeps producing patches without getting done; 98 patches are
        // possible before the limit is hit.
        ASSERT_LT(now, 100.0f);
    }
    EXPECT_EQ(received->Players.List, round->Players.List);
}

TEST(PatchWriter, UnacknowledgedVariablesAreSentAgainOnceTheThrottleAllows) {
    S root;
    root.GameName = "pool";
    root.SetDirty_GameName();
    Link link({.SendAttemptInterval = 1.0f, .SendAfterArriveInterval = 0.5f});
    ASSERT_TRUE(link.Send(root, 10.0f));
    // Half a second after the send at 10.0 is inside the 1.0 attempt interval; at 11.5 it has
    // passed. The refused Send at 10.5 uses up no id, so the repeat is patch 2.
    EXPECT_FALSE(link.HasPatch(root, 10.5f));
    EXPECT_FALSE(link.Send(root, 10.5f));
    EXPECT_TRUE(link.HasPatch(root, 11.5f));
    ASSERT_TRUE(link.Send(root, 11.5f));
    // Patch 1 is never acknowledged. Patch 2 carried the same version, so its acknowledgement
    // alone settles the variable.
    link.Ack(2);
    EXPECT_FALSE(link.HasPatch(root, 20.0f));

    // A new version waits for the interval after the acknowledged send.
    root.GameName = "golf";
    root.SetDirty_GameName();
    // The clock may go back from 20.0 because HasPatch only asks and records no send; the last
    // send is still the one at 11.5. At 11.9 just 0.4 seconds have passed, less than the 0.5
    // interval, while 12.6 is 1.1 seconds later and beyond both intervals.
    EXPECT_FALSE(link.HasPatch(root, 11.9f));
    EXPECT_TRUE(link.HasPatch(root, 12.6f));
}

TEST(PatchWriter, RoundStateListsInGameWaitForTheStatesThrottle) {
    S root;
    auto round = std::make_shared<R>(0, root.Context);
    // The key set is deliberately not marked here, so the answers below depend on the score and
    // state lists alone.
    root.Rounds[0] = round;
    round->PlayerScores.Add(5);
    round->PlayerScores.MarkDirty(0);
    Link link({.SendAttemptInterval = 1.0f});
    // Scores were sent at 0; states never were.
    link.client.LastSendTimes[{round->Context, R::VARKEY_PlayerScores}] = 0.0f;
    EXPECT_TRUE(link.HasPatch(root, 0.5f, false));  // either key's throttle will do
    link.client.LastSendTimes[{round->Context, R::VARKEY_PlayerStates}] = 0.0f;
    // Both lists now count as sent at 0, and 0.5 is within the 1.0 interval, so neither can go. At
    // 1.5 the states' interval is over and the patch is allowed again.
    EXPECT_FALSE(link.HasPatch(root, 0.5f, true));
    EXPECT_TRUE(link.HasPatch(root, 1.5f, true));
}

// Player contexts differ by the ids' bits; the single number key ^ (context * 33) of one player's variable can
// equal another player's. Versions are kept per context and key, so neither hides the other.
TEST(PatchWriter, VariablesWhoseFullKeysCollideStayApart) {
    const std::int32_t a = 77;
    const std::int32_t contextA = ProtoBrokerGlobals::CombineHashCodes(0, S::VARKEY_Players, a);
    // Find b with RankScore(a) and PlacementRank(b) under the same full key.
    const std::uint32_t target = (static_cast<std::uint32_t>(contextA) * 33u) ^
                                 static_cast<std::uint32_t>(P::VARKEY_RankScore ^ P::VARKEY_PlacementRank);
    // 33 is odd and so has an inverse modulo 2^32. Starting from 1 is right in the low 5 bits,
    // since 33 is 1 modulo 32, and each step doubles that: 10, 20, 40. Three steps are enough, and
    // further ones change nothing.
    std::uint32_t inverse33 = 1;
    for (int i = 0; i < 5; ++i) {
        inverse33 *= 2u - 33u * inverse33;  // Newton's step for the inverse modulo 2^32
    }
    const auto contextB = static_cast<std::int32_t>(target * inverse33);
    // The id is XORed in last when a context is combined, so the context for id 0 holds everything
    // but the id. XORing it with contextB leaves the id that produces contextB, as the check on
    // playerB->Context confirms.
    const std::int32_t b = contextB ^ ProtoBrokerGlobals::CombineHashCodes(0, S::VARKEY_Players, 0);
    ASSERT_EQ(FullKey({contextA, P::VARKEY_RankScore}), FullKey({contextB, P::VARKEY_PlacementRank}));

    S root;
    auto playerA = AddPlayer(root, a);
    auto playerB = AddPlayer(root, b);
    ASSERT_EQ(playerB->Context, contextB);
    // Brings A's RankScore to version 3, well above the version 1 that B's PlacementRank gets
    // later. If both shared one table entry, the acknowledged 3 would make B's change look old and
    // HasPatch would answer false.
    for (int i = 0; i < 3; ++i) {
        playerA->SetDirty_RankScore();
    }
    playerA->RankScore = 30;
    Link link;
    S receiver;
    ASSERT_TRUE(Apply(receiver, *link.Send(root, 1.0f)).ok);
    link.Ack(1);

    playerB->PlacementRank = 4;
    playerB->SetDirty_PlacementRank();
    ASSERT_TRUE(link.HasPatch(root, 2.0f));
    ASSERT_TRUE(Apply(receiver, *link.Send(root, 2.0f)).ok);
    EXPECT_EQ(receiver.Players.at(b)->PlacementRank, 4);
    EXPECT_EQ(receiver.Players.at(a)->RankScore, 30);
}

// A server and a client of 100 players over a link that drops, repeats and reorders patches and
// acknowledgements end with the same records.
class HundredPlayers : public ::testing::TestWithParam<unsigned> {};

TEST_P(HundredPlayers, WriterAndReaderEndEqual) {
    // One generator drives both the changes and the link's faults, so a run repeats for its seed,
    // and an added or removed draw shifts everything after it, including the fault counts checked
    // at the end.
    std::mt19937 random(GetParam());
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    // Gives 0 to n - 1, so n must be at least 1.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    S server;
    server.TournamentInstanceId = "tour-\xC3\xA9t\xC3\xA9-0042";
    server.GameName = "penguin";
    server.Type = ESuperTournamentType::Progressive;
    server.State = S::EState::Live;
    server.CurrentRound = 0;
    server.ProfilePhotoBasis = "https://photos.example/u/";
    for (int key : {S::VARKEY_TournamentInstanceId, S::VARKEY_GameName, S::VARKEY_Type, S::VARKEY_State,
                    S::VARKEY_CurrentRound, S::VARKEY_ProfilePhotoBasis}) {
        server.SetDirty(key);
    }
    std::vector<std::int32_t> ids;
    std::int32_t nextPlayerId = 5000;
    std::int32_t lastActionKey = 0;
    auto addPlayer = [&] {
        const std::int32_t id = nextPlayerId;
        // Ids only go up, so a player who leaves never returns under the same id.
        nextPlayerId += 7919;
        auto p = AddPlayer(server, id);
        // Ids divisible by 3 get a four-byte UTF-8 character, which puts names outside the basic
        // plane through the string encoding as well.
        p->Name = "Player " + std::to_string(id) + (id % 3 ? "" : " \xF0\x9F\x90\xA7");
        p->ProfilePhotoDivergence = 25;
        p->ProfilePhotoUrl = std::to_string(id) + ".png";
        p->SetDirty_Name();
        p->SetDirty_ProfilePhotoDivergence();
        p->SetDirty_ProfilePhotoUrl();
        // ids mirrors the keys of server.Players. It serves for picking a random player and for
        // the final count, so both must change together.
        ids.push_back(id);
        return p;
    };
    for (int i = 0; i < 100; ++i) {
        addPlayer();
    }
    for (int r = 0; r < 2; ++r) {
        auto round = std::make_shared<R>(r, server.Context);
        server.Rounds[r] = round;
        round->Seed = 1000u + static_cast<std::uint32_t>(r);
        round->SetDirty_Seed();
        // The three lists are parallel by slot. They are filled from the first 100 ids and keep
        // that length, even as players join and leave later.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            round->Players.Add(ids[i]);
            round->PlayerScores.Add(0);
            round->PlayerStates.Add(R::EPlayerRoundState::Playing);
            round->Players.MarkDirty(i);
            round->PlayerScores.MarkDirty(i);
            round->PlayerStates.MarkDirty(i);
        }
    }
    server.SetDirty_Rounds_KEYS();

    auto mutate = [&] {
        auto& player = *server.Players.at(ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))]);
        switch (pick(8)) {
            case 0:
                player.RankScore += 10 + pick(500);
                player.SetDirty_RankScore();
                break;
            case 1:
                player.Name = "Renamed " + std::to_string(pick(100000));
                player.SetDirty_Name();
                break;
            case 2: {
                // The buffer is used as a ring: it grows by one entry until the last slot exists,
                // and after that the oldest entry is overwritten. EmojiPos keeps counting up and
                // is never wrapped, only its remainder is.
                const int slot = player.EmojiPos % P::EmojiBufferSize;
                if (player.EmojiBuffer.Count() <= static_cast<std::size_t>(slot)) {
                    player.EmojiBuffer.Add(0);
                }
                player.EmojiBuffer[static_cast<std::size_t>(slot)] = pick(40);
                player.EmojiBuffer.MarkDirty(static_cast<std::size_t>(slot));
                ++player.EmojiPos;
                player.SetDirty_EmojiPos();
                break;
            }
            case 3: {
                const std::int32_t key = ++lastActionKey;  // keys are never reused
                auto action = std::make_shared<PlayerActionData>(key, player.Context);
                action->Time = 0.25f * static_cast<float>(key);
                action->ActionId = key;
                action->Action = pick(5);
                action->Vector1 = {1.5f, -2.0f, 0.125f};
                action->Coord2 = {pick(9), -1, 0};
                action->SetDirty_Time();
                action->SetDirty_ActionId();
                action->SetDirty_Action();
                action->SetDirty_Vector1();
                action->SetDirty_Coord2();
                player.Actions.Add(key, action);
                player.Actions.MarkDirty_Keys();
                break;
            }
            case 4:
                if (player.Actions.Count() > 0) {
                    // Takes out the action in the first slot, which leaves a gap for a later
                    // action to fill.
                    player.Actions.Remove(player.Actions.Keys().front());
                    player.Actions.MarkDirty_Keys();
                }
                break;
            case 5: {
                auto& round = *server.Rounds.at(pick(2));
                const auto slot = static_cast<std::size_t>(pick(static_cast<int>(round.Players.Count())));
                round.PlayerScores[slot] += pick(1000);
                round.PlayerScores.MarkDirty(slot);
                round.PlayerStates[slot] = R::EPlayerRoundState::Complete_MadeCut;
                round.PlayerStates.MarkDirty(slot);
                break;
            }
            case 6:
                // Leave the tournament, or join it.
                if (chance(0.5) && ids.size() > 50) {
                    const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(ids.size())));
                    // This may destroy the very player picked above, so that reference must not be
                    // used after this point. The id is read here before the next line shifts the
                    // later ids down.
                    server.Players.erase(ids[at]);
                    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
                    server.SetDirty_Players_KEYS();
                } else {
                    addPlayer();
                }
                break;
            default:
                server.PrizePool += 2.5f;
                server.SetDirty_PrizePool();
                player.IsRankScoreFinal = !player.IsRankScoreFinal;
                player.SetDirty_IsRankScoreFinal();
                break;
        }
    };

    S client;
    Link link({.SendAttemptInterval = 0.3f, .SendAfterArriveInterval = 0.2f});
    std::deque<std::vector<std::uint8_t>> toClient;
    std::deque<std::uint16_t> toServer;
    int dropped = 0, repeated = 0, reordered = 0, failed = 0;
    // Delivers some of what is in flight, out of order, losing and repeating some of it while lossy.
    auto deliver = [&](bool lossy) {
        if (lossy && toClient.size() > 1 && chance(0.3)) {
            std::swap(toClient[0], toClient[static_cast<std::size_t>(pick(static_cast<int>(toClient.size())))]);
            ++reordered;
        }
        // While lossy, the first failed draw stops the loop and leaves the rest queued for a later
        // step, which is how delay comes about. Otherwise the queue is emptied.
        while (!toClient.empty() && (!lossy || chance(0.7))) {
            auto bytes = std::move(toClient.front());
            toClient.pop_front();
            if (lossy && chance(0.2)) {
                ++dropped;
                continue;
            }
            if (lossy && chance(0.1)) {
                // The copy goes to the back, so it arrives after newer patches and must not bring
                // old values back.
                toClient.push_back(bytes);
                ++repeated;
            }
            const auto result = Apply(client, bytes);
            if (!result.ok) {
                ++failed;
                continue;
            }
            client.OnRepImplicitUpdates();
            // Repeated patches are acknowledged again too, and the acknowledgement takes its own
            // chance of being lost below.
            toServer.push_back(result.patchId);
        }
        while (!toServer.empty() && (!lossy || chance(0.7))) {
            const std::uint16_t id = toServer.front();
            toServer.pop_front();
            if (lossy && chance(0.2)) {
                ++dropped;
                continue;
            }
            link.Ack(id);
        }
    };

    float now = 1.0f;
    for (int step = 0; step < 600; ++step, now += 0.1f) {
        for (int m = pick(4); m > 0; --m) {
            mutate();
        }
        if (auto bytes = link.Send(server, now)) {
            toClient.push_back(std::move(*bytes));
        }
        deliver(true);
    }
    // Quiet and lossless from here on: everything pending must arrive. Throttles hold variables back for a while,
    // so the link counts as settled only after two seconds without a patch.
    int quietSteps = 0;
    for (int idle = 0; quietSteps < 2000 && idle < 20; ++quietSteps, now += 0.1f) {
        // Delivery comes before sending, so each patch has been through twenty deliveries by the
        // time the loop ends and nothing is left in flight.
        deliver(false);
        if (auto bytes = link.Send(server, now)) {
            toClient.push_back(std::move(*bytes));
            idle = 0;
        } else {
            ++idle;
        }
    }
    ASSERT_LT(quietSteps, 2000);
    EXPECT_FALSE(link.HasPatch(server, now));
    // These floors make sure the run really met enough faults and patches to mean something. No
    // patch may fail to apply, however late or often it arrives.
    EXPECT_GT(dropped, 50);
    EXPECT_GT(repeated, 20);
    EXPECT_GT(reordered, 20);
    EXPECT_EQ(failed, 0);
    EXPECT_GT(link.nextId, 300);

    // The client ran this after each patch it applied. The server has to run it too, or values
    // derived from the lists could differ in the text.
    server.OnRepImplicitUpdates();
    EXPECT_EQ(client.Players.size(), ids.size());
    ExpectSameText(ProtoBrokerAuto::ValuesText(client), ProtoBrokerAuto::ValuesText(server));
}

INSTANTIATE_TEST_SUITE_P(Seeds, HundredPlayers, ::testing::Values(12345u, 7u, 2026u));

TEST(PatchWriter, VersionDumpShowsNamesVersionsAndChildren) {
    S root;
    root.GameName = "golf";
    root.SetDirty_GameName();
    auto player = AddPlayer(root, 9);
    // Adding without MarkDirty leaves the version at 0, so the dump must show EmojiBuffer[0]
    // although it holds two values. One SetDirty gives GameName version 1.
    player->EmojiBuffer.Add(3);
    player->EmojiBuffer.Add(4);
    std::string text;
    ProtoBrokerAuto::GenerateVarVersionTableText(root, text);
    EXPECT_NE(text.find("GameName[1]: \"golf\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Players_KEYS[1]: 9\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Players[0]\nplayer[9]\n    Name[0]: \"\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    EmojiBuffer[0]: 3,4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CurrentRound[0]: -1\n"), std::string::npos) << text;
}

// A player's actions list in the slots they were added in: an action added after a removal takes the slot freed
// last. Replicated as they come, the client's list the same, so it walks them as the server keeps them (a live
// round replays them in that order).
TEST(PatchWriter, ActionsKeepTheirSlotOrderAcrossTheLink) {
    S server;
    S client;
    Link link;
    auto player = AddPlayer(server, 5);
    auto act = [&](std::int32_t key) {
        auto action = std::make_shared<PlayerActionData>(key, player->Context);
        action->ActionId = key;
        action->SetDirty_ActionId();
        player->Actions.Add(key, action);
        player->Actions.MarkDirty_Keys();
    };
    auto order = [](const P& p) {
        std::vector<std::int32_t> keys;
        for (const auto& [key, action] : p.Actions) {
            keys.push_back(key);
        }
        return keys;
    };
    // A failed ASSERT inside this lambda leaves the lambda only, and the test body carries on.
    auto sync = [&](float now) {
        auto bytes = link.Send(server, now);
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(Apply(client, *bytes).ok);
        link.Ack(link.nextId - 1);
    };
    // Unsorted keys tell slot order apart from key order.
    for (std::int32_t key : {30, 10, 20}) {
        act(key);
    }
    sync(1);
    EXPECT_EQ(order(*player), (std::vector<std::int32_t>{30, 10, 20}));
    ASSERT_TRUE(client.Players.contains(5));
    EXPECT_EQ(order(*client.Players.at(5)), (std::vector<std::int32_t>{30, 10, 20}));

    // 30 and 20 go; 40 takes 20's slot (freed last), 50 takes 30's, 60 goes after them all.
    player->Actions.Remove(30);
    player->Actions.Remove(20);
    player->Actions.MarkDirty_Keys();
    sync(2);
    for (std::int32_t key : {40, 50, 60}) {
        act(key);
        // The keys give the times 7, 8 and 9, which keeps the clock rising between the syncs at 2
        // and 10.
        sync(3 + 0.1f * static_cast<float>(key));
    }
    EXPECT_EQ(order(*player), (std::vector<std::int32_t>{50, 10, 40, 60}));
    EXPECT_EQ(order(*client.Players.at(5)), (std::vector<std::int32_t>{50, 10, 40, 60}));
    EXPECT_EQ(player->Actions.Keys(), (std::vector<std::int32_t>{50, 10, 40, 60}));

    // Between rounds the server clears them, and the next round's first actions come with the removals in one
    // patch: the client, dropping the old ones one by one, lists the new ones as the server does.
    player->Actions.Clear();
    player->Actions.MarkDirty_Keys();
    for (std::int32_t key : {1, 2, 3}) {
        act(key);
    }
    sync(10);
    EXPECT_EQ(order(*player), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(order(*client.Players.at(5)), (std::vector<std::int32_t>{1, 2, 3}));
    // And the slots stay in step after that: 2 goes, 7 takes its place on both ends.
    player->Actions.Remove(2);
    player->Actions.MarkDirty_Keys();
    act(7);
    sync(11);
    EXPECT_EQ(order(*client.Players.at(5)), (std::vector<std::int32_t>{1, 7, 3}));
    EXPECT_EQ(order(*player), order(*client.Players.at(5)));
}
