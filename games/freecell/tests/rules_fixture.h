#pragma once
// A rules object with a recording world around it, a hand-set clock, and boards arranged card by card.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/freecell/rules/game_logic.h"

namespace Tivra3PrimeSolitaireFreecell {

class RecordingOutput : public RulesOutput {
public:
    std::vector<std::string> sounds;
    std::vector<std::string> messages;
    std::vector<std::string> tooltips;
    std::vector<std::string> inputs;
    std::vector<int> flyouts;
    std::vector<std::pair<int, int>> undoScores;  // the score an undo left and the points it changed by
    int lastReportedScore = 0;
    int gameOvers = 0;
    bool won = false;
    bool aborted = false;
    bool menuOpen = false;

    void PlaySound(std::string_view key) override { sounds.emplace_back(key); }
    void LightMessage(const std::string& text, float, bool) override { messages.push_back(text); }
    void OpenToolTip(const TooltipAnchor&, const std::string& text, float, bool) override { tooltips.push_back(text); }
    void ReportInput(std::string_view action, const Pointer&, std::string_view, std::string_view value) override {
        inputs.push_back(std::string(action) + (value.empty() ? "" : ":" + std::string(value)));
    }
    void ReportScore(int s) override { lastReportedScore = s; }
    void ScoreFlyout(int points, int, bool) override { flyouts.push_back(points); }
    void UndoToScore(int score, int points) override { undoScores.push_back({score, points}); }
    void GameOver(bool w, bool a) override {
        ++gameOvers;
        won = w;
        aborted = a;
    }
    bool IsMenuOpen() const override { return menuOpen; }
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
    bool stopped = false;
    int pregameSkips = 0;
    float TimeRemaining() const override { return remaining; }
    float TimeAfterStopped() const override { return stopped ? 1 : 0; }
    void Stop() override { stopped = true; }
    void SkipPreGame() override { ++pregameSkips; }
};

// Draws from a plain counter, or from a list when one is given.
class CountingDraws : public DrawSource {
public:
    uint32_t next = 12345;
    int count = 0;
    uint32_t GetNext() override {
        ++count;
        next = next * 1103515245u + 12345u;
        return next;
    }
};

class GameLogicTestAccess {
public:
    // Lays out a board by hand: columns from their first card to their last, cells (-1 empty), the number of
    // cards of each suit already home, and how many extra cells start locked. Every card is in play and has
    // earned the points of its place; the move score starts at 0.
    static void Arrange(GameLogic& game, const std::vector<std::vector<int>>& columns, const std::vector<int>& cells,
                        std::array<int, 4> home = {0, 0, 0, 0}, int lockedCells = 0) {
        game.dealing = false;
        game.GameStarted = true;
        game.cells.assign(cells.size(), CellState{});
        for (int i = 0; i < lockedCells; ++i) {
            game.cells[cells.size() - 1 - size_t(i)].startedLocked = true;
        }
        game.CellDivisor = game.CellMultiplier = 1 + lockedCells;
        game.cards.Clear();
        game.cards.SetSlots(Place::Kind::Cell, int(cells.size()));
        game.columns = {};
        game.foundations = {};
        auto put = [&](int card, Place parent) {
            CardState& c = game.cards.at(card);
            c.inPlay = true;
            game.cards.Attach(card, parent);
            c.mode = game.ModeOf(parent);
        };
        for (size_t col = 0; col < columns.size(); ++col) {
            Place at = Place::Column(int(col));
            for (int card : columns[col]) {
                put(card, at);
                at = Place::Card(card);
            }
        }
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i] >= 0) {
                put(cells[i], Place::Cell(int(i)));
                game.cards[cells[i]].didOpenScore = true;
            }
        }
        for (int suit = 0; suit < 4; ++suit) {
            Place at = Place::Foundation(suit);
            for (int rank = 0; rank < home[suit]; ++rank) {
                const int card = suit * game.CardsPerSuit() + rank;
                put(card, at);
                game.cards[card].didOpenScore = game.cards[card].didFoundationScore = true;
                at = Place::Card(card);
            }
        }
        game.UpdateBoardState();
        game.moveScore = 0;
    }
    static void SetScore(GameLogic& game, int score) { game.moveScore = score; }
};

// Protected values need an SDK instance to keep them.
struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

struct RulesTest : ::testing::Test {
    TestSdk sdk;
    RecordingOutput output;
    ManualClock clock;
    CountingDraws draws;
    std::unique_ptr<DataLockerConfig> config;
    GlobalConfig global = ShippedGlobalConfig();
    std::unique_ptr<GameLogic> game;

    void SetUp() override { Make({}); }

    void Make(const std::vector<std::pair<const char*, tivra::Value>>& start) {
        config = std::make_unique<DataLockerConfig>(tivra::Value::MakeObject());
        tivra::Value record = tivra::Value::MakeObject();
        record["Seed"] = 7;
        for (auto& [key, value] : start) {
            record[key] = value;
        }
        config->OverrideStartRecordDefaults(record);
        game = std::make_unique<GameLogic>(*config, global, output, clock, draws);
    }

    // Runs frames of 1/60 s until no card moves and no routine runs.
    void Settle(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            game->Update(1 / 60.0f, 1 / 60.0f);
            bool moving = game->MoveRunning() || game->DealRunning();
            for (int v = 0; v < game->DeckSize() && !moving; ++v) {
                moving = game->Card(v).moveLeft >= 0;
            }
            if (!moving) {
                return;
            }
        }
    }

    void Deal() {
        game->StartGame();
        Settle();
    }

    static int C(int suit, int rank) { return suit * 13 + rank; }

    // Drags a card (and what lies on it) onto a place, as the input handler would.
    void Drop(int card, Place target) {
        game->ProcessOnBeginDrag(card, card, 0, PointerInfo{});
        game->ProcessOnEndDrag(target, false, PointerInfo{}, game->SlotPosition(target));
    }
    void Tap(int card) { game->ProcessPointerUp(Place::Card(card), PointerInfo{}, {}); }
};

}  // namespace Tivra3PrimeSolitaireFreecell
