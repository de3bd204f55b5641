/*
 * Gathers the log as lines in memory, all of them through Append, which drops a line while
 * PlayReplay is set. SaveStartRecord writes no line: it must come before the first board intro
 * completes, since the start line takes the record kept at that moment.
 */
#include "games/match3/world/replay_manager.h"

#include "engine/core/clock.h"
#include "engine/core/format.h"

namespace Tivra3PrimeMatch3 {

void ReplayManager::Append(std::string line) {
    if (!PlayReplay) {
        replayLogToSend.push_back(std::move(line));
    }
}

std::string ReplayManager::Now() {
    return tivra::ShortestFloat(float(tivra::Time::RealtimeSinceStartup()));
}

void ReplayManager::SaveJoinRecord(const tivra::Value& joinRecord) {
    Append("join|" + tivra::ToJson(joinRecord));
}

void ReplayManager::SaveStartRecord(const tivra::Value& startRecord) {
    startRecordToSave = startRecord;
}

void ReplayManager::OnBoardIntroCompleted() {
    // Set during a playback too; only the line is held back then.
    isBoardIntroComplete = true;
    Append("start|" + Now() + "|" + tivra::ToJson(startRecordToSave));
}

void ReplayManager::SaveInput(const Tivra3PrimeLegacy::InputMessage&, int, int) {}

// Gem type 3 at 12.5 seconds gives "debugConvertToSpecial|12.5|3".
void ReplayManager::DebugSaveConvertToSpecialInput(int gemType) {
    Append("debugConvertToSpecial|" + Now() + "|" + std::to_string(gemType));
}

void ReplayManager::DebugSaveChangeGemColorInput(int gemColor) {
    Append("debugChangeGemColor|" + Now() + "|" + std::to_string(gemColor));
}

std::string ReplayManager::GetReplayLog() const {
    std::string text;
    for (const std::string& line : replayLogToSend) {
        text += line + "\n";
    }
    return text;
}

}  // namespace Tivra3PrimeMatch3
