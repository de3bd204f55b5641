#pragma once
// The game's fixed values: a card's size in the world, the called cards kept on show, the pauses of the cards'
// clips, the drawing order of a card's face, the wait between two charged wrong daubs, the opening mark of the
// Buena texts, and the switches of the game's debug logs.

#include <string>

#include "engine/core/math.h"

namespace Tivra3PrimeLoteria {

struct GameGlobals {
    // World units; the boards are laid out by its height.
    static constexpr tivra::Vec3 CardSize{1.03f, 1.24f, 0.1f};
    // Called cards kept on the shelf before the current one.
    static constexpr int CARD_MAX_HISTORY_COUNT = 4;
    static constexpr float CARD_REVEAL_MOVEMENT_DURATION = 0.2f;
    // The pauses of a board's clips: between two cells of a line, before a covered board's cheer, before
    // refreshed cells switch.
    static constexpr float CARD_NEXT_ANIM_DELAY = 0.1f;
    static constexpr float CARD_BLACKOUT_ANIM_DELAY = 0.5f;
    static constexpr float CARD_REFRESH_ANIM_DELAY = 0.15f;
    static constexpr int CARD_FACE_BASE_SORT_ORDER = 11;
    // A wrong daub is charged at most once in this long.
    static constexpr double WRONG_DAUB_DELAY = 0.5;
    // Put before the Buena texts.
    static constexpr const char* EXCLAMATION_CODE = "¡";

    // Off in every build; a developer turns one on to follow that part of the game in the log.
    static inline bool DbgLogGameStateChanges = false;
    static inline bool DbgLogUIStateChanges = false;
    static inline bool DbgLogBoardStatus = false;
    static inline bool DbgLogCards = false;
    static inline bool DbgLogInputActions = false;
    static inline bool DbgLogPowerUps = false;
    static inline bool DbgLogMusicLayer = false;

    // Writes the text to the log when its switch is on.
    static void Log(bool flag, const std::string& text);
};

}  // namespace Tivra3PrimeLoteria
