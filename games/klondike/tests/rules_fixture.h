#pragma once
// A rules object with a recording world around it, a hand-set clock and boards arranged card by card.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/klondike/rules/game_logic.h"

namespace Tivra3PrimeKlondike {

class RecordingOutput : public RulesOutput {
public:
    std::vector<std::string> sounds;
    std::vector<int> flyouts;
    std::vector<std::string> inputs;
    int lastReportedScore = 0;
    int gameOvers = 0;
    bool won = false;
    bool aborted = false;
    GameScore score;
    bool menuOpen = false;
    int pauses = 0;
    std::vector<Vibration> vibrations;

    void PlaySound(std::string_view key) override { sounds.emplace_back(key); }
    void Vibrate(Vibration kind) override { vibrations.push_back(kind); }
    void ScoreFlyout(int points, const FlyoutAnchor&, bool) override { flyouts.push_back(points); }
    void ReportInput(std::string_view action, const Pointer&, std::string_view key, std::string_view value) override {
        inputs.push_back(std::string(action) + (value.empty() ? "" : ":" + std::string(value)));
    }
    void ReportScore(int s) override { lastReportedScore = s; }
    void GameOver(const GameScore& s, bool w, bool a) override {
        ++gameOvers;
        score = s;
        won = w;
        aborted = a;
    }
    bool IsMenuOpen() const override { return menuOpen; }
    void PauseOnFocusLoss() override { ++pauses; }
    bool Played(const std::string& key) const {
        for (const auto& s : sounds) {
            if (s == key) {
                return true;
            }
        }
        return false;
    }
};

class ManualClock : public RulesClock {
public:
    float remaining = 300;
    float max = 300;
    bool paused = false;
    bool stopped = false;
    float TimeRemaining() const override { return remaining; }
    float MaxTime() const override { return max; }
    bool IsPaused() const override { return paused; }
    void Stop() override { stopped = true; }
    void EndPregame() override {}
};

// A small multiply-with-carry stream, enough to shuffle test deals; the game's generator is the SDK's.
class TestDraws : public DrawSource {
public:
    explicit TestDraws(uint32_t seed) : state(seed * 2654435761u + 1) {}
    uint32_t GetNext() override {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

private:
    uint32_t state;
};

inline DrawSourceFactory TestFactory() {
    return [](uint32_t seed) { return std::make_unique<TestDraws>(seed); };
}

class GameLogicTestAccess {
public:
    // Puts the board in a chosen state: each column lists its cards from the slot up with the number of
    // face-down ones; `stock` lists the stock from its bottom to its top; `foundations` lists each pile from
    // the ace up. `stock` is the stock list as the game keeps it: the last `wasteCount` entries are the waste,
    // whose top is the first of them. Scores are as if every face-up card had been revealed and every foundation card
    // scored.
    static void Arrange(GameLogic& g, const std::vector<std::vector<int>>& columns, const std::vector<int>& faceDown,
                        const std::vector<int>& stock, const std::vector<std::vector<int>>& foundationPiles = {},
                        int wasteCount = 0) {
        g.cards.Clear();
        g.cards.SetSlots(Place::Kind::Tableau, int(columns.size()));
        g.deckCards.clear();
        g.dealing = false;
        g.dealPhase = GameLogic::DealPhase::Done;
        g.startSequenceComplete = true;
        for (size_t col = 0; col < columns.size(); ++col) {
            Place parent = Place::Tableau(int(col));
            for (size_t i = 0; i < columns[col].size(); ++i) {
                const int v = columns[col][i];
                CardState& c = g.cards[v];
                c.inPlay = true;
                c.faceDown = int(i) < faceDown[col];
                c.didOpenScore = !c.faceDown;
                c.inputAllowed = !c.faceDown;
                g.SetParent(v, parent, false);
                g.CompleteMove(v);
                parent = Place::Card(v);
            }
        }
        for (size_t f = 0; f < foundationPiles.size(); ++f) {
            Place parent = Place::Foundation(int(f));
            for (int v : foundationPiles[f]) {
                CardState& c = g.cards[v];
                c.inPlay = true;
                c.faceDown = false;
                c.didOpenScore = true;
                c.didFoundationScore = true;
                g.SetParent(v, parent, false);
                g.CompleteMove(v);
                parent = Place::Card(v);
            }
        }
        for (int v : stock) {
            g.cards[v].inPlay = true;
            g.deckCards.push_back(v);
        }
        g.topOfDeck = int(g.deckCards.size()) - 1;
        g.currentTopOfDeck = int(g.deckCards.size()) - wasteCount;
        g.hasUndo = false;
        g.RefreshDeck(false, false, -1);
        g.MoveScore = 0;
        g.ReshuffleScore = 0;
        for (int v = 0; v < 52; ++v) {
            g.cards[v].moveLeft = -1;
        }
    }
    static void SetScore(GameLogic& g, int move, int reshuffle) {
        g.MoveScore = move;
        g.ReshuffleScore = reshuffle;
    }
    static void SetRedeals(GameLogic& g, int n) { g.redeals = n; }
    static const std::vector<int>& TempCards(const GameLogic& g) { return g.tempCards; }
};

// The configuration keeps its values in the launch's value store, so tests run with a test SDK installed.
struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

struct RulesFixture : ::testing::Test {
    TestSdk sdk;
    DataLockerConfig config{tivra::Value::MakeObject()};
    GlobalConfig global = ShippedGlobalConfig();
    RecordingOutput output;
    ManualClock clock;
    std::unique_ptr<GameLogic> game;

    void Start(uint32_t seed = 7, const tivra::Value& startRecord = tivra::Value::MakeObject()) {
        config.OverrideStartRecordDefaults(startRecord);
        game = std::make_unique<GameLogic>(config, global, output, clock, seed, TestFactory(), true);
    }
    // Runs frames of 1/60 s until the deal is over and play has begun.
    void Deal() {
        for (int i = 0; i < 1000 && !game->startSequenceComplete; ++i) {
            game->Update(1.0f / 60);
        }
        ASSERT_TRUE(game->startSequenceComplete);
    }
    // Lands every running move.
    void Settle() {
        for (int i = 0; i < 60; ++i) {
            game->Update(1.0f / 60);
        }
    }
    void Tap(int card) {
        game->ProcessPointerUp(Place::Card(card), PointerInfo{}, true, 0);
        Settle();
    }
    void TapDeck() {
        game->ProcessPointerUp(Place::Deck(), PointerInfo{}, true, 0);
        Settle();
    }
    // Drags a card over `target` and lets go: as a view does, the drop goes to the candidate that the
    // column or foundation under the card offers, if any.
    void Drag(int card, Place target) {
        game->ProcessOnBeginDrag(card, card, 0, PointerInfo{});
        Place slot = target;
        if (target.IsCard()) {
            slot = game->Card(target.index).root;
        }
        const Place candidate = game->CandidateFor(slot);
        game->ProcessOnEndDrag(candidate, false, PointerInfo{});
        Settle();
    }
};

}  // namespace Tivra3PrimeKlondike
