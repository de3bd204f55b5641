#pragma once
// The SDK's value store for the rules' values, a configuration from record values, a small deck and a recording
// set of events for the rules' games.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/bundles.h"
#include "engine/core/paths.h"
#include "framework/debug/tivra3prime_test.h"
#include "games/bingo/rules/bingo_rules.h"

namespace Tivra3PrimeLoteria {

struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

// A configuration from a join and a start record written as key-value pairs.
inline std::unique_ptr<DataLockerConfig> MakeConfig(const std::vector<std::pair<std::string, tivra::Value>>& join,
                                                    const std::vector<std::pair<std::string, tivra::Value>>& start) {
    tivra::Value joinRecord = tivra::Value::MakeObject();
    for (const auto& [key, value] : join) {
        joinRecord[key] = value;
    }
    tivra::Value startRecord = tivra::Value::MakeObject();
    for (const auto& [key, value] : start) {
        startRecord[key] = value;
    }
    auto config = std::make_unique<DataLockerConfig>(joinRecord);
    config->OverrideStartRecordDefaults(startRecord);
    return config;
}

// A deck of count standard cards, numbered 0 up, cycling through the categories.
inline DeckManager SmallDeck(int count) {
    DeckCards cards;
    DeckLocale names;
    for (int id = 0; id < count; ++id) {
        CardData& c = cards.Cards.emplace_back();
        c.ID = id;
        c.CardKey = "card" + std::to_string(id);
        c.Category = ECardCategory(1 + id % 9);
        names.Entries.push_back({c.CardKey, c.CardKey, {}});
    }
    return DeckManager(std::move(cards), std::move(names));
}

// The shipped deck, read from the build's deck bundles as the game reads it from the loader's.
inline DeckManager BuiltDeck(ELocaleType locale = ELocaleType::English) {
    tivra::Paths::SetBundleFolder(std::filesystem::path(TIVRA_BINARY_DIR) / "bundles");
    DeckManager deck;
    deck.SetDeckLocale(locale);
    deck.Load([](const std::string& name) { return tivra::Bundles::Require(name); });
    return deck;
}

struct RecordingEvents : BingoEvents {
    std::vector<DisplayCardData> displayed;
    std::vector<std::pair<EDaubType, int>> daubs;
    std::vector<std::pair<ESkipType, int>> skips;
    std::vector<BuenaSequenceBlob> buenas;
    std::vector<std::pair<int, int>> combos;
    std::vector<std::function<void()>> comboEnds;
    bool holdCombos = false;  // combos play on and on until the test ends them
    int ended = 0;
    int submitted = -1;
    bool aborted = false;
    std::vector<SubScore> subScores;

    std::vector<EHintType> hints;
    std::vector<int> missed;
    std::vector<int> wrongSkips;
    std::vector<int> totals;
    // The game's storage, kept across games when a test gives one; none: nothing is kept.
    std::map<std::string, int>* storage = nullptr;
    int StoredInt(const std::string& key) const override {
        if (!storage) {
            return 0;
        }
        const auto found = storage->find(key);
        return found == storage->end() ? 0 : found->second;
    }
    void SetStoredInt(const std::string& key, int value) override {
        if (storage) {
            (*storage)[key] = value;
        }
    }
    void TotalChanged(int total) override { totals.push_back(total); }
    // The end's words: what ended it, and whether they came at the end's start (else at its close).
    std::vector<std::pair<EEndgameType, bool>> endCallouts;
    // The end's steps in order: "words" and "over" (the play cleared away).
    std::vector<std::string> endSteps;
    void EndCallout(EEndgameType type, bool atStart) override {
        endCallouts.emplace_back(type, atStart);
        endSteps.push_back("words");
    }
    void PlayOver() override { endSteps.push_back("over"); }
    std::vector<std::string> sounds;
    void Sound(const std::string& key) override { sounds.push_back(key); }
    void CardMissed(int cardID) override { missed.push_back(cardID); }
    void WrongSkip(int cardID) override { wrongSkips.push_back(cardID); }
    int goodFlashes = 0;
    void ConveyorFlashGood() override { ++goodFlashes; }
    void CardDisplayed(const DisplayCardData& card) override { displayed.push_back(card); }
    void OpenHint(const HintTooltipSpec& spec) override { hints.push_back(spec.Type); }
    void DaubCallout(EDaubType type, int points) override { daubs.emplace_back(type, points); }
    void SkipCallout(ESkipType type, int points) override { skips.emplace_back(type, points); }
    SequencePlay PlayBuenaSequence(const BuenaSequenceBlob& blob, std::function<void()>) override {
        buenas.push_back(blob);
        return SequencePlay::None;
    }
    SequencePlay PlayComboSequence(int points, int streak, std::function<void()> done) override {
        combos.emplace_back(points, streak);
        if (holdCombos) {
            comboEnds.push_back(std::move(done));
            return SequencePlay::PlaysAndPauses;
        }
        return SequencePlay::None;
    }
    void GameEnded(int total, const std::vector<SubScore>& subs, bool wasAborted, const ScoreReport&) override {
        ++ended;
        submitted = total;
        aborted = wasAborted;
        subScores = subs;
    }
};

// One 4 x 4 board dealt from a deck of exactly its sixteen cards, so every call is on the board.
struct OneBoardGame {
    TestSdk sdk;
    std::unique_ptr<DataLockerConfig> config =
        MakeConfig({{"BOARDAMOUNT", 1}}, {{"BOARDSIZE", 4}, {"WILDCARDS", 0}, {"FILLPU", 0}});
    GameTuning tuning = [] {
        GameTuning t = ShippedGameTuning();
        t.ConfigBoard_1.CardAmount_Min = t.ConfigBoard_1.CardAmount_Max = 16;
        return t;
    }();
    DeckManager deck = SmallDeck(16);
    RecordingEvents events;
    BingoRules rules{*config, tuning, deck, 20261230u, &events};
};

}  // namespace Tivra3PrimeLoteria
