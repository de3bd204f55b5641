/*
 * Plays the in-game music through looping audio sources, grouped by tune, whose volumes make the
 * mix. An Initialize call builds the sources silent; the first tension level starts a tune, and
 * later ones fade the old tune out, play its fill and start the next behind it. Excitement and
 * streak calls store their state first, then act on the tune at _currentMusic or, while
 * _layerTransitionDelay runs, leave the work for later. OnUpdate carries it all forward: it moves
 * the fades, stops finished tunes, ends a transition and puts drifted layers back in step.
 */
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

}  // namespace

// Builds a child object with a looping source at volume 0 and hides it, so that later calls need
// only change its volume and play state. `bundle` has to be set before this runs: with no bundle
// found, or no such key in it, the source is left without a clip.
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
    ShowSource(track, false);
    return track;
}

// Tunes are stored in the order given, so a tension level is directly an index into
// _musicDataRefs. Once a tune exists a further call does nothing; an empty list leaves
// Initialized() false, so a later call can still build the tunes.
void GameplayMusicController::InitializeGameplayMusicGroups(const std::vector<DynamicMusicTune>& tunes,
                                                            bool useStreakMusic) {
    if (Initialized()) {
        return;
    }
    for (size_t t = 0; t < tunes.size(); ++t) {
        const DynamicMusicTune& tune = tunes[t];
        MusicData data;
        for (size_t i = 0; i < tune.MusicLayerKeys.size(); ++i) {
            data.MusicPoolObjects.push_back(
                MakeTrack(tune.MusicLayerKeys[i], "Layer_" + std::to_string(t) + "_Track_" + std::to_string(i)));
        }
        _useStreakMusic = _useStreakActiveMusic = useStreakMusic;
        if (useStreakMusic) {
            // The push order matters: the streak track must land at STREAK_MUSIC_TRACK (0) and the
            // running streak's at STREAK_ACTIVE_MUSIC_TRACK (1), as later code picks them by
            // index.
            data.StreakMusicPoolObjects.push_back(
                MakeTrack(tune.StreakMusicKey, "Layer_" + std::to_string(t) + "_StreakTrack"));
            data.StreakMusicPoolObjects.push_back(
                MakeTrack(tune.StreakActiveMusicKey, "Layer_" + std::to_string(t) + "_StreakTrack_Active"));
        }
        // Despite its name this field holds the seconds of one beat: 120 beats a minute give 60 /
        // 120 = 0.5. A tune without a tempo gets 0, which HandleMoodTensionLevelChange tests for
        // before it divides by the value.
        data.Bpm = tune.Bpm > 0 ? 60.0f / float(tune.Bpm) : 0;
        data.TransitionFillKey = tune.TransitionFill;
        _musicDataRefs.push_back(std::move(data));
    }
    syncIn = DSP_TIME_TO_SYNC;
}

// Chooses between the layered tunes and a tune made up here, and lets the other overload build the
// sources either way. One streak switch without the other counts as none.
void GameplayMusicController::InitializeGameplayMusicGroups(const MusicTuning& tuning, int boards, bool useSingleTrack,
                                                            bool useStreakMusic, bool useStreakActiveMusic) {
    const bool streak = useStreakMusic && useStreakActiveMusic;
    // When tunes already exist this branch is taken too; the other overload then returns at once,
    // and _isUsingSingleTrack and pauseMusic keep what the first call gave them.
    if (!useSingleTrack || Initialized()) {
        InitializeGameplayMusicGroups(tuning.MusicIngame, streak);
        return;
    }
    // One tune of one layer, the board count's track; the streak tracks are the last tune's. No fill, no beat.
    DynamicMusicTune single;
    single.Bpm = 0;
    // Three or more boards take the third track, two the second, and any other count, 0 included,
    // the first.
    single.MusicLayerKeys = {boards >= 3   ? tuning.MusicInGameSimulation_Board3
                             : boards == 2 ? tuning.MusicInGameSimulation_Board2
                                           : tuning.MusicInGameSimulation_Board1};
    if (!tuning.MusicIngame.empty()) {
        single.StreakMusicKey = tuning.MusicIngame.back().StreakMusicKey;
        single.StreakActiveMusicKey = tuning.MusicIngame.back().StreakActiveMusicKey;
    }
    // The one tune has index 0, so the first tension level is clamped to it whatever its number,
    // and later levels are ignored.
    InitializeGameplayMusicGroups({single}, streak);
    _isUsingSingleTrack = true;
    pauseMusic = tuning.MusicPauseScreen;
}

// Makes the same choices as InitializeGameplayMusicGroups, so the two must change together or
// tracks would be missed here. The board count is not given, so all three single tracks are
// listed. Keys may repeat or be empty; ReadPlayTracksAhead passes over those the bundle lacks.
std::vector<std::string> PlayMusicKeys(const MusicTuning& tuning) {
    const PlatformMusicTuning& phone = tuning.MobileMusicTuning;
    const bool streak = phone.UseStreakMusic && phone.UseStreakActiveMusic;
    std::vector<std::string> keys;
    auto addStreak = [&](const DynamicMusicTune& tune) {
        if (streak) {
            keys.push_back(tune.StreakMusicKey.key);
            keys.push_back(tune.StreakActiveMusicKey.key);
        }
    };
    if (phone.UseMultiTrack) {
        for (const DynamicMusicTune& tune : tuning.MusicIngame) {
            for (const MusicLayer& layer : tune.MusicLayerKeys) {
                keys.push_back(layer.key);
            }
            addStreak(tune);
        }
    } else {
        for (const MusicLayer* single : {&tuning.MusicInGameSimulation_Board1, &tuning.MusicInGameSimulation_Board2,
                                         &tuning.MusicInGameSimulation_Board3}) {
            keys.push_back(single->key);
        }
        if (!tuning.MusicIngame.empty()) {
            addStreak(tuning.MusicIngame.back());
        }
    }
    return keys;
}

void GameplayMusicController::ReadPlayTracksAhead(const MusicTuning& tuning) const {
    auto found = tivra::Bundles::Find(bundle);
    if (!found) {
        return;
    }
    for (const std::string& key : PlayMusicKeys(tuning)) {
        if (found->HasMusic(key)) {
            found->Get(tivra::MusicId{bundle, key});
        }
    }
}

// Acts only when the state changes, so a repeated pause cannot overwrite _samplesAtPause. For
// layered tunes the state is noted and nothing more is done.
void GameplayMusicController::OnApplicationPauseStatechange(bool paused) {
    if (!Initialized() || paused == _pauseStatus) {
        return;
    }
    _pauseStatus = paused;
    if (!_isUsingSingleTrack || _currentMusic < 0) {
        return;
    }
    MusicData& data = _musicDataRefs[size_t(_currentMusic)];
    tivra::AudioSource* track = data.MusicPoolObjects.empty() ? nullptr : data.MusicPoolObjects[0].source.TryGet();
    tivra::SceneObject* root = Owner().Parent();
    auto* player = root ? root->GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true) : nullptr;
    if (paused) {
        _samplesAtPause = track ? track->SamplePosition() : 0;
        if (track) {
            track->Pause();
        }
        for (Track& t : data.StreakMusicPoolObjects) {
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
    for (Track& t : data.StreakMusicPoolObjects) {
        if (tivra::AudioSource* source = t.source.TryGet()) {
            // PlayStreakTrackMusic leaves a playing source as it is, so both tracks are stopped
            // first to let UpdateStreakMusic start them afresh.
            source->Stop();
        }
    }
    UpdateStreakMusic(streakState, 0.1f);
    if (player) {
        player->StopMusic();
    }
}

// The first level, at the start or after Stop(), may be any number because PlayMusic clamps it:
// level 7 with four tunes starts tune 3. While a tune plays, a level out of range or equal to the
// current one is ignored instead.
void GameplayMusicController::HandleMoodTensionLevelChange(int level) {
    if (!Initialized()) {
        return;
    }
    float delay = 0;
    if (_currentMusic >= 0) {
        if (level < 0 || level >= int(_musicDataRefs.size()) || level == _currentMusic) {
            return;
        }
        // The old tune fades out by the beat while the fill plays; the new one starts when the fill ends.
        MusicData& old = _musicDataRefs[size_t(_currentMusic)];
        const tivra::AudioSource* first =
            old.MusicPoolObjects.empty() ? nullptr : old.MusicPoolObjects[0].source.TryGet();
        const double time = first ? first->PlaybackTime() : 0;
        // The remainder is the time since the last beat: at 10.3 seconds with beats of 0.5 it is
        // 0.3. DelayedStop takes it as the least time until the stop and lengthens it to the
        // longest fade-out.
        DelayedStop(old, old.Bpm > 0 ? float(std::fmod(time, double(old.Bpm))) : 0.0f);
        // Cleared first, so that without a fill, a player or a clip there is no transition and the
        // new tune starts at once.
        _layerTransitionDelay = 0;
        if (!old.TransitionFillKey.empty()) {
            tivra::SceneObject* root = Owner().Parent();
            if (auto* player = root ? root->GetComponentInChildren<Tivra3PrimeCommon::SoundPlayer>(true) : nullptr) {
                if (tivra::AudioSource* fill = player->Play(old.TransitionFillKey); fill && fill->Clip()) {
                    _layerTransitionDelay = float(fill->Clip()->Length());
                }
            }
        }
        delay = _layerTransitionDelay;
    }
    PlayMusic(level, delay);
}

// Makes the tune current and sets its layers' volumes without a fade. Layer i is heard when
// excitement is at least i, so excitement 1 opens layers 0 and 1. The streak call must follow the
// change of _currentMusic, as it works on that tune; during a transition it only marks itself
// pending.
void GameplayMusicController::PlayMusic(int index, float delay) {
    _currentMusic = std::clamp(index, 0, int(_musicDataRefs.size()) - 1);
    MusicData& data = _musicDataRefs[size_t(_currentMusic)];
    // Going back to a tune that is still fading out has to cancel its planned stop, or OnUpdate
    // would silence it soon after it restarted.
    data.stopIn = -1;
    for (size_t i = 0; i < data.MusicPoolObjects.size(); ++i) {
        UpdateAudioVolume(data.MusicPoolObjects[i], excitement < int(i) ? 0.0f : data.MusicPoolObjects[i].layer.volume,
                          delay);
    }
    UpdateStreakMusic(streakState, delay);
}

// Starts a track at a fixed volume, dropping any running fade or planned stop; a track silent
// before and after is hidden instead. `to` keeps its old value, which is why TargetVolume reads it
// only while a fade runs.
void GameplayMusicController::UpdateAudioVolume(Track& track, float volume, float delay) {
    tivra::AudioSource* source = track.source.TryGet();
    if (!source) {
        return;
    }
    if (volume <= 0 && track.volume <= 0) {
        ShowSource(track, false);
        return;
    }
    ShowSource(track, true);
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
    if (_layerTransitionDelay > 0) {
        return;
    }
    UpdateLayersVolume(level);
}

// Fades the playing tune's layers to their own volume or to 0 and starts those that are needed.
// Layer 0 has to be handled first, since the others start at its position, or at 0 if it is not
// playing. A layer faded to 0 runs on unheard until a later call hides it or the tune stops.
void GameplayMusicController::UpdateLayersVolume(int level) {
    if (_currentMusic < 0) {
        return;
    }
    MusicData& data = _musicDataRefs[size_t(_currentMusic)];
    int64_t position = 0;
    for (size_t i = 0; i < data.MusicPoolObjects.size(); ++i) {
        Track& track = data.MusicPoolObjects[i];
        tivra::AudioSource* source = track.source.TryGet();
        if (!source) {
            continue;
        }
        const float target = level < int(i) ? 0.0f : track.layer.volume;
        if (i == 0 && source->IsPlaying()) {
            position = source->SamplePosition();
        }
        if (target <= 0 && track.volume <= 0) {
            ShowSource(track, false);
            continue;
        }
        ShowSource(track, true);
        if (!source->IsPlaying()) {
            // A layer that comes in starts where the first layer is.
            source->Play();
            source->SetSamplePosition(position);
        }
        FadeTo(track, target, track.layer.fadeInDelay);
    }
}

// Fades a tune out and sets the countdown to its stop. `delay` grows to the longest fade-out of
// the sounding layers, so the stop cuts none short: 0.3 with fade-outs of 1 and 2 seconds becomes
// 2. The streak tracks fade over that result, so the layers' loop must come first.
void GameplayMusicController::DelayedStop(MusicData& data, float delay) {
    for (Track& track : data.MusicPoolObjects) {
        if (track.volume > 0 || track.to > 0) {
            delay = std::max(delay, track.layer.fadeOutDelay);
            FadeTo(track, 0, track.layer.fadeOutDelay);
        }
    }
    for (Track& track : data.StreakMusicPoolObjects) {
        if (track.volume > 0 || track.to > 0) {
            FadeTo(track, 0, delay);
        }
    }
    data.stopIn = delay;
}

// Records the state before any return, so that PlayMusic, a resume and the end of a transition can
// apply the latest one. A `delay` given during a transition is dropped: OnUpdate passes 0, which
// means each track's own fade-in time.
void GameplayMusicController::UpdateStreakMusic(EStreakState state, float delay) {
    streakState = state;
    if (_layerTransitionDelay > 0) {
        _pendingStreakMusic = true;
        return;
    }
    if (_currentMusic < 0) {
        return;
    }
    MusicData& data = _musicDataRefs[size_t(_currentMusic)];
    if (data.StreakMusicPoolObjects.size() < 2) {
        return;
    }
    // A layered tune's streak tracks start where its first layer is; a single track's streak track from its
    // start, and the running streak's where the streak track is.
    const tivra::AudioSource* first =
        data.MusicPoolObjects.empty() ? nullptr : data.MusicPoolObjects[0].source.TryGet();
    const tivra::AudioSource* streakTrack = data.StreakMusicPoolObjects[STREAK_MUSIC_TRACK].source.TryGet();
    // With the first layer at sample 50000 and the streak track playing at 20000, a layered tune
    // gives 50000 for both; a single track gives 0 for its streak track and 20000 for the running
    // streak's.
    const int64_t layered = first && first->IsPlaying() ? first->SamplePosition() : 0;
    const int64_t streakAt = _isUsingSingleTrack ? 0 : layered;
    const int64_t activeAt = !_isUsingSingleTrack                      ? layered
                             : streakTrack && streakTrack->IsPlaying() ? streakTrack->SamplePosition()
                                                                       : 0;
    switch (state) {
        case EStreakState::Streaking:
        case EStreakState::StreakEnding:
            // The streak track is not touched here: if it was playing, it carries on under the
            // running streak's track.
            PlayStreakActiveMusic(activeAt, delay);
            break;
        case EStreakState::BonusChance:
        case EStreakState::BonusChanceEnding:
            PlayStreakMusic(streakAt, delay);
            StopStreakActiveMusic();
            break;
        default:
            StopStreakMusic();
            StopStreakActiveMusic();
    }
}

void GameplayMusicController::PlayStreakMusic(int64_t timeSamples, float delay) {
    if (_useStreakMusic && _currentMusic >= 0) {
        MusicData& data = _musicDataRefs[size_t(_currentMusic)];
        if (data.StreakMusicPoolObjects.size() > STREAK_MUSIC_TRACK) {
            PlayStreakTrackMusic(data.StreakMusicPoolObjects[STREAK_MUSIC_TRACK], timeSamples, delay);
        }
    }
}

void GameplayMusicController::PlayStreakActiveMusic(int64_t timeSamples, float delay) {
    if (_useStreakActiveMusic && _currentMusic >= 0) {
        MusicData& data = _musicDataRefs[size_t(_currentMusic)];
        if (data.StreakMusicPoolObjects.size() > STREAK_ACTIVE_MUSIC_TRACK) {
            PlayStreakTrackMusic(data.StreakMusicPoolObjects[STREAK_ACTIVE_MUSIC_TRACK], timeSamples, delay);
        }
    }
}

void GameplayMusicController::StopStreakMusic() {
    if (_useStreakMusic && _currentMusic >= 0) {
        MusicData& data = _musicDataRefs[size_t(_currentMusic)];
        if (data.StreakMusicPoolObjects.size() > STREAK_MUSIC_TRACK) {
            StopStreakTrackMusic(data.StreakMusicPoolObjects[STREAK_MUSIC_TRACK]);
        }
    }
}

void GameplayMusicController::StopStreakActiveMusic() {
    if (_useStreakActiveMusic && _currentMusic >= 0) {
        MusicData& data = _musicDataRefs[size_t(_currentMusic)];
        if (data.StreakMusicPoolObjects.size() > STREAK_ACTIVE_MUSIC_TRACK) {
            StopStreakTrackMusic(data.StreakMusicPoolObjects[STREAK_ACTIVE_MUSIC_TRACK]);
        }
    }
}

// Hiding obeys _hideUnusedObjects but showing does not, so an object hidden earlier can still be
// woken after the switch is turned off.
void GameplayMusicController::ShowSource(Track& track, bool shown) const {
    tivra::AudioSource* source = track.source.TryGet();
    if (source && (shown || _hideUnusedObjects)) {
        source->Owner().SetActive(shown);
    }
}

// Starts a streak track from silence. One already playing is left alone, so going from Streaking
// to StreakEnding does not restart it; one that is fading towards its stop is started again from
// volume 0.
void GameplayMusicController::PlayStreakTrackMusic(Track& track, int64_t samples, float delay) {
    tivra::AudioSource* source = track.source.TryGet();
    if (!source || (source->IsPlaying() && !track.stopWhenSilent)) {
        return;
    }
    const int64_t frames = source->Clip() ? source->Clip()->Frames() : 0;
    ShowSource(track, true);
    source->Play();
    // The position may come from a longer clip, so it is wrapped to this one's length: sample
    // 100000 in a clip of 44100 frames becomes 11800. Without a clip the length is 0, and no
    // remainder can be taken.
    source->SetSamplePosition(frames > 0 ? samples % frames : 0);
    track.volume = 0;
    FadeTo(track, track.layer.volume, delay > 0 ? delay : track.layer.fadeInDelay);
}

void GameplayMusicController::StopStreakTrackMusic(Track& track) {
    if (!track.source.TryGet() || (track.volume <= 0 && track.to <= 0)) {
        return;
    }
    FadeTo(track, 0, track.layer.fadeOutDelay);
    // Must follow FadeTo, which clears the flag; the other way round the track would fade out and
    // then play on unheard.
    track.stopWhenSilent = true;
}

// There is no current tune from here on, while OnUpdate goes on fading and then stopping the old
// one. Excitement and streak state are kept, so the next tension level starts a tune with them,
// and without a fill.
void GameplayMusicController::Stop() {
    if (_currentMusic >= 0) {
        DelayedStop(_musicDataRefs[size_t(_currentMusic)], 0);
    }
    _currentMusic = -1;
    _layerTransitionDelay = 0;
    _pendingStreakMusic = false;
}

// Fades start from the present volume, so one that interrupts another makes no jump. With no time
// given the volume is set at once, which also keeps a 0 out of fadeTotal, by which OnUpdate
// divides.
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

// Runs for each track on every update, so a change of MusicVolume is heard without a further call.
// A track at 0.5 with MusicVolume at 0.8 sounds at 0.5 * 0.7 * 0.8 = 0.28.
void GameplayMusicController::Apply(Track& track) const {
    if (tivra::AudioSource* source = track.source.TryGet()) {
        source->SetVolume(track.volume * kMusicLevel * Tivra3PrimeCommon::SoundPlayer::MusicVolume);
    }
}

void GameplayMusicController::SyncLayers() {
    if (_currentMusic < 0) {
        return;
    }
    MusicData& data = _musicDataRefs[size_t(_currentMusic)];
    const tivra::AudioSource* first =
        data.MusicPoolObjects.empty() ? nullptr : data.MusicPoolObjects[0].source.TryGet();
    if (!first || !first->IsPlaying()) {
        return;
    }
    const int64_t base = first->SamplePosition();
    auto sync = [base](Track& track) {
        tivra::AudioSource* source = track.source.TryGet();
        if (source && source->IsPlaying() && std::llabs(source->SamplePosition() - base) > TIME_SAMPLE_THRESHOLD) {
            source->SetSamplePosition(base);
        }
    };
    // The return above has made sure of a first layer, which begin() + 1 depends on.
    std::for_each(data.MusicPoolObjects.begin() + 1, data.MusicPoolObjects.end(), sync);
    std::for_each(data.StreakMusicPoolObjects.begin(), data.StreakMusicPoolObjects.end(), sync);
}

void GameplayMusicController::OnUpdate() {
    if (!Initialized()) {
        return;
    }
    const float dt = tivra::Time::UnscaledDeltaTime();
    // All tunes are gone through, not just the current one, because a tune being left still has
    // its fades and its stop to finish.
    for (MusicData& data : _musicDataRefs) {
        for (std::vector<Track>* tracks : {&data.MusicPoolObjects, &data.StreakMusicPoolObjects}) {
            for (Track& track : *tracks) {
                if (track.fadeLeft > 0) {
                    track.fadeLeft = std::max(0.0f, track.fadeLeft - dt);
                    // A fade from 0 to 0.8 over 2 seconds with 0.5 left gives 0.8 + (0 - 0.8) *
                    // 0.25 = 0.6; with nothing left it lands exactly on `to`.
                    track.volume = track.to + (track.from - track.to) * (track.fadeLeft / track.fadeTotal);
                }
                Apply(track);
                if (track.stopWhenSilent && track.fadeLeft <= 0) {
                    track.stopWhenSilent = false;
                    if (tivra::AudioSource* source = track.source.TryGet()) {
                        source->Stop();
                    }
                    ShowSource(track, false);
                }
            }
        }
        if (data.stopIn >= 0) {
            data.stopIn -= dt;
            if (data.stopIn < 0) {
                for (std::vector<Track>* tracks : {&data.MusicPoolObjects, &data.StreakMusicPoolObjects}) {
                    for (Track& track : *tracks) {
                        track.volume = 0;
                        track.fadeLeft = 0;
                        if (tivra::AudioSource* source = track.source.TryGet()) {
                            source->Stop();
                        }
                        ShowSource(track, false);
                    }
                }
            }
        }
    }
    if (_layerTransitionDelay > 0) {
        _layerTransitionDelay -= dt;
        if (_layerTransitionDelay <= 0) {
            _layerTransitionDelay = 0;
            // Excitement may have changed during the fill, so the layers are brought up to date
            // first; the streak tracks then take their position from the tune's first layer.
            UpdateLayersVolume(excitement);
            if (_pendingStreakMusic) {
                _pendingStreakMusic = false;
                UpdateStreakMusic(streakState, 0);
            }
        }
        return;
    }
    // A single track is left out because its streak tracks run from positions of their own and
    // would be pulled to the track's.
    if (_isUsingSingleTrack || !_forceSyncTracks) {
        return;
    }
    syncIn -= dt;
    if (syncIn <= 0) {
        syncIn = DSP_TIME_TO_SYNC;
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

bool GameplayMusicController::SourceShown(int tune, int layer) const {
    const Track* track = Find(tune, layer);
    const tivra::AudioSource* source = track ? track->source.TryGet() : nullptr;
    return source && source->Owner().ActiveSelf();
}

// Streak layers are mapped by -layer - 1, so -1 gives index 0 and -2 gives 1. An index the tune
// does not have, such as -1 where streak music is unused, gives null.
const GameplayMusicController::Track* GameplayMusicController::Find(int tune, int layer) const {
    if (tune < 0 || tune >= int(_musicDataRefs.size())) {
        return nullptr;
    }
    const MusicData& data = _musicDataRefs[size_t(tune)];
    if (layer >= 0) {
        return layer < int(data.MusicPoolObjects.size()) ? &data.MusicPoolObjects[size_t(layer)] : nullptr;
    }
    const size_t streak = size_t(-layer - 1);
    return streak < data.StreakMusicPoolObjects.size() ? &data.StreakMusicPoolObjects[streak] : nullptr;
}

}  // namespace Tivra3PrimeLoteria
