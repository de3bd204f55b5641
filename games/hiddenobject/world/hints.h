#pragma once
// Short contextual hints that teach the game while it runs: where a goal lies, that a half-found goal has more
// copies, that a treasure, a power-up or a prop can be tapped, that what a prop let out is (or is not) worth
// catching, that the object just tapped was wrong, that the view zooms, what the mode button does, that finds wait
// while the camera travels. Each
// hint waits for its round and its time, shows one bubble at a time, and retires for the game once shown or once
// the player has done what it teaches; counts kept in the player's storage stop it for good.

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "games/common/systems/observable_value.h"

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

enum class HintKind {
    Plain,
    Goal,
    Duplicate,
    Treasure,
    PowerUp,
    Interactive,
    GoalInBubble,
    InteractiveDropUseless,
    WrongObject,
    ModeButton,
    RoundTransition,
    Zoom
};

// Whether a hint may show in one of the player's games, counted from the first.
struct GameElement {
    std::string Name = "Game";
    bool HintActive = true;
};

struct HintSO {
    HintKind kind = HintKind::Plain;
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

    std::string Message() const;
};

// The hints a mode lists.
std::vector<HintSO> HintsOfMode(const std::string& mode);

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
        return shown >= 0 && shown < int(copies.size()) ? &copies[size_t(shown)].hint : nullptr;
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

private:
    struct Copy {
        HintSO hint;
        bool live = true;
        bool silent = false;  // switched off for this game
        int showTimes = 0, cancelTimes = 0, shownInRound = 0;
        // The polling kinds look at most this often, by the hint's own clock.
        double checkInterval = 0.1;
        double lastCheckTime = 0;
        double readyAt = 0;
        int baseline = 0;  // the cancel counter when it started
        // The kinds that wait for a prop to let an object out: the object, and how long until it is looked at.
        int released = -1;
        double releasedWait = 0;
        int target = -1;           // the object it points at
        int collectedObjects = 0;  // finds when the camera set off
    };
    bool AreConditionsStillValid(const Copy& c) const;
    bool CanShowAnotherHint(const Copy& c) const;
    double ElapsedTime(const Copy& c) const;
    std::optional<glm::vec2> TriggerConditionsMet(Copy& c);
    // Points the hint at the candidate nearest the camera's spot (a tie to the later one); none when there is none.
    std::optional<glm::vec2> ShowClosest(const std::vector<int>& targets);
    void ShowHint(Copy& c, std::optional<glm::vec2> target);
    void OnGameTime(double elapsed);
    void OnGameEnded();
    int CancelCount(HintKind kind) const;
    void CancelConditionMet(Copy& c);
    bool IsValidHintTarget(int object) const;
    bool IsCurrentGoal(int kindId) const;
    void ObjectReleased(int object);
    int Finds() const;
    void ReleasePause();
    static int Stored(const std::string& key);

    HiddenWorld& world;
    std::vector<Copy> copies;
    int shown = -1;
    double timeSinceLastHint = 0;
    int wrongObject = -1;
    int clickToken = -1, zoomToken = -1, pinchToken = -1, endToken = -1, openedToken = -1;
    int lastFinds = 0, movingFinds = 0;
    // What the bubble on screen points at: a hidden object or a prop, or neither.
    int targetObject = -1, targetProp = -1;
    bool paused = false;
    bool zoomed = false;
    bool running = false;
};

}  // namespace Tivra3PrimeHiddenObject
