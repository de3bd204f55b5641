#include "games/bingo/world/gameplay_music.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/bundles.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeLoteria {

namespace {

// The music's share of the player's music volume, as the shared sound player plays its one track.
constexpr float kMusicLevel = 0.7f;
constexpr int kStreakMusicTrack = 0;
constexpr int kStreakActiveMusicTrack = 1;

}  // namespace

GameplayMusicController::Track GameplayMusicController::MakeTrack(const MusicLayer& layer, const std::string& name) {
    Track track;
    track.layer = layer;
    tivra::SceneObject* object = Owner().CreateChild(name);
    auto* source = object->AddComponent<tivra::AudioSource>();
    auto found = tivra::Bundles::Find(bundle);
    if (found && found->HasMusic(layer.key)) {
        source->SetClip(found->Get(tivra::MusicId{bundle, layer.key}));
    }
    source->SetLoop(true);
    source->SetVolume(0);
    track.source = tivra::Ref(source);
    return track;
}

void GameplayMusicController::InitializeGameplayMusicGroups(const std::vector<DynamicMusicTune>& tunes,
                                                            bool useStreakMusic) {
    if (Initialized()) {
        return;
    }
    for (size_t t = 0; t < tunes.size(); ++t) {
        const DynamicMusicTune& tune = tunes[t];
        MusicData data;
        for (size_t i = 0; i < tune.MusicLayerKeys.size(); ++i) {
            data.layers.push_back(
                MakeTrack(tune.MusicLayerKeys[i], "Layer_" + std::to_string(t) + "_Track_" + std::to_string(i)));
        }
        if (useStreakMusic) {
            data.streak.push_back(MakeTrack(tune.StreakMusicKey, "Layer_" + std::to_string(t) + "_StreakTrack"));
            data.streak.push_back(
                MakeTrack(tune.StreakActiveMusicKey, "Layer_" + std::to_string(t) + "_StreakTrack_Active"));
        }
        data.beat = tune.Bpm > 0 ? 60.0f / float(tune.Bpm) : 0;
        data.fill = tune.TransitionFill;
        musicData.push_back(std::move(data));
    }
    syncIn = kSecondsToSync;
}

void GameplayMusicController::InitializeGameplayMusicGroups(const MusicTuning& tuning, int boards) {
    const PlatformMusicTuning& platform = tuning.MobileMusicTuning;
    const bool streak = platform.UseStreakMusic && platform.UseStreakActiveMusic;
    if (platform.UseMultiTrack || Initialized()) {
        InitializeGameplayMusicGroups(tuning.MusicIngame, streak);
        return;
    }
    // One tune of one layer, the board count's track; the streak tracks are the last tune's. No fill, no beat.
    DynamicMusicTune single;
    single.Bpm = 0;
    single.MusicLayerKeys = {boards >= 3   ? tuning.MusicInGameSimulation_Board3
                             : boards == 2 ? tuning.MusicInGameSimulation_Board2
                                           : tuning.MusicInGameSimulation_Board1};
    if (!tuning.MusicIngame.empty()) {
        single.StreakMusicKey = tuning.MusicIngame.back().StreakMusicKey;
        single.StreakActiveMusicKey = tuning.MusicIngame.back().StreakActiveMusicKey;
    }
    InitializeGameplayMusicGroups({single}, streak);
    _isUsingSingleTrack = true;
    pauseMusic = tuning.MusicPauseScreen;
}

void GameplayMusicController::OnApplicationPauseStatechange(bool paused) {
    if (!Initialized() || paused == _pauseStatus) {
        return;
    }
    _pauseStatus = paused;
    if (!_isUsingSingleTrack || currentMusic < 0) {
        return;
    }
    MusicData& data = musicData[size_t(currentMusic)];
    tivra::AudioSource* track = data.layers.empty() ? nullptr : data.layers[0].source.TryGet();
    tivra::SceneObject* root = Owner().Parent();
    auto* player = root ? root->GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true) : nullptr;
    if (paused) {
        _samplesAtPause = track ? track->SamplePosition() : 0;
        if (track) {
            track->Pause();
        }
        for (Track& t : data.streak) {
            if (tivra::AudioSource* source = t.source.TryGet()) {
                source->Pause();
            }
        }
        if (player && !pauseMusic.empty()) {
            player->PlayMusic(pauseMusic, true);
        }
        return;
    }
    if (track) {
        track->PlayDelayed(0.1);
        if (_samplesAtPause > 0) {
            track->SetSamplePosition(_samplesAtPause);
        }
    }
    // The streak tracks start again with it, where the state of the streak wants them.
    for (Track& t : data.streak) {
        if (tivra::AudioSource* source = t.source.TryGet()) {
            source->Stop();
        }
    }
    UpdateStreakMusic(streakState, 0.1f);
    if (player) {
        player->StopMusic();
    }
}

void GameplayMusicController::HandleMoodTensionLevelChange(int level) {
    if (!Initialized()) {
        return;
    }
    float delay = 0;
    if (currentMusic >= 0) {
        if (level < 0 || level >= int(musicData.size()) || level == currentMusic) {
            return;
        }
        // The old tune fades out by the beat while the fill plays; the new one starts when the fill ends.
        MusicData& old = musicData[size_t(currentMusic)];
        const tivra::AudioSource* first = old.layers.empty() ? nullptr : old.layers[0].source.TryGet();
        const double time = first ? first->PlaybackTime() : 0;
        DelayedStop(old, old.beat > 0 ? float(std::fmod(time, double(old.beat))) : 0.0f);
        layerTransitionDelay = 0;
        if (!old.fill.empty()) {
            tivra::SceneObject* root = Owner().Parent();
            if (auto* player = root ? root->GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true) : nullptr) {
                if (tivra::AudioSource* fill = player->Play(old.fill); fill && fill->Clip()) {
                    layerTransitionDelay = float(fill->Clip()->Length());
                }
            }
        }
        delay = layerTransitionDelay;
    }
    PlayMusic(level, delay);
}

void GameplayMusicController::PlayMusic(int index, float delay) {
    currentMusic = std::clamp(index, 0, int(musicData.size()) - 1);
    MusicData& data = musicData[size_t(currentMusic)];
    data.stopIn = -1;
    for (size_t i = 0; i < data.layers.size(); ++i) {
        UpdateAudioVolume(data.layers[i], excitement < int(i) ? 0.0f : data.layers[i].layer.volume, delay);
    }
    UpdateStreakMusic(streakState, delay);
}

void GameplayMusicController::UpdateAudioVolume(Track& track, float volume, float delay) {
    tivra::AudioSource* source = track.source.TryGet();
    if (!source || (volume <= 0 && track.volume <= 0)) {
        return;
    }
    track.volume = volume;
    track.fadeLeft = 0;
    track.stopWhenSilent = false;
    Apply(track);
    if (delay > 0) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
}

void GameplayMusicController::HandleMoodExcitementLevelChange(int level) {
    excitement = level;
    if (layerTransitionDelay > 0) {
        return;
    }
    UpdateLayersVolume(level);
}

void GameplayMusicController::UpdateLayersVolume(int level) {
    if (currentMusic < 0) {
        return;
    }
    MusicData& data = musicData[size_t(currentMusic)];
    int64_t position = 0;
    for (size_t i = 0; i < data.layers.size(); ++i) {
        Track& track = data.layers[i];
        tivra::AudioSource* source = track.source.TryGet();
        if (!source) {
            continue;
        }
        const float target = level < int(i) ? 0.0f : track.layer.volume;
        if (i == 0 && source->IsPlaying()) {
            position = source->SamplePosition();
        }
        if (target <= 0 && track.volume <= 0) {
            continue;
        }
        if (!source->IsPlaying()) {
            // A layer that comes in starts where the first layer is.
            source->Play();
            source->SetSamplePosition(position);
        }
        FadeTo(track, target, track.layer.fadeInDelay);
    }
}

void GameplayMusicController::DelayedStop(MusicData& data, float delay) {
    for (Track& track : data.layers) {
        if (track.volume > 0 || track.to > 0) {
            delay = std::max(delay, track.layer.fadeOutDelay);
            FadeTo(track, 0, track.layer.fadeOutDelay);
        }
    }
    for (Track& track : data.streak) {
        if (track.volume > 0 || track.to > 0) {
            FadeTo(track, 0, delay);
        }
    }
    data.stopIn = delay;
}

void GameplayMusicController::UpdateStreakMusic(EStreakState state, float delay) {
    streakState = state;
    if (layerTransitionDelay > 0) {
        pendingStreakMusic = true;
        return;
    }
    if (currentMusic < 0) {
        return;
    }
    MusicData& data = musicData[size_t(currentMusic)];
    if (data.streak.size() < 2) {
        return;
    }
    const tivra::AudioSource* first = data.layers.empty() ? nullptr : data.layers[0].source.TryGet();
    const int64_t position = first && first->IsPlaying() ? first->SamplePosition() : 0;
    switch (state) {
        case EStreakState::Streaking:
        case EStreakState::StreakEnding:
            PlayStreakTrackMusic(data.streak[kStreakActiveMusicTrack], position, delay);
            break;
        case EStreakState::BonusChance:
        case EStreakState::BonusChanceEnding:
            PlayStreakTrackMusic(data.streak[kStreakMusicTrack], position, delay);
            StopStreakTrackMusic(data.streak[kStreakActiveMusicTrack]);
            break;
        default:
            StopStreakTrackMusic(data.streak[kStreakMusicTrack]);
            StopStreakTrackMusic(data.streak[kStreakActiveMusicTrack]);
    }
}

void GameplayMusicController::PlayStreakTrackMusic(Track& track, int64_t samples, float delay) {
    tivra::AudioSource* source = track.source.TryGet();
    if (!source || (source->IsPlaying() && !track.stopWhenSilent)) {
        return;
    }
    const int64_t frames = source->Clip() ? source->Clip()->Frames() : 0;
    source->Play();
    source->SetSamplePosition(frames > 0 ? samples % frames : 0);
    track.volume = 0;
    FadeTo(track, track.layer.volume, delay > 0 ? delay : track.layer.fadeInDelay);
}

void GameplayMusicController::StopStreakTrackMusic(Track& track) {
    if (!track.source.TryGet() || (track.volume <= 0 && track.to <= 0)) {
        return;
    }
    FadeTo(track, 0, track.layer.fadeOutDelay);
    track.stopWhenSilent = true;
}

void GameplayMusicController::Stop() {
    if (currentMusic >= 0) {
        DelayedStop(musicData[size_t(currentMusic)], 0);
    }
    currentMusic = -1;
    layerTransitionDelay = 0;
    pendingStreakMusic = false;
}

void GameplayMusicController::FadeTo(Track& track, float volume, float seconds) {
    track.stopWhenSilent = false;
    if (seconds <= 0) {
        track.volume = volume;
        track.fadeLeft = 0;
        track.to = volume;
        return;
    }
    track.from = track.volume;
    track.to = volume;
    track.fadeTotal = seconds;
    track.fadeLeft = seconds;
}

void GameplayMusicController::Apply(Track& track) const {
    if (tivra::AudioSource* source = track.source.TryGet()) {
        source->SetVolume(track.volume * kMusicLevel * Tivra3PrimeCommon::SoundPlayer::MusicVolume);
    }
}

void GameplayMusicController::SyncLayers() {
    if (currentMusic < 0) {
        return;
    }
    MusicData& data = musicData[size_t(currentMusic)];
    const tivra::AudioSource* first = data.layers.empty() ? nullptr : data.layers[0].source.TryGet();
    if (!first || !first->IsPlaying()) {
        return;
    }
    const int64_t base = first->SamplePosition();
    auto sync = [base](Track& track) {
        tivra::AudioSource* source = track.source.TryGet();
        if (source && source->IsPlaying() && std::llabs(source->SamplePosition() - base) > kTimeSampleThreshold) {
            source->SetSamplePosition(base);
        }
    };
    std::for_each(data.layers.begin() + 1, data.layers.end(), sync);
    std::for_each(data.streak.begin(), data.streak.end(), sync);
}

void GameplayMusicController::OnUpdate() {
    if (!Initialized()) {
        return;
    }
    const float dt = tivra::Time::UnscaledDeltaTime();
    for (MusicData& data : musicData) {
        for (std::vector<Track>* tracks : {&data.layers, &data.streak}) {
            for (Track& track : *tracks) {
                if (track.fadeLeft > 0) {
                    track.fadeLeft = std::max(0.0f, track.fadeLeft - dt);
                    track.volume = track.to + (track.from - track.to) * (track.fadeLeft / track.fadeTotal);
                }
                Apply(track);
                if (track.stopWhenSilent && track.fadeLeft <= 0) {
                    track.stopWhenSilent = false;
                    if (tivra::AudioSource* source = track.source.TryGet()) {
                        source->Stop();
                    }
                }
            }
        }
        if (data.stopIn >= 0) {
            data.stopIn -= dt;
            if (data.stopIn < 0) {
                for (std::vector<Track>* tracks : {&data.layers, &data.streak}) {
                    for (Track& track : *tracks) {
                        track.volume = 0;
                        track.fadeLeft = 0;
                        if (tivra::AudioSource* source = track.source.TryGet()) {
                            source->Stop();
                        }
                    }
                }
            }
        }
    }
    if (layerTransitionDelay > 0) {
        layerTransitionDelay -= dt;
        if (layerTransitionDelay <= 0) {
            layerTransitionDelay = 0;
            UpdateLayersVolume(excitement);
            if (pendingStreakMusic) {
                pendingStreakMusic = false;
                UpdateStreakMusic(streakState, 0);
            }
        }
        return;
    }
    syncIn -= dt;
    if (syncIn <= 0) {
        syncIn = kSecondsToSync;
        SyncLayers();
    }
}

float GameplayMusicController::TargetVolume(int tune, int layer) const {
    const Track* track = Find(tune, layer);
    return !track ? 0.0f : track->fadeLeft > 0 ? track->to : track->volume;
}

bool GameplayMusicController::IsPlaying(int tune, int layer) const {
    const Track* track = Find(tune, layer);
    const tivra::AudioSource* source = track ? track->source.TryGet() : nullptr;
    return source && source->IsPlaying();
}

const GameplayMusicController::Track* GameplayMusicController::Find(int tune, int layer) const {
    if (tune < 0 || tune >= int(musicData.size())) {
        return nullptr;
    }
    const MusicData& data = musicData[size_t(tune)];
    if (layer >= 0) {
        return layer < int(data.layers.size()) ? &data.layers[size_t(layer)] : nullptr;
    }
    const size_t streak = size_t(-layer - 1);
    return streak < data.streak.size() ? &data.streak[streak] : nullptr;
}

}  // namespace Tivra3PrimeLoteria
