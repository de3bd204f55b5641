/*
 * Gives the rules tests a configuration, a model, a clock and an event log that work without a
 * scene. RulesFixture builds the model from two records and attaches the log, so a test can send
 * tiles in and read back what the model raised. ModelAccess replaces the dealt board or the round
 * when a test needs known letters, and HandClock lets it end the time itself.
 */
#pragma once
// The letter grid's rules without a scene: a test SDK for the protected values, the shipped dice, a word list of
// the test's own, and boards laid out letter by letter.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/debug/tivra3prime_test.h"
#include "games/lettergrid/rules/game_model.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {

// Writes straight into the model's round state, past the deal and its random draws.
struct ModelAccess {
    // Lays the board out by id: letters[k] is tile k (column k / size, row k % size), types[k] its bonus.
    static Tiles SetBoard(GameModel& model, int size, const std::vector<std::string>& letters,
                          const std::vector<TileTypes>& types = {}) {
        model._roundDto.Size = size;
        Tiles tiles;
        for (size_t k = 0; k < letters.size(); ++k) {
            // Points come from the same table the game uses, so a "QU" tile is worth 10 here too.
            auto tile = std::make_shared<TileDto>(letters[k], WordDB::GetLetterPoints(letters[k]));
            tile->Id = int(k);
            // A types list shorter than the letters leaves the remaining tiles without a bonus.
            // The letters may also stop short of a full grid.
            tile->Type = k < types.size() ? types[k] : TileTypes::Normal;
            tiles.push_back(tile);
        }
        // The model and the caller hold the same tile objects, so a test can hand the returned
        // ones back as input.
        model._roundInfo.tiles = tiles;
        return tiles;
    }
    static void SeedRound(GameModel& model, int seed) { model.random.SetSeed(seed); }
    static void SetRound(GameModel& model, int round, int size) {
        model._round.Set(round);
        model._roundDto.Size = size;
    }
};

// Installs the test SDK for as long as this object lives and removes it at the end, so that no
// test inherits another's instance.
struct TestSdk {
    TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<TivProto::Tivra3PrimeTest>()); }
    ~TestSdk() { Tivra3PrimeAPI::Tivra3Prime::SetInstance(nullptr); }
};

inline std::string ShippedText(const std::string& name) {
    // Read as binary to keep the bytes as shipped. A file that can't be opened gives an empty
    // string, with no error here.
    std::ifstream in(std::string(TIVRA_SOURCE_DIR) + "/games/lettergrid/assets/text/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A clock the test moves by hand.
struct HandClock : RoundClock {
    // Game time and elapsed time are separate numbers: moving one doesn't move the other.
    double now = 0;
    double elapsed = 0;
    double configured = 0;
    int timerSeconds = 0;
    std::function<void()> over;
    double GameTime() const override { return now; }
    void ConfigureRound(double seconds, std::function<void()> onGameTimeOver) override {
        // Nothing here counts down. The callback is kept, and a test ends the round's time by
        // calling over(), which is empty until a round has been configured.
        configured = seconds;
        over = std::move(onGameTimeOver);
    }
    double Elapsed() const override { return elapsed; }
    void InitializeTimer(int roundDuration) override { timerSeconds = roundDuration; }
};

// Everything the model raises, in order, as short texts.
struct EventLog {
    std::vector<std::string> events;
    std::vector<WordDto> accepted;
    int preview = -1;
    Tiles path;
    // The callbacks hold a pointer to this log, so it has to stay in place for as long as the
    // model can raise events.
    void Attach(GameModel& model) {
        model.OnUpdateSelecteddTiles = [this](const Tiles& tiles, int points) {
            path = tiles;
            preview = points;
            events.push_back("path " + GameModel::GetWordFromTiles(tiles) + " " + std::to_string(points));
        };
        model.OnValidateNewWord = [this](const WordDto& w) {
            accepted.push_back(w);
            events.push_back("new " + w.Value.Get() + " " + std::to_string(w.Points.Get()) + " +" +
                             std::to_string(w.Additional.Get()) + " b" + std::to_string(w.Bonus.Get()));
        };
        model.OnEnterIncorrectWord = [this](const std::string& w) { events.push_back("incorrect " + w); };
        model.OnEnterOldWord = [this] { events.push_back("old"); };
        model.OnUpdateScore = [this](int s) { events.push_back("score " + std::to_string(s)); };
        model.OnValidateUseTile = [this](int id) { events.push_back("used " + std::to_string(id)); };
        model.OnAddBonus = [this](int b) { events.push_back("bonus " + std::to_string(b)); };
    }
    // Empties the texts alone; accepted, path and preview keep their last values.
    void Clear() { events.clear(); }
};

struct RulesFixture : ::testing::Test {
    // Declared first so that it is built before the members that hold protected values and
    // destroyed after them.
    TestSdk sdk;
    GameDB db{ShippedText("dice_settings.json")};
    WordDB words{TivProto::ProtoHardenedStringList(
        {"AT", "CAT", "CATS", "COAT", "QUIT", "SCAT", "STONE", "TA", "TACO", "TOES"}, "")};
    std::unique_ptr<DataLockerConfig> config;
    std::unique_ptr<GameModel> model;
    HandClock clock;
    EventLog log;

    // A configuration from the join and start records, and a model over it.
    void Make(const tivra::Value& join = tivra::Value::MakeObject(),
              const tivra::Value& start = tivra::Value::MakeObject()) {
        config = std::make_unique<DataLockerConfig>(join);
        // The start record goes in before the model is built on the configuration. Calling Make
        // again gives a new model, but the log keeps the events it already has.
        config->OverrideStartRecordDefaults(start);
        model = std::make_unique<GameModel>(db, words, *config);
        log.Attach(*model);
    }
    void SetUp() override { Make(); }

    void Tap(const TilePtr& t) { model->ReceiveInputTile(t, TypeInput::Click); }
    void Drag(const TilePtr& t) { model->ReceiveInputTile(t, TypeInput::Drag); }
    // Reads the model's own selection, not the path last raised to the log.
    std::string PathWord() const { return GameModel::GetWordFromTiles(model->SelectedTiles()); }
};

inline tivra::Value Record(std::initializer_list<std::pair<const char*, tivra::Value>> entries) {
    tivra::Value v = tivra::Value::MakeObject();
    for (const auto& [k, x] : entries) {
        v[k] = x;
    }
    return v;
}

}  // namespace Tivra3PrimeLexitileJumblex
