/*
 * Turns the channel's events into log entries of action, screen point, key and value. The
 * constructor subscribes one handler to each event; the handlers for input end in Report, which
 * picks the destination, while score totals go to the SDK directly. Drags pass through DragStart
 * and DragUpdate, which share one start time and one slot index, so a start must come before its
 * updates, and starting either kind of drag restarts the clock for both.
 */
#include "games/bubbles/world/anticheat_monitor.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "games/bubbles/world/telemetry_constants.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeBubblePopper {

AntiCheatMonitor::AntiCheatMonitor(AntiCheatSO& so) {
    so.ScoreChanged.Add([this](int score) { OnScoreUpdate(score); });
    so.AimDragStarted.Add([this](glm::vec2 screen) { OnAimStarted(screen); });
    so.AimDragContinued.Add([this](glm::vec2 screen) { OnAimContinued(screen); });
    so.AimFired.Add([this](const std::string& color, glm::vec2 direction, glm::vec2 screen) {
        OnBubbleFired(color, direction, screen);
    });
    so.PowerupDragStarted.Add([this](glm::vec2 screen) { OnPowerupDragStarted(screen); });
    so.PowerupDragContinued.Add([this](glm::vec2 screen) { OnPowerupDragContinued(screen); });
    so.HopperTapped.Add([this](int slot, glm::vec2 screen) { OnHopperTapped(slot, screen); });
    so.PowerupTapped.Add([this](int slot, glm::vec2 screen) { OnPowerupTapped(slot, screen); });
    so.PowerupApplied.Add(
        [this](const std::string& name, glm::vec2 screen, bool dragged) { OnPowerupApplied(name, screen, dragged); });
}

double AntiCheatMonitor::Now() const {
    return now ? now() : tivra::Time::Now();
}

void AntiCheatMonitor::Report(const char* action, glm::vec2 screen, const char* key, const std::string& value) {
    const std::string x = tivra::FormatNumber(screen.x, "0");
    const std::string y = tivra::FormatNumber(screen.y, "0");
    // A sink that is set takes the report instead of the SDK. With neither a sink nor a running
    // SDK and its input log, the report is dropped.
    if (sink) {
        sink(action, x, y, key, value);
        return;
    }
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        if (auto* irs = sdk->GetIRS()) {
            irs->ReportInput(action, x, y, key, value);
        }
    }
}

void AntiCheatMonitor::DragStart(glm::vec2 screen, const char* key) {
    // Slot 0 counts as already reported by the start itself, so updates in the first half second
    // stay quiet.
    lastDragDurationIndex = 0;
    dragStartTime = Now();
    Report(AntiCheatConstants::ACTION_DRAG_START, screen, key, "");
}

int AntiCheatMonitor::DragDurationIndex() const {
    // The number of whole half seconds since the drag began: 1.2 seconds in gives 2.
    return int(std::floor((Now() - dragStartTime) / kInputFrequency));
}

bool AntiCheatMonitor::CanSendAnotherDragEvent() const {
    // The limit is one update per slot, not a fixed gap between two: updates at 0.9 and 1.0
    // seconds fall in slots 1 and 2 and both go out, while one at 1.3 is held back. Slots that
    // pass without input are not made up later.
    return DragDurationIndex() != lastDragDurationIndex;
}

void AntiCheatMonitor::UpdateConditionDragEvent() {
    lastDragDurationIndex = DragDurationIndex();
}

void AntiCheatMonitor::DragUpdate(glm::vec2 screen, const char* key) {
    if (!CanSendAnotherDragEvent()) {
        return;
    }
    // Marks the slot as used; without this, each further update in the same slot would be reported
    // too.
    UpdateConditionDragEvent();
    Report(AntiCheatConstants::ACTION_DRAG_UPDATE, screen, key, "");
}

void AntiCheatMonitor::OnAimStarted(glm::vec2 screen) {
    DragStart(screen, AntiCheatConstants::CK_AIM);
}

void AntiCheatMonitor::OnAimContinued(glm::vec2 screen) {
    DragUpdate(screen, AntiCheatConstants::CK_AIM);
}

void AntiCheatMonitor::OnBubbleFired(const std::string& colorName, glm::vec2 direction, glm::vec2 screen) {
    // A shot is logged as the end of the aim drag, with the direction to two decimals in the
    // value.
    Report(AntiCheatConstants::ACTION_DRAG_END, screen, AntiCheatConstants::CK_FIRE,
           tivra::Format("bubble:{0}, direction:({1:N2},{2:N2})", colorName, double(direction.x), double(direction.y)));
}

void AntiCheatMonitor::OnHopperTapped(int slot, glm::vec2 screen) {
    Report(AntiCheatConstants::ACTION_TAP, screen, AntiCheatConstants::CK_HOPPER, tivra::Format("slot:{0}", slot));
}

void AntiCheatMonitor::OnPowerupTapped(int slot, glm::vec2 screen) {
    Report(AntiCheatConstants::ACTION_TAP, screen, AntiCheatConstants::CK_POWERUPS, tivra::Format("slot:{0}", slot));
}

void AntiCheatMonitor::OnPowerupDragStarted(glm::vec2 screen) {
    DragStart(screen, AntiCheatConstants::CK_POWERUPS);
}

void AntiCheatMonitor::OnPowerupDragContinued(glm::vec2 screen) {
    DragUpdate(screen, AntiCheatConstants::CK_POWERUPS);
}

void AntiCheatMonitor::OnPowerupApplied(const std::string& displayName, glm::vec2 screen, bool wasDragged) {
    // A dragged powerup closes the drag opened by OnPowerupDragStarted; one applied by a tap is
    // logged as a tap.
    Report(wasDragged ? AntiCheatConstants::ACTION_DRAG_END : AntiCheatConstants::ACTION_TAP, screen,
           AntiCheatConstants::CK_APPLY, displayName);
}

void AntiCheatMonitor::OnScoreUpdate(int score) {
    // Totals have no screen point and do not pass through Report, so a sink does not receive them.
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        if (auto* irs = sdk->GetIRS()) {
            irs->ReportScoreUpdate(score);
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
