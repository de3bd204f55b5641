#include "games/pool/audio/feedback_controller.h"

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "games/pool/audio/looping_sound.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/ball_info.h"

namespace Tivra3PrimePool {

using Tivra3PrimeAPI::Tivra3VibrationType;

namespace {

float Speed(const BallInfo& ball) {
    const tivra::Rigidbody* body = ball.rb.TryGet();
    return body ? glm::length(body->Velocity()) : 0.0f;
}

}  // namespace

void FeedbackController::OnStart() {
    if (PoolWorld* w = world.TryGet()) {
        w->gameParameters.GameStartedEvent.Add(this, &FeedbackController::Initialize);
        w->gameParameters.GameEndedEvent.Add(this, &FeedbackController::Deinitialize);
    }
}

void FeedbackController::OnDestroy() {
    Unsubscribe();
    if (PoolWorld* w = world.TryGet()) {
        w->gameParameters.GameStartedEvent.RemoveAll(this);
        w->gameParameters.GameEndedEvent.RemoveAll(this);
    }
}

void FeedbackController::Initialize() {
    PoolWorld* w = world.TryGet();
    if (!w || active) {
        return;
    }
    active = true;
    trayBalls = 0;
    sounds.Reset();
    TableSO& table = w->tableSO;
    table.BallShootForceEvent.Add(this, &FeedbackController::OnBallShoot);
    table.BallInPocketEvent.Add(this, &FeedbackController::OnBallEnterPocket);
    table.BallRailCollisionEvent.Add(this, &FeedbackController::OnBallHitRail);
    table.BallCollisionEvent.Add(this, &FeedbackController::OnBallsCollided);
    table.BallDriverEvent.Add(this, &FeedbackController::OnBallEnterTray);
    table.BallsInPipeEvent.Add(this, &FeedbackController::OnTrayRollEnd);
    w->gameParameters.ExplosionBreakEvent.Add(this, &FeedbackController::OnExplosionBreak);
    w->gameParameters.FoulTriggeredEvent.Add(this, &FeedbackController::OnFoulTriggered);
    w->gameParameters.BonusPocketMovedEvent.Add(this, &FeedbackController::OnBonusPocketMove);
    w->timer.TimeWarningEvent.Add(this, &FeedbackController::OnWarningTriggered);
    w->score.PlayerScoreEvent.Add(this, &FeedbackController::OnPlayerScored);
    // The hall's murmur under the whole game, each loop faded in.
    for (size_t i = 0; i < ambience.size() && i < ambienceSounds.size(); ++i) {
        if (LoopingSound* loop = ambience[i].TryGet()) {
            loop->Play(ambienceSounds[i], true, 1.5);
        }
    }
}

void FeedbackController::Deinitialize() {
    if (!active) {
        return;
    }
    active = false;
    Unsubscribe();
    // The game's end kills the loops at once.
    for (const tivra::Ref<LoopingSound>& ref : ambience) {
        if (LoopingSound* loop = ref.TryGet()) {
            loop->Stop();
        }
    }
    if (LoopingSound* roll = trayRoll.TryGet()) {
        roll->Stop();
    }
}

void FeedbackController::Unsubscribe() {
    PoolWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    TableSO& table = w->tableSO;
    table.BallShootForceEvent.RemoveAll(this);
    table.BallInPocketEvent.RemoveAll(this);
    table.BallRailCollisionEvent.RemoveAll(this);
    table.BallCollisionEvent.RemoveAll(this);
    table.BallDriverEvent.RemoveAll(this);
    table.BallsInPipeEvent.RemoveAll(this);
    w->gameParameters.ExplosionBreakEvent.RemoveAll(this);
    w->gameParameters.FoulTriggeredEvent.RemoveAll(this);
    w->gameParameters.BonusPocketMovedEvent.RemoveAll(this);
    w->timer.TimeWarningEvent.RemoveAll(this);
    w->score.PlayerScoreEvent.RemoveAll(this);
}

float FeedbackController::GetVolume(float fraction) const {
    return minHitVolume + std::clamp(fraction, 0.0f, 1.0f) * (maxHitVolume - minHitVolume);
}

void FeedbackController::Play(const std::string& key, float volume) {
    if (PoolWorld* w = world.TryGet(); w && !key.empty()) {
        w->audio.Sound2DEvent.Raise(key, volume);
    }
}

void FeedbackController::PlayCooled(const std::string& key, float volume) {
    if (PoolWorld* w = world.TryGet(); w && !key.empty()) {
        w->audio.CoolableSound2DEvent.Raise(key, volume);
    }
}

void FeedbackController::Vibrate(Tivra3VibrationType type) {
    if (PoolWorld* w = world.TryGet()) {
        w->haptics.VibrationFeedbackEvent.Raise(int(type));
    }
}

void FeedbackController::VibrateCooled(Tivra3VibrationType type) {
    if (PoolWorld* w = world.TryGet()) {
        w->haptics.CooledVibrationFeedbackEvent.Raise(int(type));
    }
}

// --- the table

void FeedbackController::OnBallShoot(tivra::Vec3, float force) {
    const bool hard = force >= sounds.cueHitHardThreshold;
    Play(hard ? "cue_strike_hard" : "cue_strike_soft", GetVolume(force));
    Vibrate(hard ? Tivra3VibrationType::Heavy : Tivra3VibrationType::Light);
}

void FeedbackController::OnBallEnterPocket(BallInfo&, int) {
    Play(pocketSound);
    Vibrate(Tivra3VibrationType::Soft);
}

void FeedbackController::OnBallHitRail(BallInfo& ball, float) {
    const float fraction = Speed(ball) / ballMaxVelocity;
    const bool hard = fraction >= sounds.railHitHardThreshold;
    PlayCooled(hard ? "cushion_hard" : "cushion_soft", GetVolume(fraction));
    Vibrate(hard ? Tivra3VibrationType::Rigid : Tivra3VibrationType::Tiny);
}

void FeedbackController::OnBallsCollided(BallInfo& a, BallInfo& b) {
    // A moving ball meeting a still one sounds by the moving one. Both balls report a contact, and a break
    // gives a burst: the cooled channels play the first of them.
    const float fraction = std::max(Speed(a), Speed(b)) / ballMaxVelocity;
    std::string key = "ball_hit_soft";
    Tivra3VibrationType type = Tivra3VibrationType::Tiny;
    if (fraction >= sounds.ballsHitHardThreshold) {
        key = "ball_hit_hard";
        type = Tivra3VibrationType::Rigid;
    } else if (fraction >= sounds.ballsHitMedThreshold) {
        key = "ball_hit_medium";
        type = Tivra3VibrationType::Light;
    }
    PlayCooled(key, GetVolume(fraction));
    VibrateCooled(type);
}

void FeedbackController::OnBallEnterTray(BallInfo& ball, int) {
    // The cue ball comes back to the table; the others roll down to the tray.
    if (ball.isCueBall) {
        return;
    }
    if (LoopingSound* roll = trayRoll.TryGet()) {
        roll->Play(trayRollSound, false);
    }
}

void FeedbackController::OnTrayRollEnd(const std::vector<int>& balls) {
    // A ball reached the tray: its roll stops and it clacks against the ones before it.
    if (balls.size() <= trayBalls) {
        trayBalls = balls.size();
        return;
    }
    trayBalls = balls.size();
    if (LoopingSound* roll = trayRoll.TryGet()) {
        roll->Stop(0.05);
    }
    Play(trayClackSound, balls.size() > 1 ? 1.0f : 0.7f);
}

void FeedbackController::OnExplosionBreak(tivra::Vec3) {
    Play(breakSound);
}

void FeedbackController::OnBonusPocketMove(int) {
    Play(bonusPocketMovedSound);
}

// --- the rules

void FeedbackController::OnFoulTriggered(FoulReason) {
    Play(foulSound);
}

void FeedbackController::OnWarningTriggered(const std::string&) {
    Play(sounds.Resolve("clock_warning", 1));
}

void FeedbackController::OnPlayerScored(const ScoreSO::ScoreEventScore& score, tivra::Vec3, bool won, bool) {
    if (score.Score <= 0) {
        return;
    }
    // The winning 8-ball rings on its own; any other score chimes by the streak, with the bonus pocket's on top.
    if (won) {
        Play(winningEightBallSound);
        return;
    }
    const PoolWorld* w = world.TryGet();
    Play(sounds.ScoreSound(w ? int(w->score.StreakBonusCounterValue) : -1));
    if (score.BonusPoints >= 1) {
        Play(bonusPocketScoreSound);
    }
}

}  // namespace Tivra3PrimePool
