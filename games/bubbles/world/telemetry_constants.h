#pragma once
// The words the game's analytics and its input telemetry are sent in: event names, the keys of a round's summary,
// and the actions and keys of each input entry. The host's reports read them as they stand.

namespace Tivra3PrimeBubblePopper {

struct AnalyticsConstants {
    static constexpr const char* GAME_SUMMARY = "GameSummary";
    static constexpr const char* HOW_TO_PLAY_OPENED = "HowToPlayOpened";
    static constexpr const char* PRO_TIPS_OPENED = "ProTipsOpened";
    static constexpr const char* TOTAL_SCORE = "TotalScore";
    static constexpr const char* COLOR_CLEAR_BONUS = "colorClearBonus";
    static constexpr const char* COLOR_COMBO_BONUS = "colorComboBonus";
    static constexpr const char* BOARD_CLEARED = "boardCleared";
    static constexpr const char* COLORS_CLEARED = "colorsCleared";
    static constexpr const char* POWERUPS_USED = "powerupsUsed";
    static constexpr const char* POWERUP_OVERFLOW_COUNT = "powerupOverflowCount";
    static constexpr const char* HOPPER_ROTATE_COUNT = "hopperRotateCount";
    static constexpr const char* TIME_REMAINING = "timeRemaining";
    static constexpr const char* PAUSE_MENU_OPEN_COUNT = "pauseMenuOpenCount";
};

struct AntiCheatConstants {
    static constexpr const char* ACTION_DRAG_START = "dragStart";
    static constexpr const char* ACTION_DRAG_UPDATE = "dragUpdate";
    static constexpr const char* ACTION_DRAG_END = "dragEnd";
    static constexpr const char* ACTION_TAP = "tap";
    static constexpr const char* CK_AIM = "aim";
    static constexpr const char* CK_FIRE = "fire";
    static constexpr const char* CK_HOPPER = "hopper";
    static constexpr const char* CK_POWERUPS = "powerups";
    static constexpr const char* CK_APPLY = "applyPowerup";
};

}  // namespace Tivra3PrimeBubblePopper
