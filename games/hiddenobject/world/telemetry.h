#pragma once
// Every player input of a game and every change of its total go to the SDK's input log, from the game's start to
// its end: taps, button presses, and the camera's drags, holds and pinches, whose updates are reported at most
// once per half second after their start.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/value.h"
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

// The game's analytics: the rules and the pro tips opened, and the summary's score with its parts, each sent to the
// SDK's analytics as it happens (the end and play-again presses are not sent).
class AnalyticsMonitor {
public:
    explicit AnalyticsMonitor(HiddenWorld& world) : world(world) {}
    ~AnalyticsMonitor();
    // Listens to the analytics group until disabled.
    void Enable();
    void Disable();
    static void SendEvent(const std::string& name, const tivra::Value& payload);

private:
    HiddenWorld& world;
    std::vector<int> tokens;
};

}  // namespace Tivra3PrimeHiddenObject
