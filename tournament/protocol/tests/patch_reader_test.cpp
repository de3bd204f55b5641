#include <gtest/gtest.h>

#include "tournament/protocol/codec.h"
#include "tournament/protocol/super_tournament_data.h"
#include "tournament/protocol/tests/test_util.h"

using namespace TivProtoBroker;
using namespace TivProtoBroker::Testing;

namespace {

using S = SuperTournamentData;
using P = PlayerData;
using R = TournamentRoundData;

PatchResult Apply(BaseRepData& record, const std::vector<std::uint8_t>& bytes) {
    ByteReader reader(bytes);
    return ProtoBrokerAuto::RecvPatch(record, reader, 0);
}

// A root patch setting one var-int variable of the root.
std::vector<std::uint8_t> RootVar(std::uint16_t id, std::int32_t key, std::uint32_t value) {
    return PatchBuilder().U16(id).U16(1).VarIntVar(key, value).Bytes();
}

// A root patch setting Players' key set, or a round list element.
std::vector<std::uint8_t> PlayerKeys(std::uint16_t id, std::vector<std::uint32_t> keys) {
    return PatchBuilder()
        .U16(id)
        .U16(1)
        .Framed(S::VARKEY_Players_KEYS,
                [&](PatchBuilder& b) {
                    b.VarU32(static_cast<std::uint32_t>(keys.size()));
                    for (auto k : keys) {
                        b.VarU32(k);
                    }
                })
        .Bytes();
}

std::vector<std::uint8_t> PlayerRankScore(std::uint16_t id, std::int32_t player, std::uint32_t score) {
    return PatchBuilder()
        .U16(id)
        .U16(1)
        .Framed(S::VARKEY_Players,
                [&](PatchBuilder& b) { b.U16(1).I32(player).U16(1).VarIntVar(P::VARKEY_RankScore, score); })
        .Bytes();
}

std::vector<std::uint8_t> RoundElement(std::uint16_t id, std::int32_t round, std::int32_t listKey, std::uint32_t index,
                                       std::uint16_t version, std::uint32_t value) {
    return PatchBuilder()
        .U16(id)
        .U16(1)
        .Framed(S::VARKEY_Rounds,
                [&](PatchBuilder& b) {
                    b.U16(1).I32(round).U16(1).Framed(
                        listKey, [&](PatchBuilder& l) { l.U16(1).VarU32(index).U16(version).VarU32(value); });
                })
        .Bytes();
}

}  // namespace

TEST(PatchReader, WorkedExampleAppliesCreatesAndRaisesEventsInOrder) {
    const auto bytes = Hex("00 07 00 02 DB 0F 03 EC 0F 00 10 00 01 00 00 00 2A 00 01 A7 1F DC 0B");
    S root;
    std::vector<std::string> events;
    root.StateChanged.Add([&] { events.push_back("State"); });
    root.Changed.Add([&] { events.push_back("root"); });

    const auto result = Apply(root, bytes);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.patchId, 7);
    EXPECT_EQ(root.State, S::EState::Live);
    ASSERT_TRUE(root.Players.contains(42));
    const auto player = root.Players[42];
    EXPECT_EQ(player->Context, 33436);
    EXPECT_EQ(player->RankScore, 1500);
    EXPECT_EQ(FullKey({player->Context, P::VARKEY_RankScore}), 1102280);
    EXPECT_EQ(player->VarTable.Peek({player->Context, P::VARKEY_RankScore}), 7);
    EXPECT_EQ(events, (std::vector<std::string>{"State", "root"}));

    // The same bytes again: nothing is newer, the player is reused, both Changed events come again.
    player->Changed.Add([&] { events.push_back("player"); });
    player->RankScore = 1;
    events.clear();
    EXPECT_TRUE(Apply(root, bytes).ok);
    EXPECT_EQ(root.Players[42], player);
    EXPECT_EQ(player->RankScore, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"player", "root"}));
}

TEST(PatchReader, VariableCountLimit) {
    S root;
    PatchBuilder accepted;
    accepted.U16(1).U16(1024);
    for (int i = 0; i < 1024; ++i) {
        accepted.VarIntVar(S::VARKEY_PlayerMax, 9);
    }
    EXPECT_TRUE(Apply(root, accepted.Bytes()).ok);
    EXPECT_EQ(root.PlayerMax, 9);

    S fresh;
    bool changed = false;
    fresh.Changed.Add([&] { changed = true; });
    PatchBuilder refused;
    refused.U16(2).U16(1025);
    for (int i = 0; i < 1025; ++i) {
        refused.VarIntVar(S::VARKEY_PlayerMax, 9);
    }
    const auto result = Apply(fresh, refused.Bytes());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.patchId, 2);
    EXPECT_EQ(fresh.PlayerMax, 0);
    EXPECT_FALSE(changed);
}

TEST(PatchReader, VersionsFollowSerialOrder) {
    S root;
    // A first patch with an id of 32768 or more applies no plain variable.
    EXPECT_TRUE(Apply(root, RootVar(40000, S::VARKEY_PlayerMax, 5)).ok);
    EXPECT_EQ(root.PlayerMax, 0);

    root.VarTable[{0, S::VARKEY_PlayerMax}] = 65535;
    EXPECT_TRUE(Apply(root, RootVar(1, S::VARKEY_PlayerMax, 6)).ok);  // 1 follows 65535
    EXPECT_EQ(root.PlayerMax, 6);
    EXPECT_TRUE(Apply(root, RootVar(static_cast<std::uint16_t>(1 + 32768), S::VARKEY_PlayerMax, 7)).ok);
    EXPECT_EQ(root.PlayerMax, 6);  // half the circle away is not newer

    // A late patch leaves what a newer one set, and still applies its other variables.
    EXPECT_TRUE(Apply(root, RootVar(9, S::VARKEY_PlayerMax, 10)).ok);
    const auto late =
        PatchBuilder().U16(8).U16(2).VarIntVar(S::VARKEY_PlayerMax, 99).VarIntVar(S::VARKEY_PlayerMin, 3).Bytes();
    EXPECT_TRUE(Apply(root, late).ok);
    EXPECT_EQ(root.PlayerMax, 10);
    EXPECT_EQ(root.PlayerMin, 3);
}

TEST(PatchReader, ListElementsCarryTheirOwnVersions) {
    S root;
    EXPECT_TRUE(Apply(root, RoundElement(1, 0, R::VARKEY_PlayerScores, 2, 5, 300)).ok);
    auto round = root.Rounds.at(0);
    EXPECT_EQ(round->PlayerScores.List, (std::vector<std::int32_t>{0, 0, 300}));

    // Not newer: the value stays, but the list still grows to hold the index.
    EXPECT_TRUE(Apply(root, RoundElement(2, 0, R::VARKEY_PlayerScores, 2, 5, 999)).ok);
    EXPECT_EQ(round->PlayerScores[2], 300);
    const std::int32_t listContext = ProtoBrokerGlobals::CombineHashCodes(round->Context, R::VARKEY_PlayerScores);
    round->VarTable[{listContext, 4}] = 7;
    EXPECT_TRUE(Apply(root, RoundElement(3, 0, R::VARKEY_PlayerScores, 4, 7, 1)).ok);
    EXPECT_EQ(round->PlayerScores.List, (std::vector<std::int32_t>{0, 0, 300, 0, 0}));

    // Element versions wrap too: 0 follows 65535.
    round->VarTable[{listContext, 0}] = 65535;
    EXPECT_TRUE(Apply(root, RoundElement(4, 0, R::VARKEY_PlayerScores, 0, 0, 42)).ok);
    EXPECT_EQ(round->PlayerScores[0], 42);

    // Player ids travel zig-zag.
    const auto ids = PatchBuilder()
                         .U16(5)
                         .U16(1)
                         .Framed(S::VARKEY_Rounds,
                                 [](PatchBuilder& b) {
                                     b.U16(1).I32(0).U16(1).Framed(R::VARKEY_Players, [](PatchBuilder& l) {
                                         l.U16(1).VarU32(0).U16(1).VarS32(-7);
                                     });
                                 })
                         .Bytes();
    EXPECT_TRUE(Apply(root, ids).ok);
    EXPECT_EQ(round->Players[0], -7);
}

TEST(PatchReader, ListIndexBound) {
    LogCapture log;
    S root;
    EXPECT_TRUE(Apply(root, RoundElement(1, 0, R::VARKEY_Players, 4095, 1, 1)).ok);
    EXPECT_EQ(root.Rounds.at(0)->Players.Count(), 4096u);

    S other;
    const auto result = Apply(other, RoundElement(1, 0, R::VARKEY_Players, 4096, 1, 1));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(other.Rounds.at(0)->Players.Count(), 0u);
    EXPECT_FALSE(Apply(other, RoundElement(2, 0, R::VARKEY_Players, 0x80000000u, 1, 1)).ok);
}

TEST(PatchReader, KeySetsRemoveEntriesAndAreVersioned) {
    S root;
    for (std::int32_t id : {1, 2, 3}) {
        ASSERT_TRUE(Apply(root, PlayerRankScore(static_cast<std::uint16_t>(id), id, 10)).ok);
    }
    EXPECT_TRUE(Apply(root, PlayerKeys(10, {1, 3})).ok);
    EXPECT_EQ(root.Players.size(), 2u);
    EXPECT_FALSE(root.Players.contains(2));

    // A late key set must not remove what a newer one kept.
    EXPECT_TRUE(Apply(root, PlayerKeys(9, {})).ok);
    EXPECT_EQ(root.Players.size(), 2u);

    // A late patch must not bring back an entry that a newer key set removed.
    EXPECT_TRUE(Apply(root, PlayerRankScore(8, 2, 10)).ok);
    EXPECT_FALSE(root.Players.contains(2));
    // A newer patch may add it again.
    EXPECT_TRUE(Apply(root, PlayerRankScore(11, 2, 10)).ok);
    EXPECT_TRUE(root.Players.contains(2));

    // An empty key set removes every entry.
    EXPECT_TRUE(Apply(root, PlayerKeys(12, {})).ok);
    EXPECT_TRUE(root.Players.empty());
}

TEST(PatchReader, KeyCountBeyondTheBytesLeftFails) {
    LogCapture log;
    S root;
    const auto bytes = PatchBuilder()
                           .U16(1)
                           .U16(1)
                           .Framed(S::VARKEY_Players_KEYS, [](PatchBuilder& b) { b.VarU32(4000000000u).VarU32(1); })
                           .Bytes();
    EXPECT_FALSE(Apply(root, bytes).ok);
}

TEST(PatchReader, TruncatedPatchFailsAndLosesNothing) {
    S root;
    const auto whole = PatchBuilder()
                           .U16(5)
                           .U16(2)
                           .VarIntVar(S::VARKEY_PlayerMin, 2)
                           .Framed(S::VARKEY_GameName, [](PatchBuilder& b) { b.String("golf"); })
                           .Bytes();
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        S partial;
        ByteReader reader(std::span(whole).first(cut));
        EXPECT_FALSE(ProtoBrokerAuto::RecvPatch(partial, reader, 0).ok) << "cut at " << cut;
        // The whole patch arriving afterwards applies everything.
        EXPECT_TRUE(Apply(partial, whole).ok);
        EXPECT_EQ(partial.PlayerMin, 2);
        EXPECT_EQ(partial.GameName, "golf");
    }
    EXPECT_TRUE(Apply(root, whole).ok);
}

TEST(PatchReader, UnknownKeysAreSkipped) {
    LogCapture log;
    S root;
    // Unknown positive key 7 with a two-byte value: length 5, next key read 5 bytes on.
    const auto bytes = PatchBuilder()
                           .U16(1)
                           .U16(3)
                           .Framed(7, [](PatchBuilder& b) { b.U16(0xFFFF); })
                           .VarIntVar(77, 5)
                           .VarIntVar(S::VARKEY_PlayerMin, 4)
                           .Bytes();
    EXPECT_TRUE(Apply(root, bytes).ok);
    EXPECT_EQ(root.PlayerMin, 4);
    EXPECT_TRUE(log.Contains("Unknown Var Received: 7 length:5 seeking to 9"));
    EXPECT_TRUE(log.Contains("Unknown VarInt Var Received: 77 = 5"));

    // An action record's declared but unused keys read as unknown.
    PlayerActionData action(1, 0);
    const auto coord =
        PatchBuilder()
            .U16(1)
            .U16(1)
            .Framed(PlayerActionData::VARKEY_Coord, [](PatchBuilder& b) { b.VarS32(1).VarS32(2).VarS32(3); })
            .Bytes();
    EXPECT_TRUE(Apply(action, coord).ok);
    EXPECT_EQ(action.Coord2, (Vec3Int{}));

    // A length shorter than its own key and length field would read bytes again.
    const auto backwards = PatchBuilder().U16(1).U16(1).VarS32(7).U16(1).Bytes();
    EXPECT_FALSE(Apply(root, backwards).ok);
}

TEST(PatchReader, ChangeEventsSeeTheRecordAsFarAsApplied) {
    S root;
    bool roundThereAtChange = true;
    root.CurrentRoundChanged.Add([&] { roundThereAtChange = root.CurrentRoundData() != nullptr; });
    const auto bytes =
        PatchBuilder()
            .U16(1)
            .U16(2)
            .VarIntVar(S::VARKEY_CurrentRound, 0)
            .Framed(S::VARKEY_Rounds, [](PatchBuilder& b) { b.U16(1).I32(0).U16(1).VarIntVar(R::VARKEY_Seed, 99); })
            .Bytes();
    EXPECT_TRUE(Apply(root, bytes).ok);
    EXPECT_FALSE(roundThereAtChange);
    ASSERT_NE(root.CurrentRoundData(), nullptr);
    EXPECT_EQ(root.CurrentRoundData()->Seed, 99u);
    EXPECT_EQ(root.Rounds.at(0)->Context, ProtoBrokerGlobals::CombineHashCodes(0, 1018, 0));

    // The photo group arrives divergence first, so the address is whole when ProfilePhotoUrlChanged runs.
    std::string address;
    const auto photo = PatchBuilder()
                           .U16(2)
                           .U16(1)
                           .Framed(S::VARKEY_Players,
                                   [](PatchBuilder& b) {
                                       b.U16(1)
                                           .I32(5)
                                           .U16(2)
                                           .VarIntVar(P::VARKEY_ProfilePhotoDivergence, 3)
                                           .Framed(P::VARKEY_ProfilePhotoUrl, [](PatchBuilder& s) { s.String("XY"); });
                                   })
                           .Bytes();
    root.ProfilePhotoBasis = "abcdef";
    const auto player = std::make_shared<P>(5, 0);
    root.Players[5] = player;
    player->ProfilePhotoUrlChanged.Add([&] { address = player->ProfilePhotoAddress(root.ProfilePhotoBasis); });
    EXPECT_TRUE(Apply(root, photo).ok);
    EXPECT_EQ(address, "abcXY");
}
