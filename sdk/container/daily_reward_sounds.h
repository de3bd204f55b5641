#pragma once
// The daily reward screen's music, ambience and effects, each at its fixed level, with their vibrations. It
// has its own eight sources: a ninth sound while all of them play is dropped (its vibration still comes).

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "sdk/api/services.h"
#include "sdk/container/daily_reward_data.h"

namespace tivra {
class AudioSource;
}

namespace Container {

class DailyRewardSounds : public tivra::Component {
public:
    using Clip = std::shared_ptr<const tivra::AudioClip>;
    // Every level is multiplied by this at the start of a sound.
    static constexpr float VolumeScale = 0.7f;

    Clip musicLoop, ambientLoop, buttonClick, risingSFX, openSFX_normal, openSFX_freePlay, openSFX_noPrize,
        checkMarkSFX;
    std::vector<Clip> lockerSpawns, lockerShakes;
    int poolSize = 8;
    std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeHaptics> haptics;

    // The first free source, started; none when all play.
    tivra::AudioSource* PlayInternal(const Clip& clip, bool loop = false, float volume = 1);

    void PlayMusic();
    void PlayButtonSFX();
    void PlayFromDaySelected();
    void PlayLockerSpawn(int index, int total);
    void PlayFromLockerTap();
    void PlayLockerShake(float intensity);
    void PlayLockerOpen(RewardOption::RewardType type);
    void PlayLockerOpenSlow();
    void PlayCheckMarkSFX();
    // Stops every sound and the fade one frame later.
    void StopAllSound();
    // The same at once (a stop still pending is dropped).
    void StopAllSoundNow();

    const std::vector<tivra::AudioSource*>& Pool() const { return pool; }
    tivra::AudioSource* Music() const { return music; }
    tivra::AudioSource* Ambience() const { return ambience; }

protected:
    void OnCreate() override;

private:
    tivra::Routine FadeIn(tivra::AudioSource* source, float from, float to);
    tivra::Routine StopAllSoundsAfterOneFrame();
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);

    std::vector<tivra::AudioSource*> pool;
    tivra::AudioSource* music = nullptr;
    tivra::AudioSource* ambience = nullptr;
};

}  // namespace Container
