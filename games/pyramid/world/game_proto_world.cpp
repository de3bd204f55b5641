/*
 * Connects the rules to the engine, the SDK and the screens. A join record becomes DataConfig, a
 * start record becomes a seed and then the start sequence, and OnUpdate passes frame time to the
 * game once it exists. Calls from the rules go out again through output for sound, telemetry and
 * score, through View for visuals, and through gameTimer for the clock. GameOver hands the result
 * to the host before the end sequence starts, and it needs both currentGame and DataConfig to be
 * there.
 */
#include "games/pyramid/world/game_proto_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/clock_of.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/presentation_or_none.h"
#include "games/common/world/return_to_host.h"
#include "games/common/world/start_seed.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeStonerise {

using Tivra3PrimeAPI::Tivra3Prime;

void GameProtoWorld::Init() {
    ProtoWorld::Init();
    // This game's input log writes whole pixels.
    output.inputTelemetry.positionFormat = "0";
    InitMgr(gameTimer, false);
    InitMgr(poolsManager, true);
    SetFixedDeltaTime();
}

void GameProtoWorld::SetFixedDeltaTime() {
    // Saved before it is overwritten. A second call without a restore between would save 0.008 as
    // the step to go back to.
    backupFixedDeltaTime = tivra::Time::FixedDeltaTime();
    tivra::Time::SetFixedDeltaTime(0.008f);
}

void GameProtoWorld::RestoreFixedDeltaTime() {
    tivra::Time::SetFixedDeltaTime(backupFixedDeltaTime);
}

void GameProtoWorld::OnDestroy() {
    // The fixed step belongs to the engine, not to this world, so it would otherwise stay at 8 ms
    // for whatever runs next.
    RestoreFixedDeltaTime();
    ProtoWorld::OnDestroy();
}

Presentation& GameProtoWorld::View() {
    // The visual calls below go through here, so none of them has to test whether an interface is
    // set.
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

const Presentation& GameProtoWorld::View() const {
    return Tivra3PrimeCommon::PresentationOrNone(presentation);
}

void GameProtoWorld::SetSeed(uint32_t seed) {
    tivra::Log::Info(tivra::Format("SEED: {0}", seed));
    Tivra3PrimeRandom.emplace(seed);
    const uint32_t kingSeed = Tivra3PrimeRandom->GetNext();
    // A first draw of 0 would be no seed at all; the pictures then take the next stream.
    Tivra3PrimeRandom_KingArt.emplace(kingSeed != 0 ? kingSeed : 1u);
    // Starting over hides the draw made for the pictures: whoever uses the main stream next gets
    // the seed's first number, not its second.
    Tivra3PrimeRandom->Reset();
}

void GameProtoWorld::OnJoinRecordReceived(const tivra::Value& joinRecord) {
    DataConfig = std::make_unique<GameDataLocker>(joinRecord);
}

void GameProtoWorld::OnAssetsReady() {
    // A join record that has already arrived wins. Otherwise the SDK is asked for it, and without
    // an SDK an empty object stands in, so DataConfig is set from here on.
    if (!DataConfig) {
        auto sdk = Tivra3Prime::Instance();
        DataConfig = std::make_unique<GameDataLocker>(sdk ? sdk->GetJoinRecord() : tivra::Value::MakeObject());
    }
    // The PLAY button's sound and the sounds and the tune that the pyramid's building starts with are read now, not
    // in the frames that first play them.
    output.ReadAhead(Owner(), {"SoundStartButton", "GameBackgroundAppears", "CardSetup", "CardLand"}, {"MusicInGame"});
}

void GameProtoWorld::StartGame(const tivra::Value& startRecord) {
    // Covers a launch still under way as well as a game already made, so a repeated start record
    // neither reseeds the streams nor deals twice.
    if (currentGame || startSequence.IsRunning()) {
        return;
    }
    // A seed that can't be used arrives as an exception. It is logged and reported, and no
    // sequence is started, so the guard above would still let a later start record through.
    try {
        const uint32_t seed = Tivra3PrimeCommon::StartSeed(startRecord);
        SetSeed(seed);
    } catch (const std::exception& error) {
        tivra::Log::Error(std::string("Pyramid: ") + error.what());
        if (auto sdk = Tivra3Prime::Instance()) {
            sdk->OnError(error.what(), false);
        }
        return;
    }
    startSequence = Start(StartSequence(startRecord));
}

void GameProtoWorld::OnUpdate() {
    if (currentGame) {
        currentGame->Update(tivra::Time::DeltaTime());
    }
}

void GameProtoWorld::EndEarly() {
    // The gameEnded test makes a second press do nothing, so one game adds at most one early quit.
    // Passing true adds one to a stored count, and HasQuitBefore turns true from the third.
    if (currentGame && !currentGame->gameEnded) {
        PlayerSettings::SetHasQuitBefore(true);
        currentGame->GameOver(false, true);
    }
}

void GameProtoWorld::ReturnToContainer() {
    Tivra3PrimeCommon::ReturnToHost(poolsManager);
}

// --- rules output

void GameProtoWorld::PlaySound(std::string_view key) {
    PlayNamedSound(key);
}

void GameProtoWorld::PlaySoundDelayed(std::string_view key, float delay) {
    PlayNamedSound(key, delay);
}

void GameProtoWorld::PlayNamedSound(std::string_view key, float delay, float pitch) {
    tivra::AudioSource* source = output.PlaySound(Owner(), key, delay, pitch);
    // Only the deal sound is remembered, because StopDealSound must be able to cut it short. If no
    // source comes back, the earlier reference stays.
    if (key == "CardSetup" && source) {
        deckSpawnSound = tivra::Ref(source);
    }
}

void GameProtoWorld::PlayMusic(std::string_view key) {
    output.PlayMusic(Owner(), key);
}

void GameProtoWorld::StopDealSound() {
    if (tivra::AudioSource* source = deckSpawnSound.TryGet()) {
        source->Stop(0.05);
    }
}

void GameProtoWorld::Vibrate(Vibration kind) {
    Tivra3PrimeCommon::CardWorldOutput::Vibrate(int(kind));
}

void GameProtoWorld::ScoreFlyout(int points, tivra::Vec3 at, float delay, bool toHud) {
    View().ScoreFlyout(points, at, delay, toHud);
}
void GameProtoWorld::UndoFlyout(int points) {
    // An unusual amount is only logged; it is still shown. Zero passes without a log entry.
    if (points > 0 && points != 50) {
        tivra::Log::Error(tivra::Format("unexpected score {0} we only handle 50", points));
    }
    View().UndoFlyout(points);
}
void GameProtoWorld::TimeBonusFlyout(int points) {
    View().TimeBonusFlyout(points);
}
void GameProtoWorld::MatchEffect(int artIndex, bool king, tivra::Vec3 at, float delay) {
    View().MatchEffect(artIndex, king, at, delay);
}
void GameProtoWorld::MatchPraise(float intensity) {
    View().MatchPraise(intensity);
}
void GameProtoWorld::StoneFailed(int stone) {
    View().StoneFailed(stone);
}
void GameProtoWorld::StoneDeath(int stone, float delay) {
    View().StoneDeath(stone, delay);
}
void GameProtoWorld::Message(std::string_view text, float sizeFactor) {
    View().Message(text, sizeFactor);
}
void GameProtoWorld::ClockStarted() {
    View().ClockStarted();
}
bool GameProtoWorld::OpenTip(Tip tip) {
    return View().OpenTip(tip);
}
bool GameProtoWorld::TipOpen(Tip tip) const {
    return View().TipOpen(tip);
}
void GameProtoWorld::CloseTip(Tip tip) {
    View().CloseTip(tip);
}
void GameProtoWorld::CloseAllTips() {
    View().CloseAllTips();
}
void GameProtoWorld::ExtendTip(Tip tip, float seconds) {
    View().ExtendTip(tip, seconds);
}
bool GameProtoWorld::MenuOpen() const {
    return View().MenuOpen();
}

void GameProtoWorld::ReportInput(std::string_view action, const Pointer& pointer, std::string_view key,
                                 std::string_view value) {
    output.ReportInput(action, pointer, key, value);
}
void GameProtoWorld::ReportDragStart(const Pointer& pointer) {
    output.ReportDragStart(pointer);
}
void GameProtoWorld::ReportDrag(const Pointer& pointer) {
    output.ReportDrag(pointer);
}
void GameProtoWorld::ReportScore(int score) {
    output.ReportScore(score);
}

int GameProtoWorld::GetStored(std::string_view key, int defaultValue) const {
    // A string_view need not end in a null character, so the key is copied into a string first.
    // The temporary lives until the call returns.
    return PlayerSettings::GetInt(std::string(key).c_str(), defaultValue);
}
void GameProtoWorld::SetStored(std::string_view key, int value) {
    PlayerSettings::SetInt(std::string(key).c_str(), value);
}

// An empty result means not known yet as well as not available. GetHintTime relies on that and
// asks again each frame for a limited time.
std::optional<float> GameProtoWorld::LifetimeBest() const {
    auto sdk = Tivra3Prime::Instance();
    if (!sdk) {
        return std::nullopt;
    }
    auto& scores = sdk->GetHighScoreGetter();
    if (scores.GetStatus() != Tivra3PrimeAPI::Tivra3PrimeHighscoresStatus::COMPLETE) {
        return std::nullopt;
    }
    return scores.GetLifetimeHighscore();
}

// --- clock

float GameProtoWorld::TimeRemaining() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).TimeRemaining();
}
float GameProtoWorld::MaxTime() const {
    return Tivra3PrimeCommon::ClockOf(gameTimer).MaxTime();
}
void GameProtoWorld::Stop() {
    Tivra3PrimeCommon::ClockOf(gameTimer).Stop();
}
void GameProtoWorld::EndPregame() {
    Tivra3PrimeCommon::ClockOf(gameTimer).SkipPregame(true);
}

// --- submission

void GameProtoWorld::GameOver(const GameScore& score, bool won, bool aborted) {
    std::vector<Tivra3Prime::Stat> stats;
    for (const Stat& s : GetStats(score)) {
        stats.push_back({s.name, s.value});
    }
    // Adapts the round's stats to the SDK's type: the fields are put into a value only when Fields
    // is called. The shared pointer lets the object outlive this method.
    struct Achievements : Tivra3Prime::AchievementStat {
        AchievementStatsForRound stats;
        tivra::Value Fields() const override {
            tivra::Value v = tivra::Value::MakeObject();
            v["FinalScore"] = stats.FinalScore;
            v["NumberOfRedraws"] = stats.NumberOfRedraws;
            v["MaxStreak"] = stats.MaxStreak;
            v["GameSolved"] = stats.GameSolved;
            v["ElapsedTimeSeconds"] = stats.ElapsedTimeSeconds;
            v["StonesRemainingBonus"] = stats.StonesRemainingBonus;
            v["LastMatchMadeWithHeldStone"] = stats.LastMatchMadeWithHeldStone;
            return v;
        }
    };
    auto achievements = std::make_shared<Achievements>();
    // Whether the last match used the held stone is read from the running game, so currentGame
    // must not be released before this point.
    achievements->stats = GetAchievementStats(score, currentGame->LastMatchMadeWithHeldStone);
    Tivra3PrimeCommon::FinishWithHost(score.TotalScore, stats, GetSubScores(score, *DataConfig), aborted,
                                      Tivra3Prime::AchievementStats{achievements});
    // StartGameHintRoutine doesn't check for the end of the game, so left running it could open
    // its tips during the end sequence.
    CardHintHandle.Stop();
    if (won) {
        Start(WinSequence());
    } else {
        // Tells a loss on time from other losses: 0 seconds left gives true, while quitting with
        // 12.5 seconds left gives false.
        Start(LoseSequence(!(TimeRemaining() > 0)));
    }
}

void GameProtoWorld::RecordGameResult(const GameScore& score) {
    tivra::Value data = tivra::Value::MakeObject();
    data["Pyramid Completed"] = score.WonGame;
    data["Final Score"] = score.TotalScore;
    data["Game Duration"] = score.GameDuration;
    data["Stones Remaining Score"] = score.CardRemainingBonus;
    data["Max Streak"] = score.MaxStreak;
    data["Number Of Redraws"] = score.NumberOfRedraws;
    data["Pyramid Completed With Held Stone"] = score.CompletedWithHeldStone;
    // Counts each recorded result, even when there is no SDK to queue the event with.
    ++analyticsSent;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueGenericEvent("Stonerise Game Metrics", data);
    }
}

}  // namespace Tivra3PrimeStonerise
