#pragma once
// The round's sounds: the club's swish and strike, the ball landing, the splash, the cup, and the music of play.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/audio/sound_player.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class GolfSounds : public tivra::Component {
public:
    // Bounces closer than this make one sound.
    static constexpr float kBounceSoundGap = 0.3f;

    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> player;
    tivra::Ref<GWorld> world;

    void Attach(GameController& controller);
    // The landing sound of a bounce on the surface; empty for none.
    static const char* LandSoundFor(ESurfaceType surface);
    // The club's strike by the needle: centred, near (under 0.2 off), or off.
    static const std::string& StrikeSoundFor(const ClubTuning& club, float needle);
    static constexpr const char* kPerfectShot = "perfect_shot";

    // The putting rounds' cup: as the ball drops in (the step it enters the cup's second stage), the cup's own sound
    // a little later, and the putt's band sound when the band has one. None in other modes or on other steps.
    static bool IsPuttingRound(EGameMode mode);
    static std::vector<std::string> PuttHoledSoundsFor(EGameMode mode, BallMoment::EState previous,
                                                       BallMoment::EState now, const std::string& bandSound);
    static constexpr float kPuttHoledDelay = 0.3f;

    // The round counts the drive's ticks (see the controller's `driveCountupTick`); the sound plays each.
    using DriveCountup = Tivra3PrimeGolf::DriveCountup;

protected:
    // The clock's warnings: thirty seconds left, then each of the last ten.
    void OnUpdate() override;

private:
    int lastWarning = 1000;
    void Play(const char* sound, float volume = 1);
    float lastBounce = -10;
    bool musicStarted = false;
    bool splashed = false;
    BallMoment::EState previousBallState = BallMoment::EState::Idle;
};

}  // namespace Tivra3PrimeGolf
