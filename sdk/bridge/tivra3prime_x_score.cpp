// Score submission of the host implementation: once per launch, enciphered, then the after-score work.

#include "engine/core/crypto.h"
#include "engine/core/log.h"
#include "sdk/bridge/framework_links.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/bridge/nimbrel.h"
#include "sdk/bridge/tivra3prime_x.h"
#include "sdk/container/player_storage_fetcher.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"

namespace Tivra3PrimeAPI {

using tivra::Log;
using tivra::Value;

namespace {

// The score record and the score message carry their flags as the texts "True" and "False", not as
// JSON booleans, so a reader has to compare strings.
const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// Plain end of a game, with no stats or sub-scores. Whichever of CompleteGame, AbortGame and
// FinishGame comes first takes the launch's single submission; after an AbortGame, for example,
// this one only logs and returns.
void Tivra3PrimeX::CompleteGame(int32_t score) {
    if (_scoreWasSubmitted) {
        Log::Error("Tivra3PrimeX => Cannot complete game because the score was already submitted.");
        return;
    }
    SubmitScore(CreateScoresJson(score, false, std::nullopt, std::nullopt, std::nullopt));
}

// Differs from CompleteGame only in the aborted flag; the score is still sent and still uses up
// the submission.
void Tivra3PrimeX::AbortGame(int32_t score) {
    if (_scoreWasSubmitted) {
        Log::Error("Tivra3PrimeX => Cannot abort game because the score was already submitted.");
        return;
    }
    SubmitScore(CreateScoresJson(score, true, std::nullopt, std::nullopt, std::nullopt));
}

void Tivra3PrimeX::FinishGame(int32_t score, std::optional<std::vector<Stat>> stats,
                              std::optional<std::vector<SubScore>> subscores, bool aborted,
                              std::optional<AchievementStats> achievementStats) {
    if (_scoreWasSubmitted) {
        Log::Error("Tivra3PrimeStubX => Cannot finish game because the score was already submitted.");
        return;
    }
    // All three are cleared together, so the record goes out without expandedResults and the
    // stats-without-subscores error in CreateScoreString isn't logged either.
    if (GetGlobalGameOptions().expandedResultsOptions.Disabled) {
        stats.reset();
        subscores.reset();
        achievementStats.reset();
    }
    SubmitScore(CreateScoresJson(score, aborted, stats, subscores, achievementStats));
}

// Does the once-per-launch work and leaves the building of the text to CreateScoreString. The
// result must be handed to SubmitScore, because from here on the launch counts as submitted.
std::string Tivra3PrimeX::CreateScoresJson(int32_t score, bool aborted, const std::optional<std::vector<Stat>>& stats,
                                           const std::optional<std::vector<SubScore>>& subscores,
                                           const std::optional<AchievementStats>& achievementStats) {
    // Tested before any state changes, so a throw here leaves _scoreWasSubmitted false.
    if (!_fraudLogManager) {
        throw std::logic_error("a score was submitted before the join record");
    }
    // A score of -5 is logged, entered in the fraud log as "-5" with "0" beside it, and submitted
    // as 0. The entry has to be made before score is overwritten, or the original value would be
    // lost.
    if (score < 0) {
        Log::Error("Tivra3PrimeX => Invalid negative score " + std::to_string(score) +
                   " blocked from submission. Clamping to 0.");
        _fraudLogManager->AddEntry("negative_score_blocked", std::to_string(score), "0", "clamped_to", "0");
        score = 0;
    }
    _scoreWasSubmitted = true;
    // Comes after the clamp so that a negative_score_blocked entry is already in the log when the
    // batch is submitted.
    _fraudLogManager->SubmitLogBatch(true);
    return CreateScoreString(score, aborted, true, stats, subscores, achievementStats);
}

// Builds the plain record, then wraps its enciphered form in the message for the host. It neither
// checks nor sets _scoreWasSubmitted and doesn't clamp, but it does pass the record to the
// container loader, so a call has an effect beyond the returned text.
std::string Tivra3PrimeX::CreateScoreString(int32_t score, bool aborted, bool final,
                                            const std::optional<std::vector<Stat>>& stats,
                                            const std::optional<std::vector<SubScore>>& subscores,
                                            const std::optional<AchievementStats>& achievementStats) {
    Value record = Value::MakeObject();
    record["score"] = score;
    record["aborted"] = BoolText(aborted);
    record["final"] = BoolText(final);
    // Sub-scores decide whether expandedResults exists at all: key stats and achievement stats are
    // written only inside it and are dropped when subscores is empty. An engaged but empty list
    // still produces the object, with an empty subScores array.
    if (subscores) {
        Value expanded = Value::MakeObject();
        // Sub-scores without key stats keep their sub-scores, under an empty list of stats.
        Value keyStats = Value::MakeArray();
        for (const Stat& stat : stats.value_or(std::vector<Stat>{})) {
            Value s = Value::MakeObject();
            s["name"] = stat.name;
            s["value"] = stat.value;
            keyStats.Push(s);
        }
        Value subs = Value::MakeArray();
        for (const SubScore& sub : *subscores) {
            Value s = Value::MakeObject();
            s["name"] = sub.name;
            s["description"] = sub.description;
            s["value"] = sub.value;
            subs.Push(s);
        }
        expanded["keyStats"] = keyStats;
        expanded["subScores"] = subs;
        if (achievementStats) {
            Value achievements = Value::MakeArray();
            for (const auto& achievement : *achievementStats) {
                // An empty slot becomes {} instead of being skipped, so each achievement keeps its
                // position in the array.
                achievements.Push(achievement ? achievement->Fields() : Value::MakeObject());
            }
            expanded["achievementStats"] = achievements;
        }
        record["expandedResults"] = expanded;
    } else if (stats) {
        Log::Error("receieved stats without subscores - subscores are always expected");
    }
    // The loader gets the record in plain form, before it is enciphered. Without a loader the step
    // is skipped and the host message is still built.
    if (auto* loader = Tivra3PrimeContainerCommonLoader::Instance()) {
        loader->SubmitScore(record);
    }
    // The whole record is turned into JSON text and enciphered with the launch's key; Base64 then
    // lets the envelope travel as an ordinary JSON string. In the message, "score" is therefore
    // this envelope and not a number, while "final" is repeated outside it and can be read without
    // the key.
    std::string envelope = Nimbrel::Encrypt(tivra::ToJson(record), key);
    Value message = Value::MakeObject();
    message["score"] = tivra::Base64Encode(envelope);
    message["final"] = BoolText(final);
    return tivra::ToJson(message);
}

// The host gets the score first; profiling, replay and settings work follow it.
void Tivra3PrimeX::SubmitScore(const std::string& scoreJson) {
    HostNativeAPI::scoreUpdate(scoreJson);
    FrameworkLinks::RecordPerformanceProfiler("GamePerformance");
    if (FrameworkLinks::ReplayManagerExists()) {
        FrameworkLinks::OnSubmitScore();
    }
    SubmitGameSettings();
}

void Tivra3PrimeX::SubmitGameSettings() {
    // Unchanged settings are not pushed, and the dirty state is looked at only on a supported
    // platform.
    if (!Tivra3PrimeSyncedStorage::IsCurrentPlatformSupported() || !_localStorage->IsDirty()) {
        return;
    }
    auto* loader = Tivra3PrimeContainerCommonLoader::Instance();
    if (!loader) {
        return;
    }
    // Recorded only once a loader is there to run the push, so the early returns above leave no
    // push without an outcome in the records.
    FrameworkLinks::RecordGameSettingsPush();
    // The upload works from a snapshot taken now. Neither callback captures this object, so they
    // can run after the launch's object is gone.
    loader->Start(Container::PlayerStorageFetcher::Push(
        _gameId, _localStorage->GetUploadSnapshot(), [] { FrameworkLinks::RecordGameSettingsPushSucceed(); },
        [](const std::string& error, const std::string& data) {
            Log::Error("[PlayerStorageFetcher] Fail to Push player storage Error: " + error + "\n Data: " + data);
            FrameworkLinks::RecordGameSettingsPushFailed(error, data);
        },
        6, 3));
}

}  // namespace Tivra3PrimeAPI
