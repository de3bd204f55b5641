/*
 * Plays the screen's sounds through a pool of audio sources created with the component.
 * PlayInternal hands out a source that is idle; the music and ambience fields remember two of
 * them, so that later steps can stop or fade a sound already running. Stopping comes in two forms,
 * at once or through a routine a frame later, and both end in StopAllSoundNow.
 */
#include "sdk/container/daily_reward_sounds.h"

#include <algorithm>

#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "framework/platform/android_haptics.h"

namespace Container {

using Tivra3PrimeAPI::Tivra3VibrationType;

void DailyRewardSounds::OnCreate() {
    // Haptics assigned before creation are kept; the platform's own are made when there are none.
    if (!haptics) {
        haptics = std::make_shared<TivProto::AndroidHaptics>();
        haptics->Initialize();
    }
    for (int i = 0; i < poolSize; ++i) {
        auto* source = Owner().AddComponent<tivra::AudioSource>();
        source->SetPlayOnEnable(false);
        pool.push_back(source);
    }
}

// A null result means an empty clip or a busy pool, so callers that keep the source must check it.
// A volume of 0.8 reaches the source as 0.8 * 0.7 = 0.56.
tivra::AudioSource* DailyRewardSounds::PlayInternal(const Clip& clip, bool loop, float volume) {
    auto free = std::find_if(pool.begin(), pool.end(), [](tivra::AudioSource* s) { return !s->IsPlaying(); });
    if (free == pool.end() || !clip) {
        return nullptr;
    }
    tivra::AudioSource* source = *free;
    source->SetClip(clip);
    source->SetLoop(loop);
    source->SetVolume(volume * VolumeScale);
    source->Play();
    return source;
}

void DailyRewardSounds::Vibrate(Tivra3VibrationType type) {
    if (haptics) {
        haptics->Vibrate(type);
    }
}

void DailyRewardSounds::PlayMusic() {
    music = PlayInternal(musicLoop, true, 0.8f);
}

void DailyRewardSounds::PlayButtonSFX() {
    PlayInternal(buttonClick, false, 0.75f);
    Vibrate(Tivra3VibrationType::Light);
}

void DailyRewardSounds::PlayFromDaySelected() {
    ambience = PlayInternal(ambientLoop, true, 0.1f);
    if (ambience) {
        Start(FadeIn(ambience, 0.1f, 0.25f));
    }
}

void DailyRewardSounds::PlayLockerSpawn(int index, int total) {
    (void)total;
    // An index beyond the list is silent.
    if (index >= 0 && size_t(index) < lockerSpawns.size()) {
        PlayInternal(lockerSpawns[size_t(index)], false, 0.4f);
    }
}

void DailyRewardSounds::PlayFromLockerTap() {
    for (tivra::AudioSource** playing : {&music, &ambience}) {
        if (*playing) {
            (*playing)->Stop();
            *playing = nullptr;
        }
    }
    // The rising sound takes the music's place so that PlayLockerOpen cuts it off when the door
    // opens.
    music = PlayInternal(risingSFX, false, 0.35f);
}

void DailyRewardSounds::PlayLockerShake(float intensity) {
    if (!lockerShakes.empty()) {
        size_t pick = size_t(tivra::UnseededRandom::Range(0, int(lockerShakes.size())));
        // The min holds the index in range even if the draw should return the size itself.
        PlayInternal(lockerShakes[std::min(pick, lockerShakes.size() - 1)], false, intensity * 0.5f);
    }
    Vibrate(Tivra3VibrationType::Light);
}

void DailyRewardSounds::PlayLockerOpen(RewardOption::RewardType type) {
    if (music) {
        music->Stop();
        music = nullptr;
    }
    switch (type) {
        case RewardOption::RewardType::TorvaneBonusCash:
            PlayInternal(openSFX_normal, false, 0.7f);
            break;
        case RewardOption::RewardType::FreeEntry:
        case RewardOption::RewardType::DiscountedEntry:
            PlayInternal(openSFX_freePlay, false, 0.7f);
            break;
        // Other reward types open without a sound but still vibrate.
        default:
            break;
    }
    Vibrate(Tivra3VibrationType::Heavy);
}

void DailyRewardSounds::PlayLockerOpenSlow() {
    PlayInternal(openSFX_noPrize, false, 0.35f);
}

void DailyRewardSounds::PlayCheckMarkSFX() {
    PlayInternal(checkMarkSFX, false, 1.0f);
    Vibrate(Tivra3VibrationType::Success);
}

void DailyRewardSounds::StopAllSound() {
    Start(StopAllSoundsAfterOneFrame());
}

tivra::Routine DailyRewardSounds::FadeIn(tivra::AudioSource* source, float from, float to) {
    float t = 0;
    while (t < 1) {
        // The doubled t reaches the full level after half a second: at t = 0.25 the volume is 0.1
        // + 0.5 * 0.15 = 0.175. These levels go to the source as they are, without VolumeScale.
        source->SetVolume(from + std::clamp(2 * t, 0.0f, 1.0f) * (to - from));
        co_await tivra::NextFrame();
        t += tivra::Time::UnscaledDeltaTime();
    }
    if (ambience) {
        ambience->SetVolume(to);
    }
}

tivra::Routine DailyRewardSounds::StopAllSoundsAfterOneFrame() {
    co_await tivra::NextFrame();
    StopAllSoundNow();
}

void DailyRewardSounds::StopAllSoundNow() {
    // Routines end before the sources stop, so a running fade cannot touch a source afterwards.
    // The two fields are cleared because their sources return to the pool for other sounds.
    StopAllRoutines();
    for (tivra::AudioSource* source : pool) {
        source->Stop();
    }
    music = nullptr;
    ambience = nullptr;
}

}  // namespace Container
