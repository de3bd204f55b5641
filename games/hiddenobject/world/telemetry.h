#pragma once
// Every player input of a game and every change of its total go to the SDK's input log, from the game's start to
// its end: taps, button presses, and the camera's drags, holds and pinches, whose updates are reported at most
// once per half second after their start.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/value.h"
#include "games/common/services/input_telemetry.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

// The names of the input log: what the player did and what it acted on. The button and slider names come with the
// events that raise them.
struct AntiCheatConstants {
    // What the player did.
    static constexpr const char* ACTION_DRAG_START = "dragStart";
    static constexpr const char* ACTION_DRAG_UPDATE = "dragUpdate";
    static constexpr const char* ACTION_HOLD_START = "holdStart";
    static constexpr const char* ACTION_HOLD_UPDATE = "holdUpdate";
    static constexpr const char* ACTION_PINCH_START = "pinchStart";
    static constexpr const char* ACTION_PINCH_UPDATE = "pinchUpdate";
    static constexpr const char* ACTION_INPUT_END = "inputEnd";
    static constexpr const char* ACTION_BUTTON_PRESS = "buttonPress";
    static constexpr const char* ACTION_BUTTON_RELEASE = "buttonRelease";
    static constexpr const char* ACTION_TAP = "tap";
    // What the input acted on.
    static constexpr const char* CK_OBJECT_CLICKED = "objectClick";
    static constexpr const char* CK_MODE_BUTTON = "modeButton";
    static constexpr const char* CK_CAMERA_PAN = "cameraPan";
    static constexpr const char* CK_CAMERA_PINCH = "cameraPinch";
    static constexpr const char* CK_CAMERA_HOLD = "cameraHold";
    static constexpr const char* CK_ZOOM_BUTTON = "zoomButton";
    static constexpr const char* CK_ZOOM_SLIDER = "zoomSlider";
    static constexpr const char* CK_PAN_SLIDER = "panSlider";
    static constexpr const char* CK_ZOOM_TOGGLE = "zoomToggle";
};

class AntiCheatMonitor {
public:
    // A continuing gesture is logged at most once in this many seconds after its start.
    static constexpr double INPUT_FREQUENCY = 0.5;

    explicit AntiCheatMonitor(HiddenWorld& world) : world(world) {}
    ~AntiCheatMonitor();
    // Listens to the game's start and end.
    void Enable();
    void ReportInput(glm::vec2 at, const std::string& action, const std::string& key);
    // A new total, logged before the input that follows it.
    void OnScoreUpdate(int score);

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

// The names of the analytics events and of the summary event's fields.
struct AnalyticsConstants {
    static constexpr const char* GAME_SUMMARY = "GameSummary";
    static constexpr const char* HOW_TO_PLAY_OPENED = "HowToPlayOpened";
    static constexpr const char* PRO_TIPS_OPENED = "ProTipsOpened";
    // The summary event's fields.
    static constexpr const char* TOTAL_SCORE = "TotalScore";
    static constexpr const char* GOAL_OBJECT_SCORE = "GoalObjectScore";
    static constexpr const char* EXTRA_GOAL_OBJECT_SCORE = "ExtraGoalObjectScore";
    static constexpr const char* BONUS_OBJECT_SCORE = "BonusObjectScore";
    static constexpr const char* TIME_BONUS = "TimeBonus";
    static constexpr const char* PERFECT_GAME_BONUS = "PerfectGameBonus";
    static constexpr const char* TIME_PENALTY = "TimePenalty";
    static constexpr const char* ROUNDS_PLAYED = "RoundsPlayed";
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

// The phone's buzz: the game's vibration requests reach the device while it can buzz and the player's switch, kept
// in the per-game storage, is on; the switch is read into the game's haptics value as the assets are ready and every
// change of that value is stored at once.
class HapticFeedback {
public:
    explicit HapticFeedback(HiddenWorld& world) : world(world) {}
    ~HapticFeedback();
    void OnAssetsReady();
    // Listens to the switch and to the vibration requests until disabled.
    void Enable();
    void Disable();
    void Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type);
    void VibrateLight() { Vibrate(Tivra3PrimeAPI::Tivra3VibrationType::Light); }
    // Whether the device can buzz at all.
    static bool GlobalHapticsEnabled();
    // The player's stored switch (on when absent).
    static bool LocalHapticsEnabled();
    static void SetLocalHapticsEnabled(bool on);
    void HapticsStatusChanged(bool on) { SetLocalHapticsEnabled(on); }

private:
    HiddenWorld& world;
    int statusToken = -1, vibrationToken = -1;
};

}  // namespace Tivra3PrimeHiddenObject
