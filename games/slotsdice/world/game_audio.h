#pragma once
// The game's sound table and its music: the names of the fixed sounds the states and widgets play; the in-game
// music as tracks of rising tempo that all run in step, one heard at a time; the reels' layered loops that thin out
// as the reels stop; and the sounds of a lock's size, an exclamation and a power-up's use, by table.

#include <functional>
#include <string>
#include <vector>

#include "games/common/appkit/audio_manager.h"
#include "games/slotsdice/rules/types.h"

namespace Tivra3PrimeSlotsDice {

enum class GameAudioScoreScale : int {
    NoSound = 0,
    Zero = 1,
    Minute = 2,
    Small = 3,
    Medium = 4,
    Big = 5,
    VeryBig = 6,
    BelowLineStandard = 7
};

class GameAudio {
public:
    // The audio manager it plays through (none: it plays nothing), and who hears of every sound it starts.
    std::function<Tivra3PrimeAppKit::AudioManager*()> audioManager;
    std::function<void(const std::string& name)> played;

    std::string m_mainMusic = "Music_MainMenu", m_scoresMusic = "Music_Scores";
    struct MusicTempos {
        std::string m_musicTempos;
        std::string m_tempoStartSting;
    };
    std::vector<MusicTempos> m_musicList{{"Music_Game", ""}, {"Music_GameFast", "TempoUp"}};
    float m_ingameMusicFadeInSpeed = 0.5f;
    float m_mainMenuMusicFadeOutSpeed = 0.4f;
    float m_tempoMusicCrossFadeOutSpeed = 1;
    float m_tempoMusicCrossFadeInSpeed = 1.75f;
    float m_tempoMusicVolume = 1;
    int m_currentTempo = 0;
    std::vector<Tivra3PrimeAppKit::AudioHandle> m_musicHandles;

    std::vector<std::string> m_slotLoops{"SlotLoop0", "SlotLoop1", "SlotLoop2", "SlotLoop3", "SlotLoop4"};
    float m_slotLoopCrossFadeOutSpeed = 1;
    float m_slotLoopCrossFadeInSpeed = 1.75f;
    float m_slotLoopVolume = 1;
    std::vector<Tivra3PrimeAppKit::AudioHandle> m_slotLoopHandles;
    int m_currentSlotLoop = 0;
    bool m_slotsStarted = false;

    std::string m_rollerStopCommon = "ReelStop", m_rollerStopLast = "ReelStopLast";
    std::string m_slotLock = "DiceLock", m_slotUnlock = "DiceUnlock", m_outOfRollsSound = "NoSpinsLeft",
                m_spinSound = "Spin";

    struct ScoreScales {
        GameAudioScoreScale m_scoreScale = GameAudioScoreScale::NoSound;
        std::string m_audioName;
    };
    std::vector<ScoreScales> m_scoreScales = {
        {GameAudioScoreScale::Zero, "Score_Zero"},
        {GameAudioScoreScale::Minute, "Score_Minute"},
        {GameAudioScoreScale::Small, "Score_Small"},
        {GameAudioScoreScale::Medium, "Score_Medium"},
        {GameAudioScoreScale::Big, "Score_Big"},
        {GameAudioScoreScale::VeryBig, "Score_VeryBig"},
        {GameAudioScoreScale::BelowLineStandard, "Score_BelowLine"},
    };
    Tivra3PrimeAppKit::AudioHandle m_scoreScaleHandle;

    struct ExclaimAudio {
        GameAudioExclaim m_exclaim = GameAudioExclaim::None;
        std::string m_audioName;
    };
    std::vector<ExclaimAudio> m_exclaimSounds = {
        {GameAudioExclaim::Quintiro, "Exclaim_Quintiro"},
        {GameAudioExclaim::QuintiroBonus, "Exclaim_QuintiroBonus"},
        {GameAudioExclaim::TopBonus, "Exclaim_TopBonus"},
        {GameAudioExclaim::TimeOut, "Exclaim_TimeOut"},
        {GameAudioExclaim::GameComplete, "Exclaim_GameComplete"},
        {GameAudioExclaim::PerfectGame, "Exclaim_PerfectGame"},
        {GameAudioExclaim::PowerupWild, "Exclaim_PowerupWild"},
        {GameAudioExclaim::PowerupExtra, "Exclaim_PowerupExtra"},
        {GameAudioExclaim::PowerupEraser, "Exclaim_PowerupEraser"},
        {GameAudioExclaim::PowerupTipIt, "Exclaim_PowerupTipIt"},
        {GameAudioExclaim::PowerupBonus, "Exclaim_PowerupBonus"},
        {GameAudioExclaim::TimeBonus, "Exclaim_TimeBonus"},
    };
    Tivra3PrimeAppKit::AudioHandle m_exclaimsHandle;

    std::string m_forwardSound = "UI_Forward", m_backwardSound = "UI_Backward", m_highlightSound;
    std::string m_startGameCountInSound = "Countdown321";
    std::string m_powerupAppearAudio = "PowerupAppear";
    struct PowerupAudio {
        PowerupType m_type = PowerupType::None;
        std::string m_useAudio;
    };
    std::vector<PowerupAudio> m_powerups = {
        {PowerupType::Extra, "PowerupUseExtra"},
        {PowerupType::Tip, "PowerupUseTip"},
        {PowerupType::Eraser, "PowerupUseEraser"},
        {PowerupType::Wild, "PowerupUseWild"},
    };
    std::string m_completeTokenAudio = "Score_ScoreBeep", m_scoreTicker = "Score_Ticker",
                m_majorScoreTicker = "Score_Major_Ticker";

    int CurrentTempo() const { return m_currentTempo; }
    bool SlotsStarted() const { return m_slotsStarted; }

    // Play begins: every tempo track starts at once, so that they run in step; only the first is heard, fading in
    // when asked.
    void StartInGameMusic(bool fadeInFirst);
    // The score passed a threshold: the heard track fades out (still running) and that tempo's fades in; a tempo
    // past the list is the last, and the one already heard changes nothing.
    void PlayMusicTempo(int tempo);
    // Leaving play: every tempo track fades out and stops, or stops at once.
    void StopInGameMusic(bool useFade);
    void StartSlotLoops(int slotCount);
    void NextSlotLoop();
    void StopSlotLoops();
    void PauseSlotLoops(bool pause);
    // By table: the first entry for the value; none, or one naming no sound, plays nothing.
    void LockScoreAudio(GameAudioScoreScale scoreScale);
    // An exclamation cuts the lock's score sound short: it fades out over a second and stops.
    void PlayExclaimAudio(GameAudioExclaim exclaim);
    void PlayExclaimAudio(const std::string& name);
    std::string ExclaimSound(GameAudioExclaim exclaim) const;
    void PlayPowerupUseAudio(PowerupType type);
    void PlayForwardSound() { Play(m_forwardSound); }
    void PlayBackwardSound() { Play(m_backwardSound); }
    void PlayHighlightSound() { Play(m_highlightSound); }

private:
    Tivra3PrimeAppKit::AudioHandle Play(const std::string& name);
};

}  // namespace Tivra3PrimeSlotsDice
