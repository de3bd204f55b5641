#pragma once
// Every player input of a game and every change of its total go to the SDK's input log, from the game's start to
// its end: taps, button presses, and the camera's drags, holds and pinches, whose updates are reported at most
// once per half second after their start.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "games/common/services/input_telemetry.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class AntiCheatMonitor {
public:
    static constexpr double kInputFrequency = 0.5;

    explicit AntiCheatMonitor(HiddenWorld& world) : world(world) {}
    ~AntiCheatMonitor();
    // Listens to the game's start and end.
    void Enable();
    void ReportInput(glm::vec2 at, const std::string& action, const std::string& key);

private:
    void Initialize();
    void Deinitialize();
    void DragStart(glm::vec2 at, const char* action, const char* key);
    void DragUpdate(glm::vec2 at, const char* action, const char* key);

    HiddenWorld& world;
    Tivra3PrimeCommon::InputTelemetry telemetry;
    double dragStartTime = 0;
    int lastDragDurationIndex = 0;
    std::vector<int> tokens, buttonTokens;
    int startToken = -1, endToken = -1;
};

}  // namespace Tivra3PrimeHiddenObject
