#pragma once
// The game's sounds: the clips of its two sound lists (effects and music, with their lengths), the sound manager
// that stays silent while the game is paused, the output that plays them from the game's bundle, and the
// end sequences' sound hooks.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "legacy/frame_pump.h"
#include "legacy/sound_manager.h"

namespace RotawordTivra3Prime::Client {

constexpr const char* kSceneBundle = "wordwheeltivra3prime_scene";

namespace Sounds {
// Every effect the game plays, by the name it is played with, and its length; the title and result tunes.
const std::vector<Tivra3PrimeLegacy::SoundClip>& EffectClips();
const std::vector<Tivra3PrimeLegacy::SoundClip>& MusicClips();
constexpr const char* kTitleMusic = "rotaword_mus_edit_4_bars_STEREO";
constexpr const char* kResultMusic = "mus_results";
}  // namespace Sounds

// An effect on the effects channel (2), not looping, at volume 1.
void PlaySfx(const std::string& name, float delay = 0);
void StopSfx(const std::string& name);
bool SfxPlaying(const std::string& name);

class RotawordSoundManager : public Tivra3PrimeLegacy::SoundManager, public Tivra3PrimeLegacy::IPauseListener {
public:
    void OnComponentsInitialized() override;
    void Play(const std::string& soundName, int channel, float delay, bool loop, float volume) override;
    // A sound of its own for the clip, played at once and destroyed after the clip's length, so that plays of
    // one clip overlap.
    void PlaySoundOnce(const std::string& soundName, const Tivra3PrimeLegacy::SoundClip& clip, int channel,
                       float volume);
    void OnPauseRemainingTimeUpdate(int) override {}
    void OnGamePaused(bool intentional, int pauseTimeLeft) override { _isFocused = false; }
    void OnGameResumed(bool intentional) override { _isFocused = true; }
    bool IsFocused() const { return _isFocused; }

protected:
    void OnDestroy() override;

private:
    bool _isFocused = true;
    bool listening = false;
};

// The sounds the end sequences ask for.
class PlayTimeLineSounds : public tivra::Component {
public:
    std::string _resultsScreenRevealSound1 = "sfx_results_reveal_1";
    std::string _resultsScreenRevealSound2 = "sfx_results_reveal_2";
    std::string _resultScreenMusic = Sounds::kResultMusic;
    std::string _resultScreenCheering = "sfx_result_cheering";
    std::string _resultButtonAppear = "sfx_result_button_appear";
    std::string _mainToBonusTransitionCoinWipe = "sfx_main_to_bonus_coin_wipe";

    void PlayResultsRevealSound1() { PlaySfx(_resultsScreenRevealSound1); }
    void PlayResultsRevealSound2() { PlaySfx(_resultsScreenRevealSound2); }
    void PlayResultButtonAppear() { PlaySfx(_resultButtonAppear); }
    void PlayMainToBonusTransitionCoinWipe() { PlaySfx(_mainToBonusTransitionCoinWipe); }
    void PlayResultScreenMusic();
    void PlayResultScreenCheering();
};

}  // namespace RotawordTivra3Prime::Client
