/*
 * Plays the game's sounds by key: a key is looked up in a table for its bundle sound name, which
 * goes to the shared sound player. Effects, voice lines and timer warnings have one slot each,
 * where a new sound stops the old one, while overlays share a set of slots and can sound together.
 * Volumes live in the SDK's local storage and are read back from there by ApplyVolumes. Missing
 * players, unknown keys and absent storage are tolerated, mostly by playing nothing or using full
 * volume.
 */
#include "games/lettergrid/world/sound_manager.h"

#include "bundles/lettergridtivra3prime_scene.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {
namespace {

namespace sounds = tivra::bundles::lettergridtivra3prime_scene::sounds;
namespace music = tivra::bundles::lettergridtivra3prime_scene::music;

struct Key {
    std::string_view id;
    std::string_view name;
};

// Every key the screens play, to the bundle's sound.
const std::vector<SoundDto> kSounds = {
    {"CubeIntro", sounds::tiles_in.name},
    {"BetweenRound", sounds::tiles_out.name},
    {"IntroCountdown", sounds::countdown_tick.name},
    {"Tile", sounds::tile_select.name},
    {"Valid", sounds::word_valid.name},
    {"5LetterBonus", sounds::word_long.name},
    {"LetterBonus", sounds::all_letters.name},
    {"Invalid", sounds::word_repeat.name},
    {"UsedWord", sounds::word_invalid.name},
    {"Warning", sounds::time_warning.name},
    {"Countdown", sounds::time_countdown.name},
    {"ScoreDing", sounds::score_ding.name},
    {"StarTransition", sounds::star_transition.name},
    {"NewHighscore", sounds::new_highscore.name},
    {"PayoutUp", sounds::prize_up.name},
    {"PayoutDown", sounds::prize_down.name},
    {"PayoutMax", sounds::prize_max.name},
    {"Select", sounds::select.name},
    {"Good", sounds::voice_good.name},
    {"Excellent", sounds::voice_excellent.name},
    {"Wonderful", sounds::voice_wonderful.name},
    {"Outstanding", sounds::voice_outstanding.name},
    {"Marvelous", sounds::voice_marvelous.name},
    {"Amazing", sounds::voice_amazing.name},
    {"Incredible", sounds::voice_incredible.name},
    {"Magnificent", sounds::voice_magnificent.name},
    {"Stupendous", sounds::voice_stupendous.name},
    {"Fantastic", sounds::voice_fantastic.name},
    {"Insane", sounds::voice_insane.name},
    {"Bonkeroo", sounds::voice_bonkeroo.name},
    {"Ridiculous", sounds::voice_ridiculous.name},
    {"Unbelievable", sounds::voice_unbelievable.name},
    {"Select3", sounds::voice_new_record.name},
};

constexpr Key kMusic[] = {{"StartMusic", music::start_music.name}, {"ThemeMusic", music::theme_music.name}};

// Gives null while there is no SDK instance; callers must check.
Tivra3PrimeAPI::Tivra3PrimeLocalStorage* Storage() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}

}  // namespace

const SoundData& SoundData::Game() {
    // Built on the first call and then shared by all callers.
    static const SoundData kLibrary(kSounds);
    return kLibrary;
}

// Scans in table order, so the first of two equal ids wins. An unknown id logs a warning and gives
// an empty name, which the play methods take as nothing to play.
std::string_view SoundData::GetById(std::string_view id) const {
    for (const SoundDto& entry : _pack) {
        if (entry.Id == id) {
            return entry.Audio;
        }
    }
    tivra::Log::Warning("On SoundData not object with id = " + std::string(id));
    return {};
}

std::string_view SoundManager::MusicOf(std::string_view id) {
    for (const Key& k : kMusic) {
        if (k.id == id) {
            return k.name;
        }
    }
    // Unlike GetById, an unknown id gives an empty name without a warning.
    return {};
}

// The name is looked up before the player is checked, so an unknown id is logged even when there
// is no player. Null means that nothing was started.
tivra::AudioSource* SoundManager::Play(std::string_view id, float volume) {
    const std::string_view name = _data.GetById(id);
    Tivra3PrimeCommon::SoundPlayer* p = player.TryGet();
    if (name.empty()) {
        return nullptr;
    }
    return p ? p->Play(name, 0, volume) : nullptr;
}

void SoundManager::PlaySound(std::string_view id, std::function<void()> callback) {
    // Recorded before playing, so lastSound tells what was asked for, even if nothing could be
    // heard.
    lastSound = std::string(id);
    PlayEffect(_data.GetById(id), std::move(callback));
}

void SoundManager::PlaySound(tivra::SoundId clip, std::function<void()> callback) {
    lastSound = std::string(clip.name);
    Tivra3PrimeCommon::SoundPlayer* p = player.TryGet();
    // The sound player plays its own bundle's sounds: a clip of another bundle plays nothing.
    PlayEffect(p && clip.bundle == p->bundle ? clip.name : std::string_view(), std::move(callback));
}

// An empty name still stops the current effect and still leads to the callback, so a caller
// waiting on a missing sound is not left hanging. The routine of an earlier effect is not
// cancelled here.
void SoundManager::PlayEffect(std::string_view sound, std::function<void()> callback) {
    if (tivra::AudioSource* previous = _soundSource.TryGet(); previous && previous->IsPlaying()) {
        previous->Stop();
    }
    Tivra3PrimeCommon::SoundPlayer* p = player.TryGet();
    _soundSource = tivra::Ref<tivra::AudioSource>(p && !sound.empty() ? p->Play(sound, 0, 1) : nullptr);
    if (callback) {
        Start(CallWhenDone(_soundSource, std::move(callback)));
    }
}

// Both parameters are taken by value because the coroutine outlives the caller's arguments. With
// no source it calls back at once, unless the application is paused.
tivra::Routine SoundManager::CallWhenDone(tivra::Ref<tivra::AudioSource> source, std::function<void()> callback) {
    // The pause test keeps the callback waiting while the application is paused, whatever the
    // source reports then.
    while ((source && source.TryGet() && source->IsPlaying()) || isApplicationPaused) {
        co_await tivra::NextFrame();
    }
    callback();
}

// Uses the first slot that is not playing. When all are busy the request is dropped and lastSound
// keeps its old value; nothing is cut off to make room.
void SoundManager::PlayWithOverlay(std::string_view id) {
    for (tivra::Ref<tivra::AudioSource>& slot : _overlaySource) {
        if (tivra::AudioSource* busy = slot.TryGet(); busy && busy->IsPlaying()) {
            continue;
        }
        lastSound = std::string(id);
        slot = tivra::Ref<tivra::AudioSource>(Play(id, 1));
        return;
    }
}

int SoundManager::OverlaysPlaying() const {
    int playing = 0;
    for (const tivra::Ref<tivra::AudioSource>& slot : _overlaySource) {
        if (const tivra::AudioSource* source = slot.TryGet(); source && source->IsPlaying()) {
            ++playing;
        }
    }
    return playing;
}

void SoundManager::PlayReplic(std::string_view id) {
    // Checked before the previous line is stopped, so an unknown id leaves a voice that is still
    // speaking alone.
    if (_data.GetById(id).empty()) {
        tivra::Log::Warning("AudioClip=NUll for replic with id=" + std::string(id));
        return;
    }
    if (tivra::AudioSource* previous = _replicsSource.TryGet(); previous && previous->IsPlaying()) {
        previous->Stop();
    }
    lastReplic = std::string(id);
    _replicsSource = tivra::Ref<tivra::AudioSource>(Play(id, 1));
}

void SoundManager::PlayTimerWarining(std::string_view id) {
    // One warning at a time: the old one is stopped before its reference is overwritten, since
    // afterwards StopTimerSound could no longer reach it.
    StopTimerSound();
    lastTimer = std::string(id);
    _timerSource = tivra::Ref<tivra::AudioSource>(Play(id, 1));
}

void SoundManager::StopTimerSound() {
    if (tivra::AudioSource* source = _timerSource.TryGet(); source && source->IsPlaying()) {
        source->Stop();
    }
}

// Stops the timer warning, the voice line and the effect. Overlays and music play on.
void SoundManager::StopSound() {
    StopTimerSound();
    for (tivra::Ref<tivra::AudioSource>* s : {&_replicsSource, &_soundSource}) {
        if (tivra::AudioSource* source = s->TryGet(); source && source->IsPlaying()) {
            source->Stop();
        }
    }
    // Ends the waiting CallWhenDone routines too, so callbacks still pending are dropped and not
    // called. Code that relies on such a callback to move on must not count on it after StopSound.
    StopAllRoutines();
}

void SoundManager::PlayMusic(std::string_view id) {
    // Remembered even if it cannot start now, so a later PlayMusic without an id, such as the one
    // in OnLoadScreenHide, picks it up.
    music = std::string(id);
    PlayMusic();
}

void SoundManager::PlayMusic() {
    const std::string_view name = MusicOf(music);
    // An unknown id or missing player changes nothing: music already playing goes on and
    // musicPlaying keeps its value.
    if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet(); p && !name.empty()) {
        p->PlayMusic(name);
        musicPlaying = true;
    }
}

void SoundManager::PauseMusic() {
    if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
        p->StopMusic(0.2);
    }
    // The chosen id stays in `music`, so PlayMusic without an id starts the same piece again.
    musicPlaying = false;
}

float SoundManager::GetVolumeSound() {
    auto* storage = Storage();
    // Full volume, 1, both when nothing has been stored and when there is no storage.
    return storage ? storage->GetFloat(soundPref, 1) : 1;
}

float SoundManager::GetVolumeMusic() {
    auto* storage = Storage();
    return storage ? storage->GetFloat(musicPref, 1) : 1;
}

void SoundManager::SetVolumeSound(float v) {
    if (auto* storage = Storage()) {
        // Must come before ApplyVolumes, which takes no argument and reads the volume back from
        // storage.
        storage->SetFloat(soundPref, v);
    }
    ApplyVolumes();
}

void SoundManager::SetVolumeMusic(float v) {
    if (auto* storage = Storage()) {
        storage->SetFloat(musicPref, v);
    }
    ApplyVolumes();
}

void SoundManager::ApplyVolumes() {
    // These two are static members of the sound player, so they must be set before p->ApplyVolumes
    // runs. The shared sounds follow the effects volume, not the music volume.
    Tivra3PrimeCommon::SoundPlayer::SoundVolume = GetVolumeSound();
    Tivra3PrimeCommon::SoundPlayer::MusicVolume = GetVolumeMusic();
    if (Tivra3PrimeCommon::SoundPlayer* p = player.TryGet()) {
        p->ApplyVolumes();
    }
    if (SharedSounds* s = shared.TryGet()) {
        s->SetVolume(Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    }
}

void SoundManager::OnEnable() {
    // A scene load ends the routines, so an effect callback from the previous scene does not fire
    // in the new one.
    tivra::Engine::Get().Scenes().sceneLoaded.Add(this, [this](tivra::Scene*) { StopAllRoutines(); });
}

void SoundManager::OnDisable() {
    // The handler holds a bare `this`, so it has to be removed here or it could be called on a
    // destroyed manager.
    tivra::Engine::Get().Scenes().sceneLoaded.RemoveAll(this);
}

void SoundManager::OnAssetsReady() {
    ApplyVolumes();
}

void SoundManager::OnLoadScreenHide() {
    // Starts the id kept in `music`; if that names no known piece, nothing plays.
    PlayMusic();
}

}  // namespace Tivra3PrimeLexitileJumblex
