#pragma once
// The run's text log: one "join|" line with the join record as the assets come, and one "start|" line (the real time
// since the application started, and the start record) at every board intro that completes, the game's start and
// each level-up's; lines for the debug tools' gem changes. The log stays in memory for the scene's life, for whoever
// asks (`GetReplayLog`); nothing writes it anywhere or plays it back, and while a playback is set no line is written.
// Player inputs never appear in it.

#include <string>
#include <vector>

#include "engine/core/value.h"

namespace Tivra3PrimeLegacy {
class InputMessage;
}

namespace Tivra3PrimeMatch3 {

class ReplayManager {
public:
    bool PlayReplay = false;
    std::string ReplayFileNameToLoad = "match3Replay";
    std::vector<std::string> replayLogToSend;
    tivra::Value startRecordToSave;
    bool isBoardIntroComplete = false;
    int currentInputIndex = 1;

    void SaveJoinRecord(const tivra::Value& joinRecord);
    // Keeps the record for the start lines.
    void SaveStartRecord(const tivra::Value& startRecord);
    // A board intro completed: a start line.
    void OnBoardIntroCompleted();
    // Before every input message of the board and of the hint and powerup buttons; it records nothing.
    void SaveInput(const Tivra3PrimeLegacy::InputMessage& inputMessage, int column, int row);
    void DebugSaveConvertToSpecialInput(int gemType);
    void DebugSaveChangeGemColorInput(int gemColor);
    // The lines, each followed by a line break.
    std::string GetReplayLog() const;
    // A played-back log's records: none in this game.
    tivra::Value GetStartRecordFromReplay() const { return {}; }
    tivra::Value GetJoinRecordFromReplay() const { return {}; }

private:
    void Append(std::string line);
    static std::string Now();
};

}  // namespace Tivra3PrimeMatch3
