/*
 * Drives the crowd's sounds from the game's events and from the player's volume. Attach hooks
 * one-shots to misses and to gains of the long crowd energy, with Select choosing the cheer. The
 * murmur is separate: StartCrowdLoopingAudio makes and starts its source, and OnUpdate then keeps
 * its volume in step. Sounds and clips come through callbacks the owner sets, and without them the
 * crowd stays silent.
 */
#include "games/basketball/ui/bb_crowd_audio.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "games/basketball/ui/bb_audio_snapshots.h"

namespace Tivra3PrimeBasketball {

// Takes the last match in list order, so the levels have to stand by rising threshold. With 5, 25,
// 50 and 80, an energy of 30 gives the second level and exactly 25 still gives the first. The
// result points into the list.
const CrowdAudioMgr::EnergyLevelAudio* CrowdAudioMgr::Select(const std::vector<EnergyLevelAudio>& levels,
                                                             float energy) {
    const EnergyLevelAudio* chosen = nullptr;
    for (const EnergyLevelAudio& level : levels) {
        if (level.Threshold < energy) {
            chosen = &level;
        }
    }
    return chosen;
}

void CrowdAudioMgr::Attach(BBGameController& g) {
    // The handlers hold a Ref, not a bare pointer, and look it up at each event, so one that fires
    // after the component is gone does nothing.
    tivra::Ref<CrowdAudioMgr> self(this);
    g.hub.ShotMissed.Add(this, [self](const BallReport& ball) {
        CrowdAudioMgr* c = self.TryGet();
        if (c && c->playSound) {
            c->playSound(ball.basketBounceCount < 1 ? c->BallMissedMajor : c->BallMissedMinor);
        }
    });
    g.excitement.GetChannel(EExcitementChannel::CrowdEnergyLong).EnergyGained.Add(this, [self](float energy) {
        CrowdAudioMgr* c = self.TryGet();
        if (!c || !c->playSound) {
            return;
        }
        if (const EnergyLevelAudio* level = Select(c->EnergyLevelAudios, energy)) {
            c->playSound(level->SoundKey);
        }
    });
}

void CrowdAudioMgr::StartCrowdLoopingAudio() {
    tivra::AudioSource* source = crowdLoopingRef.TryGet();
    // The source is made once and used again on later starts.
    if (!source) {
        source = Owner().CreateChild("CrowdLoop")->AddComponent<tivra::AudioSource>();
        crowdLoopingRef = tivra::Ref<tivra::AudioSource>(source);
    }
    // Stopped before the clip is looked up, so a start that finds no clip leaves silence, not the
    // old loop.
    source->Stop();
    auto clip = loopClip ? loopClip(CrowdAmbientSfx) : nullptr;
    if (!clip) {
        return;
    }
    source->SetClip(std::move(clip));
    source->SetLoop(true);
    // In its own group, which the arena's mixes move.
    source->SetGroup(ArenaMixerGroup(kCrowdMixerGroup));
    source->SetVolume(ambientVolume * (effectsVolume ? std::clamp(effectsVolume(), 0.0f, 1.0f) : 1.0f));
    source->Play(1.0);
}

bool CrowdAudioMgr::IsCrowdLooping() const {
    const tivra::AudioSource* source = crowdLoopingRef.TryGet();
    return source && source->IsPlaying();
}

void CrowdAudioMgr::OnUpdate() {
    // The murmur follows the player's effects volume.
    if (tivra::AudioSource* source = crowdLoopingRef.TryGet(); source && effectsVolume) {
        // Effects at 0.5 give 0.45 * 0.5 = 0.225. The same product is set at the start, so the
        // first frame makes no jump.
        const float want = ambientVolume * std::clamp(effectsVolume(), 0.0f, 1.0f);
        if (source->Volume() != want) {
            source->SetVolume(want);
        }
    }
}

}  // namespace Tivra3PrimeBasketball
