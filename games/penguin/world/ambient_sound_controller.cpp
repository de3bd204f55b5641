#include "games/penguin/world/ambient_sound_controller.h"

#include "engine/assets/bundles.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/world/sound_table.h"

namespace Tivra3PrimeGlaciby {

void AmbientSoundController::AddAmbientSound(const std::string& key) {
    if (key.empty()) {
        return;
    }
    if (auto found = current.find(key); found != current.end()) {
        found->second.count += 1;
        return;
    }
    SoundRef ref;
    ref.count = 1;
    const Tivra3PrimeCommon::SoundPlayer* player = sound.TryGet();
    const std::string_view asset = SoundAssetFor(key);
    auto bundle = player ? tivra::Bundles::Find(player->bundle) : nullptr;
    if (bundle && !asset.empty() && bundle->HasSound(asset)) {
        auto* source = Owner().CreateChild(key)->AddComponent<tivra::AudioSource>();
        source->SetClip(bundle->Get(tivra::SoundId{player->bundle, asset}));
        source->SetLoop(true);
        source->SetGroup(MixerGroupFor(key));
        source->SetVolume(kLevel * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
        source->Play(0.5);
        ref.source = tivra::Ref(source);
    }
    current[key] = ref;
}

void AmbientSoundController::RemoveAmbientSound(const std::string& key) {
    auto found = current.find(key);
    if (found == current.end()) {
        return;
    }
    found->second.count -= 1;
    if (found->second.count <= 0) {
        if (tivra::AudioSource* source = found->second.source.TryGet()) {
            source->Stop();
            tivra::Destroy(&source->Owner());
        }
        current.erase(found);
    }
}

void AmbientSoundController::Clear() {
    while (!current.empty()) {
        const std::string key = current.begin()->first;
        current.begin()->second.count = 1;
        RemoveAmbientSound(key);
    }
}

int AmbientSoundController::Count(const std::string& key) const {
    const auto found = current.find(key);
    return found == current.end() ? 0 : found->second.count;
}

const tivra::AudioSource* AmbientSoundController::Source(const std::string& key) const {
    const auto found = current.find(key);
    return found == current.end() ? nullptr : found->second.source.TryGet();
}

void AmbientSoundController::OnLateUpdate() {
    // The settings' sound volume reaches the loops at once.
    for (auto& [key, ref] : current) {
        if (tivra::AudioSource* source = ref.source.TryGet()) {
            source->SetVolume(kLevel * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
        }
    }
}

}  // namespace Tivra3PrimeGlaciby
