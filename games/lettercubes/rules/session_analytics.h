#pragma once
// What the player did in one game, counted as it happens and sent as one analytics event at the end.

#include <string>
#include <vector>

#include "engine/core/value.h"
#include "games/lettercubes/rules/cube_stack.h"

namespace Tivra3PrimeLexitileCubes {

struct GameScore;

class SessionAnalytics {
public:
    static constexpr const char* kEventName = "game_summary";

    tivra::Value data = tivra::Value::MakeObject();

    // The entry becomes its present value (0 when absent) plus n; an increment of 0 creates it with 0.
    void IncrementCounter(const std::string& key, int n);
    void RecordClearTray() { IncrementCounter("Clear_Tray", 1); }
    void RecordHowToPlayScreen() { IncrementCounter("HowToPlay_Opened", 1); }
    void RecordUndo() { IncrementCounter("UndoUsed", 1); }
    void RecordPoints(int points) { IncrementCounter("Points_" + std::to_string(points), 1); }
    void RecordWordCreated(int wordLength, bool doubleWord, bool tripleWord,
                           const std::vector<LexitileCubeType>& faceKinds);
    void RecordPregameTime(float seconds) { data["PreGameTimeUsed"] = seconds; }
    void RecordAborted() { data["Aborted"] = true; }
    // The end entries; the caller queues the whole record.
    void RecordGameResult(const GameScore& score);
};

}  // namespace Tivra3PrimeLexitileCubes
