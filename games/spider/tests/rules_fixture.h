/*
 * Lets a test run GameLogic without a screen or real time: RecordingOutput stores what the rules
 * report, TestClock answers their questions about time from plain fields, and GameLogicTestAccess
 * writes the game's internal state directly. A test keeps a TestSdk alive while it builds the
 * configuration and the game, calls Arrange to replace the board, then acts through the game's own
 * methods and reads the outcome from the recorder and the clock.
 */
#pragma once
// A recording world for the rules, a clock that tests drive, and a way to lay out any board card by card.

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/spider/rules/game_logic.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSpider {

// The lists keep the order of the calls and are never emptied here. learnedPiles, learnedBonus and
// menuOpen are also answers the rules read back, so a test can set them beforehand.
struct RecordingOutput : RulesOutput {
    std::vector<std::string> sounds;
    std::vector<std::string> inputs;
    std::vector<int> scores;
    std::vector<int> flyouts;
    std::vector<std::string> counters;
    int gameOvers = 0;
    bool lastWon = false;
    bool lastAborted = false;
    GameScore lastScore;
    std::vector<Tip> opened;
    bool learnedPiles = false;
    bool learnedBonus = false;
    bool menuOpen = false;

    void PlaySound(std::string_view key) override { sounds.emplace_back(key); }
    void ScoreFlyout(int points, int) override { flyouts.push_back(points); }
    void ReportInput(std::string_view action, const Pointer&, std::string_view key, std::string_view value) override {
        // The pointer and the key are dropped; an empty value leaves the bare action, without a
        // colon.
        inputs.push_back(std::string(action) + (value.empty() ? "" : ":" + std::string(value)));
    }
    void ReportScore(int score) override { scores.push_back(score); }
    void CountAnalytics(std::string_view counter) override { counters.emplace_back(counter); }
    void OpenTip(Tip tip) override { opened.push_back(tip); }
    // Every tip other than DrawPile shares the learnedBonus flag, here and in SetFeatureLearned.
    bool FeatureLearned(Tip tip) const override { return tip == Tip::DrawPile ? learnedPiles : learnedBonus; }
    void SetFeatureLearned(Tip tip) override { (tip == Tip::DrawPile ? learnedPiles : learnedBonus) = true; }
    void GameOver(const GameScore& score, bool won, bool aborted) override {
        ++gameOvers;
        lastScore = score;
        lastWon = won;
        lastAborted = aborted;
    }
    bool IsMenuOpen() const override { return menuOpen; }
    int Count(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds) {
            n += s == sound ? 1 : 0;
        }
        return n;
    }
};

// The configuration keeps its values in the launch's value store, so tests run with a test SDK installed.
struct TestSdk {
    // Create this before the configuration and the game; as the first member of a fixture it is
    // also destroyed last, so the SDK outlives both.
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

// Time stands still unless a test changes `remaining`; Stop only raises a flag.
struct TestClock : RulesClock {
    float remaining = 600;
    bool paused = false;
    bool stopped = false;
    bool pregameOver = false;
    float TimeRemaining() const override { return remaining; }
    bool IsPaused() const override { return paused; }
    void Stop() override { stopped = true; }
    void EndPregame() override { pregameOver = true; }
};

inline tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> entries) {
    tivra::Value v = tivra::Value::MakeObject();
    for (const auto& [key, value] : entries) {
        v[key] = value;
    }
    return v;
}

class GameLogicTestAccess {
public:
    // Empties the board and lays out columns from the bottom card up; `up` counts the face-up cards at the end of
    // each column, and the piles take the listed values, the last one on top.
    static void Arrange(GameLogic& g, const std::vector<std::vector<int>>& columns, const std::vector<int>& up,
                        const std::vector<std::vector<int>>& piles = {}) {
        // Counting comes first, so a board that is too large throws before the game is touched.
        size_t total = 0;
        for (const auto& column : columns) {
            total += column.size();
        }
        for (const auto& pile : piles) {
            total += pile.size();
        }
        if (total > size_t(g.cards.size())) {
            throw std::invalid_argument("the board holds more cards than the game's deck");
        }
        // The cards past the board stay loose and out of play.
        g.cards.Clear();
        g.cards.SetSlots(Place::Kind::Pile, int(piles.size()));
        g.piles.assign(piles.size(), {});
        g.startSequenceComplete = false;
        int next = 0;
        for (size_t col = 0; col < columns.size(); ++col) {
            for (size_t k = 0; k < columns[col].size(); ++k) {
                // Cards are numbered in reading order: columns of two and one take cards 0, 1 and
                // 2, and the piles go on from 3.
                const int card = next++;
                g.cards[card].value = columns[col][k];
                g.cards[card].inPlay = true;
                // With four cards and up = 1, k = 0 to 2 lie face down and k = 3 shows. `up` needs
                // an entry for each column.
                g.cards[card].faceDown = int(k) < int(columns[col].size()) - up[col];
                // Cards laid face up count as already scored, so only later reveals can add
                // points.
                g.cards[card].didOpenScore = !g.cards[card].faceDown;
                // A negative leaf means the column is still empty, so its first card goes on the
                // column itself and each later one on the card before.
                const int leaf = g.LeafOfColumn(int(col));
                g.SetParent(card, leaf < 0 ? Place::Column(int(col)) : Place::Card(leaf));
            }
        }
        for (size_t p = 0; p < piles.size(); ++p) {
            for (int value : piles[p]) {
                const int card = next++;
                g.cards[card].value = value;
                g.cards[card].inPlay = true;
                g.cards[card].shouldGiveOpenScore = false;
                g.SetParent(card, Place::Pile(int(p)));
                // The pile's list must match the parent links set above.
                g.piles[p].push_back(card);
            }
        }
        for (auto& c : g.cards) {
            // A negative moveLeft means the card is not in flight.
            c.moveLeft = -1;
        }
        g.dealing = false;
        g.dealPhase = GameLogic::DealPhase::Done;
        g.startSequenceComplete = true;
        g.UpdateBoardState();
    }
    // Sets only the number; call UpdateBoardState afterwards to have the board judged by it.
    static void SetSequences(GameLogic& g, int n) { g.sequenceCount = n; }
    static const UndoInfo* Undo(const GameLogic& g) { return g.hasUndo ? &g.lastUndo : nullptr; }
    static bool SetParent(GameLogic& g, int card, Place p) { return g.SetParent(card, p); }
};

// A card of the board by column and position from the bottom.
inline int At(const GameLogic& g, int column, int k) {
    // k starts at 0. A column of two cards gives its top card for k = 1 and a negative index for k
    // = 2, as the walk stops at the missing child.
    int card = g.ColumnChild(column);
    for (int i = 0; i < k && card >= 0; ++i) {
        card = g.Card(card).child;
    }
    return card;
}

inline int ColumnLength(const GameLogic& g, int column) {
    int n = 0;
    for (int card = g.ColumnChild(column); card >= 0; card = g.Card(card).child) {
        ++n;
    }
    return n;
}

}  // namespace Tivra3PrimeSpider
