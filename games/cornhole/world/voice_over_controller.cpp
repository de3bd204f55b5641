/*
 * Starts the announcer's lines and sets mixer levels for the voice setting and for the throw. A
 * trigger settles on a sound key, through the tuning unless the caller hands one over, and passes
 * it with a channel to PlayOn, which looks the sound up in the sound player's bundle. Scored turns
 * also read and update currentEnergyThreshold, so each one affects the next. With the SDK present,
 * the setting's setters store their value first and then push it to the mixer through
 * ApplyVoiceSetting.
 */
#include "games/cornhole/world/voice_over_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"
#include "framework/sound/sound_manager.h"
#include "games/cornhole/world/ch_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCornhole {

namespace {

constexpr const char* kVoiceSetting = "VO";
constexpr float kSilentDb = -80;

}  // namespace

tivra::MixerGroupId CrowdGroup() {
    return tivra::Audio::GetMixer().AddGroup("cornhole_crowd");
}

tivra::MixerGroupId VoiceSettingGroup() {
    return tivra::Audio::GetMixer().AddGroup(kVoiceSetting);
}

tivra::MixerGroupId VoiceGroup() {
    return tivra::Audio::GetMixer().AddGroup("cornhole_voice", VoiceSettingGroup());
}

float VoiceVolume() {
    if (!Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        return 1;
    }
    if (!TivProto::SoundManager::GetGroupSoundEnabled(kVoiceSetting)) {
        return 0;
    }
    return std::clamp(TivProto::SoundManager::GetGroupSoundVolume(kVoiceSetting), 0.0f, 1.0f);
}

bool VoiceEnabled() {
    return VoiceVolume() > 0;
}

void SetVoiceVolume(float volume) {
    if (!Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        return;
    }
    // NaN would pass through std::clamp, as comparisons with it are false, so a non-finite volume
    // is replaced by 1 before it can be stored.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    TivProto::SoundManager::SetGroupSoundVolume(kVoiceSetting, volume);
    TivProto::SoundManager::SetGroupSoundEnabled(kVoiceSetting, volume > 0);
    ApplyVoiceSetting();
}

void SetVoiceEnabled(bool on) {
    if (!Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        return;
    }
    TivProto::SoundManager::SetGroupSoundEnabled(kVoiceSetting, on);
    if (on && TivProto::SoundManager::GetGroupSoundVolume(kVoiceSetting) <= 0) {
        TivProto::SoundManager::SetGroupSoundVolume(kVoiceSetting, 1);
    }
    ApplyVoiceSetting();
}

void ApplyVoiceSetting() {
    const float volume = VoiceVolume();
    // Amplitude becomes decibels: 1 gives 0 dB and 0.5 gives 20 * log10(0.5), about -6 dB. At 0
    // the logarithm is minus infinity, so a fixed floor is used instead.
    tivra::Audio::GetMixer().SetGroupVolumeDb(VoiceSettingGroup(), volume > 0 ? 20 * std::log10(volume) : kSilentDb);
}

void VoiceOverController::OnCreate() {
    ApplyVoiceSetting();
    // Each channel gets its own child and source, so a single line and a reaction can sound at
    // once.
    for (auto* channel : {&singleVOSound, &eventVOSound}) {
        *channel = tivra::Ref(Owner().CreateChild("Voice")->AddComponent<tivra::AudioSource>());
    }
}

// Returns false, with the source and lastLine untouched, when the world, its sound player, the
// bundle or the sound is missing. A key with no entry in SoundFor is itself taken as the sound's
// name.
bool VoiceOverController::PlayOn(tivra::AudioSource& source, const std::string& key) {
    CHWorld* w = world.TryGet();
    Tivra3PrimeCommon::SoundPlayer* player = w ? w->sound.TryGet() : nullptr;
    if (!player) {
        return false;
    }
    const char* recipe = SoundFor(key);
    const std::string sound = recipe ? recipe : key;
    auto bundle = tivra::Bundles::Find(player->bundle);
    if (!bundle || !bundle->HasSound(sound)) {
        return false;
    }
    lastLine = key;
    source.SetClip(bundle->Get(tivra::SoundId{player->bundle, sound}));
    source.SetGroup(VoiceGroup());
    source.SetVolume(Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    source.Play();
    return true;
}

void VoiceOverController::TriggerSingleVO(const std::string& key, bool ignoreIfActiveSound) {
    tivra::AudioSource* channel = singleVOSound.TryGet();
    if (key.empty() || !channel) {
        return;
    }
    if (channel->IsPlaying()) {
        if (ignoreIfActiveSound) {
            return;
        }
        // The old line stops before the new key is looked up, so a key without a sound leaves this
        // channel silent.
        channel->Stop();
    }
    PlayOn(*channel, key);
}

void VoiceOverController::TriggerSingleVO(EVoiceOverEventType eventVO) {
    if (const VoiceOverEventTuning* t = tuning.GetVoiceTuning(eventVO)) {
        TriggerSingleVO(t->Sound, false);
    }
}

void VoiceOverController::TriggerEventVO(const TurnScoreBlob& scoreBlob, EOwner owner) {
    CHWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    const auto candidates = VoiceOverCandidates(tuning, scoreBlob, owner, currentEnergyThreshold);
    // An empty list never reaches the picker, so such a turn takes nothing from the world's
    // secondary stream.
    const VoiceOverEventTuning* pick = candidates.empty() ? nullptr : PickVoiceOver(candidates, w->SecondaryStream());
    if (pick) {
        if (tivra::AudioSource* channel = eventVOSound.TryGet()) {
            PlayOn(*channel, pick->Sound);
        }
    }
    // Runs whether or not a line was picked, and counts a pick even if its sound could not be
    // played.
    currentEnergyThreshold = NextVoiceOverEnergy(tuning, currentEnergyThreshold, pick != nullptr);
}

// Shares the reactions' channel but neither reads nor changes the energy threshold.
void VoiceOverController::TriggerThrowVO(EThrowQuality throwQuality) {
    const VoiceOverThrowTuning* t = tuning.GetVoiceTuning(throwQuality);
    tivra::AudioSource* channel = eventVOSound.TryGet();
    if (t && channel) {
        PlayOn(*channel, t->Sound);
    }
}

void MixerSnapshot::TransitionTo(double seconds) const {
    tivra::Mixer& mixer = tivra::Audio::GetMixer();
    // Groups are held as functions and resolved here, so building a snapshot does not touch the
    // mixer.
    for (const auto& [group, db] : groupsDb) {
        mixer.FadeGroupDb(group(), db, seconds);
    }
}

void AudioController::Listen() {
    if (CHWorld* w = world.TryGet()) {
        w->Delegates().GameControllerStateChanged.Add(this, &AudioController::OnStateChanged);
    }
    DefaultSnapshot.TransitionTo(DefaultModeTransitionSeconds);
}

void AudioController::OnStateChanged(EState state) {
    // SnapshotMode guards both branches, so a fade starts only on entering or leaving ThrowH1.
    // Moving between two other states does nothing.
    if (state == EState::ThrowH1 && SnapshotMode == ESnapshotMode::Default) {
        SnapshotMode = ESnapshotMode::Throw;
        ThrowModeSnapshot.TransitionTo(ThrowModeTransitionSeconds);
    } else if (state != EState::ThrowH1 && SnapshotMode == ESnapshotMode::Throw) {
        SnapshotMode = ESnapshotMode::Default;
        DefaultSnapshot.TransitionTo(DefaultModeTransitionSeconds);
    }
}

}  // namespace Tivra3PrimeCornhole
