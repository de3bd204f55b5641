#pragma once
// The gameplay music in layers. The mood's tension picks one of the tunes, its excitement how many of the tune's
// layers are heard: every layer of a tune plays in step with its first, and the mix is made by their volumes, which
// fade in and out in place. A change of tune plays a short fill, fades the old layers out and starts the new tune
// once the fill has played. Two streak tracks fade in and out with the run's streak.

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "games/bingo/rules/mood.h"
#include "games/bingo/rules/run_state.h"

namespace Tivra3PrimeLoteria {

// One looping track of a tune and how it fades.
struct MusicLayer {
    std::string key;
    float volume = 1;
    float fadeInDelay = 1;
    float fadeOutDelay = 1;
};

struct DynamicMusicTune {
    int Bpm = 120;
    std::vector<MusicLayer> MusicLayerKeys;  // from the base layer 0 upward
    MusicLayer StreakMusicKey;
    MusicLayer StreakActiveMusicKey;
    std::string TransitionFill;  // a sound, played when leaving this tune
};

// The shipped tunes, one per tension level.
const std::vector<DynamicMusicTune>& ShippedMusicTunes();

// The in-game music: the layered tunes by tension, the single tracks by board count and the pause music that goes
// with them, and the options of the phone.
struct MusicTuning {
    std::string MusicStartScreen;
    std::string MusicCountdownScreen;  // a sound, played as the countdown begins
    std::string MusicResultsScreen;
    std::string MusicBlackoutEndGame;
    std::vector<DynamicMusicTune> MusicIngame;
    MusicLayer MusicInGameSimulation_Board1, MusicInGameSimulation_Board2, MusicInGameSimulation_Board3;
    std::string MusicPauseScreen;
    // The game reads the phone's options only.
    PlatformMusicTuning MobileMusicTuning, DesktopMusicTuning, MobWebMusicTuning;
};
const MusicTuning& ShippedMusicTuning();
// The tracks play's music is made of with the phone's switches, as InitializeGameplayMusicGroups takes them.
std::vector<std::string> PlayMusicKeys(const MusicTuning& tuning);

class GameplayMusicController : public tivra::Component {
public:
    std::string bundle;
    // Layers whose positions part by more than this many samples are put back in step with the first, checked
    // every half second.
    static constexpr int TIME_SAMPLE_THRESHOLD = 11024;
    static constexpr float DSP_TIME_TO_SYNC = 0.5f;
    static constexpr int STREAK_MUSIC_TRACK = 0;
    static constexpr int STREAK_ACTIVE_MUSIC_TRACK = 1;
    // The sources of silent tracks stand deactivated.
    bool _hideUnusedObjects = true;
    // The layered tunes' layers and streak tracks are kept in step with the first layer.
    bool _forceSyncTracks = true;

    // Once a game: every tune's sources, silent and stopped.
    void InitializeGameplayMusicGroups(const std::vector<DynamicMusicTune>& tunes, bool useStreakMusic);
    // Once a game, by the mood's switches: the layered tunes, or the single track of the board count (its streak
    // tracks those of the last tune) with its pause music. The two streak tracks are used together.
    void InitializeGameplayMusicGroups(const MusicTuning& tuning, int boards, bool useSingleTrack, bool useStreakMusic,
                                       bool useStreakActiveMusic);
    // Reads from the bundle every track that play's music may open with the phone's switches (the layered tunes
    // and their streak tracks, or each board count's single track), so that the frame in which the game is made
    // reads and opens none; the bundle keeps what it has read.
    void ReadPlayTracksAhead(const MusicTuning& tuning) const;
    // The game paused or resumed: a single track pauses where it is under the pause music and takes up again where
    // it was a tenth of a second after the resume; the layered tunes play on.
    void OnApplicationPauseStatechange(bool paused);
    bool IsUsingSingleTrack() const { return _isUsingSingleTrack; }
    bool Initialized() const { return !_musicDataRefs.empty(); }
    void HandleMoodTensionLevelChange(int level);
    void HandleMoodExcitementLevelChange(int level);
    void UpdateStreakMusic(EStreakState state, float delay);
    // The two streak tracks of the playing tune, each only when its kind is in use: the bonus chance's track and
    // the running streak's, from a position in samples, faded in over `delay` (0: the track's own fade-in time).
    void PlayStreakMusic(int64_t timeSamples, float delay);
    void PlayStreakActiveMusic(int64_t timeSamples, float delay);
    void StopStreakMusic();
    void StopStreakActiveMusic();
    // Fades the playing tune out and stops it.
    void Stop();
    bool DebugEnabled() const { return _debugTimes; }

    int CurrentMusic() const { return _currentMusic; }
    bool InTransition() const { return _layerTransitionDelay > 0; }
    // The volume a layer (or streak track 0 or 1, as layer -1 and -2) is at or fading to, and whether it plays.
    float TargetVolume(int tune, int layer) const;
    bool IsPlaying(int tune, int layer) const;
    // Whether that track's source object stands active.
    bool SourceShown(int tune, int layer) const;

protected:
    void OnCreate() override { _debugTimes = false; }
    void OnUpdate() override;

private:
    struct Track {
        MusicLayer layer;
        tivra::Ref<tivra::AudioSource> source;
        float volume = 0;
        float from = 0;
        float to = 0;
        float fadeLeft = 0;
        float fadeTotal = 0;
        bool stopWhenSilent = false;
    };
    // A tune: each layer's record with its source, the two streak tracks (none when unused), the beat's length in
    // seconds (0 for a single track) and the fill played when leaving it.
    struct MusicData {
        std::vector<Track> MusicPoolObjects;
        std::vector<Track> StreakMusicPoolObjects;
        float Bpm = 0;
        std::string TransitionFillKey;
        float stopIn = -1;  // seconds until a fading tune stops
    };

    Track MakeTrack(const MusicLayer& layer, const std::string& name);
    const Track* Find(int tune, int layer) const;
    void PlayMusic(int index, float delay);
    void UpdateAudioVolume(Track& track, float volume, float delay);
    void UpdateLayersVolume(int level);
    void DelayedStop(MusicData& data, float delay);
    void PlayStreakTrackMusic(Track& track, int64_t samples, float delay);
    void StopStreakTrackMusic(Track& track);
    static void FadeTo(Track& track, float volume, float seconds);
    void Apply(Track& track) const;
    void SyncLayers();
    // Deactivates a silent track's source object when unused objects are hidden, or activates it to play.
    void ShowSource(Track& track, bool shown) const;

    std::vector<MusicData> _musicDataRefs;
    bool _debugTimes = false;
    bool _isUsingSingleTrack = false;
    bool _useStreakMusic = false;
    bool _useStreakActiveMusic = false;
    bool _pauseStatus = false;
    int64_t _samplesAtPause = 0;
    std::string pauseMusic;
    int _currentMusic = -1;
    int excitement = 0;
    EStreakState streakState = EStreakState::None;
    float _layerTransitionDelay = 0;
    bool _pendingStreakMusic = false;
    float syncIn = DSP_TIME_TO_SYNC;
};

}  // namespace Tivra3PrimeLoteria
