/*
 * Each key maps to a count and, where a clip was found, a looping source on its own child object.
 * The first add creates the loop, later ones only raise the count, and the remove that brings it
 * to zero destroys the object. Two adds and one remove thus leave the loop playing.
 */
#include "games/penguin/world/ambient_sound_controller.h"

#include "engine/assets/bundles.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/world/sound_table.h"

namespace Tivra3PrimeGlaciby {

void AmbientSoundController::AddAmbientSound(const std::string& key) {
    if (key.empty()) {
        return;
    }
    if (auto found = _currentAmbientSounds.find(key); found != _currentAmbientSounds.end()) {
        found->second.Count += 1;
        return;
    }
    SoundRef ref;
    ref.Count = 1;
    const Tivra3PrimeCommon::SoundPlayer* player = sound.TryGet();
    const std::string_view asset = SoundAssetFor(key);
    auto bundle = player ? tivra::Bundles::Find(player->bundle) : nullptr;
    // Without a player, bundle or clip no loop is made, but the key is still stored below, so its
    // adds and removes stay balanced.
    if (bundle && !asset.empty() && bundle->HasSound(asset)) {
        auto* source = Owner().CreateChild(key)->AddComponent<tivra::AudioSource>();
        source->SetClip(bundle->Get(tivra::SoundId{player->bundle, asset}));
        source->SetLoop(true);
        source->SetGroup(MixerGroupFor(key));
        source->SetVolume(kLevel * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
        source->Play(0.5);
        ref.PoolObjectRef = tivra::Ref(source);
    }
    _currentAmbientSounds[key] = ref;
}

void AmbientSoundController::RemoveAmbientSound(const std::string& key) {
    auto found = _currentAmbientSounds.find(key);
    if (found == _currentAmbientSounds.end()) {
        return;
    }
    found->second.Count -= 1;
    if (found->second.Count <= 0) {
        // Null for a key that was counted without a loop.
        if (tivra::AudioSource* source = found->second.PoolObjectRef.TryGet()) {
            source->Stop();
            tivra::Destroy(&source->Owner());
        }
        _currentAmbientSounds.erase(found);
    }
}

void AmbientSoundController::Clear() {
    while (!_currentAmbientSounds.empty()) {
        // A copy, because RemoveAmbientSound erases the entry that holds the original string.
        const std::string key = _currentAmbientSounds.begin()->first;
        // Whatever the count was, one removal now takes it to zero and ends the loop, so the while
        // loop drops one key each pass.
        _currentAmbientSounds.begin()->second.Count = 1;
        RemoveAmbientSound(key);
    }
}

int AmbientSoundController::Count(const std::string& key) const {
    const auto found = _currentAmbientSounds.find(key);
    return found == _currentAmbientSounds.end() ? 0 : found->second.Count;
}

const tivra::AudioSource* AmbientSoundController::Source(const std::string& key) const {
    const auto found = _currentAmbientSounds.find(key);
    return found == _currentAmbientSounds.end() ? nullptr : found->second.PoolObjectRef.TryGet();
}

void AmbientSoundController::OnLateUpdate() {
    // The settings' sound volume reaches the loops at once.
    for (auto& [key, ref] : _currentAmbientSounds) {
        if (tivra::AudioSource* source = ref.PoolObjectRef.TryGet()) {
            // The same product as at the start of the loop, so the level does not jump on the
            // first update.
            source->SetVolume(kLevel * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
        }
    }
}

}  // namespace Tivra3PrimeGlaciby
