#pragma once
// The derby's powerups. Every few billboard flips one is offered on a billboard chosen from the seeded stream;
// hitting the ball into that board collects it into the tray of three, from which a tap fires it. Which kind is
// offered next was drawn for the whole game at its start, as a weighted list; per-kind limits on how many may be
// held and collected skip kinds along it. One collected with the tray full turns into points at once.

#include <memory>
#include <string>
#include <vector>

#include "games/homerun/field/field_context.h"

namespace Tivra3PrimeBaseball {

// What the powerups ask of the play loop and the field.
class PowerupHooks {
public:
    virtual ~PowerupHooks() = default;
    // The play loop's sub-state allows firing (pitch or ready).
    virtual bool InPitchOrReady() const { return true; }
    virtual void ShowHomeRunSet() {}
    virtual void EnableScoreMultiplier() {}
    virtual void AddPowerupTime(int seconds) {}
    // The loaded-bases powerup: true once it has loaded the bases (it waits while runners move).
    virtual bool LoadBases() { return true; }
    virtual void AddPowerupScore(int points) {}
    virtual void Count(const std::string& summaryKey) {}
    virtual void TrayChanged() {}
    virtual void PowerupCollected() {}
    virtual void PowerupUsed() {}
};

class Powerup {
public:
    enum class StateId { OnBillboard, Hit, InTray, Active, Gone };
    int kind = 0;
    std::string id;
    StateId state = StateId::OnBillboard;
    int billboardSlot = -1;
    int trayPosition = -1;
    float shrinkTimer = 0;
    // Lent by the timer manager, which outlives its holders; given back through `Release` when done with.
    Tivra3PrimeAppKit::SafeTimer* timer = nullptr;

    static constexpr float kShrinkDuration = 0.6f, kDisappearPoint = 0.1f;
    static const char* StateName(StateId s);
    // The child's scale while it shrinks on its way to the tray, 1 otherwise.
    float Scale() const { return state == StateId::Hit ? shrinkTimer / kShrinkDuration : 1.0f; }
};

class PowerupManager {
public:
    PowerupManager(FieldContext& context, PowerupHooks& hooks) : context(context), hooks(hooks) {}
    ~PowerupManager();

    void Initialize();
    void InitializePowerupList();
    void OnNewRound();
    Powerup* GeneratePowerup();
    void CollectPowerup();
    bool UsePowerup(int place);
    void DetachFromBillboard() { context.store->SetInt("powerup_position", -1); }
    void Cleanup();
    void Update(float dt);

    bool CanActivate(int place) const;
    const Powerup* Held(int place) const { return m_heldPowerups[size_t(place)]; }
    const Powerup* ActivePowerup() const { return m_activePowerup; }
    bool AnyHeld() const;
    std::string PowerupList() const { return context.GetString("powerup_list", ""); }

private:
    void Destroy(Powerup* p);
    void FinishCollect(Powerup& p);

    FieldContext& context;
    PowerupHooks& hooks;
    std::vector<std::unique_ptr<Powerup>> powerups;
    // Of `powerups`, which owns them for the whole game.
    Powerup* m_heldPowerups[3] = {nullptr, nullptr, nullptr};
    Powerup* m_activePowerup = nullptr;
};

}  // namespace Tivra3PrimeBaseball
