/*
 * Declares the strategy objects that recognise and carry out a swap of two special gems, and the
 * timed actions that play out the longer combos. ComboSwapActivators owns the strategies, and each
 * one pairs a yes/no check with an activation that takes the same two gems and parent action plus
 * a shared context. The actions receive their delays, gems and, in two cases, the strategy itself
 * through their constructors, so later steps work on what was fixed when the action was built.
 */
#pragma once
// Combo swaps: two special gems swapped into each other set off a combined blast chosen by their types. The
// single detonations are the building blocks, shared through an activation context that names the pair.

#include <memory>
#include <vector>

#include "games/match3/rules/actions.h"
#include "games/match3/rules/special_gems.h"

namespace Tivra3PrimeMatch3 {

class ComboSwapActivator {
public:
    // Must stay virtual: the strategies are deleted through unique_ptr<ComboSwapActivator>, so the
    // derived members, such as the vector in RocketXStarActivator, are released only by virtual
    // dispatch.
    virtual ~ComboSwapActivator() = default;
    virtual bool CanActivateCombo(GemModel* a, GemModel* b, GameAction* parent) = 0;
    virtual int ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& context) = 0;
};

// Declares a strategy with the two overrides and no data. A combo that needs its own fields has to
// be written out as a class, as RocketXStarActivator is.
#define TIVRA_MATCH3_COMBO(NAME)                                                                       \
    class NAME : public ComboSwapActivator {                                                           \
    public:                                                                                            \
        bool CanActivateCombo(GemModel* a, GemModel* b, GameAction* parent) override;                  \
        int ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& c) override; \
    };
TIVRA_MATCH3_COMBO(PowerXPowerActivator)
TIVRA_MATCH3_COMBO(StarXStarActivator)
TIVRA_MATCH3_COMBO(PowerXStarActivator)
TIVRA_MATCH3_COMBO(HypercubeXSpecialActivator)
TIVRA_MATCH3_COMBO(RocketXRocketActivator)
TIVRA_MATCH3_COMBO(RocketXPowerActivator)
TIVRA_MATCH3_COMBO(HypercubeXHypercubeActivator)
#undef TIVRA_MATCH3_COMBO

class RocketXStarActivator : public ComboSwapActivator {
public:
    bool CanActivateCombo(GemModel* a, GemModel* b, GameAction* parent) override;
    int ActivateCombo(GemModel* a, GemModel* b, GameAction* parent, const ContextPtr& c) override;

private:
    // These fields live as long as the strategy object, not for a single activation, so values
    // from one swap remain until they are overwritten or cleared.
    std::vector<GemExplodeVO> hits;
    SpaceModel* edges[4] = {nullptr, nullptr, nullptr, nullptr};
};

class ComboSwapActivators {
public:
    ComboSwapActivators();
    bool IsValidComboSwap(GemModel* a, GemModel* b, GameAction* parent);
    bool ActivateComboIfSpecial(GemModel* a, GemModel* b, GameAction* parent);

private:
    // Sole owner of the strategies. The raw ComboSwapActivator pointers held by the PowerStar
    // actions do not extend a strategy's life, so one taken from this list must not outlive it.
    std::vector<std::unique_ptr<ComboSwapActivator>> activators;
};

class PowerStarBeginGA : public GameAction {
public:
    PowerStarBeginGA(int delay, int total, GemModel* star) : GameAction(delay), total(total), star(star) {}
    std::string GetName() const override { return "PowerStarBeginGA"; }
    int GetDuration() override { return total; }
    void OnStartAction() override;

private:
    int total;
    GemModel* star;
};
class PowerStarEndGA : public GameAction {
public:
    PowerStarEndGA(int delay, int total, GemModel* star, GameAction* parent);
    std::string GetName() const override { return "PowerStarEndGA"; }
    int GetDuration() override { return total; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    int total;
    GemModel* star;
};
class PowerStarShakeGemGA : public GameAction {
public:
    PowerStarShakeGemGA(int delay, int shakeDelay, int total, GemColor color, GemModel* gem, GameAction* parent,
                        ContextPtr context, ComboSwapActivator* combo);
    std::string GetName() const override { return "PowerStarShakeGemGA"; }
    // Only the shake counts as this action's duration. The time left for the rest of the combo is
    // kept apart in remaining.
    int GetDuration() override { return shakeDelay; }
    void OnTriggerNewActions() override;

private:
    int shakeDelay, remaining;
    GemColor color;
    GemModel* gem;
    ContextPtr context;
    ComboSwapActivator* combo;
};
class PowerStarExplodeRegularGemGA : public GameAction {
public:
    PowerStarExplodeRegularGemGA(int remaining, GemModel* gem, GameAction* parent, ComboSwapActivator* combo);
    std::string GetName() const override { return "PowerStarExplodeRegularGemGA"; }
    // Ends 800 before the remaining time runs out: a remaining of 2000 gives a duration of 1200.
    // Callers need to pass more than 800 for a positive duration.
    int GetDuration() override { return remaining - 800; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    int remaining;
    GemModel* gem;
    ComboSwapActivator* combo;
};
class HypercubeXSpecialEndGA : public GameAction {
public:
    HypercubeXSpecialEndGA(int delay, int duration) : GameAction(delay), duration(duration) {}
    std::string GetName() const override { return "HypercubeXSpecialEndGA"; }
    int GetDuration() override { return duration; }
    void OnEndAction() override;

private:
    int duration;
};
class HypercubeXSpecialHighlightGemGA : public GameAction {
public:
    HypercubeXSpecialHighlightGemGA(int delay, int consumeDelay, GemColor color, GemModel* gem, GemModel* cube,
                                    GameAction* parent, GemType conversion);
    std::string GetName() const override { return "HypercubeXSpecialHighlightGemGA"; }
    int GetDuration() override { return consumeDelay; }
    void OnTriggerNewActions() override;

private:
    int consumeDelay;
    GemModel* gem;
    GemModel* cube;
    GemType conversion;
};

}  // namespace Tivra3PrimeMatch3
