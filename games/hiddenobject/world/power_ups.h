#pragma once
// The timed effects that power-up objects grant: the grog multiplies points, the rusted clock stops the clock and
// all that runs on power-up time, the goggles make every hidden object flash. Taking a kind that is running
// restarts its time; different kinds run side by side. Power-up time runs on the game's time scale only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "framework/core/data_locker_type.h"
#include "games/hiddenobject/rules/content.h"
#include "games/hiddenobject/rules/game_system.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;
class PowerUpsSystem;
class WarpController;

// What every kind shows and plays: its name and callout, the effect its bar builds and the loop that plays while it
// runs.
struct PowerupConfig {
    std::string DisplayName, DisplayDescription;
    PowerUpKind VisualEffect = PowerUpKind::None;
    std::string SoundEffect;
    virtual ~PowerupConfig() = default;
    // Locks the tuning values into the protected store, once the group assets start.
    virtual void Lock() {}
};

struct TimedPowerupConfig : PowerupConfig {
    double Duration = 0;
    std::optional<TivProto::DataLockerDouble> LockedDuration;
    void Lock() override { LockedDuration.emplace(Duration); }
};

struct GrogConfig : TimedPowerupConfig {};
struct RustedClockConfig : TimedPowerupConfig {};

struct ScubaGogglesConfig : PowerupConfig {
    int NumberOfShines = 0;
    std::optional<TivProto::DataLockerInt> LockedNumberOfShines;
    void Lock() override { LockedNumberOfShines.emplace(NumberOfShines); }
};

struct PowerupsConfig {
    ScubaGogglesConfig ScubaGoggles;
    GrogConfig Grog;
    RustedClockConfig RustedClock;
    void InitializeSO() {
        ScubaGoggles.Lock();
        Grog.Lock();
        RustedClock.Lock();
    }
    const PowerupConfig& Of(PowerUpKind kind) const;
};

// One running effect, attached to the power-ups system until its time is out, the game ends or it is detached. The
// display's pieces follow it by a Ref, which empties when it goes.
class PowerUp : public tivra::Object {
public:
    // Remaining time and full duration, every frame while it runs.
    tivra::Event<double, double> OnUpdate;
    tivra::Event<> OnDetach;

    explicit PowerUp(HiddenWorld& world) : world(world) {}
    ~PowerUp() override = default;
    virtual PowerUpKind Kind() const = 0;
    const PowerupConfig& Config() const;
    virtual void AttachTo(PowerUpsSystem& parent);
    void Detach();
    void OnGameEnded() { Detach(); }
    // Detaches once the camera moves (nothing in the game connects it).
    void OnCameraMovingChanged(bool moving);
    virtual void EnablePowerUp() = 0;
    virtual void DisablePowerUp() = 0;
    virtual void Tick(double frameTime) {}
    // For the bar: the time left and the whole, none for an effect without time.
    virtual double Remaining() const { return 0; }
    virtual double Duration() const { return 0; }
    bool Attached() const { return parentGO != nullptr; }

    std::string sprite;

protected:
    HiddenWorld& world;
    PowerUpsSystem* parentGO = nullptr;
    bool enabled = false;
};

class TimedPowerUp : public PowerUp {
public:
    using PowerUp::PowerUp;
    void EnablePowerUp() override;
    void DisablePowerUp() override;
    void Tick(double frameTime) override;
    double Remaining() const override { return elapsedTime ? elapsedTime->Get() : 0; }
    double Duration() const override { return duration.Get(); }

protected:
    TivProto::DataLockerDouble duration;
    // The time left; none while the effect does not run.
    std::optional<TivProto::DataLockerDouble> elapsedTime;
};

class ExtendDurationPowerUp : public TimedPowerUp {
public:
    using TimedPowerUp::TimedPowerUp;
    // A kind already running under the parent takes a fresh full time, and this one never starts.
    void AttachTo(PowerUpsSystem& parent) override;
    virtual void ExtendDuration();
};

class Grog : public ExtendDurationPowerUp {
public:
    using ExtendDurationPowerUp::ExtendDurationPowerUp;
    PowerUpKind Kind() const override { return PowerUpKind::Grog; }
    void EnablePowerUp() override;
    void DisablePowerUp() override;
    void Tick(double frameTime) override;
    void ExtendDuration() override;

private:
    std::optional<TivProto::DataLockerInt> previousMultiplier;
    // The screen warp it switches (the scene's first), and whether it was switched off early so that its easing
    // out ends with it.
    WarpController* warpController = nullptr;
    bool warpDisabled = false;
};

class RustedClock : public ExtendDurationPowerUp {
public:
    using ExtendDurationPowerUp::ExtendDurationPowerUp;
    PowerUpKind Kind() const override { return PowerUpKind::RustedClock; }
    void EnablePowerUp() override;
    void DisablePowerUp() override;

private:
    TivProto::DataLockerBool stoppedTimer;
};

class ScubaGoggles : public ExtendDurationPowerUp {
public:
    using ExtendDurationPowerUp::ExtendDurationPowerUp;
    PowerUpKind Kind() const override { return PowerUpKind::ScubaGoggles; }
    void EnablePowerUp() override;
    void DisablePowerUp() override;
    // An object let out of a prop flashes in step with the others.
    void ObjectReleased(int object);

private:
    void SetFlash(bool on);
    // The length of one shine of a hidden object.
    float flashAnimationClip = 1;
    double flashTriggerTime = 0;
};

class PowerUpFactory {
public:
    explicit PowerUpFactory(HiddenWorld& world) : world(world) {}
    std::unique_ptr<PowerUp> CreatePowerUp(PowerUpKind kind) const;

private:
    HiddenWorld& world;
};

class PowerUpsSystem : public GameSystem {
public:
    explicit PowerUpsSystem(HiddenWorld& world) : world(world), powerUpFactory(world) {}

    void InitializeSystem() override;
    void DeinitializeSystem() override;
    // A power-up object was tapped: its effect, with its picture.
    void OnPowerUpClicked(int object, glm::vec2 point);
    // Its effect starts, or the running one of its kind starts over.
    void EnablePowerUp(PowerUpKind kind, const std::string& sprite);
    void Tick(double frameTime);
    // The game ended: every effect ends and puts back what it changed.
    void DetachAll();
    // An object let out of a prop while the goggles run flashes with the others.
    void ObjectReleased(int object);
    // The effects attached now, in the order they started.
    const std::vector<std::unique_ptr<PowerUp>>& Running() const { return running; }
    PowerUp* Find(PowerUpKind kind) const;
    // The game's engine clock, which the goggles' flashes keep step with.
    double Now() const { return clock; }
    static std::string DisplayDescription(PowerUpKind kind, int grogMultiplier);
    static std::string DisplayName(PowerUpKind kind);
    // The loop that plays while a kind runs.
    static std::string SoundEffect(PowerUpKind kind);

    PowerupsConfig powerupsConfig;

private:
    void DropDetached();

    HiddenWorld& world;
    PowerUpFactory powerUpFactory;
    // Every instance made, the attached ones running; a detached one is dropped once the step that detached it ends.
    std::vector<std::unique_ptr<PowerUp>> running;
    bool active = false;
    int clickToken = -1;
    double clock = 0;
};

}  // namespace Tivra3PrimeHiddenObject
