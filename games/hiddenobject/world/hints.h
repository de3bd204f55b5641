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
    std::string message;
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
};

// The hints a mode lists.
std::vector<HintSO> HintsOfMode(const std::string& mode);

class HintsPanel {
public:
    static constexpr const char* kGameCount = "GameCount";
    // How far along the path the hints look for what to point at.
    static constexpr float kScanAhead = 2;
    float minTimeBetweenHints = 2;

    explicit HintsPanel(HiddenWorld& world) : world(world) {}
    ~HintsPanel();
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
    static std::string ShownKey(const std::string& key) { return key + "_showTimes"; }
    static std::string CanceledKey(const std::string& key) { return key + "_canceledTimes"; }

private:
    struct Copy {
        HintSO hint;
        bool live = true;
        bool silent = false;  // switched off for this game
        int showTimes = 0, cancelTimes = 0, shownInRound = 0;
        double lastCheckTime = 0;
        double readyAt = 0;
        int baseline = 0;  // the cancel counter when it started
        // The kinds that wait for a prop to let an object out: the object, and how long until it is looked at.
        int released = -1;
        double releasedWait = 0;
        int target = -1;           // the object it points at
        int collectedObjects = 0;  // finds when the camera set off
    };
    bool GateOpen(const Copy& c) const;
    double ElapsedTime(const Copy& c) const;
    std::optional<glm::vec2> Trigger(Copy& c);
    void Show(Copy& c, std::optional<glm::vec2> target);
    int CancelCount(HintKind kind) const;
    void CancelConditionMet(Copy& c);
    bool IsValidHintTarget(int object) const;
    bool IsCurrentGoal(int kindId) const;
    void ObjectReleased(int object);
    int Finds() const;
    void ReleasePause();
    static int Increment(const std::string& key);
    static int Stored(const std::string& key);

    HiddenWorld& world;
    std::vector<Copy> copies;
    int shown = -1;
    bool canShowRegular = true, canShowMandatory = true;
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
