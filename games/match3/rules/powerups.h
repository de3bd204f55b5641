/*
 * Declares the state behind powerups, reminders and tips, together with the timed actions that
 * present them. The models hold plain state and change it through their event hooks, while the
 * GameAction subclasses carry a duration and do their work when the action starts or ends.
 * PowerUpModel owns at most one PowerUp at a time, and callers learn about it through the type and
 * state getters rather than through the object itself.
 */
#pragma once
// The powerup meter that matches fill, the gem-upgrade powerup it grants, the reminder that nudges a new player
// to spend a ready powerup, and the first-game tips. (The tips' model is built and stays disabled: no run shows
// one, but an enabled model follows every rule.)

#include <map>
#include <memory>
#include <string>

#include "games/match3/rules/actions.h"
#include "games/match3/rules/enums.h"
#include "games/match3/rules/events.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeMatch3 {

class GemModel;
class MatchCase;

// The type is fixed at construction, while State stays public so that the owner can move it along.
// The virtual destructor is required because PowerUpModel deletes powerups through a base class
// pointer.
class PowerUp {
public:
    explicit PowerUp(PowerUpType type) : Type(type) {}
    virtual ~PowerUp() = default;
    virtual bool Activate(const PointerEventData* pointer) = 0;
    virtual int GetDuration() = 0;
    const PowerUpType Type;
    PowerUpState State = PowerUpState::Disabled;
};

class GemUpgradePowerUp : public PowerUp {
public:
    GemUpgradePowerUp() : PowerUp(PowerUpType::GemUpgrade) {}
    bool Activate(const PointerEventData* pointer) override;
    int GetDuration() override { return 100; }
};

class PowerUpModel {
public:
    explicit PowerUpModel(uint32_t seed) : _random(seed) {}
    void OnMatch(const MatchCase& matchCase);
    std::unique_ptr<PowerUp> CreatePowerUp(PowerUpType type);
    void ActivatePowerUp(const PointerEventData* pointer);
    // A tap adds no check of its own, so any condition on spending a powerup has to be tested
    // inside ActivatePowerUp.
    void OnPowerUpTapped(const PointerEventData* pointer) { ActivatePowerUp(pointer); }
    void CheckPowerUpActivation();
    void CancelQueuedPowerUp();
    // With no powerup held, this gives NONE and the state getter gives Disabled, so callers need
    // no null check.
    PowerUpType GetCurrentPowerUpType() const { return _chosenPowerUp ? _chosenPowerUp->Type : PowerUpType::NONE; }
    PowerUpState GetCurrentPowerUpState() const {
        return _chosenPowerUp ? _chosenPowerUp->State : PowerUpState::Disabled;
    }
    int GetNumberOfActivations() const { return _numberOfActivations; }
    int CurrentFill() const { return _currentFill; }

private:
    int _currentFill = 0;
    Tivra3PrimeAPI::Tivra3PrimeRandom _random;
    std::unique_ptr<PowerUp> _chosenPowerUp;
    int _numberOfActivations = 0;
};

class ReminderModel {
public:
    void OnSwap();
    void OnPowerUpActivated();
    void ClearReminder();
    bool IsReminderVisible = false;
    int Moves() const { return _numberOfMoves; }

private:
    int _numberOfMoves = 0;
    // Keys run from 0 to 3 only. Using operator[] with another key would insert a requirement of
    // 0, so look up with find or limit the key first.
    std::map<int, int> _requiredMovesPerGame{{0, 5}, {1, 10}, {2, 15}, {3, 15}};
};

class ShowReminderGA : public GameAction {
public:
    ShowReminderGA(int duration, PowerUpType type) : duration(duration), type(type) {}
    std::string GetName() const override { return "ShowReminderGA"; }
    int GetDuration() override { return duration; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    int duration;
    PowerUpType type;
};

class TooltipModel {
public:
    bool AddTooltip(TooltipType tooltip, const GemModel* gem, SuggestedSwapDirection direction);
    void ClearTooltip();
    void OnIntroComplete();
    void OnMatch(int numberOfGemsInMatch);
    void OnComboSwap();
    void OnSpecialGemActivated();
    void OnPowerUpActivated();
    void OnHintPressed();
    TooltipType CurrentTooltip() const { return _currentTooltip; }
    TooltipType QueuedTooltip() const { return _queuedTooltip; }
    static const char* KeyOf(TooltipType type);
    static int DurationOf(TooltipType type);

    bool IsTooltipVisible = false;
    bool IsEnabled = false;

private:
    TooltipType _currentTooltip = TooltipType::None;
    // There is a single waiting slot, so at most one tip can stand behind the current one.
    TooltipType _queuedTooltip = TooltipType::None;
    // Starts far in the past: at time 0 the gap since the last clear is already 2000000. INT_MIN
    // would overflow in that subtraction.
    int _lastClearTime = -2000000;
    bool _initialDelayComplete = false;
    int _numberOfMatches = 0;
};

class ShowTooltipGA : public GameAction {
public:
    // The gem is kept by id rather than by pointer, so the action holds nothing that dangles if
    // the gem goes away before it ends.
    ShowTooltipGA(int duration, TooltipType type, std::string key, std::string gemId, SuggestedSwapDirection d)
        : duration(duration), type(type), key(std::move(key)), gemId(std::move(gemId)), direction(d) {}
    std::string GetName() const override { return "ShowTooltipGA"; }
    int GetDuration() override { return duration; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    int duration;
    TooltipType type;
    std::string key;
    std::string gemId;
    SuggestedSwapDirection direction;
};

// Overrides only the end hook, so its own work waits until the duration has run out.
class CheckQueuedTooltipGA : public GameAction {
public:
    explicit CheckQueuedTooltipGA(int duration) : duration(duration) {}
    std::string GetName() const override { return "CheckQueuedTooltipGA"; }
    int GetDuration() override { return duration; }
    void OnEndAction() override;

private:
    int duration;
};

}  // namespace Tivra3PrimeMatch3
