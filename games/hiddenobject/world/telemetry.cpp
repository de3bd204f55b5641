/*
 * Carries the world's events to the SDK through three separate listeners: the input log, the
 * analytics and the haptics. Each one keeps the tokens of its subscriptions and hands them back in
 * its destructor, so the world has to outlive them. An empty token list or a token of -1 means not
 * subscribed. Where tokens sit in a list, their position alone tells which event they belong to,
 * so adding and removing must keep the same order. The input log subscribes in two stages:
 * `Enable()` waits for the game's start, and only then are the inputs listened to.
 */
#include "games/hiddenobject/world/telemetry.h"

#include <cmath>

#include "engine/core/clock.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeHiddenObject {

AntiCheatMonitor::~AntiCheatMonitor() {
    // The listeners capture `this`, so none may stay behind in the world's events.
    Deinitialize();
}

void AntiCheatMonitor::Enable() {
    telemetry.positionFormat = "0";
    // The token checks keep a second `Enable()` before the start from adding the listeners twice.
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
    // Drags, holds and pinches share this one index and start time, so the start of any of them
    // restarts the count for all.
    lastDragDurationIndex = 0;
    dragStartTime = tivra::Time::Now();
    ReportInput(at, action, key);
}

void AntiCheatMonitor::DragUpdate(glm::vec2 at, const char* action, const char* key) {
    // Time since the start is cut into half-second buckets, and an update is logged only when the
    // bucket changes. For a start at 10.0, an update at 10.3 falls in bucket 0 and is dropped,
    // 10.6 is logged as bucket 1, 10.9 is dropped, and 11.7 is logged as bucket 3.
    const int bucket = int(std::floor((tivra::Time::Now() - dragStartTime) / INPUT_FREQUENCY));
    if (bucket != lastDragDurationIndex) {
        lastDragDurationIndex = bucket;
        ReportInput(at, action, key);
    }
}

void AntiCheatMonitor::OnScoreUpdate(int score) {
    telemetry.ReportScoreChange(score);
}

void AntiCheatMonitor::Initialize() {
    // The start listener is used once, since a second start would add every listener below again.
    // It is removed while its own event is being raised, so the event has to allow that.
    if (startToken >= 0) {
        world.flow.GameStartedEvent.Remove(startToken);
        startToken = -1;
    }
    AntiCheatSO& a = world.antiCheat;
    using C = AntiCheatConstants;
    // Must stay first: `Deinitialize()` takes token 0 for the score and matches the rest to its
    // `positional` list by order.
    tokens.push_back(a.ScoreChanged.Add([this](int score) { OnScoreUpdate(score); }));
    tokens.push_back(a.ObjectClicked.Add([this](glm::vec2 p) { ReportInput(p, C::ACTION_TAP, C::CK_OBJECT_CLICKED); }));
    tokens.push_back(a.RightClickToZoom.Add([this](glm::vec2 p) { ReportInput(p, C::ACTION_TAP, C::CK_ZOOM_TOGGLE); }));
    tokens.push_back(a.InputEnded.Add([this](glm::vec2 p) { ReportInput(p, C::ACTION_INPUT_END, ""); }));
    tokens.push_back(a.DragStarted.Add([this](glm::vec2 p) { DragStart(p, C::ACTION_DRAG_START, C::CK_CAMERA_PAN); }));
    tokens.push_back(
        a.DragContinued.Add([this](glm::vec2 p) { DragUpdate(p, C::ACTION_DRAG_UPDATE, C::CK_CAMERA_PAN); }));
    tokens.push_back(a.HoldStarted.Add([this](glm::vec2 p) { DragStart(p, C::ACTION_HOLD_START, C::CK_CAMERA_HOLD); }));
    tokens.push_back(
        a.HoldContinued.Add([this](glm::vec2 p) { DragUpdate(p, C::ACTION_HOLD_UPDATE, C::CK_CAMERA_HOLD); }));
    tokens.push_back(
        a.PinchStarted.Add([this](glm::vec2 p) { DragStart(p, C::ACTION_PINCH_START, C::CK_CAMERA_PINCH); }));
    tokens.push_back(
        a.PinchContinued.Add([this](glm::vec2 p) { DragUpdate(p, C::ACTION_PINCH_UPDATE, C::CK_CAMERA_PINCH); }));
    // Kept apart because these events also pass a key, so they do not fit the list of
    // position-only events. A braced list is evaluated left to right, which fixes the order that
    // `Deinitialize()` relies on.
    buttonTokens = {
        a.ButtonPressed.Add([this](glm::vec2 p, std::string key) { ReportInput(p, C::ACTION_BUTTON_PRESS, key); }),
        a.ButtonReleased.Add([this](glm::vec2 p, std::string key) { ReportInput(p, C::ACTION_BUTTON_RELEASE, key); }),
        a.SliderChanged.Add([this](glm::vec2 p, std::string key) { ReportInput(p, C::ACTION_DRAG_UPDATE, key); })};
}

// Runs at the game's end and again on destruction; the cleared lists and the tokens set back to -1
// make the second run do nothing. Both flow listeners are gone afterwards, so another game is
// logged only after a new `Enable()`.
void AntiCheatMonitor::Deinitialize() {
    AntiCheatSO& a = world.antiCheat;
    // The listeners were added in one order; each event takes its own token back.
    const std::vector<tivra::Event<glm::vec2>*> positional = {&a.ObjectClicked, &a.RightClickToZoom, &a.InputEnded,
                                                              &a.DragStarted,   &a.DragContinued,    &a.HoldStarted,
                                                              &a.HoldContinued, &a.PinchStarted,     &a.PinchContinued};
    if (!tokens.empty()) {
        a.ScoreChanged.Remove(tokens[0]);
        // Token i belongs to entry i - 1: token 1 is `ObjectClicked` and token 9 is
        // `PinchContinued`. A new position event needs the same place in both lists.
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
    // Still set only when the game never started, as `Initialize()` clears it.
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
    // These two listeners and the one below take indices 0, 1 and 2, which `Disable()` counts on.
    tokens = {
        a.OnHowToPlayOpened.Add([] { SendEvent(AnalyticsConstants::HOW_TO_PLAY_OPENED, tivra::Value::MakeObject()); }),
        a.OnProTipsOpened.Add([] { SendEvent(AnalyticsConstants::PRO_TIPS_OPENED, tivra::Value::MakeObject()); }),
    };
    tokens.push_back(a.OnGameEnded.Add([](const GameScore& score) {
        tivra::Value payload = tivra::Value::MakeObject();
        payload[AnalyticsConstants::TOTAL_SCORE] = score.TotalScore();
        payload[AnalyticsConstants::GOAL_OBJECT_SCORE] = score.GoalObjectScore.Get();
        payload[AnalyticsConstants::EXTRA_GOAL_OBJECT_SCORE] = score.ExtraGoalObjectScore.Get();
        // Some keys differ from the score parts behind them: this one reads `SpecialObjectScore`,
        // and the time penalty reads `MistakePenalty`.
        payload[AnalyticsConstants::BONUS_OBJECT_SCORE] = score.SpecialObjectScore.Get();
        payload[AnalyticsConstants::TIME_BONUS] = score.TimeBonus.Get();
        payload[AnalyticsConstants::PERFECT_GAME_BONUS] = score.PerfectGameBonus.Get();
        payload[AnalyticsConstants::TIME_PENALTY] = score.MistakePenalty.Get();
        payload[AnalyticsConstants::ROUNDS_PLAYED] = score.RoundsPlayed.Get();
        SendEvent(AnalyticsConstants::GAME_SUMMARY, payload);
    }));
}

void AnalyticsMonitor::Disable() {
    // The size has to match the number of listeners added in `Enable()`; with a fourth one and
    // this test unchanged, none would be removed.
    if (tokens.size() == 3) {
        world.analytics.OnHowToPlayOpened.Remove(tokens[0]);
        world.analytics.OnProTipsOpened.Remove(tokens[1]);
        world.analytics.OnGameEnded.Remove(tokens[2]);
    }
    tokens.clear();
}

void AnalyticsMonitor::SendEvent(const std::string& name, const tivra::Value& payload) {
    // Without an SDK instance the event is dropped, not kept for later.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetAnalytics().QueueEvent(name, payload);
    }
}

HapticFeedback::~HapticFeedback() {
    Disable();
}

void HapticFeedback::OnAssetsReady() {
    // Without an SDK this sets the value to on, the default of `LocalHapticsEnabled()`.
    world.haptics.AreHapticsEnabled.SetValue(LocalHapticsEnabled());
}

void HapticFeedback::Enable() {
    // This one token stands for both subscriptions, which are added and removed together.
    if (statusToken >= 0) {
        return;
    }
    statusToken = world.haptics.AreHapticsEnabled.OnValueChanged.Add([this](bool on) { HapticsStatusChanged(on); });
    vibrationToken =
        world.haptics.VibrationEvent.Subscribe([this](Tivra3PrimeAPI::Tivra3VibrationType type) { Vibrate(type); });
}

void HapticFeedback::Disable() {
    if (statusToken < 0) {
        return;
    }
    world.haptics.AreHapticsEnabled.OnValueChanged.Remove(statusToken);
    world.haptics.VibrationEvent.Unsubscribe(vibrationToken);
    statusToken = vibrationToken = -1;
}

void HapticFeedback::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    // The global check has to come first: it is false without an SDK, which keeps the next line
    // from using a null instance. The local check alone would pass, as it answers true in that
    // case.
    if (GlobalHapticsEnabled() && LocalHapticsEnabled()) {
        Tivra3PrimeAPI::Tivra3Prime::Instance()->GetHaptics().Vibrate(type);
    }
}

bool HapticFeedback::GlobalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk && sdk->GetHaptics().AreHapticsSupported() && sdk->GetHaptics().AreHapticsEnabled();
}

bool HapticFeedback::LocalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    // A missing entry reads as 1, so haptics are on until the player turns them off; any stored
    // number other than 1 counts as off.
    return !sdk ||
           sdk->GetLocalStorage().GetInt(Constants::HAPTIC_ENABLED_KEY, 1, Tivra3PrimeAPI::StorageScope::None) == 1;
}

void HapticFeedback::SetLocalHapticsEnabled(bool on) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(Constants::HAPTIC_ENABLED_KEY, on ? 1 : 0, Tivra3PrimeAPI::StorageScope::None);
    }
}

}  // namespace Tivra3PrimeHiddenObject
