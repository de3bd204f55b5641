/*
 * Turns the board's progress into layered music. MusicController compares cleared colours, score
 * and free rows with breakpoints and passes a level on when it changes; GameplayMusicController
 * answers new tension by leaving one set and starting another, and new excitement by giving the
 * current set's stems new target volumes. Fades are not run where they are asked for: targets,
 * rates and stop times are left in the tracks, and OnUpdate works them off frame by frame. Sets
 * and flags must be in place before Begin, which prepares one audio source per stem, and the sets
 * must keep their shape until Stop.
 */
#include "games/bubbles/world/gameplay_music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "games/bubbles/world/sound_table.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeBubblePopper {

namespace {

// The fallback stands in only for a missing or non-array value. An array replaces it whole, even
// an empty one; entries that are not numbers are dropped and fractions cut, so [1500, "x", 2.9]
// gives 1500 and 2.
std::vector<int> IntList(const tivra::Value* v, std::vector<int> fallback) {
    if (!v || !v->IsArray()) {
        return fallback;
    }
    std::vector<int> out;
    for (size_t i = 0; i < v->Size(); ++i) {
        if ((*v)[i].IsNumber()) {
            out.push_back(int((*v)[i].AsDouble()));
        }
    }
    return out;
}

// The index of the first breakpoint above the value; the count when none is.
int LevelFor(const std::vector<int>& breakpoints, int value) {
    // Expects ascending breakpoints. A value equal to one has reached it: with 1500, 5000 and
    // 12000, a value of 1499 gives 0, 1500 gives 1 and 12000 gives 3. An empty list gives 0 for
    // every value.
    for (size_t i = 0; i < breakpoints.size(); ++i) {
        if (breakpoints[i] > value) {
            return int(i);
        }
    }
    return int(breakpoints.size());
}

}  // namespace

std::vector<int> MoodTuning::GetColorBreakpoints(int totalColors) const {
    if (colorBreakpoints.empty()) {
        return {};
    }
    const ColorBreakpoints* chosen = &colorBreakpoints.front();
    for (const ColorBreakpoints& entry : colorBreakpoints) {
        // Relies on entries in ascending order of TotalColors, since the search ends at the first
        // larger one. With entries for 0 and 5, a mode of 4 colours gets the first and a mode of 6
        // the second.
        if (entry.TotalColors > totalColors) {
            break;
        }
        chosen = &entry;
    }
    return chosen->Breakpoints;
}

MoodTuning MoodTuning::FromRecord(const tivra::Value& record) {
    MoodTuning t;
    // Tension: one colour gone lifts the music for few colours, two for five or more.
    t.colorBreakpoints = {{0, {1, 2}}, {5, {2, 4}}};
    // The defaults are filled in before the record is looked at, so a record that is absent or
    // gives only some of the fields keeps the rest.
    t.ScoreBreakpoints = {1500, 5000, 12000};
    t.WarningBreakpoint = 2;
    if (!record.IsObject()) {
        return t;
    }
    if (const tivra::Value* list = record.Find("colorBreakpoints"); list && list->IsArray()) {
        std::vector<ColorBreakpoints> read;
        for (size_t i = 0; i < list->Size(); ++i) {
            const tivra::Value& entry = (*list)[i];
            if (!entry.IsObject()) {
                continue;
            }
            const tivra::Value* colors = entry.Find("totalColors");
            // An entry without a colour count is taken as one for 6 colours. One without
            // breakpoints gets an empty list, which holds tension at 0 for the modes that choose
            // it.
            read.push_back(
                {colors && colors->IsNumber() ? int(colors->AsDouble()) : 6, IntList(entry.Find("breakpoints"), {})});
        }
        // The record's list replaces the shipped one as a whole and is not merged with it; a list
        // with no usable entry changes nothing.
        if (!read.empty()) {
            t.colorBreakpoints = std::move(read);
        }
    }
    t.ScoreBreakpoints = IntList(record.Find("scoreBreakpoints"), t.ScoreBreakpoints);
    if (const tivra::Value* v = record.Find("warningBreakpoint"); v && v->IsNumber()) {
        t.WarningBreakpoint = int(v->AsDouble());
    }
    return t;
}

MusicTuning MusicTuning::FromRecord(const tivra::Value& record) {
    MusicTuning t;
    const tivra::Value* multi = record.IsObject() ? record.Find("multiTrack") : nullptr;
    const tivra::Value* warn = record.IsObject() ? record.Find("lastTrackIsWarning") : nullptr;
    PlatformMusicTuning platform;
    // Only an explicit false switches an option off; a missing value or one of another type leaves
    // it on.
    platform.UseMultiTrack = !(multi && multi->IsBool() && !multi->AsBool());
    platform.UseLastTrackAsWarning = !(warn && warn->IsBool() && !warn->AsBool());
    t.MobileMusicTuning = t.DesktopMusicTuning = t.MobWebMusicTuning = platform;
    t.MusicIngame = DynamicMusicTune::FromRecord(record);
    return t;
}

std::vector<DynamicMusicTune> MusicTuning::PlaySets() const {
    // Reading ahead and starting play both take their stems from here, so the clips read early are
    // the ones play asks for.
    return GetPlatformMusicTuning().UseMultiTrack
               ? MusicIngame
               : DynamicMusicTune::SingleTrack(std::string(MusicAssetFor(MusicInGameSimulation)));
}

void ReadPlayMusicAhead(const tivra::Bundle& bundle, const MusicTuning& tuning) {
    for (const DynamicMusicTune& set : tuning.PlaySets()) {
        for (const MusicStem& stem : set.layers) {
            // A stem the bundle lacks is passed over, by the same test Begin makes before it sets
            // a clip.
            if (bundle.HasMusic(stem.key)) {
                bundle.Get(tivra::MusicId{bundle.Name(), stem.key});
            }
        }
    }
}

void MusicController::PlayMenuMusic(bool showLoadScreen) {
    if (!showLoadScreen && playMusic) {
        playMusic(musicTuning.MusicStartScreen);
    }
}

void MusicController::GetInGameMusicConfig(bool& useSingleTrack, bool& lastTrackIsWarning) const {
    const PlatformMusicTuning& platform = musicTuning.GetPlatformMusicTuning();
    useSingleTrack = !platform.UseMultiTrack;
    // With one track the last stem is also the first, and keeping it for the warning would silence
    // play until the board is in danger. The warning is therefore ruled out whenever the single
    // track is used.
    lastTrackIsWarning = platform.UseMultiTrack && platform.UseLastTrackAsWarning;
}

void MusicController::PlayGameplayMusic(int totalColors) {
    // The menu's tune gives way to play's.
    if (stopMusic) {
        stopMusic();
    }
    GameplayMusicController* layered = gameplayMusicController.TryGet();
    // The flag is raised only once a controller is known to exist, so a call made without one does
    // not block a later start.
    if (isPlayingGameplayMusic || !layered) {
        return;
    }
    isPlayingGameplayMusic = true;
    scoreBreakpoints = moodTuning.ScoreBreakpoints;
    colorBreakpoints = moodTuning.GetColorBreakpoints(totalColors);
    warningBreakpoint = moodTuning.WarningBreakpoint;
    bool useSingleTrack = false, lastTrackIsWarning = false;
    GetInGameMusicConfig(useSingleTrack, lastTrackIsWarning);
    layered->singleTrack = useSingleTrack;
    layered->lastTrackIsWarning = lastTrackIsWarning;
    // The sets and both flags go in before Begin, which shapes its audio sources after the sets.
    layered->sets = musicTuning.PlaySets();
    layered->Begin();
    warning = false;
    tension = 0;
    excitement = 0;
    // Begin leaves no set playing, so this first tension level is what starts set 0. The
    // excitement call after it then aims for the same volumes that set has just started with.
    layered->TensionChanged(tension);
    layered->ExcitementChanged(excitement, warning);
}

void MusicController::PlayResultsMusic() {
    if (playMusic) {
        playMusic(musicTuning.MusicResultsScreen);
    }
}

void MusicController::StopMusic() {
    // From here on the two updates return false and send nothing to the layered music, which may
    // still be fading out.
    isPlayingGameplayMusic = false;
    if (GameplayMusicController* layered = gameplayMusicController.TryGet()) {
        layered->Stop();
    }
    if (stopMusic) {
        stopMusic();
    }
}

bool MusicController::TryUpdateTensionLevel(int clearedColors) {
    if (!isPlayingGameplayMusic) {
        return false;
    }
    // With breakpoints 2 and 4, one cleared colour is level 0, two or three are level 1, and four
    // or more are level 2.
    const int level = LevelFor(colorBreakpoints, clearedColors);
    if (level == tension) {
        return false;
    }
    tension = level;
    tivra::Log::Info(tivra::Format("[MoodManager] New tension level:{0}", level));
    if (GameplayMusicController* layered = gameplayMusicController.TryGet()) {
        layered->TensionChanged(level);
    }
    return true;
}

bool MusicController::TryUpdateExcitementLevel(int totalScore, int rowsBeforeLosing) {
    if (!isPlayingGameplayMusic) {
        return false;
    }
    const int level = LevelFor(scoreBreakpoints, totalScore);
    // The warning depends on the rows alone, not on the score: with a breakpoint of 2, three free
    // rows are still calm and two raise it.
    const bool warn = warningBreakpoint >= rowsBeforeLosing;
    // A change in either measure is enough to go on, so the warning can turn on or off while the
    // level stays the same.
    if (level == excitement && warn == warning) {
        return false;
    }
    excitement = level;
    warning = warn;
    if (GameplayMusicController* layered = gameplayMusicController.TryGet()) {
        layered->ExcitementChanged(level, warn);
    }
    tivra::Log::Info(tivra::Format("[MoodManager] New excitement level:{0}", level));
    return true;
}

std::vector<float> DynamicMusicTune::LayerVolumes(int level, bool warn, bool lastTrackIsWarning) const {
    std::vector<float> out;
    for (size_t i = 0; i < layers.size(); ++i) {
        float v = level < int(i) ? 0.0f : layers[i].volume;
        // The last stem's volume is overridden here whatever the level. With four stems and the
        // last one kept, level 1 sounds stems 0 and 1, while levels 2 and 3 both sound stems 0 to
        // 2; stem 3 follows the warning only.
        if (lastTrackIsWarning && i + 1 == layers.size()) {
            v = warn ? layers[i].volume : 0.0f;
        }
        out.push_back(v);
    }
    return out;
}

std::vector<DynamicMusicTune> DynamicMusicTune::Shipped() {
    auto stems = [](std::initializer_list<const char*> keys) {
        std::vector<MusicStem> out;
        for (const char* key : keys) {
            out.push_back({key, 0.6f, 1.2f, 0.8f});
        }
        return out;
    };
    // The position in this list is the tension level, so the order matters: the two breakpoints of
    // the default mood give levels 0 to 2, one for each set.
    return {
        {112, stems({"calm_pad", "calm_bass", "calm_pluck", "calm_warning"}), "MusicFill"},
        {124, stems({"rising_bass", "rising_pluck", "rising_arp", "rising_warning"}), "MusicFill"},
        {132, stems({"danger_pad", "danger_bass", "danger_arp", "danger_warning"}), "MusicFill"},
    };
}

std::vector<DynamicMusicTune> DynamicMusicTune::SingleTrack(const std::string& key) {
    DynamicMusicTune tune;
    // Zero marks music without a beat, which TensionChanged checks before it divides by the tempo.
    tune.bpm = 0;
    tune.layers.push_back({key, 0.8f, 1.0f, 0.8f});
    return {tune};
}

std::vector<DynamicMusicTune> DynamicMusicTune::FromRecord(const tivra::Value& record) {
    const tivra::Value* list = record.IsObject() ? record.Find("sets") : nullptr;
    if (!list || !list->IsArray()) {
        return Shipped();
    }
    auto number = [&](const char* key, float fallback) {
        const tivra::Value* v = record.Find(key);
        return v && v->IsNumber() ? float(v->AsDouble()) : fallback;
    };
    // Volume and fade times are read once from the record itself, not from its sets, and shared by
    // every stem listed.
    const MusicStem shape{"", number("volume", 0.6f), number("fadeIn", 1.2f), number("fadeOut", 0.8f)};
    std::vector<DynamicMusicTune> out;
    for (size_t i = 0; i < list->Size(); ++i) {
        const tivra::Value& entry = (*list)[i];
        const tivra::Value* layers = entry.IsObject() ? entry.Find("layers") : nullptr;
        // A set without layers is dropped and the ones after it move down one place, which also
        // moves the tension level that picks them.
        if (!layers || !layers->IsArray() || layers->Size() == 0) {
            continue;
        }
        DynamicMusicTune tune;
        // A missing, zero or negative tempo keeps the default of 120.
        if (const tivra::Value* bpm = entry.Find("bpm"); bpm && bpm->IsNumber() && bpm->AsDouble() > 0) {
            tune.bpm = int(bpm->AsDouble());
        }
        if (const tivra::Value* fill = entry.Find("fill"); fill && fill->IsString()) {
            tune.transitionFill = fill->AsString();
        }
        for (size_t l = 0; l < layers->Size(); ++l) {
            if ((*layers)[l].IsString()) {
                MusicStem stem = shape;
                stem.key = (*layers)[l].AsString();
                tune.layers.push_back(stem);
            }
        }
        if (!tune.layers.empty()) {
            out.push_back(std::move(tune));
        }
    }
    return out.empty() ? Shipped() : out;
}

void GameplayMusicController::Begin() {
    if (begun) {
        return;
    }
    begun = true;
    current = -1;
    excitement = 0;
    warning = false;
    transitionLeft = 0;
    nextSync = tivra::Time::UnscaledNow() + DSP_TIME_TO_SYNC;
    // Sources from an earlier Begin are used again when the number of sets and the number of stems
    // in each are unchanged; the keys may differ, since the clips are set anew below.
    bool sameShape = tracks.size() == sets.size();
    for (size_t l = 0; sameShape && l < sets.size(); ++l) {
        sameShape = tracks[l].size() == sets[l].layers.size();
    }
    if (!sameShape) {
        // The old sources are stopped before the list is cleared, because afterwards no fade or
        // stop here could reach them.
        for (std::vector<Track>& set : tracks) {
            for (Track& track : set) {
                if (tivra::AudioSource* s = track.source.TryGet()) {
                    StopAudio(*s, false);
                }
            }
        }
        tracks.clear();
        for (size_t l = 0; l < sets.size(); ++l) {
            std::vector<Track>& set = tracks.emplace_back();
            for (size_t t = 0; t < sets[l].layers.size(); ++t) {
                tivra::SceneObject* child = Owner().CreateChild(tivra::Format("Layer_{0}_Track_{1}", l, t));
                Track& track = set.emplace_back();
                // Each stem has a source of its own, so that it can be faded, started and moved in
                // time apart from the others.
                track.source = tivra::Ref(child->AddComponent<tivra::AudioSource>());
            }
        }
    }
    auto found = tivra::Bundles::Find(bundle);
    for (size_t l = 0; l < sets.size(); ++l) {
        for (size_t t = 0; t < sets[l].layers.size(); ++t) {
            Track& track = tracks[l][t];
            // A Stop just before may have left fades and pending stops behind. They are wiped here
            // so that they do not run on into the new music.
            track.volume = track.target = 0;
            track.stopIn = -1;
            if (tivra::AudioSource* s = track.source.TryGet()) {
                if (found && found->HasMusic(sets[l].layers[t].key)) {
                    s->SetClip(found->Get(tivra::MusicId{bundle, sets[l].layers[t].key}));
                }
                s->SetLoop(true);
                StopAudio(*s, true);
            }
        }
    }
    targets.clear();
}

void GameplayMusicController::StopAudio(tivra::AudioSource& source, bool setVolumeZero) {
    if (setVolumeZero) {
        source.SetVolume(0);
    }
    if (source.IsPlaying()) {
        source.Stop();
    }
    if (hideUnusedObjects) {
        source.Owner().SetActive(false);
    }
}

void GameplayMusicController::Show(tivra::AudioSource& source) {
    if (hideUnusedObjects) {
        source.Owner().SetActive(true);
    }
}

void GameplayMusicController::OnApplicationPauseStateChange(bool paused) {
    // A repeated notice of the same state is ignored, so the positions saved at the first pause
    // are not overwritten by a second.
    if (tracks.empty() || paused == pauseStatus) {
        return;
    }
    if (paused) {
        PauseCurrentMusic();
    } else {
        ResumeCurrentMusic();
    }
}

void GameplayMusicController::PauseCurrentMusic() {
    if (!singleTrack || !begun || current < 0 || pauseStatus) {
        return;
    }
    pauseStatus = true;
    // Cancels a resume still counting down, which would otherwise let the track go on in the
    // middle of the new pause.
    resumeIn = -1;
    samplesAtPause.clear();
    for (Track& track : tracks[size_t(current)]) {
        tivra::AudioSource* s = track.source.TryGet();
        // A missing source still gets an entry, so that positions and tracks keep the same index;
        // resuming skips entries of 0.
        samplesAtPause.push_back(s ? s->SamplePosition() : 0);
        if (s) {
            s->Pause();
        }
    }
    if (playPauseTune) {
        playPauseTune();
    }
}

void GameplayMusicController::ResumeCurrentMusic() {
    if (!singleTrack || !pauseStatus) {
        return;
    }
    pauseStatus = false;
    if (current >= 0) {
        std::vector<Track>& set = tracks[size_t(current)];
        for (size_t i = 0; i < set.size() && i < samplesAtPause.size(); ++i) {
            if (tivra::AudioSource* s = set[i].source.TryGet(); s && samplesAtPause[i] > 0) {
                s->SetSamplePosition(samplesAtPause[i]);
            }
        }
        // Only the countdown starts here, and OnUpdate lets the track go on when it runs out. The
        // pause tune stops at once, so the two are apart by the delay.
        resumeIn = resumeDelay;
    }
    if (stopPauseTune) {
        stopPauseTune();
    }
}

void GameplayMusicController::Stop() {
    if (!begun) {
        return;
    }
    // Leaving the game while it is paused has to end the pause tune too, as the held state that
    // would do so on resuming is cleared next.
    if (pauseStatus && stopPauseTune) {
        stopPauseTune();
    }
    pauseStatus = false;
    resumeIn = -1;
    transitionLeft = 0;
    for (size_t l = 0; l < tracks.size(); ++l) {
        // Every set is left, not just the current one, since one left shortly before may still be
        // sounding. The fades go on after begun turns false, because OnUpdate asks only whether
        // there are tracks.
        LeaveSet(int(l), 0);
    }
    begun = false;
    current = -1;
    targets.clear();
}

void GameplayMusicController::TensionChanged(int level) {
    if (!begun || sets.empty()) {
        return;
    }
    // The first set after Begin has nothing to leave, so it starts at once and without a fill.
    if (current < 0) {
        PlaySet(level, 0);
        return;
    }
    const int last = int(sets.size()) - 1;
    if (level > last) {
        tivra::Log::Warning(tivra::Format(
            "[GameplayMusicController] New tension level {0} is higher than available levels {1}\nToo many "
            "breakpoints configured",
            level, last));
        // When the last set is already playing, a level beyond it must not start that set over;
        // this also keeps a single track running as tension rises. From a lower set the change
        // goes ahead, and PlaySet brings the level down to the last one.
        if (current == last) {
            return;
        }
    }
    // The old set stops on its next beat; the fill plays at once and the new set starts as it ends.
    const DynamicMusicTune& old = sets[size_t(current)];
    const tivra::AudioSource* first =
        tracks[size_t(current)].empty() ? nullptr : tracks[size_t(current)][0].source.TryGet();
    // A tempo of 120 gives a beat of 0.5 seconds. Without a tempo the beat is 0 and fmod is
    // skipped, as a division by zero there would give no number.
    const double beat = old.bpm > 0 ? 60.0 / old.bpm : 0;
    const double into = first ? first->PlaybackTime() : 0;
    LeaveSet(current, beat > 0 ? std::fmod(into, beat) : 0);
    // No fill, or no way to play one, gives a length of 0: the new set then starts at once and no
    // transition is under way.
    const double fill = playFill && !old.transitionFill.empty() ? playFill(old.transitionFill) : 0;
    transitionLeft = fill;
    PlaySet(level, fill);
}

void GameplayMusicController::ExcitementChanged(int level, bool warn) {
    // Both values are stored before the early return, so a change that arrives during a transition
    // is not lost: OnUpdate applies the stored ones when the fill has ended.
    excitement = level;
    warning = warn;
    if (!begun || transitionLeft > 0) {
        return;
    }
    UpdateLayersVolume(level, warn);
}

void GameplayMusicController::PlaySet(int index, double delay) {
    // Needs at least one set, which TensionChanged has checked. A level above the range plays the
    // last set: 3 becomes 2 when there are three.
    current = std::clamp(index, 0, int(sets.size()) - 1);
    targets = sets[size_t(current)].LayerVolumes(excitement, warning, lastTrackIsWarning);
    for (size_t i = 0; i < targets.size(); ++i) {
        Track& track = tracks[size_t(current)][i];
        tivra::AudioSource* s = track.source.TryGet();
        // Stems that are silent at this level are not started; UpdateLayersVolume brings them in
        // later at the first stem's position. One still playing from an earlier fade goes on
        // below, where its pending stop is cancelled.
        if (targets[i] <= 0 && (!s || !s->IsPlaying())) {
            continue;
        }
        // The set enters at full volume with no fade-in, so volume and target are equal and a rate
        // of 0 is enough.
        track.volume = track.target = targets[i];
        track.rate = 0;
        track.stopIn = -1;
        if (s) {
            Show(*s);
            // Track volumes are kept without this scaling, so that they compare directly with the
            // stems' own volumes. OnUpdate applies the same product each frame, which is how a
            // change of the player's music volume reaches stems already playing.
            s->SetVolume(track.volume * 0.7f * Tivra3PrimeCommon::SoundPlayer::MusicVolume);
            if (delay > 0) {
                s->PlayDelayed(delay);
            } else {
                s->Play();
            }
        }
    }
}

void GameplayMusicController::LeaveSet(int index, double delay) {
    if (index < 0 || index >= int(tracks.size())) {
        return;
    }
    for (size_t i = 0; i < tracks[size_t(index)].size(); ++i) {
        Track& track = tracks[size_t(index)][i];
        // Indexes the sets by the tracks' positions, so both must still have the shape they had at
        // Begin.
        const MusicStem& stem = sets[size_t(index)].layers[i];
        tivra::AudioSource* s = track.source.TryGet();
        if (!s || !s->IsPlaying()) {
            continue;
        }
        double wait = delay;
        if (track.volume > 0) {
            // The stop never comes before the fade is due to end: a delay of 0.2 with a fade of
            // 0.8 waits 0.8 seconds. A stem already silent waits for the delay alone.
            wait = std::max(wait, double(stem.fadeOutDelay));
            track.target = 0;
            // A volume of 0.6 over 0.8 seconds falls by 0.75 a second. With no fade time the huge
            // rate reaches the target within a frame.
            track.rate = stem.fadeOutDelay > 0 ? track.volume / stem.fadeOutDelay : 1e9f;
        }
        track.stopIn = wait;
    }
}

void GameplayMusicController::UpdateLayersVolume(int level, bool warn) {
    if (current < 0) {
        return;
    }
    std::vector<Track>& set = tracks[size_t(current)];
    const DynamicMusicTune& tune = sets[size_t(current)];
    targets = tune.LayerVolumes(level, warn, lastTrackIsWarning);
    // The position is taken once, before any stem is started, so that all stems joining in this
    // call get the same one. It stays 0 when the first stem is not playing.
    int64_t base = 0;
    if (!set.empty()) {
        if (const tivra::AudioSource* s = set[0].source.TryGet(); s && s->IsPlaying()) {
            base = s->SamplePosition();
        }
    }
    for (size_t i = 0; i < set.size(); ++i) {
        Track& track = set[i];
        tivra::AudioSource* s = track.source.TryGet();
        if (targets[i] <= 0 && (!s || !s->IsPlaying())) {
            continue;
        }
        // A stem of the current set that fades to silence goes on playing unheard, which keeps it
        // in step for its return; only leaving the set stops it.
        track.stopIn = -1;
        if (s && !s->IsPlaying()) {
            // A stem that joins comes in on the beat of the first.
            Show(*s);
            s->SetVolume(0);
            s->Play();
            s->SetSamplePosition(base);
            track.volume = 0;
        }
        const MusicStem& stem = tune.layers[i];
        const float seconds = targets[i] >= track.volume ? stem.fadeInDelay : stem.fadeOutDelay;
        track.target = targets[i];
        // The whole fade time is spent on whatever gap is left. From 0 to 0.6 in 1.2 seconds is
        // 0.5 a second; turning back at 0.3 with a fade-out of 0.8 seconds gives 0.375.
        track.rate = seconds > 0 ? std::abs(targets[i] - track.volume) / seconds : 1e9f;
    }
}

void GameplayMusicController::OnUpdate() {
    if (tracks.empty()) {
        return;
    }
    // Real time is used, so fades, fills and the resume delay run on when game time is slowed or
    // stopped.
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (resumeIn >= 0) {
        resumeIn -= dt;
        if (resumeIn < 0 && current >= 0) {
            for (Track& track : tracks[size_t(current)]) {
                if (tivra::AudioSource* s = track.source.TryGet()) {
                    s->UnPause();
                }
            }
        }
    }
    if (transitionLeft > 0) {
        transitionLeft -= dt;
        if (transitionLeft <= 0) {
            transitionLeft = 0;
            // Picks up the excitement and warning that came in while the fill played.
            UpdateLayersVolume(excitement, warning);
        }
    } else if (begun && current >= 0 && tivra::Time::UnscaledNow() >= nextSync) {
        nextSync = tivra::Time::UnscaledNow() + DSP_TIME_TO_SYNC;
        std::vector<Track>& set = tracks[size_t(current)];
        const tivra::AudioSource* first = set.empty() ? nullptr : set[0].source.TryGet();
        if (first && first->IsPlaying()) {
            const int64_t base = first->SamplePosition();
            for (size_t i = 1; i < set.size(); ++i) {
                tivra::AudioSource* s = set[i].source.TryGet();
                // The first stem is the reference and the others are moved to it. A drift of
                // exactly the threshold is left alone; one sample more is corrected.
                if (s && s->IsPlaying() && std::llabs(s->SamplePosition() - base) > TIME_SAMPLE_THRESHOLD) {
                    s->SetSamplePosition(base);
                }
            }
        }
    }
    // Goes through all sets, because one that has been left still has to finish its fade and be
    // stopped.
    for (std::vector<Track>& set : tracks) {
        for (Track& track : set) {
            tivra::AudioSource* s = track.source.TryGet();
            if (track.volume != track.target) {
                const float step = track.rate * dt;
                // The step is cut off at the target, so a fade lands on it exactly and the test
                // for inequality ends it, even at the huge rate used for no fade time.
                track.volume = track.volume < track.target ? std::min(track.volume + step, track.target)
                                                           : std::max(track.volume - step, track.target);
            }
            if (s) {
                s->SetVolume(track.volume * 0.7f * Tivra3PrimeCommon::SoundPlayer::MusicVolume);
            }
            if (track.stopIn >= 0) {
                track.stopIn -= dt;
                // Negative means that no stop is pending. The countdown crosses zero once, stops
                // the source and stays negative, so the stop is not repeated in later frames.
                if (track.stopIn < 0 && s) {
                    StopAudio(*s, false);
                }
            }
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
