#pragma once
// Turns what happens at the table and in the rules into sounds and vibrations: the cue's strike, contacts,
// cushions, pockets, the roll down the return tray and its clack, the break, the bonus pocket's move, fouls,
// the clock's warnings and scoring, with the hall's ambience under the whole game. It only hears the groups'
// events and only answers through the audio and haptics channels; the sound player and the haptics listen there.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/pool/audio/feedback_sounds.h"
#include "games/pool/audio/sound_handle.h"
#include "games/pool/rules/score.h"
#include "sdk/api/services.h"

namespace Tivra3PrimePool {

class BallInfo;
class PocketInfo;
class PoolWorld;

class FeedbackController : public tivra::Component {
public:
    tivra::Ref<PoolWorld> world;
    // The hall's ambience loops (the crowd, the bar), started with the game where each stands.
    struct AmbienceLoop {
        std::string key;
        tivra::Vec3 position{0};
    };
    std::vector<AmbienceLoop> ambienceSounds{{"hall_ambience", {0, 0, 0}}, {"bar_ambience", {0, 0, 0}}};
    FeedbackSounds sounds;
    // A ball this fast is the hardest hit there is (the cue ball's top speed).
    float ballMaxVelocity = 7.3f;
    // The volumes a hit plays at, from the softest to the hardest.
    float minHitVolume = 0.3f;
    float maxHitVolume = 1;
    std::string pocketSound = "pocket";
    std::string trayRollSound = "tray_roll";
    std::string trayClackSound = "tray_clack";
    std::string breakSound = "break_shot";
    std::string bonusPocketMovedSound = "pocket_move";
    std::string bonusPocketScoreSound = "bonus_pocket_score";
    std::string winningEightBallSound = "eight_ball_pocketed";
    std::string foulSound = "foul";

    // Armed by the game's start and disarmed by its end.
    void Initialize();
    void Deinitialize();
    bool Active() const { return active; }
    float GetVolume(float fraction) const;

    void OnBallShoot(tivra::Vec3 position, float force);
    void OnBallEnterPocket(BallInfo& ball, int pocket);
    void OnBallHitRail(BallInfo& ball, float impulse);
    void OnBallsCollided(BallInfo& a, BallInfo& b);
    void OnBallEnterTray(BallInfo& ball, int pocket);
    // The tray's list of balls grew: each ball that came to rest stops rolling and clacks where it lies.
    void OnBallsInPipeChanged(const std::vector<int>& balls);
    void OnTrayRollEnd(BallInfo& ball);
    void OnExplosionBreak(tivra::Vec3 position);
    void OnBonusPocketMove(PocketInfo& pocket);
    void OnFoulTriggered(FoulReason reason);
    void OnWarningTriggered(const std::string& text);
    void OnPlayerScored(const ScoreSO::ScoreEventScore& score, tivra::Vec3 position, bool won, bool pocketFlyout);
    // What plays now: the ambience loops the game's end will kill, and whether a ball still rolls down the tray.
    size_t AmbienceLoops() const { return gameEndAction.size(); }
    bool TrayRolling(int ball) const;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Play(const std::string& key, float volume = 1);
    // A sound heard from where it happens, at that volume.
    void Play3d(const std::string& key, tivra::Vec3 position, float volume = -1);
    void Play3dCooled(const std::string& key, tivra::Vec3 position, float volume);
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    void VibrateCooled(Tivra3PrimeAPI::Tivra3VibrationType type);
    void Unsubscribe();

    bool active = false;
    size_t trayBalls = 0;
    // What the game's end does to its sound: the ambience loops are killed at once.
    std::vector<std::function<void()>> gameEndAction;
    // Each ball rolling down the tray, by number, with its roll.
    std::map<int, SoundHandle> trayRolls;
};

}  // namespace Tivra3PrimePool
