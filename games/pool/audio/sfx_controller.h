#pragma once
// The game's sound effects: it hears the audio group's channels and plays what they ask for. Flat one-shots go to
// the shared sound player's voices; loops and sounds heard from a place (a pocket, a cushion, the tray, the hall's
// corners) each get a pooled source of their own, heard from the table's centre, which hands its handle to the
// caller so that it can set the sound's volume or kill it. Every effect plays in the mixer's effects group at the
// player's sound volume.
//
//     audio.Sound3DEvent.Raise("pocket", pocketCentre, 0, nullptr);
//     audio.Sound3DLoopingEvent.Raise("hall_ambience", Vec3(0), [this](const SoundHandle& h) { loops.push_back(h); });
//     ...
//     for (const SoundHandle& h : loops) h.Kill();

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/systems/object_pool.h"
#include "games/pool/audio/sound_handle.h"

namespace tivra {
class AudioSource;
}
namespace Tivra3PrimeCommon {
class SoundPlayer;
}

namespace Tivra3PrimePool {

class AudioSO;

// One source of the pool: it plays one sound, loop or one-shot, flat or from where it stands, and goes back to the
// pool when its one-shot has played out or its fade after a kill is over.
class SoundPoolObject : public tivra::Component, public Tivra3PrimeCommon::Poolable {
public:
    tivra::Ref<tivra::AudioSource> source;
    // Grows each time the source is handed out: a handle from before no longer reaches it.
    uint32_t generation = 0;
    // The sound's own level, which SetVolume scales.
    float recordVolume = 1;
    double fadeOut = 0;
    std::string playing;

    void Kill();
    void SetVolume(float volume);
    bool Killed() const { return killed; }

    void ObjectActivated() override;
    void ObjectDeactivated() override;

protected:
    void OnUpdate() override;

private:
    bool killed = false;
};

class SFXController : public tivra::Component {
public:
    // How a sound of the effects plays: its level, its fades as a loop starts and is killed, and how much of it is
    // heard from where it is (0 flat, 1 fully placed).
    struct SoundRecord {
        float volume = 1;
        double fadeIn = 0;
        double fadeOut = 0;
        float spatialBlend = 1;
    };

    std::string bundle;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> player;
    std::map<std::string, SoundRecord> records;
    // Within this distance of where the table's sounds are heard (see TableEars) a placed sound plays at its
    // full level.
    float minDistance = 1.5f;
    float maxDistance = 12;

    // Listens to the group's channels until Detach; the listeners go with the controller.
    void Attach(AudioSO& audio);
    void Detach();

    void Play2dSound(const std::string& key, float volume);
    void Play2dLoopingSound(const std::string& key, const SoundCallback& callback);
    // A delayed one-shot hands back an empty handle.
    void Play3dSound(const std::string& key, tivra::Vec3 position, float delay, const SoundCallback& callback);
    void Play3dLoopingSound(const std::string& key, tivra::Vec3 position, const SoundCallback& callback);
    void PlayClip(const std::string& clip);
    // The pooled sources playing now.
    int PlayingCount() const;

protected:
    void OnCreate() override;

private:
    SoundHandle Start(const std::string& key, const tivra::Vec3* position, bool loop, float delay);

    // The world's group, a member of the scene root, under whose object this component stands.
    AudioSO* audio = nullptr;
    tivra::Ref<Tivra3PrimeCommon::ObjectPool<SoundPoolObject>> pool;
};

}  // namespace Tivra3PrimePool
