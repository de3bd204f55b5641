#pragma once
// The crowd as it sounds: a murmur under the whole game, a cheer whose size follows the crowd's long energy each
// time it rises (the last level whose threshold the new energy passes), and a groan at a miss: a long "ooh" when
// the ball met the rim, a louder one for an air ball.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "games/basketball/core/bb_game_controller.h"

namespace Tivra3PrimeBasketball {

class CrowdAudioMgr : public tivra::Component {
public:
    struct EnergyLevelAudio {
        std::string SoundKey;
        float Threshold = 0;  // in the channel's own energy, 0 to its most
    };

    std::string CrowdAmbientSfx = "CrowdAmbientSfx";
    std::vector<EnergyLevelAudio> EnergyLevelAudios{
        {"CrowdClap", 5}, {"CrowdCheer", 25}, {"CrowdCheerBig", 50}, {"CrowdRoar", 80}};
    std::string BallMissedMinor = "CrowdOoh", BallMissedMajor = "CrowdGroan";
    // The murmur's level under the effects' volume.
    float ambientVolume = 0.45f;
    // Plays a one-shot by its key; `loopClip` gives the murmur's clip by its key.
    std::function<void(const std::string& key)> playSound;
    std::function<std::shared_ptr<const tivra::AudioClip>(const std::string& key)> loopClip;
    // The effects' volume (0 to 1) as the player set it.
    std::function<float()> effectsVolume;

    // Listens to a new game's misses and its crowd's energy.
    void Attach(BBGameController& game);
    void StartCrowdLoopingAudio();
    bool IsCrowdLooping() const;
    // The level an energy reaches: the last whose threshold lies strictly below it; none below them all.
    static const EnergyLevelAudio* Select(const std::vector<EnergyLevelAudio>& levels, float energy);

protected:
    void OnUpdate() override;

private:
    tivra::Ref<tivra::AudioSource> crowdLoopingRef;
    std::weak_ptr<BBGameController> game;
};

}  // namespace Tivra3PrimeBasketball
