#pragma once
// The timed effects that power-up objects grant: the grog multiplies points, the rusted clock stops the clock and
// all that runs on power-up time, the goggles make every hidden object flash. Taking a kind that is running
// restarts its time; different kinds run side by side. Power-up time runs on the game's time scale only.

#include <string>
#include <vector>

#include "games/hiddenobject/rules/content.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

struct RunningPowerUp {
    PowerUpKind kind = PowerUpKind::None;
    std::string sprite;
    double duration = 0;
    double remaining = 0;
    bool enabled = false;
    int previousMultiplier = 1;
    bool stoppedTimer = false;
    bool warpDisabled = false;
    double flashTriggerTime = 0;
};

class PowerUpsSystem {
public:
    explicit PowerUpsSystem(HiddenWorld& world) : world(world) {}

    void InitializeSystem() { active = true; }
    void DeinitializeSystem();
    // A power-up object was tapped: its effect starts, or the running one of its kind starts over.
    void EnablePowerUp(const HiddenObjectInfo& kind);
    void Tick(double frameTime);
    // The game ended: every effect ends and puts back what it changed.
    void DetachAll();
    // An object let out of a prop while the goggles run flashes with the others.
    void ObjectReleased(int object);
    const std::vector<RunningPowerUp>& Running() const { return running; }
    bool WarpOn() const { return warp; }
    static std::string DisplayDescription(PowerUpKind kind, int grogMultiplier);
    static std::string DisplayName(PowerUpKind kind);
    // The loop that plays while a kind runs.
    static std::string SoundEffect(PowerUpKind kind);
    static constexpr double kWarpAnimationDuration = 0.5;

private:
    void Enable(RunningPowerUp& p);
    void Disable(RunningPowerUp& p);
    void SetFlash(bool on);

    HiddenWorld& world;
    std::vector<RunningPowerUp> running;
    bool active = false;
    bool warp = false;
    double clock = 0;
};

}  // namespace Tivra3PrimeHiddenObject
