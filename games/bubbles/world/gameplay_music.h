#pragma once
// The adaptive music of play. The mood has two measures: tension rises with the colours cleared from the board
// and picks which set of music plays, changed over a short transition fill; excitement rises with the score and
// picks how many layered stems of the set are heard, each faded in or out by volume. With the last stem kept as
// a warning, it sounds only while the board's lowest bubbles are near the losing line.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"
#include "engine/scene/component.h"

namespace tivra {
class Bundle;
}

namespace tivra {
class AudioSource;
}

namespace Tivra3PrimeBubblePopper {

struct MoodTuning {
    struct ColorBreakpoints {
        int TotalColors = 6;
        std::vector<int> Breakpoints;
    };
    std::vector<ColorBreakpoints> colorBreakpoints;
    std::vector<int> ScoreBreakpoints;
    // Empty rows above the line at or below which excitement turns to its warning.
    int WarningBreakpoint = 2;

    // The breakpoints of the last entry whose colour count is not above the mode's (the first when all are).
    std::vector<int> GetColorBreakpoints(int totalColors) const;
    // The shipped tuning, with what the music's record gives in its place.
    static MoodTuning FromRecord(const tivra::Value& record);
};

struct MusicStem {
    std::string key;
    float volume = 1;
    float fadeInDelay = 1;
    float fadeOutDelay = 1;
};

// One set of the music: its stems in layer order, its tempo and the fill played when it is left.
struct DynamicMusicTune {
    int bpm = 120;
    std::vector<MusicStem> layers;
    std::string transitionFill;

    // Each stem's volume at an excitement level: heard from its own level up; with the last kept as a warning,
    // that one only in the warning.
    std::vector<float> LayerVolumes(int level, bool warning, bool lastTrackIsWarning) const;
    // The shipped sets, by tension.
    static std::vector<DynamicMusicTune> Shipped();
    // Play's music as one track: a single set of that one stem, with no fill and no beat.
    static std::vector<DynamicMusicTune> SingleTrack(const std::string& key);
    // The sets the music's record lists ("sets", each with "bpm", "fill" and its "layers"); the shipped ones
    // when it lists none.
    static std::vector<DynamicMusicTune> FromRecord(const tivra::Value& record);
};

class GameplayMusicController : public tivra::Component {
public:
    // The largest drift between the stems of a set, in samples, and how often it is looked at, in seconds.
    static constexpr int64_t TIME_SAMPLE_THRESHOLD = 11024;
    static constexpr double DSP_TIME_TO_SYNC = 0.5;
    std::string bundle;
    std::vector<DynamicMusicTune> sets = DynamicMusicTune::Shipped();
    bool lastTrackIsWarning = true;
    // Plays a fill sound and returns its length in seconds.
    std::function<double(const std::string&)> playFill;
    // The one track of play instead of the layered sets: it holds where it stands while the pause tune plays.
    bool singleTrack = false;
    std::function<void()> playPauseTune;
    std::function<void()> stopPauseTune;
    // How long a held track waits, once resumed, before it goes on (real seconds).
    double resumeDelay = 0.1;
    // Silent stems' objects are switched off until they are heard again.
    bool hideUnusedObjects = false;
    // Optionally silences a stem, stops it when it plays, and hides it when silent stems are hidden.
    void StopAudio(tivra::AudioSource& source, bool setVolumeZero);

    // Starts with no set: the first tension level starts one.
    void Begin();
    void Stop();
    bool IsPlaying() const { return begun; }
    void TensionChanged(int level);
    void ExcitementChanged(int level, bool warning);
    int CurrentSet() const { return current; }
    // The volume each stem of the playing set is heading for.
    const std::vector<float>& TargetVolumes() const { return targets; }
    // The game's pause: in single-track play the track holds and the pause tune plays; going on, the track
    // goes on from where it held and the pause tune stops. Layered play ignores both.
    void OnApplicationPauseStateChange(bool paused);
    void PauseCurrentMusic();
    void ResumeCurrentMusic();
    bool Held() const { return pauseStatus; }

protected:
    void OnUpdate() override;

private:
    struct Track {
        tivra::Ref<tivra::AudioSource> source;
        float volume = 0;
        float target = 0;
        float rate = 0;  // volume a second while fading
        double stopIn = -1;
    };
    void Show(tivra::AudioSource& source);
    void PlaySet(int index, double delay);
    void LeaveSet(int index, double delay);
    void UpdateLayersVolume(int level, bool warning);
    std::vector<std::vector<Track>> tracks;
    std::vector<float> targets;
    int current = -1;
    int excitement = 0;
    bool warning = false;
    double transitionLeft = 0;
    double nextSync = 0;
    bool begun = false;
    bool pauseStatus = false;
    std::vector<int64_t> samplesAtPause;
    double resumeIn = -1;
};

// Each platform's choice of play's music: the layered sets or one track, and whether the last stem of each set is
// kept for the warning. Every platform takes the mobile one.
struct PlatformMusicTuning {
    bool UseMultiTrack = true;
    bool UseLastTrackAsWarning = true;
};

// The game's music: the menu's and the results' tunes, play's sets by tension, play's one track and the pause's.
struct MusicTuning {
    std::string MusicStartScreen = "MusicStartScreen";
    std::string MusicResultsScreen = "MusicResultsScreen";
    std::string MusicInGameSimulation = "MusicInGame";
    std::string MusicPauseScreen = "MusicPauseScreen";
    std::vector<DynamicMusicTune> MusicIngame = DynamicMusicTune::Shipped();
    PlatformMusicTuning MobileMusicTuning, DesktopMusicTuning, MobWebMusicTuning;

    const PlatformMusicTuning& GetPlatformMusicTuning() const { return MobileMusicTuning; }
    // The sets play's music begins with: the layered sets, or the one track when the platform's tuning asks for it.
    std::vector<DynamicMusicTune> PlaySets() const;
    // The shipped music with what the tracks' record gives in its place: "multiTrack" false for the one track,
    // "lastTrackIsWarning" false for a last stem that is one more layer, and its "sets".
    static MusicTuning FromRecord(const tivra::Value& record);
};

// Reads every stem of play's sets that `bundle` holds, so that the frame in which play begins reads none: a bundle
// keeps each clip it has read, and play's music takes them from there.
void ReadPlayMusicAhead(const tivra::Bundle& bundle, const MusicTuning& tuning);

// Keeps the mood and starts and stops all of the game's music: the menu's and the results' tunes through the sound
// player, play's adaptive music through the layered controller. Tension and excitement reset at every start and
// change only through the two updates, which pass each change on to the layered music.
class MusicController {
public:
    MusicTuning musicTuning;
    MoodTuning moodTuning;
    tivra::Ref<GameplayMusicController> gameplayMusicController;
    // The sound player's one music track: play a music key, stop.
    std::function<void(const std::string& key)> playMusic;
    std::function<void()> stopMusic;

    // The menu's tune, unless the load screen still shows.
    void PlayMenuMusic(bool showLoadScreen);
    // Play's adaptive music for a mode of `totalColors` colours; nothing while it plays already.
    void PlayGameplayMusic(int totalColors);
    void GetInGameMusicConfig(bool& useSingleTrack, bool& lastTrackIsWarning) const;
    void PlayResultsMusic();
    void StopMusic();
    // Each says whether its level changed.
    bool TryUpdateTensionLevel(int clearedColors);
    bool TryUpdateExcitementLevel(int totalScore, int rowsBeforeLosing);
    bool IsPlayingGameplayMusic() const { return isPlayingGameplayMusic; }
    int CurrentTensionLevel() const { return tension; }
    int CurrentExcitementLevel() const { return excitement; }
    bool CurrentWarning() const { return warning; }

private:
    bool isPlayingGameplayMusic = false;
    std::vector<int> colorBreakpoints, scoreBreakpoints;
    int warningBreakpoint = -1;
    int tension = -1, excitement = -1;
    bool warning = false;
};

}  // namespace Tivra3PrimeBubblePopper
