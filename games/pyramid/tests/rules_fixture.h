#pragma once
// A rules object with a recording world around it, a hand-set clock and tables arranged stone by stone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/pyramid/rules/game_logic.h"

namespace Tivra3PrimeStonerise {

class RecordingOutput : public RulesOutput {
public:
    std::vector<std::string> sounds;
    std::vector<int> flyouts;
    std::vector<int> undoFlyouts;
    std::vector<std::string> inputs;
    std::vector<Tip> tips;
    std::vector<Vibration> vibrations;
    std::vector<int> failed;
    int lastReportedScore = 0;
    int gameOvers = 0;
    bool won = false;
    bool aborted = false;
    GameScore score;
    std::map<std::string, int, std::less<>> stored;

    void PlaySound(std::string_view key) override { sounds.emplace_back(key); }
    void Vibrate(Vibration kind) override { vibrations.push_back(kind); }
    void ScoreFlyout(int points, tivra::Vec3, float, bool) override { flyouts.push_back(points); }
    void UndoFlyout(int points) override { undoFlyouts.push_back(points); }
    void StoneFailed(int stone) override { failed.push_back(stone); }
    bool OpenTip(Tip tip) override {
        tips.push_back(tip);
        return true;
    }
    void ReportInput(std::string_view action, const Pointer&, std::string_view, std::string_view value) override {
        inputs.push_back(std::string(action) + (value.empty() ? "" : ":" + std::string(value)));
    }
    void ReportScore(int s) override { lastReportedScore = s; }
    int GetStored(std::string_view key, int defaultValue) const override {
        auto it = stored.find(key);
        return it == stored.end() ? defaultValue : it->second;
    }
    void SetStored(std::string_view key, int value) override { stored[std::string(key)] = value; }
    void GameOver(const GameScore& s, bool w, bool a) override {
        ++gameOvers;
        score = s;
        won = w;
        aborted = a;
    }
    int Count(const std::string& key) const { return int(std::count(sounds.begin(), sounds.end(), key)); }
};

class ManualClock : public RulesClock {
public:
    float remaining = 240;
    float max = 240;
    bool stopped = false;
    int pregameEnds = 0;
    float TimeRemaining() const override { return remaining; }
    float MaxTime() const override { return max; }
    void Stop() override { stopped = true; }
    void EndPregame() override { ++pregameEnds; }
};

class GameLogicTestAccess {
public:
    // Lays out a table: `rows` lists the pyramid from row 0 (the deepest) by stone numbers, `stock` the stock
    // from index 0 up, `drawn` how many of its top entries are face up. Kings are -1. Suits are handed out so
    // that every key differs.
    static void Arrange(GameLogic& g, const std::vector<std::vector<int>>& rows, const std::vector<int>& stock,
                        int drawn = 0) {
        g.stones.clear();
        g.cards.clear();
        g.rows.clear();
        std::map<int, int> suitsUsed;
        int kings = 0;
        auto make = [&](int number) {
            Stone s;
            const int suit = number < 0 ? -kings++ : suitsUsed[number]++;
            s.value = CardValue(number, suit, 2 * g.pps);
            s.spawned = true;
            g.stones.push_back(s);
            return int(g.stones.size()) - 1;
        };
        for (int n : stock) {
            g.cards.push_back(make(n));
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            g.rows.emplace_back();
            for (size_t i = 0; i < rows[r].size(); ++i) {
                const int id = make(rows[r][i]);
                Stone& s = g.stones[size_t(id)];
                s.isPyramid = true;
                s.row = int(r);
                s.pyramidLocation = {float(i), -float(r), 0};
                s.target = s.pyramidLocation;
                g.rows.back().push_back(id);
            }
        }
        g.topOfDeck = int(g.cards.size()) - 1;
        g.deckSpawned = true;
        g.dealing = false;
        g.FinishDeal();
        g.currentTopOfDeck = g.topOfDeck + 1 - drawn;
        g.RefreshDeck(false, false, -1);
    }
    // The stone with this number, the first found from the given row (or the stock with row -1).
    static int Find(const GameLogic& g, int number, int row, int nth = 0) {
        for (int s = 0; s < g.StoneCount(); ++s) {
            const Stone& st = g.StoneAt(s);
            if (st.value.cardNum == number && st.row == row && !st.killed && nth-- == 0) {
                return s;
            }
        }
        return -1;
    }
    static bool HasUndo(const GameLogic& g) { return g.hasUndo; }
};

// The configuration keeps its values in the launch's value store, so tests run with a test SDK installed.
struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

struct RulesFixture : ::testing::Test {
    TestSdk sdk;
    GameDataLocker config{tivra::Value::MakeObject()};
    GlobalConfig global = ShippedGlobalConfig();
    RecordingOutput output;
    ManualClock clock;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> random;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> kingArt;
    std::unique_ptr<GameLogic> game;

    void Start(uint32_t seed = 7, const tivra::Value& startRecord = tivra::Value::MakeObject()) {
        config.OverrideStartRecordDefaults(startRecord);
        random = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed);
        kingArt = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed + 1);
        game = std::make_unique<GameLogic>(config, global, output, clock, *random, *kingArt);
    }
    // Runs frames of 1/60 s until the deal is over.
    void Deal() {
        game->StartGame();
        for (int i = 0; i < 2000 && !game->GameStarted; ++i) {
            game->Update(1.0f / 60);
        }
        ASSERT_TRUE(game->GameStarted);
    }
    void Arrange(const std::vector<std::vector<int>>& rows, const std::vector<int>& stock, int drawn = 0) {
        Start();
        GameLogicTestAccess::Arrange(*game, rows, stock, drawn);
    }
    int Find(int number, int row, int nth = 0) const { return GameLogicTestAccess::Find(*game, number, row, nth); }
    // A tap: the press and the release on the same thing.
    void Tap(Target t) {
        game->ProcessPointerDown(t, PointerInfo{});
        game->ProcessPointerUp(t, PointerInfo{});
    }
    void Tap(int stone) { Tap(Target::OfStone(stone)); }
    void TapDeck() { Tap(Target::Deck()); }
    // Picks a stone up, moves it over `onto` and lets go there.
    void Drag(int stone, Target onto) {
        game->ProcessPointerDown(Target::OfStone(stone), PointerInfo{});
        game->ProcessOnBeginDrag(Target::OfStone(stone), Target::OfStone(stone), PointerInfo{});
        const std::vector<DragContact> contacts{{onto, 0.01f}};
        game->ProcessOnDrag(contacts, PointerInfo{});
        game->ProcessPointerUp(onto, PointerInfo{});
        game->ProcessOnEndDrag(contacts, PointerInfo{});
    }
};

}  // namespace Tivra3PrimeStonerise
