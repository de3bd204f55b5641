#pragma once
// The game's keys by their role and its input thresholds: every sound, voice line and callout text the game plays
// or shows, named once here so that the code says what it plays (`SoundFreezeActive`, `VOLetsGo`) and the shipped
// record says which recipe or line that is. The shipped record is ShippedGlobalConfig() (tuning.cpp at the game's
// top); a key left empty plays nothing.

#include <string>

#include "games/bingo/rules/tuning.h"

namespace Tivra3PrimeLoteria {

struct GlobalConfig {
    // Authored, read by nothing.
    float MaxSwipeTime = 0.25f;
    // A release after a drag this long (world units), or this late after it began (real seconds), is no tap; only
    // a longer drag may swipe the boards.
    float SwipeDragWorldThreshold = 0.85f;
    float SwipeDragTimeThreshold = 0.25f;
    // Authored, read by nothing.
    float mouseWheelTime = 0.1f;

    // One-shot sounds.
    std::string SoundHowToPlayButton;
    std::string SoundStartButton;
    std::string SoundGeneralButtonSound;
    std::string SoundSettingsMenuOpen;
    std::string SoundSettingsMenuClose;
    std::string SoundSoundFXSlider;
    std::string SoundResultsScreenMenuSounds;
    std::string SoundNewDailyHighScoreReached;
    std::string SoundNewLifetimeHighScoreReached;
    std::string SoundSubmitScoreButton;
    std::string SoundSettingsToggleOn;
    std::string SoundSettingsToggleOff;
    std::string SoundSwitchBoards;
    std::string SoundFireworks;
    std::string SoundFireworksLoop;
    std::string DogBark;
    std::string SoundComboBonus1, SoundComboBonus2, SoundComboBonus3, SoundComboBonus4, SoundComboBonus5,
        SoundComboBonus6, SoundComboBonus7, SoundComboBonus8, SoundComboBonus9, SoundComboBonus10, SoundComboBonus11,
        SoundComboBonus12;
    std::string SoundStreakBonusChance;
    std::string SoundStreakBonusAcitve;
    std::string SoundGrito1, SoundGrito2, SoundGrito3, SoundGrito4;
    std::string SoundPayoutMax, SoundPayoutUp, SoundPayoutDown;
    std::string SoundCardSelection;
    std::string SoundWildCardAppear;
    std::string NewCardAppear;
    std::string SoundBuenaButton;
    std::string SoundWrongCard;
    std::string SoundPerfectDaub;
    std::string SoundGoodDaub_1, SoundGoodDaub_2, SoundGoodDaub_3, SoundGoodDaub_4;
    std::string SoundLateDaub;
    std::string SoundSkipButton;
    std::string SoundWrongSkip;
    std::string SoundPerfectSkip;
    std::string SoundGoodSkip_1, SoundGoodSkip_2, SoundGoodSkip_3, SoundGoodSkip_4, SoundGoodSkip_5;
    std::string SoundBuena;
    std::string SoundBoardBlackout;
    std::string SoundGameEnd;
    std::string SoundPowerupGained;
    std::string SoundTriggerGenericPowerup;
    std::string SoundFreeCardLoop;
    std::string SoundFreeCardSelection;
    std::string SoundFreezeActive;
    std::string SoundPowerupPopup;

    // The caller's lines, each in the caller's language and voice.
    std::string VOTitleScreen, VOTitleScreen_Zorwick;
    std::string VOStartOne, VOStartTwo, VOStartThree, VOLetsGo;
    std::string VOPick1PowerUp, VOQuick3PowerUp, VOFreezePowerUp;
    std::string VOBuena, VOGood, VOFantastic, VOExcellent;
    std::string VOBlackout, VOBlackout_Zorwick;
    std::string VOPerfectGame;
    std::string time_up_callout;

    // The end's callout texts, by their keys in the menu's language.
    std::string GameEndCalloutLocalize;
    std::string TimeUpCalloutLocalize;
    std::string CardsOutCalloutLocalize;

    // The vibration when the settings switch it on.
    std::string HapticsONToggle;

    // The sound of a graded daub or skip, by the good ones in a row before it: a perfect one's own, the good and
    // okay ones climbing with the run (four daub notes, five skip notes), and the wrong, late and missed ones' own.
    // Throws std::out_of_range naming "daubType" or "skipType" for a grade outside the enumeration.
    const std::string& SoundDaub(EDaubType daubType, int goodDaubInRow) const;
    const std::string& SoundSkip(ESkipType skipType, int goodSkipInRow) const;
    const std::string& GetSoundDaubByCount(int goodDaubInRow) const;
    const std::string& GetSoundSkipCount(int goodSkipInRow) const;
    // The caller's countdown line of a tick (1 to 4); none after the fourth.
    const std::string& CountdownVoice(int tick) const;
};

const GlobalConfig& ShippedGlobalConfig();

}  // namespace Tivra3PrimeLoteria
