#include "games/hiddenobject/world/telemetry.h"

#include <cmath>

#include "engine/core/clock.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeHiddenObject {

AntiCheatMonitor::~AntiCheatMonitor() {
    Deinitialize();
}

void AntiCheatMonitor::Enable() {
    telemetry.positionFormat = "0";
    if (startToken < 0) {
        startToken = world.flow.GameStartedEvent.Add([this] { Initialize(); });
    }
    if (endToken < 0) {
        endToken = world.flow.GameEndedEvent.Add([this] { Deinitialize(); });
    }
}

void AntiCheatMonitor::ReportInput(glm::vec2 at, const std::string& action, const std::string& key) {
    telemetry.ReportInput(action, Tivra3PrimeCommon::TouchPoint{at.x, at.y}, key, "");
}

void AntiCheatMonitor::DragStart(glm::vec2 at, const char* action, const char* key) {
    lastDragDurationIndex = 0;
    dragStartTime = tivra::Time::Now();
    ReportInput(at, action, key);
}

void AntiCheatMonitor::DragUpdate(glm::vec2 at, const char* action, const char* key) {
    const int bucket = int(std::floor((tivra::Time::Now() - dragStartTime) / kInputFrequency));
    if (bucket != lastDragDurationIndex) {
        lastDragDurationIndex = bucket;
        ReportInput(at, action, key);
    }
}

void AntiCheatMonitor::Initialize() {
    if (startToken >= 0) {
        world.flow.GameStartedEvent.Remove(startToken);
        startToken = -1;
    }
    AntiCheatSO& a = world.antiCheat;
    tokens.push_back(a.ScoreChanged.Add([this](int score) { telemetry.ReportScoreChange(score); }));
    tokens.push_back(a.ObjectClicked.Add([this](glm::vec2 p) { ReportInput(p, "tap", "objectClick"); }));
    tokens.push_back(a.RightClickToZoom.Add([this](glm::vec2 p) { ReportInput(p, "tap", "zoomToggle"); }));
    tokens.push_back(a.InputEnded.Add([this](glm::vec2 p) { ReportInput(p, "inputEnd", ""); }));
    tokens.push_back(a.DragStarted.Add([this](glm::vec2 p) { DragStart(p, "dragStart", "cameraPan"); }));
    tokens.push_back(a.DragContinued.Add([this](glm::vec2 p) { DragUpdate(p, "dragUpdate", "cameraPan"); }));
    tokens.push_back(a.HoldStarted.Add([this](glm::vec2 p) { DragStart(p, "holdStart", "cameraHold"); }));
    tokens.push_back(a.HoldContinued.Add([this](glm::vec2 p) { DragUpdate(p, "holdUpdate", "cameraHold"); }));
    tokens.push_back(a.PinchStarted.Add([this](glm::vec2 p) { DragStart(p, "pinchStart", "cameraPinch"); }));
    tokens.push_back(a.PinchContinued.Add([this](glm::vec2 p) { DragUpdate(p, "pinchUpdate", "cameraPinch"); }));
    buttonTokens = {
        a.ButtonPressed.Add([this](glm::vec2 p, std::string key) { ReportInput(p, "buttonPress", key); }),
        a.ButtonReleased.Add([this](glm::vec2 p, std::string key) { ReportInput(p, "buttonRelease", key); }),
        a.SliderChanged.Add([this](glm::vec2 p, std::string key) { ReportInput(p, "dragUpdate", key); })};
}

void AntiCheatMonitor::Deinitialize() {
    AntiCheatSO& a = world.antiCheat;
    // The listeners were added in one order; each event takes its own token back.
    const std::vector<tivra::Event<glm::vec2>*> positional = {&a.ObjectClicked, &a.RightClickToZoom, &a.InputEnded,
                                                              &a.DragStarted,   &a.DragContinued,    &a.HoldStarted,
                                                              &a.HoldContinued, &a.PinchStarted,     &a.PinchContinued};
    if (!tokens.empty()) {
        a.ScoreChanged.Remove(tokens[0]);
        for (size_t i = 1; i < tokens.size() && i - 1 < positional.size(); ++i) {
            positional[i - 1]->Remove(tokens[i]);
        }
        tokens.clear();
    }
    if (buttonTokens.size() == 3) {
        a.ButtonPressed.Remove(buttonTokens[0]);
        a.ButtonReleased.Remove(buttonTokens[1]);
        a.SliderChanged.Remove(buttonTokens[2]);
    }
    buttonTokens.clear();
    if (startToken >= 0) {
        world.flow.GameStartedEvent.Remove(startToken);
        startToken = -1;
    }
    if (endToken >= 0) {
        world.flow.GameEndedEvent.Remove(endToken);
        endToken = -1;
    }
}

AnalyticsMonitor::~AnalyticsMonitor() {
    Disable();
}

void AnalyticsMonitor::Enable() {
    if (!tokens.empty()) {
        return;
    }
    AnalyticsSO& a = world.analytics;
    tokens = {
        a.OnHowToPlayOpened.Add([] { SendEvent("HowToPlayOpened", tivra::Value::MakeObject()); }),
        a.OnProTipsOpened.Add([] { SendEvent("ProTipsOpened", tivra::Value::MakeObject()); }),
    };
    tokens.push_back(a.OnGameEnded.Add([](const GameScore& score) {
        tivra::Value payload = tivra::Value::MakeObject();
        payload["TotalScore"] = score.TotalScore();
        payload["GoalObjectScore"] = score.GoalObjectScore.Get();
        payload["ExtraGoalObjectScore"] = score.ExtraGoalObjectScore.Get();
        payload["BonusObjectScore"] = score.SpecialObjectScore.Get();
        payload["TimeBonus"] = score.TimeBonus.Get();
        payload["PerfectGameBonus"] = score.PerfectGameBonus.Get();
        payload["TimePenalty"] = score.MistakePenalty.Get();
        payload["RoundsPlayed"] = score.RoundsPlayed.Get();
        SendEvent("GameSummary", payload);
    }));
}

void AnalyticsMonitor::Disable() {
    if (tokens.size() == 3) {
        world.analytics.OnHowToPlayOpened.Remove(tokens[0]);
        world.analytics.OnProTipsOpened.Remove(tokens[1]);
        world.analytics.OnGameEnded.Remove(tokens[2]);
    }
    tokens.clear();
}

void AnalyticsMonitor::SendEvent(const std::string& name, const tivra::Value& payload) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent(name, payload);
    }
}

}  // namespace Tivra3PrimeHiddenObject
