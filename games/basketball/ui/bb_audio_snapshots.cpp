/*
 * Keeps the arena's mixes in one fixed table and moves the engine's mixer between them by fading
 * the groups a mix lists.
 */
#include "games/basketball/ui/bb_audio_snapshots.h"

#include "engine/audio/audio.h"

namespace Tivra3PrimeBasketball {

const std::vector<BBAudioSnapshot>& ArenaAudioSnapshots() {
    static const std::vector<BBAudioSnapshot> kSnapshots{
        {"normalAudioSnapshot", {{kCrowdMixerGroup, 0}}},
        {"powerballAudioSnapshot", {{kCrowdMixerGroup, -10}}},
    };
    return kSnapshots;
}

tivra::MixerGroupId ArenaMixerGroup(const std::string& name) {
    return tivra::Audio::GetMixer().AddGroup(name);
}

// A group that a snapshot leaves out keeps its level, so the normal mix has to list the crowd too,
// or it would stay at -10 dB.
void TransitionToSnapshot(const std::string& name, float seconds) {
    for (const BBAudioSnapshot& snapshot : ArenaAudioSnapshots()) {
        if (snapshot.name == name) {
            for (const auto& [group, db] : snapshot.groupsDb) {
                tivra::Audio::GetMixer().FadeGroupDb(ArenaMixerGroup(group), db, seconds);
            }
        }
    }
}

}  // namespace Tivra3PrimeBasketball
