#pragma once
// A scene with the word-wheel model on its root object "GameModel" and the legacy runtime, an SDK double whose
// generator is seeded from the start record, and a player that sends the views' input messages at exact game
// times.

#include <memory>
#include <string>
#include <vector>

#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/phrases.h"
#include "games/wordwheel/world/game_model_host.h"
#include "legacy/tests/runtime_fixture.h"

namespace RotawordTivra3Prime::Model::testing {

class WordWheelSdk : public Tivra3PrimeLegacy::testing::FakeSdk {
public:
    std::vector<std::string> errors;
    std::unique_ptr<Tivra3PrimeAPI::Tivra3PrimeRandom> seeded;
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetRandom() override { return *seeded; }
    void OnError(const std::string& error, bool) override { errors.push_back(error); }
};

// Events of one type with the game time they were dispatched at.
template <typename E>
struct Stamped {
    std::vector<std::pair<int, E>> seen;
    // The fixture's runtime, which lives for the whole test, as the fixture holding these lists does.
    Tivra3PrimeLegacy::Tivra3Runtime* runtime = nullptr;
    void On(const E& event) { seen.emplace_back(runtime->GetScheduler().GetCurrentTime(), event); }
    void Listen(Tivra3PrimeLegacy::Tivra3Runtime& r) {
        runtime = &r;
        r.AddEventListener(E::ID, {this, &Stamped::On});
    }
};

class WordWheelFixture : public Tivra3PrimeLegacy::testing::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        words = std::make_shared<WordWheelSdk>();
        words->gameName = "wordwheeltivra3prime";
        Tivra3PrimeAPI::Tivra3Prime::SetInstance(words);
        sdk = words;
    }

    // Join "GM" (none when negative), then the start record; blocks the mode needs and lacks come from the seed.
    void StartGame(int gm, tivra::Value record, bool fillBlocks = true) {
        if (gm >= 0) {
            words->joinRecord["GM"] = std::to_string(gm);
        }
        model = &scene->CreateObject(GameModel::kObjectName)->AddComponent<GameModelHost>()->Model();
        MakeRuntime();
        if (!record.IsObject()) {
            record = tivra::Value::MakeObject();
        }
        if (!record.Has("Seed")) {
            record["Seed"] = "7";
        }
        uint32_t seed = uint32_t(std::stoul(record["Seed"].ToText()));
        words->seeded = std::make_unique<Tivra3PrimeAPI::Tivra3PrimeRandom>(seed == 0 ? 1 : seed);
        if (fillBlocks) {
            Phrases::CompleteStartRecord(record, gm < 0 ? 0 : gm, seed);
        }
        turns = {};
        keyboards = {};
        spins = {};
        solves = {};
        bonusMessages = {};
        turnChanges = {};
        turns.Listen(*runtime);
        keyboards.Listen(*runtime);
        spins.Listen(*runtime);
        solves.Listen(*runtime);
        bonusMessages.Listen(*runtime);
        turnChanges.Listen(*runtime);
        model->OnAssetsReady();
        BeforeStart();
        Start(std::move(record));
    }

    virtual void BeforeStart() {}
    int Time() { return runtime->GetScheduler().GetCurrentTime(); }
    void RunTo(int t) {
        while (Time() < t) {
            Frame(std::min(20, t - Time()));
        }
    }
    // The message is handled at game time t exactly.
    void At(int t, std::shared_ptr<Tivra3PrimeLegacy::InputMessage> message) {
        RunTo(t - 1);
        runtime->Send(std::move(message));
        Frame(1);
    }
    // Plays until the recorder has more than `count` entries; the time of entry `count`.
    template <typename E>
    int Await(Stamped<E>& recorder, size_t count, int limitMs = 120000) {
        int until = Time() + limitMs;
        while (recorder.seen.size() <= count && Time() < until && sdk->submissions.empty()) {
            Frame(20);
        }
        return recorder.seen.size() > count ? recorder.seen[count].first : -1;
    }
    void PlayToEnd(int limitMs = 200000) {
        int until = Time() + limitMs;
        while (sdk->submissions.empty() && Time() < until) {
            Frame(20);
        }
    }
    State* Current() { return model->GetStateMachine().GetCurrentState(); }

    static std::shared_ptr<LetterSelectedInputMessage> Letter(char c, int cell = -1) {
        return std::make_shared<LetterSelectedInputMessage>(std::string(1, c), cell);
    }
    // The cells of a solution whose letters are not among `shown`, with their letters.
    static std::vector<std::pair<int, char>> Hidden(const std::string& solution, const std::string& shown) {
        std::vector<std::pair<int, char>> cells;
        for (size_t i = 0; i < solution.size(); ++i) {
            char c = solution[i];
            if (c >= 'A' && c <= 'Z' && shown.find(c) == std::string::npos) {
                cells.emplace_back(int(i), c);
            }
        }
        return cells;
    }
    static int Count(const std::string& solution, char c) {
        return int(std::count(solution.begin(), solution.end(), c));
    }
    int WedgeValue(int index) { return std::stoi(model->GetSettings().WEDGES[size_t(index)]->Option()); }
    int SubScore(const std::string& name) const {
        for (const auto& s : sdk->submissions.at(0).subScores) {
            if (s.name == name) {
                return s.value;
            }
        }
        return -1;
    }

    std::shared_ptr<WordWheelSdk> words;
    // Held by its host component in the test's scene, which the fixture unloads only at tear-down.
    GameModel* model = nullptr;
    Stamped<EnableTurnOptionsEvent> turns;
    Stamped<ShowKeyboardEvent> keyboards;
    Stamped<CompleteSpinWheelEvent> spins;
    Stamped<ShowSolvePuzzleOptionsEvent> solves;
    Stamped<MessageChangeEvent> bonusMessages;
    Stamped<TurnChangeEvent> turnChanges;
};

}  // namespace RotawordTivra3Prime::Model::testing
