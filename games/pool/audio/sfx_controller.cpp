/*
 * Plays the sounds requested on the audio channels: flat one-shots go to the shared player, while
 * loops and positioned sounds each take a source from a pool. Attach connects the channels, Start
 * sets up a pooled source, and the caller gets a SoundHandle through its callback. Sources are
 * reused, so a handle carries the generation it was made for and goes dead once the source serves
 * another sound. A source returns to the pool from its own OnUpdate when it is no longer playing.
 */
#include "games/pool/audio/sfx_controller.h"

#include <algorithm>

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"
#include "games/pool/flow/group_assets.h"

namespace Tivra3PrimePool {

// Gives the sound only while it is still the one the handle was made for. A handle taken at
// generation 3 finds 4 after the source is reused and gives null, so an old handle cannot stop or
// change a stranger's sound.
SoundPoolObject* SoundHandle::Get() const {
    SoundPoolObject* o = object.TryGet();
    return o && o->generation == generation && !o->Killed() && o->Owner().ActiveSelf() ? o : nullptr;
}

void SoundHandle::Kill() const {
    if (SoundPoolObject* o = Get()) {
        o->Kill();
    }
}

void SoundHandle::SetVolume(float volume) const {
    if (SoundPoolObject* o = Get()) {
        o->SetVolume(volume);
    }
}

void SoundPoolObject::ObjectActivated() {
    // Raised on each activation, which is what cuts off the handles of the source's former sound.
    ++generation;
    killed = false;
}

void SoundPoolObject::ObjectDeactivated() {
    if (tivra::AudioSource* s = source.TryGet()) {
        s->Stop();
    }
    playing.clear();
}

void SoundPoolObject::Kill() {
    // A second call is ignored, so it cannot start the fade again.
    if (killed) {
        return;
    }
    // Handles go dead from here, though the source stays out of the pool until its fade has ended.
    killed = true;
    if (tivra::AudioSource* s = source.TryGet()) {
        s->Stop(fadeOut);
    }
}

void SoundPoolObject::SetVolume(float volume) {
    if (tivra::AudioSource* s = source.TryGet()) {
        // Worked out from the record's volume each time, so repeated calls do not add up: a record
        // at 0.5 set to 0.6 gives 0.3, times the player's sound volume.
        s->SetVolume(recordVolume * volume * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    }
}

void SoundPoolObject::OnUpdate() {
    // A one-shot that has played out (or never found a voice), or a killed sound once its fade is over, frees the
    // source.
    const tivra::AudioSource* s = source.TryGet();
    if (!s || !s->IsPlaying()) {
        ReturnToPool();
    }
}

void SFXController::OnCreate() {
    auto* p = Owner().CreateChild("Sources")->AddComponent<Tivra3PrimeCommon::ObjectPool<SoundPoolObject>>();
    p->maxPoolSize = 24;
    // The pool calls this to make a source; the sound and its AudioSource share one object, so
    // they are activated and moved together.
    p->build = [](tivra::SceneObject* parent) {
        tivra::SceneObject* o = parent->CreateChild("Sound");
        auto* sound = o->AddComponent<SoundPoolObject>();
        sound->source = tivra::Ref(o->AddComponent<tivra::AudioSource>());
        return sound;
    };
    pool = tivra::Ref(p);
}

void SFXController::Attach(AudioSO& a) {
    // Leaves the former group first, so attaching again never makes a sound play twice. The group
    // is held by a plain pointer and must live until Detach.
    Detach();
    audio = &a;
    a.Sound2DEvent.Subscribe(this, &SFXController::Play2dSound);
    // The cooled channels share the handlers of the plain ones; no cooldown is applied here.
    a.CoolableSound2DEvent.Subscribe(this, &SFXController::Play2dSound);
    a.Sound2DLoopingEvent.Subscribe(this, &SFXController::Play2dLoopingSound);
    a.Sound3DEvent.Subscribe(this, &SFXController::Play3dSound);
    a.CoolableSound3DEvent.Subscribe(this, &SFXController::Play3dSound);
    a.Sound3DLoopingEvent.Subscribe(this, &SFXController::Play3dLoopingSound);
    a.SFXChannelEvent.Subscribe(this, &SFXController::PlayClip);
}

void SFXController::Detach() {
    if (!audio) {
        return;
    }
    // Each line undoes one in Attach, with the same event and handler; a channel added there needs
    // its pair here.
    audio->Sound2DEvent.Unsubscribe(this, &SFXController::Play2dSound);
    audio->CoolableSound2DEvent.Unsubscribe(this, &SFXController::Play2dSound);
    audio->Sound2DLoopingEvent.Unsubscribe(this, &SFXController::Play2dLoopingSound);
    audio->Sound3DEvent.Unsubscribe(this, &SFXController::Play3dSound);
    audio->CoolableSound3DEvent.Unsubscribe(this, &SFXController::Play3dSound);
    audio->Sound3DLoopingEvent.Unsubscribe(this, &SFXController::Play3dLoopingSound);
    audio->SFXChannelEvent.Unsubscribe(this, &SFXController::PlayClip);
    audio = nullptr;
}

void SFXController::Play2dSound(const std::string& key, float volume) {
    if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
        p->Play(key, 0, volume);
    }
}

void SFXController::PlayClip(const std::string& clip) {
    Play2dSound(clip, 1);
}

void SFXController::Play2dLoopingSound(const std::string& key, const SoundCallback& callback) {
    const SoundHandle handle = Start(key, nullptr, true, 0);
    // The callback runs even when nothing could be started, and then gets an empty handle.
    if (callback) {
        callback(handle);
    }
}

void SFXController::Play3dSound(const std::string& key, tivra::Vec3 position, float delay,
                                const SoundCallback& callback) {
    SoundHandle handle = Start(key, &position, false, delay);
    // A delayed sound gives its callback an empty handle, so a volume set through it has no effect
    // and the sound plays at its record's volume.
    if (delay > 0) {
        handle = {};
    }
    if (callback) {
        callback(handle);
    }
}

void SFXController::Play3dLoopingSound(const std::string& key, tivra::Vec3 position, const SoundCallback& callback) {
    const SoundHandle handle = Start(key, &position, true, 0);
    if (callback) {
        callback(handle);
    }
}

// A null position means a flat sound. Gives an empty handle when the bundle, the key or a free
// source is lacking; only the first two are logged.
SoundHandle SFXController::Start(const std::string& key, const tivra::Vec3* position, bool loop, float delay) {
    auto found = tivra::Bundles::Find(bundle);
    if (!found || !found->HasSound(key)) {
        tivra::Log::Warning(tivra::Format("[SFXController] failed to get audio source {0}", key));
        return {};
    }
    Tivra3PrimeCommon::ObjectPool<SoundPoolObject>* p = pool.TryGet();
    SoundPoolObject* sound = p ? p->GetInstance() : nullptr;
    tivra::AudioSource* source = sound ? sound->source.TryGet() : nullptr;
    if (!source) {
        return {};
    }
    const auto r = records.find(key);
    // A key without a record plays with SoundRecord's defaults.
    const SoundRecord record = r != records.end() ? r->second : SoundRecord{};
    // Has to come before SetVolume below, which multiplies by it.
    sound->recordVolume = record.volume;
    sound->fadeOut = record.fadeOut;
    sound->playing = key;
    if (position) {
        sound->Owner().SetPosition(*position);
    }
    source->SetClip(found->Get(tivra::SoundId{bundle, key}));
    source->SetGroup(tivra::Audio::GetMixer().Effects());
    // Loop, pitch and spatial settings are written on every start, because a reused source still
    // holds those of its last sound.
    source->SetLoop(loop);
    source->SetPitch(1);
    source->SetSpatial(position != nullptr, minDistance, maxDistance, std::clamp(record.spatialBlend, 0.0f, 1.0f));
    sound->SetVolume(1);
    if (delay > 0) {
        source->PlayDelayed(delay);
    } else {
        // Only loops fade in; a one-shot starts at full level so that its attack is not lost.
        source->Play(loop ? record.fadeIn : 0);
    }
    // The generation is read after GetInstance has handed out the source, so the handle matches
    // this use of it.
    return {tivra::Ref(sound), sound->generation};
}

int SFXController::PlayingCount() const {
    const Tivra3PrimeCommon::ObjectPool<SoundPoolObject>* p = pool.TryGet();
    if (!p) {
        return 0;
    }
    int count = 0;
    for (size_t i = 0; i < p->Owner().ChildCount(); ++i) {
        const tivra::SceneObject* child = p->Owner().Child(i);
        const auto* sound = child->GetComponent<SoundPoolObject>();
        // Inactive children are sources resting in the pool, and a killed sound is left out even
        // while it fades.
        if (child->ActiveSelf() && sound && !sound->Killed()) {
            ++count;
        }
    }
    return count;
}

}  // namespace Tivra3PrimePool
