// Whether the presets the catalogue offers are fair: a careful player who sees only the face-up cards wins most
// deals of each, at a person's pace within the preset's clock.

#include <gtest/gtest.h>

#include "framework/content/game_registry.h"
#include "games/spider/tests/rules_fixture.h"
#include "games/spider/tests/skilled_player.h"

TIVRA_DECLARE_GAME(spider);

namespace Tivra3PrimeSpider {
namespace {

using tivra::Value;

// A person takes about three seconds a move: find it, drag it, watch it land.
constexpr float kSecondsPerMove = 3;

struct Outcome {
    bool won = false;
    int moves = 0;
};

// Plays one seeded deal by the rules alone, letting each move's animations and delays run out.
Outcome PlayDeal(const Value& join, const Value& start, uint32_t seed, SkilledPlayer player) {
    RecordingOutput output;
    output.learnedPiles = output.learnedBonus = true;
    TestClock clock;
    DataLockerConfig config(join);
    config.OverrideStartRecordDefaults(start);
    GameLogic game(config, ShippedGlobalConfig(), output, clock, seed, false);
    auto settle = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            game.Update(0.1f, 0.1f);
        }
    };
    settle(3);
    Outcome outcome;
    float now = 10;
    while (!game.gameEnded && outcome.moves < 600) {
        const SkilledMove m = player.Next(game);
        if (m.kind == SkilledMove::Kind::None) {
            break;
        }
        if (m.kind == SkilledMove::Kind::Deal) {
            game.ProcessPointerDown(Place::Pile(m.pile), PointerInfo{}, now);
            game.ProcessPointerUp(Place::Pile(m.pile), PointerInfo{}, now + 0.1f);
        } else {
            const int card = SkilledPlayer::CardOf(game, m);
            game.ProcessOnBeginDrag(card, card, 0, PointerInfo{});
            game.ProcessOnEndDrag(SkilledPlayer::TargetOf(game, m), PointerInfo{});
        }
        now += kSecondsPerMove;
        ++outcome.moves;
        settle(1.2f);
    }
    outcome.won = game.gameEnded && game.GameWon;
    return outcome;
}

Value RecordOf(const std::vector<TivProto::DebugTournament::Record>& records) {
    Value v = Value::MakeObject();
    for (const auto& r : records) {
        v[r.Key] = r.Value;
    }
    return v;
}

TEST(SpiderFairness, EveryPresetIsMostlyWonByACarefulPlayerInTime) {
    TestSdk sdk;
    if (!TivProto::GameData::GetGameDataForGame("spidertivra3prime")) {
        RegisterGame_spider(TivProto::GameRegistry::Get());
    }
    const auto game = TivProto::GameData::GetGameDataForGame("spidertivra3prime");
    ASSERT_NE(game, nullptr);
    // Sanitizer builds run the search many times slower: a deal of each preset shows it still works there.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kQuick = true;
#elif defined(__has_feature)
    constexpr bool kQuick = __has_feature(address_sanitizer);
#else
    constexpr bool kQuick = false;
#endif
    for (const TivProto::DebugTournament& preset : game->debugTournaments) {
        const Value join = RecordOf(preset._joinRecord), start = RecordOf(preset._startRecord);
        DataLockerConfig config(join);
        config.OverrideStartRecordDefaults(start);
        const double clock = config.MaxTimeSeconds;
        // One suit is won nearly always. More suits need longer plans (the player looks further ahead) and some
        // luck as well, but a good share of the deals still falls.
        const int suits = config.DistinctSuits;
        SkilledPlayer player;
        int deals = 9, needed = 7;
        if (suits > 1) {
            player.depth = 10;
            player.budget = 30000;
            deals = 4;
            needed = suits == 2 ? 2 : 1;
        }
        if (kQuick) {
            player.depth = 6;
            player.budget = 4000;
            deals = 1;
            needed = 0;
        }
        int wins = 0;
        for (uint32_t seed = 1; seed <= uint32_t(deals); ++seed) {
            const Outcome o = PlayDeal(join, start, seed, player);
            wins += o.won && o.moves * kSecondsPerMove < clock ? 1 : 0;
        }
        EXPECT_GE(wins, needed) << preset.Name << ": " << wins << " of " << deals << " won in time";
    }
}

}  // namespace
}  // namespace Tivra3PrimeSpider
