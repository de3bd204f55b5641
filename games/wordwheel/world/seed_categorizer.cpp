/*
 * Plays whole games with the bot, one per round, and logs the score of each. A round builds a
 * temporary scene with a model host and a legacy runtime, puts a wrapper around the installed SDK,
 * starts the game from a record drawn from the seed, and steps the engine until the game is over.
 * The active scene and the installed SDK are state shared with the rest of the program: both are
 * swapped for the game and put back after it, so rounds have to run one after another.
 */
#include "games/wordwheel/world/seed_categorizer.h"

#include <limits>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/rules/phrases.h"
#include "games/wordwheel/world/game_model_host.h"
#include "legacy/runtime.h"
#include "sdk/api/services.h"
#include "sdk/api/tivra3prime.h"

namespace RotawordTivra3Prime::Model {

using namespace Tivra3PrimeLegacy;

namespace {

constexpr const char* kSceneName = "SeedCategorizer";
// A whole game lasts a few minutes; a game still running after this much game time is given up on.
constexpr int kGameTimeLimitMs = 30 * 60 * 1000;
// Game time per step. It also sets the number of steps allowed: 0.02 s is 20 ms, and 1,800,000 ms
// / 20 ms gives 90,000 frames.
constexpr float kFrameSeconds = 0.02f;

// The SDK of a categorizer game: the development SDK's services, but a generator seeded from the game's seed and a
// value store of its own, as every launch has; the game's result stays here and is not submitted to the host.
class CategorizerSdk : public Tivra3PrimeAPI::Tivra3Prime {
public:
    // The seed goes only into this object's own generator, so draws through GetRandom() follow the
    // game's seed, while GetUnsafeRandom() still hands out the host's generator.
    CategorizerSdk(std::shared_ptr<Tivra3Prime> host, uint32_t seed) : host(std::move(host)), _random(seed) {}

    bool IsJoinRecordProvided() override { return host->IsJoinRecordProvided(); }
    std::string GetGameId() override { return host->GetGameId(); }
    std::string GetGameName() override { return host->GetGameName(); }
    const Tivra3PrimeAPI::GlobalGameOptions& GetGlobalGameOptions() override { return host->GetGlobalGameOptions(); }
    const tivra::Value& GetJoinRecord() override { return host->GetJoinRecord(); }
    const tivra::Value& GetStartRecord() override { return host->GetStartRecord(); }
    // The callback is dropped, not kept: the categorizer starts the game itself through the
    // runtime, with a record it has built.
    void StartGame(StartRecordCallback) override {}
    std::shared_ptr<tivra::Bundle> GetLoadedBundle(const std::string& name) override {
        return host->GetLoadedBundle(name);
    }
    // This and the calls down to PlaySameTournamentAgain do nothing, so a finished or aborted test
    // game neither reports a result nor leaves for the container. The score is read from the model
    // instead.
    void CompleteGame(int32_t) override {}
    void AbortGame(int32_t) override {}
    void FinishGame(int32_t, std::optional<std::vector<Stat>>, std::optional<std::vector<SubScore>>, bool,
                    std::optional<AchievementStats>) override {}
    void ReturnToContainer() override {}
    void PlaySameTournamentAgain() override {}
    bool IsFrictionlessReentryAllowed() override { return false; }
    std::string GetFrictionlessReentryPrice(const std::string& formatting) override {
        return host->GetFrictionlessReentryPrice(formatting);
    }
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetRandom() override { return _random; }
    Tivra3PrimeAPI::Tivra3PrimeRandom& GetUnsafeRandom() override { return host->GetUnsafeRandom(); }
    Tivra3PrimeAPI::ITivra3PrimeLoadScreen& GetLoadingScreen() override { return host->GetLoadingScreen(); }
    Tivra3PrimeAPI::Tivra3PrimeIRS* GetIRS() override { return host->GetIRS(); }
    Tivra3PrimeAPI::Tivra3PrimeSafeDataLocker& GetSafeDataLocker() override { return store; }
    Tivra3PrimeAPI::Tivra3PrimeAnalytics& GetAnalytics() override { return host->GetAnalytics(); }
    Tivra3PrimeAPI::Tivra3PrimeHighScores& GetHighScoreGetter() override { return host->GetHighScoreGetter(); }
    Tivra3PrimeAPI::Tivra3PrimeHaptics& GetHaptics() override { return host->GetHaptics(); }
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage& GetLocalStorage() override { return host->GetLocalStorage(); }
    std::string GetBuildHash() override { return host->GetBuildHash(); }
    std::string GetBuildNumber() override { return host->GetBuildNumber(); }
    const Tivra3PrimeAPI::AppInfo& GetAppInfo() override { return host->GetAppInfo(); }
    const Tivra3PrimeAPI::TournamentInfo* GetTournamentInfo() override { return host->GetTournamentInfo(); }
    void OnError(const std::string& error, bool) override { tivra::Log::Error(error); }

private:
    // Shared ownership keeps the wrapped SDK alive while this wrapper is the installed instance.
    std::shared_ptr<Tivra3Prime> host;
    Tivra3PrimeAPI::Tivra3PrimeRandom _random;
    Tivra3PrimeAPI::Tivra3PrimeValueStore store;
};

}  // namespace

// The mode comes from the model, not from the record, so the model has to exist before this is
// called. The seed is stored as text in the record but handed to the phrase list as a number; seed
// 42 gives "42" in the record and 42 for the draw.
tivra::Value SeedRotawordCategorizerModel::InitializeStartGame(int seed, GameModel& model,
                                                               const std::string& puzzleData) {
    tivra::Value record = tivra::Value::MakeObject();
    record["Seed"] = std::to_string(seed);
    record["PuzzleData"] = puzzleData;
    // The blocks of the mode, drawn from the seed as the launcher does.
    Phrases::CompleteStartRecord(record, int(model.CurrentGameMode()), uint32_t(seed));
    return record;
}

int SeedRotawordCategorizerModel::TestGame(int seed, AIMode aiMode, const std::string& puzzleData) {
    tivra::SceneManager& scenes = tivra::Engine::Get().Scenes();
    tivra::Scene* previous = scenes.Active();
    tivra::Scene& scene = scenes.CreateScene(kSceneName);
    scenes.SetActive(&scene);
    std::shared_ptr<Tivra3PrimeAPI::Tivra3Prime> host = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // Installed before the host and runtime components are created, so that whatever they ask of
    // the SDK from here on reaches the wrapper.
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(std::make_shared<CategorizerSdk>(host, uint32_t(seed)));

    GameModel* model = &scene.CreateObject(GameModel::kObjectName)->AddComponent<GameModelHost>()->Model();
    Tivra3Runtime* runtime = scene.CreateObject(Tivra3Runtime::OBJECT_NAME)->AddComponent<Tivra3Runtime>();
    model->OnAssetsReady();
    // The bot is switched on before the start, so it is in place from the game's first frame.
    model->ActivateAI(aiMode);
    runtime->StartGame(InitializeStartGame(seed, *model, puzzleData));

    // Play until the game ends, so the total read is the bot's whole game.
    int frames = kGameTimeLimitMs / int(kFrameSeconds * 1000);
    // Three ways out: the model is not playing, the life cycle reports the end, or the frame
    // budget runs out. The first also covers a game that never started, which takes no step at
    // all.
    while (model->IsPlaying() && !runtime->GetLifeCycle().GameEnded() && frames-- > 0) {
        tivra::Engine::Get().StepFrames(1, kFrameSeconds);
    }
    // Read before the unload, since the model belongs to a component of the scene. A game stopped
    // by the frame budget while still playing returns the total reached so far, not -1.
    int score = model->IsPlaying() ? model->GetScoreModel().TotalScore() : -1;

    scenes.Unload(kSceneName);
    // One more frame runs with the wrapper still installed; the previous scene and the host SDK
    // come back only after it.
    tivra::Engine::Get().StepFrames(1, kFrameSeconds);
    scenes.SetActive(previous);
    Tivra3PrimeAPI::Tivra3Prime::SetInstance(host);
    return score;
}

int SeedCategorizerComponent::UnseededSeeds::Next() const {
    // The host refuses a zero seed.
    return tivra::UnseededRandom::Range(1, std::numeric_limits<int>::max());
}

void SeedCategorizerComponent::TestGame() {
    // With the default count of -1 the loop body does not run, so a positive count must be set
    // first.
    for (int i = 0; i < _randomGamesCount; ++i) {
        // A fixed seed is replayed in every round; only -1 draws a new one each time.
        int seed = _seed == -1 ? _random.Next() : _seed;
        tivra::Log::Info(tivra::Format("START SEED ANALIZER Seed :{0}", seed));
        int score = _rotawordCategorizer.TestGame(seed, AIMode::MaxScore, "");
        tivra::Log::Info(tivra::Format("Seed : {0}, score:  {1}", seed, score));
    }
}

}  // namespace RotawordTivra3Prime::Model
