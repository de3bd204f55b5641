#pragma once
// The announcer: a greeting, the rounds' openings, a reaction to scored turns chosen by priority and weight and held
// back by its energy, a word on a perfect release, the game's close. Single lines take a channel of their own (a new
// one replaces the old, or gives way to it when asked); reactions take another. AudioController hushes the crowd and
// the announcer while the player pulls a throw, through two mixer snapshots.

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "games/cornhole/rules/voice_over.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

// The mixer groups the game's own sounds go through, added under the master when first asked for. The announcer's
// stands under "VO", whose level is the player's voice setting, so that the throw's hush fades under it.
tivra::MixerGroupId CrowdGroup();
tivra::MixerGroupId VoiceGroup();
tivra::MixerGroupId VoiceSettingGroup();

// The player's voice setting, kept in the per-game settings: a volume of 0 to 1 and a switch. Moved to 0 the switch
// goes off; switched on at 0 the voice comes back at full level. Without the SDK the voice is on at full level.
float VoiceVolume();
bool VoiceEnabled();
void SetVoiceVolume(float volume);
void SetVoiceEnabled(bool on);
// Sets the "VO" group's level from the setting.
void ApplyVoiceSetting();

class VoiceOverController : public tivra::Component {
public:
    tivra::Ref<CHWorld> world;
    VoiceOverTuning tuning = ShippedVoiceOverTuning();
    tivra::Ref<tivra::AudioSource> singleVOSound;
    tivra::Ref<tivra::AudioSource> eventVOSound;
    float currentEnergyThreshold = 0;
    // The sound key of the last line started, on either channel (what a test can read with no audio device).
    std::string lastLine;

    void TriggerSingleVO(const std::string& key, bool ignoreIfActiveSound);
    void TriggerSingleVO(EVoiceOverEventType eventVO);
    void TriggerEventVO(const TurnScoreBlob& scoreBlob, EOwner owner);
    void TriggerThrowVO(EThrowQuality throwQuality);
    void ClearEventEnergy() { currentEnergyThreshold = 0; }

protected:
    void OnCreate() override;

private:
    bool PlayOn(tivra::AudioSource& source, const std::string& key);
};

// One mixer setting: a level for each named group, reached over a transition.
struct MixerSnapshot {
    std::vector<std::pair<tivra::MixerGroupId (*)(), float>> groupsDb;
    void TransitionTo(double seconds) const;
};

class AudioController : public tivra::Component {
public:
    enum class ESnapshotMode { Default, Throw };
    tivra::Ref<CHWorld> world;
    ESnapshotMode SnapshotMode = ESnapshotMode::Default;
    MixerSnapshot DefaultSnapshot{{{&CrowdGroup, 0.0f}, {&VoiceGroup, 0.0f}}};
    float DefaultModeTransitionSeconds = 0.6f;
    MixerSnapshot ThrowModeSnapshot{{{&CrowdGroup, -12.0f}, {&VoiceGroup, -6.0f}}};
    float ThrowModeTransitionSeconds = 0.25f;

    void Listen();

private:
    void OnStateChanged(EState state);
};

}  // namespace Tivra3PrimeCornhole
