#include "games/hiddenobject/world/power_ups.h"

#include <algorithm>

#include "engine/core/format.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"

namespace Tivra3PrimeHiddenObject {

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

void PowerUpsSystem::EnablePowerUp(const HiddenObjectInfo& kind) {
    if (!active || kind.powerUp == PowerUpKind::None) {
        return;
    }
    auto it = std::find_if(running.begin(), running.end(),
                           [&](const RunningPowerUp& p) { return p.kind == kind.powerUp && p.enabled; });
    if (it != running.end()) {
        // The new one never starts: the running one's time is reset to the full duration, and since only what
        // was enabled is disabled, the running one's effect stays on.
        it->remaining = it->duration;
        if (it->kind == PowerUpKind::Grog && it->warpDisabled) {
            it->warpDisabled = false;
            warp = true;
        }
        return;
    }
    RunningPowerUp p;
    p.kind = kind.powerUp;
    p.sprite = kind.Sprite;
    Enable(p);
    running.push_back(p);
    world.powerUpSO.PowerUpActivated.Raise(p.kind, p.sprite);
}

void PowerUpsSystem::Enable(RunningPowerUp& p) {
    const Tuning& t = *world.tuning;
    switch (p.kind) {
        case PowerUpKind::Grog:
            p.duration = t.grogDuration;
            p.previousMultiplier = world.scoreSO.PowerUpMultiplier.Value();
            world.scoreSO.PowerUpMultiplier.SetValue(int(world.config->GrogPointsMultiplier));
            warp = true;
            break;
        case PowerUpKind::RustedClock:
            p.duration = t.clockDuration;
            if (world.timer.PowerupTimeScale.Value() > 0) {
                world.timer.PowerupTimeScale.SetValue(0);
                p.stoppedTimer = true;
            }
            break;
        case PowerUpKind::ScubaGoggles:
            p.duration = double(t.shineClipLength) * t.goggleShines;
            p.flashTriggerTime = clock;
            SetFlash(true);
            break;
        default:
            break;
    }
    p.remaining = p.duration;
    p.enabled = true;
}

void PowerUpsSystem::Disable(RunningPowerUp& p) {
    if (!p.enabled) {
        return;
    }
    p.enabled = false;
    switch (p.kind) {
        case PowerUpKind::Grog:
            world.scoreSO.PowerUpMultiplier.SetValue(p.previousMultiplier);
            warp = false;
            break;
        case PowerUpKind::RustedClock:
            if (p.stoppedTimer) {
                world.timer.PowerupTimeScale.SetValue(1);
                p.stoppedTimer = false;
            }
            break;
        case PowerUpKind::ScubaGoggles:
            SetFlash(false);
            break;
        default:
            break;
    }
}

void PowerUpsSystem::SetFlash(bool on) {
    LevelView* view = world.levelView.TryGet();
    for (int object : world.level.HiddenObjects) {
        HiddenObject& o = world.level.objects[size_t(object)];
        if (!o.active || o.enclosed) {
            continue;
        }
        o.flashing = on;
        if (view) {
            view->EnableFlash(object, on);
        }
    }
}

void PowerUpsSystem::ObjectReleased(int object) {
    const bool goggles = std::any_of(running.begin(), running.end(), [](const RunningPowerUp& p) {
        return p.kind == PowerUpKind::ScubaGoggles && p.enabled;
    });
    if (!goggles) {
        return;
    }
    world.level.objects[size_t(object)].flashing = true;
    if (LevelView* view = world.levelView.TryGet()) {
        view->EnableFlash(object, true);
    }
}

void PowerUpsSystem::Tick(double frameTime) {
    clock += frameTime;
    if (!active) {
        return;
    }
    const double delta = frameTime * world.timer.TimeScale.Value();
    for (RunningPowerUp& p : running) {
        p.remaining -= delta;
        if (p.kind == PowerUpKind::Grog && warp && p.remaining < kWarpAnimationDuration) {
            // The warp closes early, so that its easing out ends with the effect.
            p.warpDisabled = true;
            warp = false;
        }
        if (p.remaining <= 0) {
            Disable(p);
        }
    }
    running.erase(std::remove_if(running.begin(), running.end(), [](const RunningPowerUp& p) { return !p.enabled; }),
                  running.end());
}

void PowerUpsSystem::DetachAll() {
    for (RunningPowerUp& p : running) {
        Disable(p);
    }
    running.clear();
}

void PowerUpsSystem::DeinitializeSystem() {
    DetachAll();
    active = false;
}

}  // namespace Tivra3PrimeHiddenObject
