/*
 * Checks the tournament records, their list and dictionary containers, and the arithmetic, string,
 * hash and error-message helpers in memory, without writing or reading a patch. Fields are mostly
 * set directly and not marked dirty, since no version table is consulted. The tests then call the
 * lookup or update under test and compare the outcome, with tables of cases for the numeric rules.
 * Each test builds its own records, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "tournament/protocol/error_catalog.h"
#include "tournament/protocol/globals.h"
#include "tournament/protocol/string_hash.h"
#include "tournament/protocol/super_tournament_data.h"

using namespace TivProtoBroker;

namespace {

using S = SuperTournamentData;
using R = TournamentRoundData;
using G = ProtoBrokerGlobals;

std::shared_ptr<R> AddRound(S& root, std::int32_t index) {
    auto round = std::make_shared<R>(index, root.Context);
    root.Rounds[index] = round;
    return round;
}

}  // namespace

TEST(TournamentRecord, NewRootAndAbort) {
    S root;
    EXPECT_EQ(root.CurrentRound, -1);
    EXPECT_EQ(root.CurrentRoundData(), nullptr);
    EXPECT_FALSE(root.ShouldAbort());
    root.Players[1] = std::make_shared<PlayerData>(1, 0);
    // One player against a minimum of two is what makes the tournament abort.
    root.PlayerMin = 2;
    EXPECT_TRUE(root.ShouldAbort());
    EXPECT_EQ(root.ToString(), "SuperTournament[Id: 0 Type: None State:Init Rounds:0 CurrentRound:-1]");
}

TEST(TournamentRecord, CurrentRoundDataNeedsAHeldRoundInRange) {
    S root;
    AddRound(root, 0);
    AddRound(root, 1);
    root.CurrentRound = 1;
    EXPECT_EQ(root.CurrentRoundData(), root.Rounds[1]);
    // CurrentRound still says 1, but the round is no longer held, so the answer is null and
    // callers must check for it. An index of 5 gets the same answer.
    root.Rounds.erase(1);  // as a key set without it would
    EXPECT_EQ(root.CurrentRoundData(), nullptr);
    root.CurrentRound = 5;
    EXPECT_EQ(root.CurrentRoundData(), nullptr);
}

TEST(TournamentRecord, HasRoundRepped) {
    S root;
    EXPECT_FALSE(root.HasRoundRepped(0, true));
    auto round = AddRound(root, 0);
    EXPECT_FALSE(root.HasRoundRepped(0, true));
    // With true as the second argument, the seed alone is enough for the round to count as
    // arrived. With false, players, scores and states must be there too, so the answer stays false
    // until the states are filled in.
    round->Seed = 77;
    EXPECT_TRUE(root.HasRoundRepped(0, true));
    EXPECT_FALSE(root.HasRoundRepped(0, false));
    round->Players.List = {1, 2};
    round->PlayerScores.List = {0, 0};
    EXPECT_FALSE(root.HasRoundRepped(0, false));
    round->PlayerStates.List = {R::EPlayerRoundState::Idle, R::EPlayerRoundState::Playing};
    EXPECT_TRUE(root.HasRoundRepped(0, false));
}

TEST(TournamentRecord, ImplicitUpdatesPadAndRank) {
    S root;
    auto round = AddRound(root, 0);
    round->Players.List = {7, 9, 4};
    round->PlayerScores.List = {120};
    root.OnRepImplicitUpdates();
    EXPECT_EQ(round->PlayerScores.List, (std::vector<std::int32_t>{120, 0, 0}));
    EXPECT_EQ(round->PlayerStates.List, std::vector<R::EPlayerRoundState>(3, R::EPlayerRoundState::Idle));
    // Ranks start at 0 for the highest score. Here 120 leads, and the two padded zeros tie and
    // keep their slot order as 1 and 2.
    EXPECT_EQ(round->PlayerRanks, (std::vector<std::int32_t>{0, 1, 2}));

    round->PlayerScores.List = {300, 500, 100};
    root.OnRepImplicitUpdates();
    // 500 ranks 0, 300 ranks 1 and 100 ranks 2, so earlier ranks are replaced and not kept.
    EXPECT_EQ(round->PlayerRanks, (std::vector<std::int32_t>{1, 0, 2}));

    // Far more players than scores: padding goes all the way, so every slot is ranked.
    round->Players.List.assign(2500, 1);
    round->PlayerScores.List = {5};
    root.OnRepImplicitUpdates();
    EXPECT_EQ(round->PlayerScores.Count(), 2500u);
    EXPECT_EQ(round->PlayerStates.Count(), 2500u);
    EXPECT_EQ(round->PlayerRanks.size(), 2500u);
    EXPECT_EQ(round->PlayerRanks[0], 0);
    EXPECT_EQ(round->PlayerRanks[2499], 2499);
}

TEST(TournamentRecord, PayoutChangesOfPotentialTies) {
    R round(0, 0);
    // The steps share one record, so their order matters. The first 500 becomes the reference; 450
    // differs from it and sets the flag without replacing it; 500 clears the flag again. A payout
    // of 0 neither counts as a change nor overwrites the reference.
    const std::pair<std::int32_t, bool> steps[] = {{500, false}, {450, true}, {500, false}, {0, false}};
    for (const auto& [cents, changed] : steps) {
        round.ExpectedPayoutCents = cents;
        round.CheckForPayoutChangesDueToPotentialTies();
        EXPECT_EQ(round.lastExpectedPayoutCents, 500);
        EXPECT_EQ(round.HasPayoutChangedDuePotentialTie, changed) << cents;
    }
    EXPECT_FALSE(round.InTheMoney());
}

TEST(PlayerRecord, MoneyPlayingAndPhotoAddress) {
    PlayerData p(1, 0);
    EXPECT_FALSE(p.InTheMoney());
    p.EarnedPayoutCents = 250;
    EXPECT_TRUE(p.InTheMoney());
    // Cleared so that the expected payout has to put the player in the money on its own.
    p.EarnedPayoutCents = 0;
    p.ExpectedPayoutCents = 1;
    EXPECT_TRUE(p.InTheMoney());

    EXPECT_TRUE(p.IsPlaying());
    p.Type = PlayerData::EType::Bot;
    EXPECT_TRUE(p.IsPlaying());
    p.Type = PlayerData::EType::Disconnected;
    EXPECT_FALSE(p.IsPlaying());
    // Neither 7 nor -1 may count as playing, so a check that merely rules out Disconnected would
    // fail here.
    p.Type = static_cast<PlayerData::EType>(7);
    EXPECT_FALSE(p.IsPlaying());
    p.Type = static_cast<PlayerData::EType>(-1);
    EXPECT_FALSE(p.IsPlaying());

    const std::string basis = "https://a.b/";  // 12 characters
    p.ProfilePhotoUrl = "me.png";
    // The divergence is how many characters of the basis are kept before the photo's own part. 11
    // drops the final slash and 12 keeps everything; 40 is limited to the full length, and -3 acts
    // like 0.
    const std::pair<std::int32_t, std::string> cases[] = {{11, "https://a.bme.png"},
                                                          {12, "https://a.b/me.png"},
                                                          {0, "me.png"},
                                                          {40, "https://a.b/me.png"},
                                                          {-3, "me.png"}};
    for (const auto& [divergence, address] : cases) {
        p.ProfilePhotoDivergence = divergence;
        EXPECT_EQ(p.ProfilePhotoAddress(basis), address) << divergence;
    }
    EXPECT_EQ(p.ToString(), "PlayerData[Id:1 Name:]");
}

TEST(PlayerRecord, WashColourFollowsTheName) {
    PlayerData a(1, 0), b(2, 0), c(3, 0);
    // The ids differ while the names match, so an equal colour can come only from the name.
    a.Name = b.Name = "Riley";
    c.Name = "Sam";
    const auto ca = a.WashColor(), cb = b.WashColor(), cc = c.WashColor();
    EXPECT_EQ(ca.r, cb.r);
    EXPECT_EQ(ca.g, cb.g);
    EXPECT_EQ(ca.b, cb.b);
    EXPECT_EQ(ca.a, 0.8f);
    EXPECT_TRUE(ca.r != cc.r || ca.g != cc.g || ca.b != cc.b);
    // The largest channel is the value, 0.8.
    EXPECT_FLOAT_EQ(std::max({ca.r, ca.g, ca.b}), 0.8f);

    // An empty name hashes to the lanes' seeds.
    EXPECT_EQ(StringHash32(""), static_cast<std::int32_t>(5381u + 5381u * 1566083941u));
    PlayerData empty(4, 0);
    const auto ce = empty.WashColor();
    // Maps a signed 32-bit hash to the range from 0 to 1: adding 2^31 removes the sign, and the
    // factor is 1 / 2^32. A hash of 0, for instance, gives 0.5.
    const float hue = (static_cast<float>(StringHash32("")) + 2147483648.0f) * 2.3283064365386963e-10f;
    EXPECT_GT(hue, 0.0f);
    EXPECT_FLOAT_EQ(std::max({ce.r, ce.g, ce.b}), 0.8f);
}

TEST(StringHash, StopsAtNulAndSplitsLanesByPosition) {
    // The explicit length of 5 keeps the NUL and the letters after it inside the view. Without it
    // the view would already end at the NUL and the hash's own stop would go unchecked.
    EXPECT_EQ(StringHash32(std::u16string_view(u"ab\0cd", 5)), StringHash32("ab"));
    EXPECT_NE(StringHash32("ab"), StringHash32("ba"));
    // Non-ASCII names hash over UTF-16 units.
    EXPECT_EQ(StringHash32("\xC3\xA9"), StringHash32(std::u16string_view(u"\u00e9")));
}

TEST(Containers, ListAndDictionaryOperations) {
    PlayerData p(1, 0);
    auto& list = p.EmojiBuffer;
    EXPECT_EQ(list.VarKey, PlayerData::VARKEY_EmojiBuffer);
    EXPECT_EQ(list.Count(), 0u);
    list.Add(3);
    list.Add(5);
    // The list is now 9, 3, 5. Remove takes a value and not an index, so Remove(3) leaves 9, 5 and
    // index 5 is out of range.
    list.Insert(0, 9);
    EXPECT_EQ(list.IndexOf(5), 2);
    EXPECT_EQ(list.IndexOf(4), -1);
    EXPECT_FALSE(list.Contains(4));
    EXPECT_TRUE(list.Remove(3));
    EXPECT_THROW(list[5], std::out_of_range);
    // Copying starts at index 1, so the two values just fit and the first element stays 0.
    std::vector<std::int32_t> copy(3, 0);
    list.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<std::int32_t>{0, 9, 5}));

    auto& dict = p.Actions;
    EXPECT_EQ(dict.VarKey, PlayerData::VARKEY_Actions);
    EXPECT_EQ(dict.VarKeyKeys, PlayerData::VARKEY_Actions_KEYS);
    auto action = std::make_shared<PlayerActionData>(4, p.Context);
    dict.Add(4, action);
    EXPECT_THROW(dict.Add(4, action), std::invalid_argument);
    // Same key and same contents but a different object: Contains compares the pointer as well as
    // the key, so it answers false.
    const auto other = std::make_shared<PlayerActionData>(4, p.Context);
    EXPECT_TRUE(dict.Contains({4, action}));
    EXPECT_FALSE(dict.Contains({4, other}));
    EXPECT_TRUE(dict.Remove(std::pair{4, other}));  // by key alone
    EXPECT_EQ(dict.Count(), 0u);
    // Reading a missing key throws and does not insert an empty entry, unlike operator[] of
    // std::map.
    EXPECT_THROW(dict[4], std::out_of_range);
}

TEST(Arithmetic, CutoffRanks) {
    const struct {
        int n, p, rank, cut;
    } cases[] = {{2, 50, 1, 1},  {3, 50, 1, 2},     {1, 50, 1, 0},        {6, 50, 4, 2},   {9, 50, 4, 5},
                 {10, 50, 8, 2}, {19, 50, 8, 11},   {20, 50, 16, 4},      {39, 50, 32, 7}, {1, 30, 0, 1},
                 {10, 30, 7, 3}, {100, 30, 70, 30}, {19, 10, 18, 1},      {20, 10, 18, 2}, {10, 75, 3, 7},
                 {5, 100, 1, 4}, {10, 0, 9, 1},     {3, 1000000000, 2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(G::CalculateCutoffRank(c.n, c.p), (CutoffResult{c.rank, c.cut})) << c.n << " at " << c.p;
    }
    // The 50 percent bands.
    const std::pair<int, int> bands[] = {{4, 2},   {5, 2},   {6, 4},   {9, 4},   {10, 8},   {19, 8},    {20, 16},
                                         {38, 16}, {39, 32}, {76, 32}, {77, 64}, {153, 64}, {154, 128}, {307, 128}};
    for (const auto& [n, rank] : bands) {
        EXPECT_EQ(G::CalculateCutoffRank(n, 50).cutoffRank, rank) << n;
    }
}

TEST(Arithmetic, RoundCounts) {
    const struct {
        int n, p, rounds;
    } cases[] = {{1, 50, 0},  {2, 50, 1},   {3, 50, 1},     {5, 50, 2},     {9, 50, 3},    {19, 50, 4}, {38, 50, 5},
                 {76, 50, 6}, {153, 50, 7}, {1000, 50, 10}, {4096, 50, 12}, {100, 30, 13}, {10, 0, 9},  {1000, 0, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(G::CalculateRoundCount(c.n, c.p), c.rounds) << c.n << " at " << c.p;
    }
}

TEST(Arithmetic, RelativeStringsListsAndHashes) {
    EXPECT_EQ(G::UnpackRelativeString("abcdef", "XY", 3), "abcXY");
    EXPECT_EQ(G::PackRelativeString("abcdef", "abcXY"), (PackedRelativeString{"abcdef", "XY", 3}));
    // When the whole basis is a prefix of the string, nothing is shared and the full string is
    // stored with divergence 0. With an empty basis the string itself becomes the basis, so the
    // local part is empty and the divergence is its length, 3.
    EXPECT_EQ(G::PackRelativeString("abc", "abcdef"), (PackedRelativeString{"abc", "abcdef", 0}));
    EXPECT_EQ(G::PackRelativeString("", "abc"), (PackedRelativeString{"abc", "", 3}));
    EXPECT_EQ(G::PackRelativeString("abc", ""), (PackedRelativeString{"abc", "", 0}));
    // Positions count UTF-16 units.
    const auto packed = G::PackRelativeString(
        "\xC3\xA9"
        "ab",
        "\xC3\xA9"
        "aX");
    EXPECT_EQ(packed.divergence, 2);
    EXPECT_EQ(G::UnpackRelativeString(packed.basis, packed.local, packed.divergence),
              "\xC3\xA9"
              "aX");

    std::vector<int> list{5, 6};
    G::ListResize(list, 4);
    EXPECT_EQ(list, (std::vector<int>{5, 6, 0, 0}));
    list = {5, 6, 7};
    G::ListResize(list, 1);
    EXPECT_EQ(list, (std::vector<int>{5}));
    EXPECT_THROW(G::ListResize(list, -1), std::invalid_argument);

    // Each step multiplies by 33 and XORs the next value in: 1 * 33 = 33, and 33 ^ 2 = 35.
    // Starting from 0 leaves the first value as it is, and 1014 * 33 = 33462 XORed with 42 gives
    // 33436.
    EXPECT_EQ(G::CombineHashCodes(1, 2), 35);
    EXPECT_EQ(G::CombineHashCodes(0, 1014), 1014);
    EXPECT_EQ(G::CombineHashCodes(0, 1014, 42), 33436);
    EXPECT_EQ(G::CombineHashCodes(0, 1, {2, 3}), ((1 * 33) ^ 2) * 33 ^ 3);
}

TEST(ErrorCatalog, RejectionMessages) {
    using C = ProtoBrokerErrorCatalog;
    EXPECT_EQ(C::GetRejectionMessage("GRJ001"), C::GAME_REJECT_ALREADY_CONN_MESSAGE);
    EXPECT_EQ(C::GetRejectionMessage("GRJ507"), C::GAME_REJECT_DUPLICATE_TOURNAMENT_INSTANCE_ENTRY_ID_MESSAGE);
    EXPECT_EQ(C::GetRejectionMessage("GTO003"), C::GAME_HARD_TIMEOUT_MESSAGE);
    EXPECT_EQ(C::GetRejectionMessage("SEO001"), C::SERVER_SHUTDOWN_MESSAGE);
    // Codes must match exactly, including upper case. Near misses and the empty code get the
    // generic message instead of an error.
    for (const char* code : {"grj001", "GRJ009", "GRJ505", "GRJ508", "GTO004", ""}) {
        EXPECT_EQ(C::GetRejectionMessage(code), C::GENERIC_ERROR_MESSAGE) << code;
    }
}
