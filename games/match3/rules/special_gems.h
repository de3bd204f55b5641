/*
 * Brings together activators that decide how a gem goes off, a registry that owns them, and timed
 * actions that carry out the changes. A caller enters through the registry with a delay, a colour,
 * a gem, the causing action and a shared context in which activations are reported;
 * PerformPostActivation later receives that same context. The star and hypercube blasts are split
 * into an opening action, a waiting and a removing action for single gems, and a closing action.
 * The raw pointers passed between all of these own nothing.
 */
#pragma once
// Special gems: how each is made from a match (its creation action and the action that absorbs the rest of the
// match) and how it goes off (its activator and the actions it schedules). A special gem caught by another goes
// off in turn through the same registry; the locks keep any gem from going off twice.

#include <memory>
#include <vector>

#include "games/match3/rules/actions.h"
#include "games/match3/rules/enums.h"
#include "games/match3/rules/events.h"

namespace Tivra3PrimeMatch3 {

class GemModel;
class SpaceModel;
class SpecialGemActivator;
class ComboSwapActivator;

// What these records point at lives to the run's end: gems in the warehouse's arena, performed actions kept
// by the gameplay (GameplayModel::Keep), and the activators the gameplay owns.
struct SpecialGemsActivationData {
    // Delay, colour, gem and parent action line up with the arguments of PostActivateGem, and
    // Activator is the object to call it on, so one record is enough to make that call later.
    int Delay = 0;
    GemColor ActivationColor = GemColor::None;
    GemModel* Gem = nullptr;
    GameAction* ParentAction = nullptr;
    SpecialGemActivator* Activator = nullptr;
};

// Shared by pointer because delayed actions need it too: StarShakeDelayGemGA and
// HypercubeHighlightDelayGemGA each hold a ContextPtr, which keeps it alive after the call that
// made it has returned. Records stay in the order of reporting and duplicates are not filtered, so
// a gem reported twice is listed twice.
class SpecialGemsActivationContext {
public:
    void ReportActivation(SpecialGemsActivationData data) { activations.push_back(data); }
    // Returns the live list, not a copy. A ReportActivation during a loop over it may reallocate
    // the vector and leave the loop's iterators dangling, so code that can set off further gems
    // must loop by index or over a copy.
    const std::vector<SpecialGemsActivationData>& GetReportedActivations() const { return activations; }
    bool IsActivatedBySpecialGemDelay = false;
    // One of the activators the gameplay owns to the run's end.
    ComboSwapActivator* comboSwapActivator = nullptr;

private:
    std::vector<SpecialGemsActivationData> activations;
};
using ContextPtr = std::shared_ptr<SpecialGemsActivationContext>;

// The space and the action live to the run's end, as the activation's records' do.
struct GemExplodeVO {
    int CurrentDelay = 0;
    SpaceModel* CurrentSpace = nullptr;
    GemColor ActivationColor = GemColor::None;
    GameAction* ParentAction = nullptr;
    RocketDirection rocketDirection = RocketDirection::None;
};

class SpecialGemActivator {
public:
    // The registry deletes its activators through pointers to this base, which is defined
    // behaviour only with a virtual destructor.
    virtual ~SpecialGemActivator() = default;
    virtual bool CanActivateGem(GemColor color, GemModel* gem, GameAction* parentAction) = 0;
    // Schedules the detonation; the game time until which input is refused, or -1.
    virtual int ActivateGem(int delay, GemColor color, GemModel* gem, GameAction* parentAction,
                            const ContextPtr& context) = 0;
    // Does nothing by default, so an activator without follow-up work needs no override; of the
    // four declared below only PowerGemActivator has one.
    virtual void PostActivateGem(int delay, GemColor color, GemModel* gem, GameAction* parentAction) {}
};

class PowerGemActivator : public SpecialGemActivator {
public:
    bool CanActivateGem(GemColor, GemModel* gem, GameAction*) override;
    int ActivateGem(int delay, GemColor color, GemModel* gem, GameAction* parent, const ContextPtr& context) override;
    void PostActivateGem(int delay, GemColor color, GemModel* gem, GameAction* parentAction) override;
};
class RocketGemActivator : public SpecialGemActivator {
public:
    bool CanActivateGem(GemColor, GemModel* gem, GameAction*) override;
    int ActivateGem(int delay, GemColor color, GemModel* gem, GameAction* parent, const ContextPtr& context) override;
};
class StarGemActivator : public SpecialGemActivator {
public:
    bool CanActivateGem(GemColor, GemModel* gem, GameAction*) override;
    int ActivateGem(int delay, GemColor color, GemModel* gem, GameAction* parent, const ContextPtr& context) override;
};
class HypercubeActivator : public SpecialGemActivator {
public:
    bool CanActivateGem(GemColor, GemModel* gem, GameAction*) override;
    int ActivateGem(int delay, GemColor color, GemModel* gem, GameAction* parent, const ContextPtr& context) override;
};

// Holds the activators by unique_ptr, so the registry cannot be copied and each activator keeps
// its address even if the vector grows. A raw Activator pointer in an activation record depends on
// that.
class SpecialGemsActivator {
public:
    SpecialGemsActivator();
    bool ActivateLockableGemIfSpecial(int delay, GemColor color, GemModel* gem, GameAction* parentAction,
                                      const ContextPtr& context);
    void ActivateLockableSpecialGems(int delay, GemColor color, const std::vector<GemModel*>& gems,
                                     GameAction* parentAction, const ContextPtr& context);
    // Gets no delay and no context, unlike the two activation calls above, so no activation can be
    // reported through it.
    bool WillActivateSpecialGem(GemColor color, const std::vector<GemModel*>& gems, GameAction* parentAction);
    // Call it after the activations that share the context, since a record reported afterwards
    // cannot have been seen.
    void PerformPostActivation(const ContextPtr& context);

private:
    std::vector<std::unique_ptr<SpecialGemActivator>> activators;
};

// The star's four arms from (x, y): right, left, up, down; each cell with delay 150 k.
std::vector<GemExplodeVO> StarArms(int x, int y, GemColor color, GameAction* parent, int& longestArm);
// Shows a score over one gem once the delay has passed.
void DelayedScorePopup(int delay, const std::string& gemId, int score, GemColor color);

// Creation and absorption.
class GemCreationGA : public GameAction {
public:
    // The name is kept as a bare pointer and becomes a string only in GetName, so it must point to
    // text that outlives the action, as the literals passed by the subclasses do.
    GemCreationGA(GemModel* gem, GameAction* parentAction, GemType type, const char* name, int duration);
    std::string GetName() const override { return name; }
    int GetDuration() override { return duration; }
    void OnStartAction() override;
    GemModel* GetGem() const { return gem; }

protected:
    GemModel* gem;
    GemType type;
    const char* name;
    int duration;
};
// Power, star and rocket creations last 262, the same as GemAbsorbGA, so a creation and an
// absorption that start together also end together. Change one figure and the other has to follow.
class PowerGemCreationGA : public GemCreationGA {
public:
    PowerGemCreationGA(GemModel* gem, GameAction* parent)
        : GemCreationGA(gem, parent, GemType::Power, "PowerGemCreationGA", 262) {}
    // The same pointer as GetGem, under a name that tells the reader which kind of gem to expect.
    GemModel* GetPowerGem() const { return gem; }
};
class StarGemCreationGA : public GemCreationGA {
public:
    StarGemCreationGA(GemModel* gem, GameAction* parent)
        : GemCreationGA(gem, parent, GemType::Star, "StarGemCreationGA", 262) {}
    GemModel* GetStarGem() const { return gem; }
};
class RocketGemCreationGA : public GemCreationGA {
public:
    RocketGemCreationGA(GemModel* gem, GameAction* parent)
        : GemCreationGA(gem, parent, GemType::Rocket, "RocketGemCreationGA", 262) {}
    GemModel* GetRocketGem() const { return gem; }
};
// Lasts 100 instead of 262, so beside a HypercubeMatchGA started at the same moment it ends 162
// earlier. Its name also lacks the GA ending that the other three creations carry, and code that
// compares names must use this exact spelling.
class HypercubeCreationGA : public GemCreationGA {
public:
    HypercubeCreationGA(GemModel* gem, GameAction* parent)
        : GemCreationGA(gem, parent, GemType::Hypercube, "HypercubeCreation", 100) {}
    GemModel* GetHypercube() const { return gem; }
};

// The four subclasses add no state or behaviour of their own and differ only in the type they
// pass. No name is passed in, unlike in GemCreationGA, so GetName has to work it out.
class GemAbsorbGA : public GameAction {
public:
    GemAbsorbGA(GemModel* special, const std::vector<GemModel*>& gems, GameAction* parentAction, GemType type);
    std::string GetName() const override;
    int GetDuration() override { return 262; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    GemModel* special;
    // A vector of its own, so the caller's list may change or go once the action is built. The
    // gems themselves are only pointed to.
    std::vector<GemModel*> gems;
    GemType type;
};
// The four absorptions: the special gem takes in the rest of its match.
class PowerGemMatchGA : public GemAbsorbGA {
public:
    PowerGemMatchGA(GemModel* powerGem, const std::vector<GemModel*>& gems, GameAction* parentAction)
        : GemAbsorbGA(powerGem, gems, parentAction, GemType::Power) {}
};
class StarGemMatchGA : public GemAbsorbGA {
public:
    StarGemMatchGA(GemModel* starGem, const std::vector<GemModel*>& gems, GameAction* parentAction)
        : GemAbsorbGA(starGem, gems, parentAction, GemType::Star) {}
};
class RocketGemMatchGA : public GemAbsorbGA {
public:
    RocketGemMatchGA(GemModel* rocketGem, const std::vector<GemModel*>& gems, GameAction* parentAction)
        : GemAbsorbGA(rocketGem, gems, parentAction, GemType::Rocket) {}
};
class HypercubeMatchGA : public GemAbsorbGA {
public:
    HypercubeMatchGA(GemModel* hypercube, const std::vector<GemModel*>& gems, GameAction* parentAction)
        : GemAbsorbGA(hypercube, gems, parentAction, GemType::Hypercube) {}
};

// Detonations.
class PowerExplodeMainGemGA : public GameAction {
public:
    PowerExplodeMainGemGA(int delay, GemModel* gem, GameAction* parent, bool powerXPower, bool secondary);
    std::string GetName() const override { return "PowerExplodeMainGemGA"; }
    int GetDuration() override { return 100; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    GemModel* gem;
    // Held by value beside the gem pointer, so it stays as it was set when the gem moves on.
    GemPositionVO position;
    bool powerXPower, secondary;
};
class PowerExplodeRegularGemGA : public GameAction {
public:
    // Neither mainGem nor combo has a field in this class. What later steps need from the main gem
    // has to be taken here, as mainPosition.
    PowerExplodeRegularGemGA(int delay, GemModel* gem, GameAction* parent, GemModel* mainGem,
                             ComboSwapActivator* combo);
    std::string GetName() const override { return "PowerExplodeRegularGemGA"; }
    int GetDuration() override { return 100; }
    void OnStartAction() override;
    void OnEndAction() override;
    int Increment() const { return increment; }

private:
    GemModel* gem;
    GemPositionVO mainPosition;
    int increment;
};
class PowerShockwaveGemGA : public GameAction {
public:
    // No duration is passed in, yet GetDuration returns t, so the constructor has to set t before
    // the action is scheduled.
    PowerShockwaveGemGA(int delay, GemModel* gem, int column, int row, int speed);
    // Differs from the class name; a search or comparison by action name must use this text.
    std::string GetName() const override { return "PowerShockwaveRegularAction"; }
    int GetDuration() override { return t; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    GemModel* gem;
    int column, row, speed, t;
};

class StarGemBeginGA : public GameAction {
public:
    // Both lists are taken by value, so a caller that no longer needs its own can move them in.
    StarGemBeginGA(int delay, int duration, GemModel* star, std::vector<int> extraColumns, std::vector<int> extraRows);
    std::string GetName() const override { return "StarGemBeginGA"; }
    int GetDuration() override { return duration; }
    void OnStartAction() override;

private:
    int duration;
    GemModel* star;
    std::vector<int> extraColumns, extraRows;
};
class StarGemEndGA : public GameAction {
public:
    StarGemEndGA(int delay, int duration, GemModel* star, GameAction* parent, GemModel* secondStar);
    std::string GetName() const override { return "StarGemEndGA"; }
    int GetDuration() override { return duration; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    int duration;
    GemModel* star;
    GemModel* secondStar;
    // Takes the gem as an argument, so one routine can serve both star and secondStar.
    void Explode(GemModel* gem);
};
// Overrides neither the start nor the end hook: its work lies in the actions it adds in
// OnTriggerNewActions, and it carries the colour, context and combo along for them.
class StarShakeDelayGemGA : public GameAction {
public:
    StarShakeDelayGemGA(int delay, int shakeDelay, int starDuration, GemColor color, GemModel* gem, GameAction* parent,
                        ContextPtr context, ComboSwapActivator* combo);
    std::string GetName() const override { return "StarShakeDelayGemGA"; }
    int GetDuration() override { return shakeDelay; }
    void OnTriggerNewActions() override;

private:
    int shakeDelay, remaining;
    GemColor color;
    GemModel* gem;
    ContextPtr context;
    ComboSwapActivator* combo;
};
class StarExplodeRegularGemGA : public GameAction {
public:
    StarExplodeRegularGemGA(int remaining, GemModel* gem, GameAction* parent, ComboSwapActivator* combo);
    std::string GetName() const override { return "StarExplodeRegularGemGA"; }
    // The rest of the star's time less 800, so a remaining of 1100 gives 300. There is no lower
    // bound here: a positive duration needs a remaining above 800.
    int GetDuration() override { return remaining - 800; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    int remaining;
    GemModel* gem;
    ComboSwapActivator* combo;
};

class RocketExplodeGemGA : public GameAction {
public:
    RocketExplodeGemGA(int delay, GemModel* gem, bool isRocket, RocketDirection direction, GameAction* parent,
                       ComboSwapActivator* combo);
    std::string GetName() const override { return "RocketExplodeGemGA"; }
    int GetDuration() override { return 100; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    GemModel* gem;
    bool isRocket;
    RocketDirection direction;
    ComboSwapActivator* combo;
};

class HypercubeStartGA : public GameAction {
public:
    // With the defaults this is a plain hypercube blast that converts nothing. Pass comboSwap as
    // true for a swap with another special gem; it also changes the name the action reports, so
    // code matching on names must know both.
    HypercubeStartGA(int delay, GameAction* parent, GemModel* hypercube, bool comboSwap = false,
                     GemType conversion = GemType::Normal);
    std::string GetName() const override { return comboSwap ? "HypercubeXSpecialStartGA" : "HypercubeStartGA"; }
    int GetDuration() override { return 600; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    GemModel* hypercube;
    bool comboSwap;
    GemType conversion;
};
// Holds input until the last consumed gem is gone, then tells the view the hypercube's blast is over.
class HypercubeEndGA : public GameAction {
public:
    // The caller works out the duration, which has to cover the slowest consumed gem; a shorter
    // one would release input while gems are still going.
    HypercubeEndGA(int delay, int duration) : GameAction(delay), duration(duration) {}
    std::string GetName() const override { return "HypercubeEndGA"; }
    int GetDuration() override { return duration; }
    void OnEndAction() override;

private:
    int duration;
};

// The hypercube's counterpart of StarShakeDelayGemGA: it lasts consumeDelay and acts only through
// OnTriggerNewActions. Its reported name leaves out the word Highlight.
class HypercubeHighlightDelayGemGA : public GameAction {
public:
    HypercubeHighlightDelayGemGA(int delay, int consumeDelay, int total, ContextPtr context, GemColor color,
                                 GemModel* gem, GemModel* hypercube, GameAction* parent);
    std::string GetName() const override { return "HypercubeDelayGemGA"; }
    int GetDuration() override { return consumeDelay; }
    void OnTriggerNewActions() override;

private:
    int consumeDelay, remaining;
    ContextPtr context;
    GemColor color;
    GemModel* gem;
    GemModel* hypercube;
};
class HypercubeConsumeGemGA : public GameAction {
public:
    HypercubeConsumeGemGA(int remaining, GemModel* gem, GameAction* parent);
    std::string GetName() const override { return "HypercubeConsumeGemGA"; }
    // The same scheme as the star's removal with 500 in place of 800: a remaining of 900 gives
    // 400, and only values above 500 give a positive duration.
    int GetDuration() override { return remaining - 500; }
    void OnStartAction() override;
    void OnEndAction() override;

private:
    int remaining;
    GemModel* gem;
    // Plain numbers rather than a pointer to the space, so they do not change when the gem leaves
    // its cell.
    int col, row;
};

// An action that ends after a given time and sends one event at its end.
class EndEventGA : public GameAction {
public:
    // The callback runs only at the end of the action, so anything it captures by reference must
    // live until then. The name is a bare pointer with the same need.
    EndEventGA(int delay, int duration, const char* name, std::function<void()> onEnd)
        : GameAction(delay), duration(duration), name(name), onEnd(std::move(onEnd)) {}
    std::string GetName() const override { return name; }
    int GetDuration() override { return duration; }
    // Called without a check: an empty std::function would throw std::bad_function_call here, so a
    // callable must be passed.
    void OnEndAction() override { onEnd(); }

private:
    int duration;
    const char* name;
    std::function<void()> onEnd;
};

}  // namespace Tivra3PrimeMatch3
