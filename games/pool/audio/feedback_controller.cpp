/*
 * Answers game events by raising sound and vibration events on the audio and haptics channels of
 * the same world. OnStart hooks only the game's start and end; Initialize and Deinitialize then
 * add and drop the other subscriptions, with `active` keeping the two in step. The contact
 * handlers turn a strength into a share of the hardest hit, pick a key by the thresholds in
 * `sounds`, and send it through the Play and Vibrate helpers with GetVolume's result. State kept
 * between events is the tray count and the handles of running sounds, which arrive through
 * callbacks and are killed at the game's end.
 */
#include "games/pool/audio/feedback_controller.h"

#include <algorithm>
#include <utility>

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/ball_info.h"
#include "games/pool/physics/table_info.h"

namespace Tivra3PrimePool {

using Tivra3PrimeAPI::Tivra3VibrationType;

namespace {

// A ball whose body is gone counts as still, so a late event gives the softest hit instead of
// reading a null body.
float Speed(const BallInfo& ball) {
    const tivra::Rigidbody* body = ball.rb.TryGet();
    return body ? glm::length(body->Velocity()) : 0.0f;
}

}  // namespace

void FeedbackController::OnStart() {
    if (PoolWorld* w = world.TryGet()) {
        // Only these two stay subscribed between games; the handlers of the table and the rules
        // are added by Initialize.
        w->gameParameters.GameStartedEvent.Add(this, &FeedbackController::Initialize);
        w->gameParameters.GameEndedEvent.Add(this, &FeedbackController::Deinitialize);
    }
}

void FeedbackController::OnDestroy() {
    // Destruction may come in the middle of a game, so the game's own subscriptions go as well as
    // the two from OnStart; otherwise the events would keep pointing at a destroyed component.
    Unsubscribe();
    if (PoolWorld* w = world.TryGet()) {
        w->gameParameters.GameStartedEvent.RemoveAll(this);
        w->gameParameters.GameEndedEvent.RemoveAll(this);
    }
}

void FeedbackController::Initialize() {
    PoolWorld* w = world.TryGet();
    // A second start without an end between would subscribe each handler twice and double the
    // ambience loops.
    if (!w || active) {
        return;
    }
    active = true;
    // The tray count and the warning index belong to one game; a count left over would make the
    // next game's first balls look already heard.
    trayBalls = 0;
    sounds.Reset();
    TableSO& table = w->tableSO;
    table.BallShootForceEvent.Add(this, &FeedbackController::OnBallShoot);
    table.BallInPocketEvent.Add(this, &FeedbackController::OnBallEnterPocket);
    table.BallRailCollisionEvent.Add(this, &FeedbackController::OnBallHitRail);
    table.BallCollisionEvent.Add(this, &FeedbackController::OnBallsCollided);
    table.BallDriverEvent.Add(this, &FeedbackController::OnBallEnterTray);
    table.BallsInPipeEvent.Add(this, &FeedbackController::OnBallsInPipeChanged);
    w->gameParameters.ExplosionBreakEvent.Add(this, &FeedbackController::OnExplosionBreak);
    w->gameParameters.FoulTriggeredEvent.Add(this, &FeedbackController::OnFoulTriggered);
    w->gameParameters.BonusPocketMovedEvent.Add(this, &FeedbackController::OnBonusPocketMove);
    w->timer.TimeWarningEvent.Add(this, &FeedbackController::OnWarningTriggered);
    w->score.PlayerScoreEvent.Add(this, &FeedbackController::OnPlayerScored);
    // The hall's murmur under the whole game; the game's end kills each loop.
    for (const AmbienceLoop& loop : ambienceSounds) {
        // The handle comes back through the callback and is copied into the stored action, so
        // Deinitialize can kill the loop without knowing its key.
        w->audio.Sound3DLoopingEvent.Raise(loop.key, loop.position, [this](const SoundHandle& handle) {
            gameEndAction.push_back([handle] { handle.Kill(); });
        });
    }
}

// Does nothing unless a game is running. The sounds are killed even when the world is already
// gone, as they are reached through stored handles and not through the world.
void FeedbackController::Deinitialize() {
    if (!active) {
        return;
    }
    active = false;
    Unsubscribe();
    // The game's end kills the loops at once, and any roll still going down the tray.
    for (const std::function<void()>& action : std::exchange(gameEndAction, {})) {
        action();
    }
    for (const auto& [ball, roll] : std::exchange(trayRolls, {})) {
        roll.Kill();
    }
}

bool FeedbackController::TrayRolling(int ball) const {
    // Looks the ball up with find, as indexing would add an empty entry for a ball that never
    // rolled.
    const auto found = trayRolls.find(ball);
    return found != trayRolls.end() && found->second.IsValid();
}

// The mirror of the subscriptions in Initialize: an event added there needs its line here.
// OnDestroy calls it whether or not a game is running.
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
    // Maps a share of the hardest hit onto the volume range: with the defaults 0.5 gives 0.3 + 0.5
    // x 0.7 = 0.65. The clamp keeps a hit above ballMaxVelocity at maxHitVolume.
    return minHitVolume + std::clamp(fraction, 0.0f, 1.0f) * (maxHitVolume - minHitVolume);
}

void FeedbackController::Play(const std::string& key, float volume) {
    // An empty key means no sound, which is what ScoreSound gives for an empty list, so it is
    // dropped here and never reaches the channel.
    if (PoolWorld* w = world.TryGet(); w && !key.empty()) {
        w->audio.Sound2DEvent.Raise(key, volume);
    }
}

void FeedbackController::Play3d(const std::string& key, tivra::Vec3 position, float volume) {
    PoolWorld* w = world.TryGet();
    if (!w || key.empty()) {
        return;
    }
    SoundCallback setVolume;
    // A negative volume, the default, leaves the callback empty, and the sound keeps the level it
    // was started with. Zero is a real volume and is set.
    if (volume >= 0) {
        setVolume = [volume](const SoundHandle& handle) { handle.SetVolume(volume); };
    }
    w->audio.Sound3DEvent.Raise(key, position, 0.0f, setVolume);
}

void FeedbackController::Play3dCooled(const std::string& key, tivra::Vec3 position, float volume) {
    if (PoolWorld* w = world.TryGet(); w && !key.empty()) {
        // The same request as Play3d but on the cooled channel, and with the volume always set.
        w->audio.CoolableSound3DEvent.Raise(key, position, 0.0f,
                                            [volume](const SoundHandle& handle) { handle.SetVolume(volume); });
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

void FeedbackController::OnBallShoot(tivra::Vec3 position, float force) {
    // The strike sounds from where the cue ball was struck.
    const bool hard = force >= sounds.cueHitHardThreshold;
    // The force is used as the share of the hardest strike as it comes: with the defaults 0.5
    // already picks the hard recording and plays at 0.65.
    Play3d(hard ? "cue_strike_hard" : "cue_strike_soft", position, GetVolume(force));
    Vibrate(hard ? Tivra3VibrationType::Heavy : Tivra3VibrationType::Light);
}

void FeedbackController::OnBallEnterPocket(BallInfo&, int pocket) {
    Play3d(pocketSound, TableInfo::PocketCentre(pocket));
    Vibrate(Tivra3VibrationType::Soft);
}

void FeedbackController::OnBallHitRail(BallInfo& ball, float) {
    // The strength comes from the ball's speed when the event arrives; the impulse is not used.
    // With the defaults a speed of 4 gives 4 / 7.3, about 0.55: a hard cushion at a volume of
    // about 0.68.
    const float fraction = Speed(ball) / ballMaxVelocity;
    const bool hard = fraction >= sounds.railHitHardThreshold;
    Play3d(hard ? "cushion_hard" : "cushion_soft", ball.Owner().Position(), GetVolume(fraction));
    Vibrate(hard ? Tivra3VibrationType::Rigid : Tivra3VibrationType::Tiny);
}

void FeedbackController::OnBallsCollided(BallInfo& a, BallInfo& b) {
    // A moving ball meeting a still one sounds by the moving one. Both balls report a contact, and a break
    // gives a burst: the cooled channels play the first of them.
    const float fraction = std::max(Speed(a), Speed(b)) / ballMaxVelocity;
    std::string key = "ball_hit_soft";
    Tivra3VibrationType type = Tivra3VibrationType::Tiny;
    // The thresholds are tried from the highest down, so ballsHitMedThreshold has to stay below
    // ballsHitHardThreshold for the medium click to be reached.
    if (fraction >= sounds.ballsHitHardThreshold) {
        key = "ball_hit_hard";
        type = Tivra3VibrationType::Rigid;
    } else if (fraction >= sounds.ballsHitMedThreshold) {
        key = "ball_hit_medium";
        type = Tivra3VibrationType::Light;
    }
    // The click comes from where the balls touch, a radius from the first towards the second.
    const tivra::Vec3 pa = a.Owner().Position();
    const tivra::Vec3 apart = b.Owner().Position() - pa;
    const float distance = glm::length(apart);
    // Two centres at the same point give no direction, and dividing by their distance would spoil
    // the position, so the first ball's centre stands in.
    const tivra::Vec3 contact = distance > 1e-6f ? pa + apart * (a.Radius() / distance) : pa;
    Play3dCooled(key, contact, GetVolume(fraction));
    VibrateCooled(type);
}

void FeedbackController::OnBallEnterTray(BallInfo& ball, int) {
    // The cue ball comes back to the table; the others roll down to the tray, each with its own roll.
    PoolWorld* w = world.TryGet();
    if (ball.isCueBall || !w) {
        return;
    }
    // A roll still held for this ball is killed first, or its handle would be overwritten below
    // and nothing could stop it. For a ball without one this adds an empty handle, and killing
    // that does nothing.
    trayRolls[ball.id].Kill();
    // The callback keeps the number and not the ball's reference, so it does not depend on the
    // ball's lifetime.
    const int id = ball.id;
    w->audio.Sound3DEvent.Raise(trayRollSound, ball.Owner().Position(), 0.0f,
                                [this, id](const SoundHandle& handle) { trayRolls[id] = handle; });
}

void FeedbackController::OnBallsInPipeChanged(const std::vector<int>& balls) {
    // A list that shrank or kept its length makes no sound but still sets the count: after 3 balls
    // drop to 2, a later list of 3 counts its last ball as new.
    if (balls.size() <= trayBalls) {
        trayBalls = balls.size();
        return;
    }
    // New balls are taken to stand at the end of the list: with trayBalls at 2, {1, 3, 5, 7} gives
    // {5, 7}.
    const std::vector<int> arrived(balls.begin() + std::ptrdiff_t(trayBalls), balls.end());
    // The count is raised before the loop because OnTrayRollEnd reads it: the first ball alone
    // makes it 1 and clacks at 0.7.
    trayBalls = balls.size();
    PoolWorld* w = world.TryGet();
    BallMovementSystem* table = w ? w->table.TryGet() : nullptr;
    for (int id : arrived) {
        if (BallInfo* ball = table ? table->Ball(id) : nullptr) {
            OnTrayRollEnd(*ball);
        }
    }
}

void FeedbackController::OnTrayRollEnd(BallInfo& ball) {
    // The ball's roll stops and it clacks against the ones before it, softer when it is the first.
    if (const auto found = trayRolls.find(ball.id); found != trayRolls.end()) {
        found->second.Kill();
        // Erased as well as killed, so TrayRolling turns false for this ball.
        trayRolls.erase(found);
    }
    Play3d(trayClackSound, ball.Owner().Position(), trayBalls > 1 ? 1.0f : 0.7f);
}

void FeedbackController::OnExplosionBreak(tivra::Vec3 position) {
    Play3d(breakSound, position);
}

void FeedbackController::OnBonusPocketMove(PocketInfo& pocket) {
    Play3d(bonusPocketMovedSound, pocket.Owner().Position());
}

// --- the rules

void FeedbackController::OnFoulTriggered(FoulReason) {
    Play(foulSound);
}

void FeedbackController::OnWarningTriggered(const std::string&) {
    // The event's text is ignored. Each call moves Resolve on to the next warning, so it must run
    // once per warning.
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
    // Without a world the counter is passed as -1, which ScoreSound maps to the first chime.
    Play(sounds.ScoreSound(w ? int(w->score.StreakBonusCounterValue) : -1));
    if (score.BonusPoints >= 1) {
        Play(bonusPocketScoreSound);
    }
}

}  // namespace Tivra3PrimePool
