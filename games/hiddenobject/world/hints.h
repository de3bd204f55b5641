#pragma once
// Short contextual hints that teach the game while it runs: where a goal lies, that a half-found goal has more
// copies, that a treasure, a power-up or a prop can be tapped, that what a prop let out is (or is not) worth
// catching, that the object just tapped was wrong, that the view zooms, what the mode button does, that finds wait
// while the camera travels. Each
// hint waits for its round and its time, shows one bubble at a time, and retires for the game once shown or once
// the player has done what it teaches; counts kept in the player's storage stop it for good.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "games/common/systems/observable_value.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class UIHintsPanel;

// Whether a hint may show in one of the player's games, counted from the first.
struct GameElement {
    std::string Name = "Game";
    bool HintActive = true;
};

// A hint as its mode lists it, and the working copy the panel makes of it each game. The base kind shows at once
// once its round and time have come; each kind below says what it waits for, what counts against it (the player
// doing what it teaches) and what closes its bubble early.
class HintSO {
public:
    virtual ~HintSO() = default;
    std::string StorageKey;
    // The text, and the one a browser build shows in its place when it has one.
    std::string message, webMessage;
    int ShowTimesTotal = 3, ShowTimesPerGame = 1, CancelTimesTotal = 2, CancelTimesPerGame = 1;
    float MinDisplayTime = 1, Duration = 5;
    int ShowAfterRound = 1;
    float ShowAfterTime = 10;
    bool UseRoundTime = true;
    int CanShowAgainAfterRounds = 1;
    float CanShowAgainAfterTime = 0;
    bool ShowWhileMoving = true;
    // The game's clock stands still under a shade while the bubble shows; a touch on the shade lifts it, and
    // closes the bubble too when it closes on unpause.
    bool PauseGame = false, CloseOnUnpause = false;
    bool IsMandatory = false;
    bool IsPositive = true;
    // How the bubble stands: moved by `Offset` from its target (its height dropped once it had to point up), with
    // an arrow, kept inside the hint area, with a close button. One with no close button closes by a tap in the
    // sea once it has shown `MinDisplayTime`, and when its object leaves the view.
    glm::vec2 Offset{0};
    bool ShowArrow = false, FollowTarget = true, HasCloseButton = true;
    // By the number of games the player has finished: a hint switched off there stays silent for that game; past
    // the list's end it is on.
    std::vector<GameElement> Games;

    // The working copy's state for one game.
    bool live = true;
    bool silent = false;  // switched off for this game
    int showTimes = 0, cancelTimes = 0, shownInRound = 0;
    // The polling kinds look at most this often, by the hint's own clock.
    double checkInterval = 0.1;
    double lastCheckTime = 0;
    double readyAt = 0;
    int baseline = 0;  // the cancel count when it started, or at its last cancellation

    std::string Message() const;
    virtual std::unique_ptr<HintSO> Clone() const { return std::make_unique<HintSO>(*this); }
    // What the player has done this game of what the hint teaches: each rise is one cancellation.
    virtual int CancelCount(const UIHintsPanel&) const { return 0; }
    // Once the gate is open: where the bubble points (a column point), or none while the kind still waits.
    virtual std::optional<glm::vec2> TriggerConditionsMet(UIHintsPanel& panel);
    // Whether the bubble on screen should close now.
    virtual bool EarlyCloseReason(const UIHintsPanel&) const { return false; }
    // Whether the target is an object of the sea, seen by the game's camera, rather than a piece of the interface.
    virtual bool UseWorldCamera() const { return true; }
    // Whether the bubble stands by the mode button.
    virtual bool TargetsModeButton() const { return false; }
    // A prop let an object out (heard while the gate is open), and a tapped object.
    virtual void OnInteractiveDropItem(UIHintsPanel&, int /*object*/) {}
    virtual void OnObjectClicked(UIHintsPanel&, int /*object*/) {}
    // A frame of game time, and a frame in which the gate stood shut.
    virtual void Advance(double /*frameTime*/) {}
    virtual void GateShut() {}
};

template <class Kind>
class HintKindOf : public HintSO {
public:
    std::unique_ptr<HintSO> Clone() const override { return std::make_unique<Kind>(static_cast<const Kind&>(*this)); }
};

// The kinds that look over the mode's findable objects every `checkInterval` and point at the one nearest the
// camera's spot; a rise of their score counter is the player knowing the feature.
template <class Kind>
class PollingHint : public HintKindOf<Kind> {
public:
    std::optional<glm::vec2> TriggerConditionsMet(UIHintsPanel& panel) override;
    // Whether the kind points at this hidden object.
    virtual bool Wants(const UIHintsPanel&, int /*object*/) const { return false; }

    // Due once the hint's clock has passed the last look by the check interval, or has gone back behind it (the
    // round's clock at a new round), so that a new round is looked at from its start.
    bool HintTimeTriggered(double elapsed) {
        if (elapsed >= this->lastCheckTime && elapsed < this->lastCheckTime + this->checkInterval) {
            return false;
        }
        this->lastCheckTime = elapsed;
        return true;
    }
};

// Where a goal lies.
class GoalObjectHintSO : public PollingHint<GoalObjectHintSO> {
public:
    int CancelCount(const UIHintsPanel& panel) const override;
    bool Wants(const UIHintsPanel& panel, int object) const override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
};

// That a goal found once has more copies that still score.
class DuplicateGoalHintSO : public PollingHint<DuplicateGoalHintSO> {
public:
    int CancelCount(const UIHintsPanel& panel) const override;
    bool Wants(const UIHintsPanel& panel, int object) const override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
};

// That a treasure scores bonus points.
class TreasureObjectHintSO : public PollingHint<TreasureObjectHintSO> {
public:
    int CancelCount(const UIHintsPanel& panel) const override;
    bool Wants(const UIHintsPanel& panel, int object) const override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
};

// That a power-up can be taken.
class PowerupHintSO : public PollingHint<PowerupHintSO> {
public:
    int CancelCount(const UIHintsPanel& panel) const override;
    bool Wants(const UIHintsPanel& panel, int object) const override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
};

// That clams, chests and jars open: it points at the unopened prop nearest the camera's spot.
class InteractiveObjectHintSO : public PollingHint<InteractiveObjectHintSO> {
public:
    int CancelCount(const UIHintsPanel& panel) const override;
    std::optional<glm::vec2> TriggerConditionsMet(UIHintsPanel& panel) override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
};

// The kinds that wait for a prop to let an object out and look at it a tenth of a second later, once its bubble
// (or not) is decided.
template <class Kind>
class DropHint : public HintKindOf<Kind> {
public:
    static constexpr double kLookDelay = 0.1;
    void Advance(double frameTime) override;
    std::optional<glm::vec2> TriggerConditionsMet(UIHintsPanel& panel) override;
    // Whether the kind points at the released object.
    virtual bool Fits(const UIHintsPanel& panel, int object) const = 0;

protected:
    int released = -1;
    double releasedWait = 0;
    int target = -1;
};

// That a goal floats away in a bubble.
class GoalInBubbleHintSO : public DropHint<GoalInBubbleHintSO> {
public:
    void OnInteractiveDropItem(UIHintsPanel& panel, int object) override;
    bool Fits(const UIHintsPanel& panel, int object) const override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
};

// That what a prop let out is no goal.
class InteractiveDropUselessHintSO : public DropHint<InteractiveDropUselessHintSO> {
public:
    void OnInteractiveDropItem(UIHintsPanel& panel, int object) override;
    bool Fits(const UIHintsPanel&, int) const override { return true; }
};

// That the object just tapped is no goal.
class WrongObjectHintSO : public HintKindOf<WrongObjectHintSO> {
public:
    void OnObjectClicked(UIHintsPanel& panel, int object) override;
    std::optional<glm::vec2> TriggerConditionsMet(UIHintsPanel& panel) override;
    // A wrong tap while the gate stands shut is not kept for later.
    void GateShut() override { clicked = -1; }

private:
    int clicked = -1;
};

// What the mode button does.
class ModeButtonHintSO : public HintKindOf<ModeButtonHintSO> {
public:
    int CancelCount(const UIHintsPanel& panel) const override;
    std::optional<glm::vec2> TriggerConditionsMet(UIHintsPanel& panel) override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
    bool UseWorldCamera() const override { return false; }
    bool TargetsModeButton() const override { return true; }
};

// That finds wait while the camera travels between rounds: it shows once the camera moves, and a find made then
// counts against it.
class RoundTransitionHintSO : public HintKindOf<RoundTransitionHintSO> {
public:
    int CancelCount(const UIHintsPanel& panel) const override;
    std::optional<glm::vec2> TriggerConditionsMet(UIHintsPanel& panel) override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
    bool UseWorldCamera() const override { return false; }

private:
    int collectedObjects = 0;  // finds when the camera set off
};

// That the view zooms: a hold or a pinch counts against it, and its bubble goes once the view has zoomed in.
class ZoomHintSO : public HintKindOf<ZoomHintSO> {
public:
    int CancelCount(const UIHintsPanel& panel) const override;
    bool EarlyCloseReason(const UIHintsPanel& panel) const override;
    bool UseWorldCamera() const override { return false; }
};

using HintList = std::vector<std::unique_ptr<HintSO>>;
// The hints a mode lists.
HintList HintsOfMode(const std::string& mode);

class UIHintsPanel {
public:
    static constexpr const char* GAME_COUNT = "GameCount";
    // How far along the path the hints look for what to point at.
    static constexpr float SCAN_AHEAD = 2;
    float minTimeBetweenHints = 2;
    // Whether a regular and a mandatory hint may show: both false while a bubble is up, the mandatory switch back
    // at its close, the regular one `minTimeBetweenHints` seconds of game time later.
    Tivra3PrimeCommon::ObservableValue<bool> CanShowRegular{true}, CanShowMandatory{true};

    explicit UIHintsPanel(HiddenWorld& world) : world(world) {}
    ~UIHintsPanel();
    // At the start of play: a working copy of each hint the player has not yet seen or shown they know enough.
    void Start();
    void Stop();
    void Update();
    // The bubble closed (by tap, time or its early-close test).
    void Closed();
    // The player touched the pause shade of a hint that holds the game.
    void PauseTouched();
    bool BubbleShown() const { return shown >= 0; }
    // The hint whose bubble shows, or none.
    const HintSO* ShownHint() const {
        return shown >= 0 && shown < int(copies.size()) ? copies[size_t(shown)].get() : nullptr;
    }
    // Whether the game stands still for a hint.
    bool Paused() const { return paused; }
    // Where the object or prop the bubble points at stands now, in column pixels; none for a hint about the
    // interface, or once it is gone.
    std::optional<glm::vec2> TargetPoint() const;
    // Whether the bubble on screen should close now.
    bool EarlyCloseReason() const;
    // Whether the object or prop the bubble points at stands in the mode's view (a found one no longer does);
    // none for a hint about the interface.
    std::optional<bool> TargetVisible() const;
    // What the bubble points at, for the log.
    std::string TargetName() const;
    // The prop the bubble points at, or -1.
    int TargetProp() const { return shown >= 0 ? targetProp : -1; }
    static std::string ShownKey(const std::string& hintKey) { return hintKey + "_showTimes"; }
    static std::string CanceledKey(const std::string& hintKey) { return hintKey + "_canceledTimes"; }
    // The player's stored counters (a missing one reads 0).
    static int GetShownCount(const std::string& hintKey);
    static int GetCanceledCount(const std::string& hintKey);
    static int GetGameCount();
    // Reads the counter (missing: defaultValue), stores it plus one and returns that.
    static int IncrementStorageCounter(const std::string& key, int defaultValue = 0);

    // What the kinds ask of the panel: the world, the hint's clock, whether a kind is a current goal, whether an
    // object may be pointed at, the finds so far, what has been done of what the zoom and the camera's travel
    // teach, and the bubble's target (an object, nearest the camera's spot among candidates, or a prop).
    HiddenWorld& World() const { return world; }
    double ElapsedTime(const HintSO& c) const;
    bool IsCurrentGoal(int kindId) const;
    bool IsValidHintTarget(int object) const;
    int Finds() const;
    bool Zoomed() const { return zoomed; }
    int MovingFinds() const { return movingFinds; }
    std::optional<glm::vec2> ShowClosest(const std::vector<int>& targets);
    std::optional<glm::vec2> PointAtObject(int object);
    std::optional<glm::vec2> PointAtProp(int prop);

private:
    bool AreConditionsStillValid(const HintSO& c) const;
    bool CanShowAnotherHint(const HintSO& c) const;
    void ShowHint(HintSO& c, std::optional<glm::vec2> target);
    void OnGameTime(double elapsed);
    void OnGameEnded();
    void CancelConditionMet(HintSO& c);
    void ObjectReleased(int object);
    void ReleasePause();
    static int Stored(const std::string& key);

    HiddenWorld& world;
    HintList copies;
    int shown = -1;
    double timeSinceLastHint = 0;
    int clickToken = -1, zoomToken = -1, pinchToken = -1, endToken = -1, openedToken = -1;
    int lastFinds = 0, movingFinds = 0;
    // What the bubble on screen points at: a hidden object or a prop, or neither.
    int targetObject = -1, targetProp = -1;
    bool paused = false;
    bool zoomed = false;
    bool running = false;
};

}  // namespace Tivra3PrimeHiddenObject
