/*
 * Runs power-up effects from the tap that starts them to the moment their time is out. A tap
 * reaches PowerUpsSystem through the input event; the factory builds the effect for its kind,
 * listeners are told of it, and only then is it attached. Each effect changes shared world state
 * (score multiplier, power-up time scale, flash flags) when enabled and puts it back when
 * disabled. Detaching only marks an instance as gone; DropDetached destroys it later.
 * InitializeSystem has to run first, since it locks the durations that the effects read and lets
 * them start.
 */
#include "games/hiddenobject/world/power_ups.h"

#include <algorithm>

#include "engine/core/format.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"
#include "games/hiddenobject/world/warp_controller.h"

namespace Tivra3PrimeHiddenObject {

// Kinds without a record of their own, None included, fall through to the goggles' record, so the
// reference is always valid.
const PowerupConfig& PowerupsConfig::Of(PowerUpKind kind) const {
    switch (kind) {
        case PowerUpKind::Grog:
            return Grog;
        case PowerUpKind::RustedClock:
            return RustedClock;
        default:
            return ScubaGoggles;
    }
}

// ---- The effect's life ----

const PowerupConfig& PowerUp::Config() const {
    return world.powerUps.powerupsConfig.Of(Kind());
}

void PowerUp::AttachTo(PowerUpsSystem& parent) {
    parentGO = &parent;
    enabled = true;
    EnablePowerUp();
}

// DisablePowerUp runs before OnDetach, so listeners see the world already put back. The instance
// stays in the system's list after this, which lets a Tick that detached it finish on a live
// object. A second call after the first has finished does nothing, because parentGO is null by
// then.
void PowerUp::Detach() {
    if (!parentGO) {
        return;
    }
    if (enabled) {
        enabled = false;
        DisablePowerUp();
    }
    OnDetach.Raise();
    OnDetach.Clear();
    OnUpdate.Clear();
    parentGO = nullptr;
}

void PowerUp::OnCameraMovingChanged(bool moving) {
    if (moving) {
        Detach();
    }
}

void TimedPowerUp::EnablePowerUp() {
    elapsedTime.emplace(duration.Get());
}

void TimedPowerUp::DisablePowerUp() {
    elapsedTime.reset();
}

void TimedPowerUp::Tick(double frameTime) {
    if (!elapsedTime) {
        return;
    }
    // Power-up time runs on the game's time scale, not on the power-up scale a stopped clock sets.
    const double remaining = elapsedTime->Set(elapsedTime->Get() - frameTime * world.timer.TimeScale.Value());
    OnUpdate.Raise(remaining, duration.Get());
    if (remaining <= 0) {
        Detach();
    }
}

void ExtendDurationPowerUp::AttachTo(PowerUpsSystem& parent) {
    if (PowerUp* same = parent.Find(Kind()); same && same != this) {
        // The running one starts over; this one never starts, and its bar goes as it came.
        static_cast<ExtendDurationPowerUp*>(same)->ExtendDuration();
        // Detach returns early without a parent, so one is set just to let OnDetach reach the
        // listeners. As enabled is still false, DisablePowerUp is skipped and the running effect's
        // changes stay.
        parentGO = &parent;
        Detach();
        return;
    }
    TimedPowerUp::AttachTo(parent);
}

void ExtendDurationPowerUp::ExtendDuration() {
    if (elapsedTime) {
        elapsedTime->Set(duration.Get());
    }
}

// ---- The kinds ----

void Grog::EnablePowerUp() {
    const auto& c = static_cast<const GrogConfig&>(Config());
    duration.Set(c.LockedDuration ? c.LockedDuration->Get() : 0);
    TimedPowerUp::EnablePowerUp();
    // Saved before it is overwritten. A second grog only extends the first and never gets here, so
    // with a multiplier of 1 raised to 2, the saved value stays 1 and not 2.
    previousMultiplier.emplace(world.scoreSO.PowerUpMultiplier.Value());
    world.scoreSO.PowerUpMultiplier.SetValue(int(world.config->GrogPointsMultiplier));
    warpDisabled = false;
    warpController = WarpController::FindIn(world.Owner());
    if (warpController) {
        warpController->ToggleWarp(true);
    }
}

void Grog::Tick(double frameTime) {
    TimedPowerUp::Tick(frameTime);
    // The warp closes early, so that its easing out ends with the effect.
    if (elapsedTime && warpController && !warpDisabled &&
        elapsedTime->Get() < double(warpController->WarpAnimationDuration())) {
        warpDisabled = true;
        warpController->ToggleWarp(false);
    }
}

void Grog::ExtendDuration() {
    ExtendDurationPowerUp::ExtendDuration();
    // If the warp was already closing when the time was renewed, it is opened again, and clearing
    // the flag lets Tick close it early once more.
    if (warpDisabled && warpController) {
        warpDisabled = false;
        warpController->ToggleWarp(true);
    }
}

void Grog::DisablePowerUp() {
    if (previousMultiplier) {
        world.scoreSO.PowerUpMultiplier.SetValue(previousMultiplier->Get());
        // A warp that Tick has already closed is not switched off a second time.
        if (!warpDisabled && warpController) {
            warpController->ToggleWarp(false);
        }
        previousMultiplier.reset();
    }
    warpController = nullptr;
    TimedPowerUp::DisablePowerUp();
}

void RustedClock::EnablePowerUp() {
    const auto& c = static_cast<const RustedClockConfig&>(Config());
    duration.Set(c.LockedDuration ? c.LockedDuration->Get() : 0);
    TimedPowerUp::EnablePowerUp();
    // stoppedTimer records that this instance did the stopping, so one that found the scale
    // already at 0 does not start time again when it ends.
    if (world.timer.PowerupTimeScale.Value() > 0) {
        world.timer.PowerupTimeScale.SetValue(0);
        stoppedTimer.Set(true);
    }
}

void RustedClock::DisablePowerUp() {
    if (stoppedTimer.Get()) {
        world.timer.PowerupTimeScale.SetValue(1);
        stoppedTimer.Set(false);
    }
    TimedPowerUp::DisablePowerUp();
}

void ScubaGoggles::EnablePowerUp() {
    // The effect lasts a whole number of shines.
    const auto& c = static_cast<const ScubaGogglesConfig&>(Config());
    flashAnimationClip = world.tuning->shineClipLength;
    // A clip of 1.5 seconds and 4 shines give 6 seconds.
    duration.Set(double(flashAnimationClip) * (c.LockedNumberOfShines ? c.LockedNumberOfShines->Get() : 0));
    TimedPowerUp::EnablePowerUp();
    flashTriggerTime = world.powerUps.Now();
    SetFlash(true);
}

void ScubaGoggles::DisablePowerUp() {
    SetFlash(false);
    TimedPowerUp::DisablePowerUp();
}

void ScubaGoggles::SetFlash(bool on) {
    LevelView* view = world.levelView.TryGet();
    for (int object : world.level.HiddenObjects) {
        HiddenObject& o = world.level.objects[size_t(object)];
        // Enclosed objects are passed over here; ObjectReleased turns their flash on if they come
        // out while the goggles run.
        if (!o.active || o.enclosed) {
            continue;
        }
        o.flashing = on;
        if (view) {
            view->EnableFlash(object, on);
        }
    }
}

void ScubaGoggles::ObjectReleased(int object) {
    if (!elapsedTime) {
        return;
    }
    world.level.objects[size_t(object)].flashing = true;
    if (LevelView* view = world.levelView.TryGet()) {
        view->EnableFlash(object, true);
    }
}

std::unique_ptr<PowerUp> PowerUpFactory::CreatePowerUp(PowerUpKind kind) const {
    switch (kind) {
        case PowerUpKind::Grog:
            return std::make_unique<Grog>(world);
        case PowerUpKind::RustedClock:
            return std::make_unique<RustedClock>(world);
        case PowerUpKind::ScubaGoggles:
            return std::make_unique<ScubaGoggles>(world);
        default:
            return nullptr;
    }
}

// ---- The system ----

std::string PowerUpsSystem::DisplayName(PowerUpKind kind) {
    switch (kind) {
        case PowerUpKind::Grog:
            return "Grog";
        case PowerUpKind::RustedClock:
            return "Rusted Clock";
        case PowerUpKind::ScubaGoggles:
            return "Scuba Goggles";
        default:
            return "";
    }
}

std::string PowerUpsSystem::DisplayDescription(PowerUpKind kind, int grogMultiplier) {
    switch (kind) {
        // A multiplier of 2 or 3 has its own wording; 5 gives "5x points!".
        case PowerUpKind::Grog:
            // The callout says what the record's multiplier does.
            return grogMultiplier == 2   ? "Double points!"
                   : grogMultiplier == 3 ? "Triple points!"
                                         : tivra::Format("{0}x points!", grogMultiplier);
        case PowerUpKind::RustedClock:
            return "Time stands still!";
        case PowerUpKind::ScubaGoggles:
            return "Everything sparkles!";
        default:
            return "";
    }
}

std::string PowerUpsSystem::SoundEffect(PowerUpKind kind) {
    switch (kind) {
        case PowerUpKind::Grog:
            return "SoundPowerUpGrogLoop";
        case PowerUpKind::RustedClock:
            return "SoundPowerUpClockLoop";
        case PowerUpKind::ScubaGoggles:
            return "SoundPowerUpGogglesLoop";
        default:
            return "";
    }
}

void PowerUpsSystem::InitializeSystem() {
    const Tuning& t = *world.tuning;
    for (PowerUpKind kind : {PowerUpKind::ScubaGoggles, PowerUpKind::Grog, PowerUpKind::RustedClock}) {
        PowerupConfig& c = const_cast<PowerupConfig&>(powerupsConfig.Of(kind));
        c.DisplayName = DisplayName(kind);
        c.DisplayDescription = DisplayDescription(kind, int(world.config->GrogPointsMultiplier));
        c.VisualEffect = kind;
        c.SoundEffect = SoundEffect(kind);
    }
    // Set outside the loop because Of returns the base record, which has no duration or shine
    // count. InitializeSO copies these values into the locked ones, so it must come after them.
    powerupsConfig.Grog.Duration = t.grogDuration;
    powerupsConfig.RustedClock.Duration = t.clockDuration;
    powerupsConfig.ScubaGoggles.NumberOfShines = t.goggleShines;
    powerupsConfig.InitializeSO();
    // A negative token means not subscribed, so initializing twice does not make one tap count
    // twice.
    if (clickToken < 0) {
        clickToken =
            world.input.PowerUpClicked.Add([this](int object, glm::vec2 point) { OnPowerUpClicked(object, point); });
    }
    active = true;
}

PowerUp* PowerUpsSystem::Find(PowerUpKind kind) const {
    for (const auto& p : running) {
        // A new instance is listed before it is attached, so the Attached test keeps it from being
        // found as already running.
        if (p->Kind() == kind && p->Attached()) {
            return p.get();
        }
    }
    return nullptr;
}

void PowerUpsSystem::OnPowerUpClicked(int object, glm::vec2) {
    if (object < 0 || object >= int(world.level.objects.size())) {
        return;
    }
    const HiddenObjectInfo& info = world.level.objects[size_t(object)].ObjectInfo;
    EnablePowerUp(info.powerUp, info.Sprite);
}

void PowerUpsSystem::EnablePowerUp(PowerUpKind kind, const std::string& sprite) {
    if (!active) {
        return;
    }
    std::unique_ptr<PowerUp> made = powerUpFactory.CreatePowerUp(kind);
    if (!made) {
        return;
    }
    made->sprite = sprite;
    PowerUp& instance = *made;
    running.push_back(std::move(made));
    // Raised before AttachTo, so listeners can subscribe to OnDetach in time even for a duplicate,
    // which detaches inside AttachTo.
    world.powerUpSO.PowerUpActivated.Raise(&instance, sprite);
    instance.AttachTo(*this);
    DropDetached();
}

void PowerUpsSystem::ObjectReleased(int object) {
    if (auto* goggles = static_cast<ScubaGoggles*>(Find(PowerUpKind::ScubaGoggles))) {
        goggles->ObjectReleased(object);
    }
}

void PowerUpsSystem::DropDetached() {
    running.erase(std::remove_if(running.begin(), running.end(),
                                 [](const std::unique_ptr<PowerUp>& p) { return !p->Attached(); }),
                  running.end());
}

void PowerUpsSystem::Tick(double frameTime) {
    // The clock advances even while the system is inactive.
    clock += frameTime;
    if (!active) {
        return;
    }
    for (size_t i = 0; i < running.size(); ++i) {
        running[i]->Tick(frameTime);
    }
    DropDetached();
}

void PowerUpsSystem::DetachAll() {
    for (size_t i = 0; i < running.size(); ++i) {
        running[i]->OnGameEnded();
    }
    DropDetached();
}

void PowerUpsSystem::DeinitializeSystem() {
    // Unsubscribing comes first, so no tap can start a new effect while the running ones are being
    // ended.
    if (clickToken >= 0) {
        world.input.PowerUpClicked.Remove(clickToken);
        clickToken = -1;
    }
    DetachAll();
    active = false;
}

}  // namespace Tivra3PrimeHiddenObject
