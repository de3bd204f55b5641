// The game's flow: its states, the start of play, the clock, each spot, the wait after a kick and the end sequence.
#include "games/fieldgoal/world/game_controller.h"

#include "games/fieldgoal/world/game_delegates.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "games/common/services/stored_settings.h"
#include "games/common/world/finish_with_host.h"
#include "games/common/world/return_to_host.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/camera_controller.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/intro_outro.h"
#include "games/fieldgoal/world/pigeon.h"
#include "games/fieldgoal/world/player_jig.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/powerup_mgr.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeFieldGoalKicker {

using Tivra3PrimeCommon::StoredSettings;

namespace {

// The wind while the title is up: a light breeze across the field, for the flags.
const tivra::Vec3 kStartScreenWind{2.5f, 0, 1};

// The one achievement record of a game, sent by field name.
struct AchievementStatsForRound : Tivra3PrimeAPI::Tivra3Prime::AchievementStat {
    // Held by value, so the record does not depend on the controller's finalScore once it has been
    // handed over.
    GameScore score;
    // The keys are the names the host receives, so renaming one changes what is sent. Two differ
    // from their source: MissCount carries TotalStrikes and KicksMade carries TotalKicks.
    tivra::Value Fields() const override {
        tivra::Value v = tivra::Value::MakeObject();
        v["FinalScore"] = score.TotalScore;
        v["LongestKickDistance"] = score.LongestKick;
        v["MissCount"] = score.TotalStrikes;
        v["KicksMade"] = score.TotalKicks;
        v["CompletedAllKicks"] = score.CompletedAllKicks;
        v["LongestPigeonDistance"] = score.LongestPigeonDistance;
        v["MaxPowerUpsInSingleKick"] = score.MaxPowerUpsInSingleKick;
        v["PerfectKickCount"] = score.PerfectKicks;
        return v;
    }
};

}  // namespace

// The new state is stored before anyone is told, so a listener that asks the controller already
// sees it. The hub hears first, then the intro, and the view's sound and the title wind follow.
// Without a world the state still changes, but nothing is announced.
void GameController::SetGameState(EGameState value) {
    gameState = value;
    FGWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    Presentation& view = w->View();
    w->Delegates().EmitGameStateChanged(value);
    if (Intro* i = intro.TryGet()) {
        i->OnGameStateChanged(value);
    }
    switch (value) {
        case EGameState::Init:
        case EGameState::Intro:
            view.SetAmbience(false);
            view.SetStartScreenLoop(value == EGameState::Intro);
            // This breeze stays until the first BeginShot replaces it with the wind of the first
            // kick.
            wind = kStartScreenWind;
            w->Delegates().EmitWindChanged(Wind());
            break;
        case EGameState::Game:
        case EGameState::Ending:
            view.SetStartScreenLoop(false);
            // Ending shares this case with Game, but in a daily kick it leaves music and ambience
            // untouched.
            if (value == EGameState::Game || !w->Config().DailyKick.Get()) {
                view.PlayMusic(w->globalConfig->MusicInGame);
                view.SetAmbience(true);
            }
            break;
        case EGameState::Fini:
            view.SetAmbience(false);
            break;
    }
}

void GameController::StartIntro() {
    SetGameState(EGameState::Intro);
    // A missing node or camera leaves the view where it was; the intro state is entered either
    // way.
    if (tivra::SceneObject* node = introCameraNode.TryGet(); node && mainCamera) {
        mainCamera->SnapTo(*node);
    }
}

void GameController::StartGame() {
    FGWorld* w = world.TryGet();
    // The main stream exists only once the start record has been applied, so an early call does
    // nothing. A game that is ending or over cannot be started again from here.
    if (!w || !w->MainStream() || gameState == EGameState::Ending || gameState == EGameState::Fini) {
        return;
    }
    const DataLockerConfig& config = w->Config();
    SetGameState(EGameState::Game);
    GameState& s = w->gameState;
    s.Reset();
    // Each write announces itself: the clock, the counters and the strikes show the new game.
    s.SetTimeRemaining(float(config.GameTime.Get()));
    s.SetKickCount(config.KickCount.Get());
    s.SetStrikeLimit(config.StrikeLimit.Get());
    s.SetKickIndex(0);
    s.SetStrikes(0);
    s.SetPauseTimeRemaining(float(config.PauseTimeLimit.Get()));
    GameDelegates& hub = w->Delegates();
    if (PlayerJig* j = jig.TryGet()) {
        // Set before BeginShot, so that the first MoveToShot already finds it.
        j->YawToGoal = config.ProgressionMode() == EProgressionMode::AroundTheWorld;
    }
    shotTime = 0;
    // Must come before BeginShot, which looks up kick 0 in KickSpecs for the wind in every mode
    // and for the spot when going around the world.
    KickSpecs = PopulateGameState(config, *w->tuning, *w->powerupLibrary, *w->MainStream(), *w->SecondaryStream());
    BeginShot(EAdvanceShotType::FirstShot);
    // Raised after the first spot is laid out, so a listener to the start finds the distance and
    // the wind of the first kick already set.
    s.HasGameStarted = true;
    hub.EmitGameStarted();
    SpawnPigeon();
    if (config.DailyKick.Get()) {
        w->View().ShowDailyKickPopup(true);
    }
}

Ball* GameController::LiveBall() const {
    return liveBall.TryGet();
}

tivra::Vec3 GameController::Wind() const {
    // Suppression masks the wind and does not erase it: the stored value stays and shows again
    // once the mask is lifted.
    return windSuppressed ? tivra::Vec3(0, 0, 0) : wind;
}

void GameController::SetWindSuppressed(bool suppressed) {
    windSuppressed = suppressed;
    if (FGWorld* w = world.TryGet()) {
        w->Delegates().EmitWindChanged(Wind());
    }
}

// Looks the kick up by the current index, so the index has to be advanced first. The world is used
// unchecked; BeginShot has tested it before calling.
void GameController::UpdateWind(float shotYards) {
    FGWorld* w = world.TryGet();
    wind = KickWind(KickAt(KickSpecs, w->gameState.KickIndex()), shotYards, *w->tuning);
    w->Delegates().EmitWindChanged(Wind());
}

void GameController::OnUpdate() {
    // Play runs on scaled time and the pause allowance on unscaled time, so slowing or stopping
    // the game's time does not stop the pause from being charged.
    Tick(tivra::Time::DeltaTime(), tivra::Time::UnscaledDeltaTime());
}

// The order matters: the pause is charged first, then the controls step, and the check for an
// expired clock comes last, so it sees the time and control state this tick has produced.
void GameController::Tick(float dt, float unscaledDt) {
    FGWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // AppSuspended sets this after charging the time away. Skipping one tick keeps a long first
    // frame from charging the same absence twice.
    if (ignoreNextTick) {
        ignoreNextTick = false;
        return;
    }
    GameState& s = w->gameState;
    if (!pendingPickups.empty()) {
        BindPending();
    }
    if (w->InGameSettings() && gameState == EGameState::Game) {
        // The pause allowance runs first; after it the pause costs the clock.
        float charge = unscaledDt;
        // With 0.3 s of allowance left and a frame of 0.5 s, the allowance drops to 0 and the
        // other 0.2 s comes off the clock.
        const float allowance = std::min(s.PauseTimeRemaining(), charge);
        s.SetPauseTimeRemaining(s.PauseTimeRemaining() - allowance);
        charge -= allowance;
        if (charge > 0 && s.TimeRemaining() > 0) {
            s.SetTimeRemaining(s.TimeRemaining() - charge);
            if (s.TimeRemaining() <= 0) {
                // With no free time left, a game still in BeforeFirstAction moves on to
                // ReadyToShoot at its next step, where the check at the end of Tick can end it.
                s.FreeTimeRemaining = 0;
                w->View().CloseSettings();
                w->GameSettingsScreenClosed();
            }
        }
    }
    if (gameState == EGameState::Game && w->UIState() == EUIState::Game) {
        ControlStep(dt);
    }
    // A clock at zero ends the game just from these two states, so a ball in flight still lands
    // and counts. The end then comes once the next spot is ready.
    if (gameState == EGameState::Game && s.TimeRemaining() <= 0 &&
        (state == EControlState::Idle || state == EControlState::ReadyToShoot)) {
        EndGame(EEndgameType::OutOfTime);
    }
}

// Called by Tick only while both the game state and the interface state are Game, so nothing here
// moves while the settings are up.
void GameController::ControlStep(float dt) {
    FGWorld* w = world.TryGet();
    GameState& s = w->gameState;
    // The clock stands still in BeforeFirstAction, which spends free time instead, and in
    // DraggingLastShot, where it has already run out. The flag is worked out before the switch, so
    // a state entered below is first charged on the next step.
    const bool clockRuns = state == EControlState::ReadyToShoot || state == EControlState::Dragging ||
                           state == EControlState::PreShot || IsShotState(state);
    if (clockRuns && dt > 0) {
        s.SetTimeRemaining(s.TimeRemaining() - dt);
    }
    switch (state) {
        case EControlState::Idle:
            SetState(EControlState::BeforeFirstAction);
            break;
        case EControlState::BeforeFirstAction:
            s.FreeTimeRemaining -= dt;
            if (s.FreeTimeRemaining <= 0) {
                s.FreeTimeRemaining = 0;
                SetState(EControlState::ReadyToShoot);
                w->View().ShowDailyKickPopup(false);
                w->Delegates().EmitBeforeFirstActionExpired();
            }
            break;
        case EControlState::Dragging:
            PullStep(dt);
            // The state is tested again because PullStep may have changed it; a pull that is
            // already over must not be turned back into a drag.
            if (state == EControlState::Dragging && s.TimeRemaining() <= 0) {
                SetState(EControlState::DraggingLastShot);
            }
            break;
        case EControlState::DraggingLastShot:
            s.FreeTimeRemaining -= dt;
            PullStep(dt);
            // Free time is the grace for a pull that was under way when the clock ran out. When it
            // is used up the drag is ended for the player.
            if (state == EControlState::DraggingLastShot && s.FreeTimeRemaining <= 0) {
                EndDragging();
            }
            break;
        case EControlState::PreShot:
            // The kick goes when the kick's display has played its release (`PreShotComplete` on the hub).
            shotTime += dt;
            break;
        case EControlState::ShotA:
        case EControlState::ShotBFollow:
        case EControlState::ShotCDrop:
            shotTime += dt;
            CameraStep(dt);
            break;
        default:
            break;
    }
}

// Lays out the next kick from the outcome of the last one: index, then distance and sideways
// offset, then kicker, wind and power-ups. The index has to move first, because the schedule and
// the wind are both looked up by it. Without a world or a jig nothing changes, the control state
// included.
void GameController::BeginShot(EAdvanceShotType advance) {
    FGWorld* w = world.TryGet();
    PlayerJig* j = jig.TryGet();
    if (!w || !j) {
        return;
    }
    const DataLockerConfig& config = w->Config();
    GameState& s = w->gameState;
    const bool aroundTheWorld = config.ProgressionMode() == EProgressionMode::AroundTheWorld;
    const EGameMode mode = config.GameMode();
    currentProjectBallResult.Result = EProjectBallCategory::None;
    // The current spot is the starting value, so a case that sets neither number kicks again from
    // the same place.
    float yards = float(s.CurrentShotYards());
    float lateral = float(s.CurrentShotLateralYards());
    // Reads the index at the moment of the call, so each case advances it before calling this.
    auto fromSchedule = [&] {
        const KickSpec& spec = KickAt(KickSpecs, s.KickIndex());
        yards = spec.ShotYards;
        lateral = spec.ShotLateral;
    };
    // Outside the scheduled mode the next spot shifts sideways with the recorded x of the last
    // ball, converted from metres: 2 m is about 2.19 yards, then scaled by the tuning factor.
    const float lateralAfterMake = MetersToYards(lastPosOnEnterTrigger.x) * w->tuning->LateralOffsetFactor;
    switch (advance) {
        case EAdvanceShotType::FirstShot:
            s.SetKickIndex(0);
            if (aroundTheWorld) {
                fromSchedule();
            } else {
                yards = float(config.FirstShotYards.Get());
                lateral = 0;
            }
            // The warning is remembered in the stored settings, so it shows once and not in every
            // Turbo game.
            if (mode == EGameMode::Turbo && StoredSettings::GetInt(FGWorld::kTurboWarningKey, 0) != 1) {
                StoredSettings::SetInt(FGWorld::kTurboWarningKey, 1);
                w->View().DisplayMessageLong("MISS AND GAME OVER", 0.8f);
            }
            break;
        case EAdvanceShotType::ShotMade:
            s.SetKickIndex(s.KickIndex() + 1);
            if (aroundTheWorld) {
                fromSchedule();
            } else {
                // Steps back from the jig's own distance: with an increment of 5, a make from 40
                // yards leads to 45, and the sum stops at the maximum.
                yards = std::min(j->ShotYards() + float(config.ShotMadeYardsIncrement.Get()),
                                 float(DataLockerConfig::kShotYardsMaximum));
                lateral = lateralAfterMake;
            }
            break;
        case EAdvanceShotType::ShotMissed:
            s.SetKickIndex(s.KickIndex() + 1);
            if (aroundTheWorld) {
                fromSchedule();
            } else {
                // The mirror of a make: the kick moves closer by its own increment and stops at
                // the minimum.
                yards = std::max(j->ShotYards() - float(config.ShotMissedYardsIncrement.Get()),
                                 float(DataLockerConfig::kShotYardsMinimum));
                lateral = lateralAfterMake;
            }
            break;
        case EAdvanceShotType::ShotMissedGameOver:
            // The missed kick is still counted in the index. The return skips the layout, so no
            // new spot or power-ups appear behind the ending.
            s.SetKickIndex(s.KickIndex() + 1);
            EndGame(EEndgameType::OutOfStrikes);
            return;
        case EAdvanceShotType::ShotMissedMulligan:
            // A forgiven miss still uses up a kick. Outside the scheduled mode the distance and
            // offset stay as they were.
            s.SetKickIndex(s.KickIndex() + 1);
            if (aroundTheWorld) {
                fromSchedule();
            }
            break;
    }
    s.SetCurrentShotYards(yards);
    s.SetCurrentShotLateralYards(lateral);
    j->MoveToShot(yards, lateral);
    UpdateWind(yards);
    const bool timedMode = mode == EGameMode::Standard || mode == EGameMode::Turbo || mode == EGameMode::Zovuvaza;
    // The index counts from 0, so in a game of 10 kicks the message comes at index 9.
    if (timedMode && !config.DailyKick.Get() && config.HasKickLimit() && s.KickIndex() >= s.KickCount() - 1) {
        w->View().DisplayMessageLong("Last Kick!", 1);
    }
    SpawnPowerups();
    // Only the first kick gets the free time before the clock; later ones go straight to
    // ReadyToShoot, where the clock runs.
    SetState(advance == EAdvanceShotType::FirstShot ? EControlState::BeforeFirstAction : EControlState::ReadyToShoot);
}

// Holds the result on show for a moment, then either lays out the next kick or ends the game.
// afterKickRunning covers just this first wait, not the longer one for the payout.
tivra::Routine GameController::WaitThanBeginShot(EAdvanceShotType advance) {
    afterKickRunning = true;
    FGWorld* w = world.TryGet();
    const EGameMode mode = w->Config().GameMode();
    co_await tivra::WaitSeconds(mode == EGameMode::Survival ? 0.05 : 0.45);
    afterKickRunning = false;
    // The game can end during the wait, for instance from the settings, and then no new spot may
    // be laid out.
    if (gameState != EGameState::Game) {
        co_return;
    }
    GameState& s = w->gameState;
    // The index still belongs to the kick just taken: of 10 kicks, index 8 leads to another and
    // index 9 does not. A count below 1 means no limit. The strike-out is tested first, so that
    // striking out on the last kick ends as OutOfStrikes and not OutOfKicks.
    if (advance == EAdvanceShotType::ShotMissedGameOver || s.KickCount() < 1 || s.KickIndex() < s.KickCount() - 1) {
        BeginShot(advance);
        co_return;
    }
    if (advance == EAdvanceShotType::ShotMade) {
        const float meter = w->View().PayoutAnimationTime(s.PartialScore());
        // A negative time means there is no payout animation to wait for, and the game ends at
        // once.
        if (meter >= 0) {
            co_await tivra::WaitSeconds(double(meter) + 1.5);
        }
    }
    // The settings may have ended the game meanwhile: it ends once.
    if (gameState == EGameState::Game) {
        EndGame(EEndgameType::OutOfKicks);
    }
}

void GameController::InjectEndGame() {
    // The settings can be opened while a ball is in flight, so that ball is aborted before the
    // game is ended as incomplete.
    if (IsShotState(state)) {
        if (Ball* ball = liveBall.TryGet()) {
            ball->Abort();
        }
    }
    if (gameState == EGameState::Ending || gameState == EGameState::Fini) {
        return;
    }
    EndGame(EEndgameType::Incomplete);
}

void GameController::EndGame(EEndgameType type) {
    // The stored type closes the gap between this call and the moment the routine sets Ending, so
    // a second reason to end cannot start a second sequence. The first reason wins.
    if (ending || gameState == EGameState::Ending || gameState == EGameState::Fini) {
        return;
    }
    ending = type;
    Start(EndGameCo(type));
}

// Leaving the Game state first stops Tick from charging the clock or stepping the controls. The
// score is then fixed before the first wait, and the host gets its results before the outro, so
// cutting the outro short does not affect them. The waits use real time and so ignore the game's
// time scale.
tivra::Routine GameController::EndGameCo(EEndgameType type) {
    FGWorld* w = world.TryGet();
    const DataLockerConfig& config = w->Config();
    Presentation& view = w->View();
    SetGameState(EGameState::Ending);
    // Has to come before the state becomes Fini, since IsDragging reads that state and the pull
    // sound would otherwise be left on.
    if (IsDragging(state)) {
        view.SetPullSound(false, 0, 0);
    }
    SetState(EControlState::Fini);
    finalScore = ComputeScore(w->gameState, config, type);
    if (finalScore.TimeScore >= 1) {
        // The bonus lands later, when the world may be gone, so the callback holds a checked
        // reference. It changes just the displayed score; finalScore already has its value.
        tivra::Ref<FGWorld> worldRef(w);
        view.FlyTimeBonus(finalScore.TimeScore, [worldRef](int bonus) {
            if (FGWorld* live = worldRef.TryGet()) {
                live->gameState.SetScoreDisplayed(live->gameState.ScoreDisplayed() + bonus);
            }
        });
        co_await tivra::WaitRealSeconds(1);
    }
    // These waits add to the one for the time bonus: running out of kicks with a bonus takes 2 s
    // in all before Fini.
    if (type == EEndgameType::OutOfKicks) {
        co_await tivra::WaitRealSeconds(1);
    } else if (type == EEndgameType::OutOfStrikes) {
        co_await tivra::WaitRealSeconds(0.5);
    }
    SetGameState(EGameState::Fini);
    // Without an SDK instance just the analytics event is skipped; the results are still reported
    // below.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        tivra::Value data = tivra::Value::MakeObject();
        for (const auto& [key, value] : GameResultAnalytics(finalScore)) {
            data[key] = value;
        }
        sdk->GetAnalytics().QueueGenericEvent("Field Goal Game Metrics", data);
    }
    const ExpandedResults results = PopulateExpandedResults(finalScore, config, w->gameState.SurvivalExtensionCounter);
    std::vector<Tivra3PrimeAPI::Tivra3Prime::Stat> stats;
    for (const auto& [name, value] : results.stats) {
        stats.push_back({name, value});
    }
    std::vector<Tivra3PrimeCommon::SubScore> lines;
    for (const ExpandedLine& line : results.subScores) {
        lines.push_back({line.name, line.description, line.value});
    }
    auto achievement = std::make_shared<AchievementStatsForRound>();
    achievement->score = finalScore;
    Tivra3PrimeCommon::FinishWithHost(finalScore.TotalScore, stats, lines, type == EEndgameType::Incomplete,
                                      Tivra3PrimeAPI::Tivra3Prime::AchievementStats{achievement});
    if (PowerupMgr* m = powerups.TryGet()) {
        m->ClearAllPowerups();
    }
    if (PowerupWHud* c = cards.TryGet()) {
        c->ClearAllTargets();
    }
    if (PigeonMgr* p = pigeons.TryGet()) {
        p->Remove();
    }
    // A daily kick, or an entry that skips the end screen, gets a short message and goes straight
    // back to the host instead.
    if (!config.DailyKick.Get() && !config.SkipEndScreen.Get()) {
        w->Delegates().EmitEndGame2(type, finalScore);
        // The outro: the ending's stinger and message, then the results.
        view.ClearMessage();
        const GlobalConfig& sounds = *w->globalConfig;
        // Indexed by the value of EEndgameType, so the order here must match the enum: out of
        // time, out of kicks, out of strikes, incomplete. The pointers are set on first use and
        // rely on the shipped config outliving every scene.
        static const std::string* const kStingers[] = {
            &sounds.SoundStingerEndGame_OutOfTime, &sounds.SoundStingerEndGame_OutOfKicks,
            &sounds.SoundStingerEndGame_OutOfStrikes, &sounds.SoundStingerEndGame_AbortGame};
        view.PlaySound(*kStingers[int(type)]);
        co_await tivra::WaitRealSeconds(0.15);
        switch (type) {
            case EEndgameType::OutOfTime:
                view.DisplayMessageLong("Time's Up!", 1.2f);
                break;
            case EEndgameType::OutOfKicks:
                view.DisplayMessageLong("Congrats!", 1.5f);
                break;
            case EEndgameType::OutOfStrikes:
                view.DisplayMessageLong(config.GameMode() == EGameMode::Turbo ? "Missed a Kick!!" : "Too Many Misses!",
                                        0.8f);
                break;
            case EEndgameType::Incomplete:
                view.DisplayMessageLong("Game Over!", 1);
                break;
        }
        co_await tivra::WaitRealSeconds(1);
        if (Outro* o = outro.TryGet()) {
            // The outro's camera and the kicker's celebration, for its time or until a touch cuts it short.
            o->Enter();
            tivra::Ref<Outro> playing(o);
            co_await tivra::WaitWhile([playing] {
                Outro* live = playing.TryGet();
                // An outro that has been destroyed also ends the wait, so the results cannot hang
                // on it.
                return live && !live->BringInUI();
            });
        } else {
            co_await tivra::WaitRealSeconds(0.6);
        }
        w->HandOver(true, [w, type, this] {
            // The interface switches to the end screen before the event goes out, so listeners to
            // EmitEndGame3 find it in place.
            w->SetUIState(EUIState::EndScreen);
            w->Delegates().EmitEndGame3(type, finalScore);
        });
        co_return;
    }
    // Using up every kick without scoring a point shows no message, as the one for that ending is
    // "Congrats!".
    if (!(type == EEndgameType::OutOfKicks && finalScore.TotalScore < 1)) {
        co_await tivra::WaitRealSeconds(0.15);
        switch (type) {
            case EEndgameType::OutOfTime:
                view.DisplayMessageLong("Time's Up!", 1.2f);
                break;
            case EEndgameType::OutOfKicks:
                view.DisplayMessageLong("Congrats!", 1.5f);
                break;
            default:
                view.DisplayMessageLong("Game Over!", 1);
                break;
        }
    }
    co_await tivra::WaitRealSeconds(2);
    w->HandOver(false, {});
}

void GameController::Listen(GameDelegates& hub) {
    hub.AppSuspended().Add(this, &GameController::AppSuspended);
    hub.PreShotComplete().Add(this, &GameController::PreShotComplete);
}

// Charges time spent away like a pause: allowance first, then the clock. With 10 s of allowance
// and 60 s on the clock, 25 s away leaves 0 and 45.
void GameController::AppSuspended(float seconds) {
    FGWorld* w = world.TryGet();
    if (!w || gameState != EGameState::Game) {
        return;
    }
    GameState& s = w->gameState;
    float compared = seconds;
    if (seconds > s.PauseTimeRemaining()) {
        // Capped at the time left, so the clock stops at zero, and worked out before the allowance
        // is cleared because it depends on the old value.
        const float excess = std::min(seconds - s.PauseTimeRemaining(), s.TimeRemaining());
        s.SetPauseTimeRemaining(0);
        s.SetTimeRemaining(s.TimeRemaining() - excess);
        compared = excess;
    } else {
        s.SetPauseTimeRemaining(s.PauseTimeRemaining() - seconds);
    }
    // A pull does not survive the interruption; it is dropped rather than kicked.
    if (IsDragging(state)) {
        AbortShot();
    }
    if (compared > 1) {
        w->SetUIState(EUIState::InGameSettings);
    }
    ignoreNextTick = true;
}

bool GameController::BlockSettingsScreen() const {
    const FGWorld* w = world.TryGet();
    // Until play has begun (the title's wait for the start record included) there is nothing to pause or end.
    const bool beforePlay = gameState == EGameState::Init || gameState == EGameState::Intro;
    // Before play the settings are blocked just while the interface is in Game, so the title
    // screen is not affected. A pull and the run-up block them as well, but a ball in flight does
    // not.
    return (w && w->UIState() == EUIState::Game && beforePlay) || gameState == EGameState::Ending ||
           gameState == EGameState::Fini || IsDragging(state) || state == EControlState::PreShot;
}

}  // namespace Tivra3PrimeFieldGoalKicker
