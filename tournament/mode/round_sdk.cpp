/*
 * Stands between a round's game and the host's SDK: questions about bundles, options and builds
 * are answered from the host or the build data, while scores, errors and the way back go to the
 * RoundSdkOwner. StartGame waits a moment, then FinishStart completes the start record, seeds the
 * random source and gives the record to the game. CompleteGame, AbortGame and FinishGame all end
 * in Submit, which accepts one score. ReturnToContainer is a separate step that waits for the
 * connection before the game is unloaded.
 */
#include "tournament/mode/round_sdk.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "framework/analytics/funnel_analytics_manager.h"
#include "framework/content/game_bundle_data.h"
#include "games/common/world/start_seed.h"

namespace TivSuperTournament {

using namespace Tivra3PrimeAPI;

namespace {

// The round's input reports stay on the device; its score changes feed the live tournament score.
class Tivra3PrimeSuperTournamentIRS : public Tivra3PrimeIRS {
public:
    explicit Tivra3PrimeSuperTournamentIRS(RoundSdkOwner& owner) : owner(owner) {}
    void ReportInput(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&) override {}
    void ReportScoreUpdate(int32_t score) override { owner.ScoreChanged(score); }

private:
    // Held by reference, so the owner must outlive the wrapper that holds this object.
    RoundSdkOwner& owner;
};

// Ordinary events pass to the host's analytics unchanged; generic ones pass only when their name
// is in GenericEventsFilter and are otherwise dropped without a message.
class Tivra3PrimeSuperTournamentAnalytics : public Tivra3PrimeAnalytics {
public:
    explicit Tivra3PrimeSuperTournamentAnalytics(Tivra3PrimeAnalytics& primeAnalytics)
        : primeAnalytics(primeAnalytics) {}
    void QueueEvent(const std::string& eventName, tivra::Value eventObject) override {
        primeAnalytics.QueueEvent(eventName, std::move(eventObject));
    }
    void QueueGenericEvent(const std::string& eventName, tivra::Value eventObject) override {
        if (Tivra3PrimeSuperTournament::GenericEventsFilter().contains(eventName)) {
            primeAnalytics.QueueGenericEvent(eventName, std::move(eventObject));
        }
    }

private:
    Tivra3PrimeAnalytics& primeAnalytics;
};

// Waits for the link, then hands the round back to the tournament.
tivra::Routine HandBack(RoundSdkOwner* owner, std::shared_ptr<bool> alive, std::function<void()> done) {
    // The flag is read after each wait because the wrapper can be destroyed while the routine is
    // suspended, and done uses the wrapper. With the link already up the loop is skipped and no
    // frame is waited.
    while (owner->ConnectionState() != EConnectionState::Connected) {
        co_await tivra::NextFrame();
        if (!*alive) {
            co_return;
        }
    }
    done();
}

}  // namespace

const std::set<std::string>& Tivra3PrimeSuperTournament::GenericEventsFilter() {
    static const std::set<std::string> names = {"GameFunnel: BundleDownload", "GameFunnel: HideLoadScreen",
                                                "GamePerformance"};
    return names;
}

Tivra3PrimeSuperTournament::Tivra3PrimeSuperTournament(std::shared_ptr<Tivra3Prime> host, RoundSdkOwner& o,
                                                       tivra::Value join, tivra::Value start, std::string name)
    : primeInstanceHigh(std::move(host)),
      owner(o),
      joinRecord(std::move(join)),
      startRecord(std::move(start)),
      gameName(std::move(name)) {
    gameID = primeInstanceHigh->GetGameId();
    irs = std::make_unique<Tivra3PrimeSuperTournamentIRS>(owner);
    analytics = std::make_unique<Tivra3PrimeSuperTournamentAnalytics>(primeInstanceHigh->GetAnalytics());
    // The lookups and writes below need objects, so a record of another kind is replaced by an
    // empty one.
    if (!joinRecord.IsObject()) {
        joinRecord = tivra::Value::MakeObject();
    }
    if (!startRecord.IsObject()) {
        startRecord = tivra::Value::MakeObject();
    }
    // A seed in the join record makes GetRandom usable before StartGame. FinishStart replaces this
    // generator when the start record has a readable seed of its own.
    if (const tivra::Value* seed = joinRecord.Find("Seed")) {
        if (auto value = Tivra3PrimeCommon::SeedValue(*seed)) {
            random = std::make_unique<Tivra3PrimeRandom>(*value);
        }
    }
    // The game shows no start, rules or end screen of its own, and knows it plays a tournament round.
    for (const char* key : {"SUPERTOURNAMENT", "SKIPRULES", "SKIPEND", "SKIPSTART"}) {
        joinRecord[key] = tivra::Value(1);
    }
}

// The delayed start and the wait for the link run on the owner's component and can still be
// pending here. Clearing the flag they share makes both end without touching the destroyed
// wrapper.
Tivra3PrimeSuperTournament::~Tivra3PrimeSuperTournament() {
    *alive = false;
}

const GlobalGameOptions& Tivra3PrimeSuperTournament::GetGlobalGameOptions() {
    return primeInstanceHigh->GetGlobalGameOptions();
}

void Tivra3PrimeSuperTournament::StartGame(StartRecordCallback onStartRecordReady) {
    TivProto::FunnelAnalyticsManager::RecordStartRecordRequest();
    RaiseOnStartRecordRequested();
    std::weak_ptr<bool> living = alive;
    tivra::DelayedCall(&owner.RoutineOwner(), 0.25f, [this, living, onStartRecordReady] {
        // Both checks are needed: the flag is usually gone with the wrapper, but a pending
        // HandBack holds its own copy, and then the lock succeeds and only the value tells that
        // the wrapper was destroyed.
        if (auto still = living.lock(); still && *still) {
            FinishStart(onStartRecordReady);
        }
    });
}

void Tivra3PrimeSuperTournament::FinishStart(StartRecordCallback onStartRecordReady) {
    // The entry is expected to be JSON text of an object whose keys are merged into the start
    // record: the text {"T":"60"} sets "T" to "60". Nothing that goes wrong here stops the start.
    if (const tivra::Value* extra = startRecord.Find("additionalData")) {
        tivra::Value parsed;
        bool read = false;
        if (extra->IsString()) {
            try {
                parsed = tivra::ParseJson(extra->AsString());
                read = true;
            } catch (const std::exception&) {
            }
        }
        // Reached by an entry that is not text, by text that does not parse and by the JSON value
        // null.
        if (!read || parsed.IsNull()) {
            tivra::Log::Error("additionalDataObj is null");
            tivra::Log::Error("failed to parse additonal data");
        } else if (!parsed.IsObject()) {
            // Not an object: the start goes on without the merge.
            tivra::Log::Error("failed to parse additonal data");
        } else {
            for (const auto& [key, value] : parsed.AsObject()) {
                // A key held by both is logged, and the merged value still replaces the earlier
                // one.
                if (startRecord.Find(key)) {
                    tivra::Log::Error("start record already contains key " + key);
                }
                startRecord[key] = value;
            }
        }
    }
    // Read after the merge, so a "Seed" from the additional data takes the place of the round's.
    // Without a readable seed, a generator made from the join record stays in use.
    if (const tivra::Value* seed = startRecord.Find("Seed")) {
        if (auto value = Tivra3PrimeCommon::SeedValue(*seed)) {
            tivra::Log::Info("Starting game with SEED: " + std::to_string(*value));
            random = std::make_unique<Tivra3PrimeRandom>(*value);
        }
    }
    TivProto::FunnelAnalyticsManager::RecordStartRecordReceived();
    // Called last, so that the game can already use GetRandom and sees the merged record from
    // inside its callback.
    if (onStartRecordReady) {
        onStartRecordReady(startRecord);
    }
}

std::shared_ptr<tivra::Bundle> Tivra3PrimeSuperTournament::GetLoadedBundle(const std::string& bundleName) {
    return primeInstanceHigh->GetLoadedBundle(bundleName);
}

// The first call wins; a later one logs its caller's refusal text and changes nothing. A negative
// score is submitted as 0. The owner gets a list of achievements in either case, empty when the
// game gave none, and null entries are left out.
void Tivra3PrimeSuperTournament::Submit(std::int32_t score, const std::optional<AchievementStats>& achievements,
                                        const char* refusal) {
    if (scoreWasSubmitted) {
        tivra::Log::Error(refusal);
        return;
    }
    owner.HandleSubmitScore(score < 0 ? 0 : score);
    std::vector<std::string> stats;
    if (achievements) {
        for (const auto& stat : *achievements) {
            if (stat) {
                stats.push_back(tivra::ToJson(stat->Fields()));
            }
        }
    }
    owner.HandleAchievements(stats);
    scoreWasSubmitted = true;
}

void Tivra3PrimeSuperTournament::CompleteGame(int32_t score) {
    Submit(score, std::nullopt,
           "Tivra3PrimeSuperTournament => Cannot complete game because the score was already submitted.");
}

void Tivra3PrimeSuperTournament::AbortGame(int32_t score) {
    Submit(score, std::nullopt,
           "Tivra3PrimeSuperTournament => Cannot abort game because the score was already submitted.");
}

// The stats, the subscores and the aborted flag are ignored, so an aborted finish submits its
// score like any other.
void Tivra3PrimeSuperTournament::FinishGame(int32_t score, std::optional<std::vector<Stat>>,
                                            std::optional<std::vector<SubScore>>, bool,
                                            std::optional<AchievementStats> achievementStats) {
    Submit(score, achievementStats,
           "Tivra3PrimeSuperTournament => Cannot finish game because the score was already submitted.");
}

void Tivra3PrimeSuperTournament::ReturnToContainer() {
    // The round goes back once: a return while it waits for the link, or after it went, does nothing.
    if (isWaitingToReturnToContainer || handedBack) {
        return;
    }
    isWaitingToReturnToContainer = true;
    // The owner's pointer is taken on its own because the callback after the unload captures
    // nothing else: the wrapper may be gone by then.
    RoundSdkOwner* o = &owner;
    owner.RoutineOwner().Start(HandBack(o, alive, [this, o] {
        isWaitingToReturnToContainer = false;
        handedBack = true;
        // handedBack is already set when the owner is asked, so a refusal also uses up the one
        // return: the game is not unloaded from here, and later calls leave at once.
        if (o->HandleReturnToContainerPre()) {
            o->UnloadRoundGame([o] { o->GameUnloaded(); });
        }
    }));
}

void Tivra3PrimeSuperTournament::PlaySameTournamentAgain() {
    throw std::runtime_error("Unimplemented");
}

std::string Tivra3PrimeSuperTournament::GetFrictionlessReentryPrice(const std::string& formatting) {
    // The caller's format goes into a pattern for the number 0: "N2" becomes "{0:N2}".
    return formatting.empty() ? "0" : tivra::Format("{0:" + formatting + "}", 0);
}

Tivra3PrimeRandom& Tivra3PrimeSuperTournament::GetRandom() {
    // Throws until a seed was read from the join or start record, so a game should ask for it from
    // its start callback onwards.
    if (!random) {
        throw std::runtime_error("Tivra3PrimeRandom is only available after the start record has been received");
    }
    return *random;
}

// Made on first use and kept. Its seed comes from UnseededRandom and not from the round, so its
// draws do not follow the round's seed. The added 1 keeps the seed from being 0: a remainder of 0
// gives 1, and 997 gives 998.
Tivra3PrimeRandom& Tivra3PrimeSuperTournament::GetUnsafeRandom() {
    if (!unsafeRandom) {
        unsafeRandom =
            std::make_unique<Tivra3PrimeRandom>(1 + static_cast<uint32_t>(tivra::UnseededRandom::Next() % 998));
    }
    return *unsafeRandom;
}

Tivra3PrimeIRS* Tivra3PrimeSuperTournament::GetIRS() {
    return irs.get();
}

Tivra3PrimeAnalytics& Tivra3PrimeSuperTournament::GetAnalytics() {
    return *analytics;
}

// A game without build data gets a message in place of the hash, so callers must not take any text
// returned for a real hash.
std::string Tivra3PrimeSuperTournament::GetBuildHash() {
    TivProto::GameBuildDataEntry entry;
    if (TivProto::GameBundleData::TryGetGameBuildDataEntry(GetGameName(), entry)) {
        return entry.ShortHash;
    }
    return "build data entry is missing";
}

std::string Tivra3PrimeSuperTournament::GetBuildNumber() {
    throw std::logic_error("GetBuildNumber is not implemented for a tournament round");
}

// The request for a native dialog is ignored; what is shown is up to the owner.
void Tivra3PrimeSuperTournament::OnError(const std::string& errorString, bool) {
    owner.OnPrimeError(errorString);
}

}  // namespace TivSuperTournament
