/*
 * Decides when a tutorial hint appears, what it points at and when it is used up. HintsOfMode
 * lists the hints of a mode; Start clones those whose stored limits aren't reached, and Update
 * walks the clones each frame, counting cancellations, testing the common conditions and asking
 * each kind for a target. The first kind that gives one is passed to ShowHint, which shuts the
 * gates for further hints until Closed opens them again. Shown, cancelled and finished-game counts
 * live in the SDK's local storage, so the limits hold across games. The kinds at the end differ in
 * what triggers them, what cancels them and what closes them early.
 */
#include "games/hiddenobject/world/hints.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/format.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeHiddenObject {

using Tivra3PrimeAPI::StorageScope;
using Tivra3PrimeAPI::Tivra3Prime;

namespace {

// Appends a hint of the given kind and returns it for tuning. The list holds pointers, so the
// returned reference stays valid as more hints are added. The key names the stored counters: a
// changed key makes a hint start again from zero.
template <class Kind>
HintSO& AddHint(HintList& hints, const char* key, const char* message) {
    auto h = std::make_unique<Kind>();
    h->StorageKey = key;
    h->message = message;
    hints.push_back(std::move(h));
    return *hints.back();
}

}  // namespace

// The order of the list is a priority: Update shows the first hint whose conditions and trigger
// hold, so an earlier entry wins when two are ready in the same frame.
HintList HintsOfMode(const std::string& mode) {
    HintList hints;
    // The hints about something in the sea point at it with an arrow and close by a tap there or when it leaves
    // the view; those about the interface or the game as a whole have a close button.
    auto aboutObject = [](HintSO& h) {
        h.ShowArrow = true;
        h.FollowTarget = false;
        h.HasCloseButton = false;
    };
    // Any name other than the round mode's gets the path settings.
    const bool rounds = mode == kRoundMode;
    // The two modes use different keys here, so seeing the hint in one doesn't use it up in the
    // other. Hints with a single key share their counts between the modes.
    HintSO& goal = AddHint<GoalObjectHintSO>(hints, rounds ? "HintGoalRounds" : "HintGoalPath",
                                             "One of your goals is here. Tap it to collect it!");
    // In the round mode this waits for 12 on the round's own clock, from round number 1 on. On the
    // path it waits for 8 on the game's clock, with no round to wait for.
    goal.ShowAfterTime = rounds ? 12 : 8;
    goal.UseRoundTime = rounds;
    goal.ShowAfterRound = rounds ? 1 : 0;
    HintSO& wrong = AddHint<WrongObjectHintSO>(hints, "HintWrongObject", "That isn't a goal: wrong taps cost seconds.");
    wrong.ShowAfterTime = 0;
    wrong.ShowAfterRound = rounds ? 1 : 0;
    wrong.IsPositive = false;
    // A mandatory hint passes a gate that opens again as soon as the last bubble closes, so it
    // doesn't sit out the quiet time. It answers something the player has just done and would be
    // out of place later.
    wrong.IsMandatory = true;
    HintSO& treasure = AddHint<TreasureObjectHintSO>(hints, "HintTreasure", "Treasure! Tap it for bonus points.");
    treasure.ShowAfterTime = 20;
    treasure.UseRoundTime = false;
    treasure.ShowAfterRound = rounds ? 1 : 0;
    HintSO& power = AddHint<PowerupHintSO>(hints, "HintPowerUp", "A power-up! Tap it to use it.");
    power.ShowAfterTime = 5;
    power.UseRoundTime = false;
    power.ShowAfterRound = rounds ? 1 : 0;
    HintSO& prop =
        AddHint<InteractiveObjectHintSO>(hints, "HintInteractive", "Tap clams and chests: something may be inside.");
    prop.ShowAfterTime = 35;
    prop.UseRoundTime = false;
    prop.ShowAfterRound = rounds ? 2 : 0;
    HintSO& duplicate = AddHint<DuplicateGoalHintSO>(hints, "HintDuplicate",
                                                     "There are more of this one: each extra find still scores.");
    duplicate.ShowAfterTime = 15;
    duplicate.UseRoundTime = false;
    duplicate.ShowAfterRound = rounds ? 1 : 0;
    HintSO& inBubble =
        AddHint<GoalInBubbleHintSO>(hints, "HintGoalInBubble", "A goal is floating away in a bubble: tap it quickly!");
    inBubble.ShowAfterTime = 0;
    inBubble.ShowAfterRound = rounds ? 1 : 0;
    // Mandatory because the goal is drifting off: after a quiet time it could already be gone.
    inBubble.IsMandatory = true;
    HintSO& useless = AddHint<InteractiveDropUselessHintSO>(hints, "HintDropUseless",
                                                            "That one isn't a goal: leave it, or it costs seconds.");
    useless.ShowAfterTime = 0;
    useless.ShowAfterRound = rounds ? 1 : 0;
    useless.IsPositive = false;
    HintSO& zoom = AddHint<ZoomHintSO>(hints, "HintZoom", "Hold a finger still to zoom in, drag to look around.");
    zoom.ShowAfterTime = 25;
    zoom.UseRoundTime = false;
    zoom.ShowAfterRound = rounds ? 1 : 0;
    // The game waits while the gesture is explained; a touch anywhere goes on.
    zoom.PauseGame = true;
    zoom.CloseOnUnpause = true;
    HintSO& button = AddHint<ModeButtonHintSO>(
        hints, rounds ? "HintSkip" : "HintFaster",
        rounds ? "Stuck? SKIP moves on to the next round." : "Hold FASTER to speed up the current.");
    // Its arrow points down at the button from above the strip, so that the bubble covers none of its goals.
    button.ShowArrow = true;
    button.FollowTarget = false;
    button.Offset = {0, 40};
    button.ShowAfterTime = rounds ? 30 : 15;
    // A first game has enough to take in: the button's hint waits for the second.
    button.Games.push_back({tivra::Format("Game {0}", 1), false});
    button.ShowAfterRound = rounds ? 2 : 0;
    button.UseRoundTime = rounds;
    // Only rounds have a camera journey between sets of goals to explain, so the path's list ends
    // one hint shorter.
    if (rounds) {
        HintSO& travel = AddHint<RoundTransitionHintSO>(
            hints, "HintRoundTransition", "No finds while the camera travels: wait for the next round's goals.");
        travel.ShowAfterTime = 0;
        travel.ShowAfterRound = 1;
        travel.UseRoundTime = false;
    }
    // Runs after all the hints are tuned, so for those that use the world's camera it overrides
    // any arrow, follow or close button setting made above.
    for (const std::unique_ptr<HintSO>& h : hints) {
        if (h->UseWorldCamera()) {
            aboutObject(*h);
        }
    }
    return hints;
}

std::string HintSO::Message() const {
    // This platform never runs as a browser standalone, so the browser text stays unused here.
    constexpr bool kWebGLStandalone = false;
    return kWebGLStandalone && !webMessage.empty() ? webMessage : message;
}

UIHintsPanel::~UIHintsPanel() {
    Stop();
}

// Without an SDK instance each counter reads as 0, so no stored limit above zero is reached.
int UIHintsPanel::Stored(const std::string& key) {
    auto sdk = Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(key, 0, StorageScope::None) : 0;
}

int UIHintsPanel::GetShownCount(const std::string& hintKey) {
    return Stored(ShownKey(hintKey));
}

int UIHintsPanel::GetCanceledCount(const std::string& hintKey) {
    return Stored(CanceledKey(hintKey));
}

int UIHintsPanel::GetGameCount() {
    return Stored(GAME_COUNT);
}

// Returns the new value. Without an SDK nothing is kept: from a default of 0 each call returns 1
// again.
int UIHintsPanel::IncrementStorageCounter(const std::string& key, int defaultValue) {
    auto sdk = Tivra3Prime::Instance();
    const int next = (sdk ? sdk->GetLocalStorage().GetInt(key, defaultValue, StorageScope::None) : defaultValue) + 1;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, next, StorageScope::None);
    }
    return next;
}

void UIHintsPanel::Start() {
    // Drops the listeners and clones of an earlier game first, so that starting twice can't make
    // one tap count twice.
    Stop();
    CanShowRegular.SetValue(true);
    CanShowMandatory.SetValue(true);
    timeSinceLastHint = 0;
    // Finds that are already on the score are taken as the starting point; otherwise the first
    // Update could count them as made while the camera moved.
    lastFinds = Finds();
    movingFinds = 0;
    copies.clear();
    // The count goes up when a game ends. The first game reads 0 and matches entry 0 of a hint's
    // Games list; the second reads 1, which is past the end of a list with one entry and so leaves
    // the hint active.
    const int games = GetGameCount();
    for (const std::unique_ptr<HintSO>& h : world.mode->Hints()) {
        // Both stored counts must be under their totals. A hint shown often enough, or whose
        // lesson the player has often enough carried out unasked, isn't even cloned.
        if (GetShownCount(h->StorageKey) < h->ShowTimesTotal && GetCanceledCount(h->StorageKey) < h->CancelTimesTotal) {
            std::unique_ptr<HintSO> c = h->Clone();
            // Switched off for this game of the player's: it is made, hears its cancellations, and never shows.
            c->silent = games >= 0 && games < int(h->Games.size()) && !h->Games[size_t(games)].HintActive;
            // Cancels the repeat distance in the round condition until the hint has been shown.
            // With ShowAfterRound 1 and a repeat distance of 2, the condition starts at 1 - 2 + 2
            // = 1.
            c->shownInRound = -h->CanShowAgainAfterRounds;
            // Only a count above this value is a cancellation, so whatever the counter already
            // holds at the start isn't held against the hint.
            c->baseline = c->CancelCount(*this);
            copies.push_back(std::move(c));
        }
    }
    clickToken = world.input.HiddenObjectClicked.Add([this](int object, glm::vec2) {
        // All clones hear a tap, even those whose conditions don't hold. An opened prop, in
        // contrast, is passed on only to clones that could show at that moment.
        for (const std::unique_ptr<HintSO>& c : copies) {
            c->OnObjectClicked(*this, object);
        }
    });
    zoomToken = world.input.OnHoldStarted.Add([this](glm::vec3) { zoomed = true; });
    pinchToken = world.input.OnPinchStarted.Add([this](glm::vec3) { zoomed = true; });
    openedToken = world.flow.InteractiveObjectOpened.Add([this](int object) { ObjectReleased(object); });
    endToken = world.flow.GameEndedEvent.Add([this] { OnGameEnded(); });
    running = true;
}

void UIHintsPanel::OnGameEnded() {
    // Must come before the next Start, which reads this count to choose the hints for that game.
    IncrementStorageCounter(GAME_COUNT, 0);
    Stop();
}

void UIHintsPanel::Stop() {
    // The five listeners are added together and removed together, so one token stands for all of
    // them. Setting them to -1 makes a further call harmless, which the destructor relies on.
    if (clickToken >= 0) {
        world.input.HiddenObjectClicked.Remove(clickToken);
        world.input.OnHoldStarted.Remove(zoomToken);
        world.input.OnPinchStarted.Remove(pinchToken);
        world.flow.GameEndedEvent.Remove(endToken);
        world.flow.InteractiveObjectOpened.Remove(openedToken);
        clickToken = zoomToken = pinchToken = endToken = openedToken = -1;
    }
    // A hint may have stopped the clock. Without this release the time scale would stay at 0 after
    // the hints are gone.
    if (paused) {
        ReleasePause();
    }
    running = false;
    copies.clear();
}

double UIHintsPanel::ElapsedTime(const HintSO& c) const {
    return c.UseRoundTime ? world.timer.ElapsedRoundTime.Value() : world.timer.ElapsedGameTime.Value();
}

bool UIHintsPanel::CanShowAnotherHint(const HintSO& c) const {
    return c.IsMandatory ? CanShowMandatory.Value() : CanShowRegular.Value();
}

// Its round, its time, the camera and the one-bubble rule; a copy shown before waits out its pause again too.
bool UIHintsPanel::AreConditionsStillValid(const HintSO& c) const {
    // Once shown, the round of the showing counts in full: with ShowAfterRound 1, a repeat
    // distance of 2 and a showing in round 3, the next may come from round 1 + 3 + 2 = 6.
    const int roundCondition = c.ShowAfterRound + c.shownInRound + c.CanShowAgainAfterRounds;
    return world.flow.CurrentRound.Value() >= roundCondition && ElapsedTime(c) >= c.ShowAfterTime &&
           (c.ShowWhileMoving || !world.cameraSO.IsCameraMoving.Value()) && CanShowAnotherHint(c) &&
           world.timer.ElapsedGameTime.Value() >= c.readyAt;
}

// Counts against two limits, one for this game in the clone and one in storage for all games.
// Reaching either retires the clone. The stored count rises even when the limit for this game is
// what ends it.
void UIHintsPanel::CancelConditionMet(HintSO& c) {
    c.cancelTimes += 1;
    const int total = IncrementStorageCounter(CanceledKey(c.StorageKey), 0);
    if (c.cancelTimes >= c.CancelTimesPerGame || total >= c.CancelTimesTotal) {
        c.live = false;
    }
}

// Goals and special objects only. Wrong taps, power-ups and opened props don't count as finds.
int UIHintsPanel::Finds() const {
    return world.scoreSO.GoalObjectCount.Value() + world.scoreSO.SpecialObjectCount.Value();
}

bool UIHintsPanel::IsCurrentGoal(int kindId) const {
    // Goals match by kind, not by object, and a goal already completed still matches as long as it
    // stands in the current list.
    const GoalList goals = world.flow.CurrentGoals.Value();
    return std::any_of(goals.begin(), goals.end(), [&](const GoalPtr& g) { return g->GoalInfo.Id == kindId; });
}

// A hint may point at an object that is still there and stands below the top of the hint area.
bool UIHintsPanel::IsValidHintTarget(int object) const {
    if (object < 0 || object >= int(world.level.objects.size())) {
        return false;
    }
    const HiddenObject& o = world.level.objects[size_t(object)];
    if (!o.active) {
        return false;
    }
    // A point that can't be projected fails the test. Only the top edge is compared, so this alone
    // doesn't prove that the object lies inside the area at the sides or the bottom.
    const std::optional<glm::vec2> s = world.camera.WorldToScreen(o.position);
    const ScreenBox& area = world.tuning->areas.HintBounds;
    return s && s->y < area.Max().y;
}

void UIHintsPanel::ObjectReleased(int object) {
    if (object < 0 || object >= int(world.level.objects.size())) {
        return;
    }
    for (const std::unique_ptr<HintSO>& c : copies) {
        // The release isn't kept for later: a hint whose round, time or gate isn't right at this
        // moment doesn't hear of it.
        if (c->live && AreConditionsStillValid(*c)) {
            c->OnInteractiveDropItem(*this, object);
        }
    }
}

std::optional<glm::vec2> UIHintsPanel::PointAtObject(int object) {
    // The target is noted even when the projection gives no point. No bubble is shown then, and
    // the next clone that reaches its trigger clears it again. The index must already be in range.
    targetObject = object;
    return world.camera.WorldToScreen(world.level.objects[size_t(object)].Box(world.level.tilt).Centre());
}

std::optional<glm::vec2> UIHintsPanel::PointAtProp(int prop) {
    targetProp = prop;
    return world.camera.WorldToScreen(world.level.props[size_t(prop)].Box(world.level.tilt).Centre());
}

// The candidate nearest the camera's spot, a tie going to the later one; none when there is none.
std::optional<glm::vec2> UIHintsPanel::ShowClosest(const std::vector<int>& targets) {
    int best = -1;
    float bestDistance = 0;
    for (int object : targets) {
        // Measured from the camera rig with squared lengths, which order the candidates just as
        // true distances would and spare the square roots.
        const glm::vec3 d = world.level.objects[size_t(object)].position - world.rig;
        const float distance = glm::dot(d, d);
        if (best < 0 || distance <= bestDistance) {
            best = object;
            bestDistance = distance;
        }
    }
    if (best < 0) {
        return std::nullopt;
    }
    return PointAtObject(best);
}

// Shows the bubble and does all the bookkeeping for it. The trigger has already set the target
// object or prop, which the highlight and the later visibility checks read, so this must directly
// follow a successful trigger.
void UIHintsPanel::ShowHint(HintSO& c, std::optional<glm::vec2> target) {
    c.showTimes += 1;
    c.shownInRound = world.flow.CurrentRound.Value();
    shown = -1;
    for (size_t i = 0; i < copies.size(); ++i) {
        if (copies[i].get() == &c) {
            shown = int(i);
        }
    }
    // Both gates shut here, which keeps a second bubble from appearing over this one. Closed
    // reopens the mandatory gate, and OnGameTime the regular one later.
    CanShowRegular.SetValue(false);
    CanShowMandatory.SetValue(false);
    // A target high on the screen makes the bubble hang beneath it, and the hint keeps no height of its offset
    // from then on.
    if (target && target->y > world.tuning->column.y * 0.7f) {
        // For a column 1000 high the limit is 700: a target at 720 loses the height of the offset,
        // one at 650 keeps it. Only the clone changes, so the mode's own hint keeps its offset for
        // the next game.
        c.Offset.y = 0;
    }
    HintBubble bubble;
    bubble.text = c.Message();
    bubble.target = target;
    bubble.atModeButton = c.TargetsModeButton();
    bubble.positive = c.IsPositive;
    bubble.seconds = c.Duration;
    bubble.minShowTime = c.MinDisplayTime;
    bubble.closeButton = c.HasCloseButton;
    bubble.showArrow = c.ShowArrow;
    bubble.followTarget = c.FollowTarget;
    bubble.offset = c.Offset;
    world.View().ShowHint(bubble);
    IncrementStorageCounter(ShownKey(c.StorageKey), 0);
    world.audio.Play(world.audioConfig.SoundPopupMessage);
    // Only hidden objects get a highlight; a hint about a prop or the interface has no target
    // object and skips this.
    if (LevelView* view = world.levelView.TryGet(); view && targetObject >= 0) {
        view->SpawnHighlight(targetObject, c.IsPositive);
    }
    // The flag records that this panel stopped the clock. PauseTouched, Closed and Stop each look
    // at it before starting the clock again.
    if (c.PauseGame) {
        paused = true;
        world.timer.TimeScale.SetValue(0);
        world.View().ShowHintPause();
    }
    // A retired clone stays in the list, so its bubble can still be looked up while it is on
    // display. Otherwise the wait runs from the moment of showing, not of closing: shown at 30
    // with a wait of 20, it may return at 50.
    if (c.showTimes >= c.ShowTimesPerGame) {
        c.live = false;
    } else {
        c.readyAt = world.timer.ElapsedGameTime.Value() + c.CanShowAgainAfterTime;
    }
}

bool UIHintsPanel::EarlyCloseReason() const {
    const HintSO* c = ShownHint();
    return c && c->EarlyCloseReason(*this);
}

void UIHintsPanel::ReleasePause() {
    paused = false;
    world.timer.TimeScale.SetValue(1);
    world.View().HideHintPause();
}

void UIHintsPanel::PauseTouched() {
    if (!paused) {
        return;
    }
    // The shown hint is read before the pause is released and the bubble closed, because closing
    // resets which hint is shown. The pause goes first, so Closed finds nothing left to release.
    const HintSO* c = ShownHint();
    const bool close = c && c->CloseOnUnpause;
    ReleasePause();
    if (close) {
        world.View().CloseHint();
    }
}

// Has three answers: empty when no bubble is up or it points at nothing in the world, false when
// the target is gone or out of view, and true while it can be seen. A caller must not read empty
// as out of view.
std::optional<bool> UIHintsPanel::TargetVisible() const {
    if (shown < 0 || !world.mode) {
        return std::nullopt;
    }
    if (targetObject >= 0 && targetObject < int(world.level.objects.size())) {
        const HiddenObject& o = world.level.objects[size_t(targetObject)];
        return o.active && world.mode->IsSpriteVisible(o.Box(world.level.tilt));
    }
    if (targetProp >= 0 && targetProp < int(world.level.props.size())) {
        return world.mode->IsSpriteVisible(world.level.props[size_t(targetProp)].Box(world.level.tilt));
    }
    return std::nullopt;
}

std::string UIHintsPanel::TargetName() const {
    if (targetObject >= 0 && targetObject < int(world.level.objects.size())) {
        return world.level.objects[size_t(targetObject)].ObjectInfo.Name;
    }
    if (targetProp >= 0 && targetProp < int(world.level.props.size())) {
        return world.level.props[size_t(targetProp)].grid->name;
    }
    return "";
}

std::optional<glm::vec2> UIHintsPanel::TargetPoint() const {
    if (shown < 0) {
        return std::nullopt;
    }
    if (targetObject >= 0 && targetObject < int(world.level.objects.size())) {
        const HiddenObject& o = world.level.objects[size_t(targetObject)];
        // An object collected while the bubble is up has no point any more, though its index is
        // still valid.
        return o.active ? world.camera.WorldToScreen(o.Box(world.level.tilt).Centre()) : std::nullopt;
    }
    if (targetProp >= 0 && targetProp < int(world.level.props.size())) {
        return world.camera.WorldToScreen(world.level.props[size_t(targetProp)].Box(world.level.tilt).Centre());
    }
    return std::nullopt;
}

// Puts the panel back to having no bubble, however the bubble ended. The next mandatory hint may
// come at once; regular ones wait.
void UIHintsPanel::Closed() {
    if (paused) {
        ReleasePause();
    }
    if (LevelView* view = world.levelView.TryGet()) {
        view->ClearHintHighlight();
    }
    targetObject = targetProp = -1;
    shown = -1;
    CanShowMandatory.SetValue(true);
    // Despite its name this holds a moment, the game time of the closing, and not a length of
    // time.
    timeSinceLastHint = world.timer.ElapsedGameTime.Value();
}

// A regular hint may follow only once the last bubble has been gone for the quiet time.
void UIHintsPanel::OnGameTime(double elapsed) {
    // An open mandatory gate with a shut regular one is the state after a closing. If the quiet
    // time were 10 and the bubble closed at 40, regular hints would return just after 50, not at
    // 50 itself.
    if (!CanShowRegular.Value() && CanShowMandatory.Value() && shown < 0 &&
        elapsed > timeSinceLastHint + minTimeBetweenHints) {
        CanShowRegular.SetValue(true);
    }
}

void UIHintsPanel::Update() {
    if (!running || world.IsGameOver()) {
        return;
    }
    OnGameTime(world.timer.ElapsedGameTime.Value());
    // Finds made while the camera travels count against the hint that says they wait.
    const int finds = Finds();
    // The difference is added, so two finds in one frame count as two. Finds made with the camera
    // at rest only move the starting point.
    if (finds > lastFinds && world.cameraSO.IsCameraMoving.Value()) {
        movingFinds += finds - lastFinds;
    }
    lastFinds = finds;
    for (const std::unique_ptr<HintSO>& copy : copies) {
        HintSO& c = *copy;
        if (!c.live) {
            continue;
        }
        // Comes before the gates, so a clone's own waits keep running while another bubble is up
        // or the camera moves.
        c.Advance(world.frameTime);
        // Doing what the hint teaches while it waits or shows counts against it.
        const int count = c.CancelCount(*this);
        // The new count becomes the baseline, so a jump from 2 to 5 within a frame is one
        // cancellation, not three. The clone also skips its trigger in this frame, as the player
        // has just done what it would teach.
        if (count > c.baseline) {
            c.baseline = count;
            CancelConditionMet(c);
            continue;
        }
        if (!AreConditionsStillValid(c)) {
            c.GateShut();
            continue;
        }
        if (c.silent) {
            continue;
        }
        // Reached only while no bubble is up, because showing one shuts both gates. The target of
        // a visible hint therefore can't be wiped here.
        targetObject = targetProp = -1;
        if (const std::optional<glm::vec2> target = c.TriggerConditionsMet(*this)) {
            ShowHint(c, target);
            // One bubble per frame. The clones further down miss this pass, but their counts are
            // compared with a baseline, so a change is noticed in the next one.
            return;
        }
    }
}

// ---- The kinds ----

std::optional<glm::vec2> HintSO::TriggerConditionsMet(UIHintsPanel& panel) {
    // The default has no event to wait for: it gives the middle of the valid area as its target,
    // so the hint shows as soon as the common conditions hold.
    return panel.World().tuning->areas.ValidBounds.centre;
}

template <class Kind>
std::optional<glm::vec2> PollingHint<Kind>::TriggerConditionsMet(UIHintsPanel& panel) {
    // Asked before the scan, so the mode's objects are gone through only when the hint's own
    // timing allows it.
    if (!HintTimeTriggered(panel.ElapsedTime(*this))) {
        return std::nullopt;
    }
    std::vector<int> candidates;
    for (int object : panel.World().mode->GetObjects(UIHintsPanel::SCAN_AHEAD)) {
        if (Wants(panel, object)) {
            candidates.push_back(object);
        }
    }
    // With no candidate this returns nothing, and the hint tries again in a later pass.
    return panel.ShowClosest(candidates);
}

namespace {

const HiddenObjectInfo& InfoOf(const UIHintsPanel& panel, int object) {
    return panel.World().level.objects[size_t(object)].ObjectInfo;
}

const ScoreSO& ScoreOf(const UIHintsPanel& panel) {
    return panel.World().scoreSO;
}

}  // namespace

int GoalObjectHintSO::CancelCount(const UIHintsPanel& panel) const {
    return ScoreOf(panel).GoalObjectCount.Value();
}

bool GoalObjectHintSO::Wants(const UIHintsPanel& panel, int object) const {
    return panel.IsCurrentGoal(InfoOf(panel, object).Id);
}

bool GoalObjectHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    return CancelCount(panel) > baseline;
}

int DuplicateGoalHintSO::CancelCount(const UIHintsPanel& panel) const {
    return ScoreOf(panel).MultipleGoalObjectCount.Value();
}

// A goal already found once: its other copies still count.
bool DuplicateGoalHintSO::Wants(const UIHintsPanel& panel, int object) const {
    const int id = InfoOf(panel, object).Id;
    const GoalList goals = panel.World().flow.CurrentGoals.Value();
    // Needs at least one completed find: a goal with a count of 0 is left to the goal hint, one
    // with a count of 1 qualifies here.
    return std::any_of(goals.begin(), goals.end(),
                       [&](const GoalPtr& g) { return g->GoalInfo.Id == id && g->CompletedCount > 0; });
}

bool DuplicateGoalHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    return ScoreOf(panel).MultipleGoalObjectCount.Value() > 0;
}

int TreasureObjectHintSO::CancelCount(const UIHintsPanel& panel) const {
    return ScoreOf(panel).SpecialObjectCount.Value();
}

bool TreasureObjectHintSO::Wants(const UIHintsPanel& panel, int object) const {
    return InfoOf(panel, object).Id == BONUS_OBJECT_ID;
}

bool TreasureObjectHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    return CancelCount(panel) > baseline;
}

int PowerupHintSO::CancelCount(const UIHintsPanel& panel) const {
    return ScoreOf(panel).PowerupObjectCount.Value();
}

bool PowerupHintSO::Wants(const UIHintsPanel& panel, int object) const {
    return InfoOf(panel, object).powerUp != PowerUpKind::None;
}

bool PowerupHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    return CancelCount(panel) > baseline;
}

int InteractiveObjectHintSO::CancelCount(const UIHintsPanel& panel) const {
    return ScoreOf(panel).InteractiveObjectCount.Value();
}

// The unopened prop in view nearest the camera's spot, a tie going to the later one.
std::optional<glm::vec2> InteractiveObjectHintSO::TriggerConditionsMet(UIHintsPanel& panel) {
    if (!HintTimeTriggered(panel.ElapsedTime(*this))) {
        return std::nullopt;
    }
    HiddenWorld& world = panel.World();
    int best = -1;
    float bestDistance = 0;
    for (int prop : world.mode->GetPropsAhead(UIHintsPanel::SCAN_AHEAD)) {
        const PlacedTemplate& p = world.level.props[size_t(prop)];
        // Leaves out props that can't be opened, were opened already or are gone, and those whose
        // centre has no point on the screen.
        if (!p.grid->interactive || p.Interacted || p.gone ||
            !world.camera.WorldToScreen(p.Box(world.level.tilt).Centre())) {
            continue;
        }
        const glm::vec3 d = p.Box(world.level.tilt).foot - world.rig;
        const float distance = glm::dot(d, d);
        if (best < 0 || distance <= bestDistance) {
            best = prop;
            bestDistance = distance;
        }
    }
    if (best < 0) {
        return std::nullopt;
    }
    return panel.PointAtProp(best);
}

bool InteractiveObjectHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    return CancelCount(panel) > baseline;
}

template <class Kind>
void DropHint<Kind>::Advance(double frameTime) {
    // The wait runs down only while a released object is held. It isn't stopped at zero; the
    // trigger just asks whether it is still above.
    if (released >= 0) {
        releasedWait -= frameTime;
    }
}

template <class Kind>
std::optional<glm::vec2> DropHint<Kind>::TriggerConditionsMet(UIHintsPanel& panel) {
    if (released < 0 || releasedWait > 0) {
        return std::nullopt;
    }
    // The object is let go before it is tested. If it no longer fits, it is dropped for good
    // instead of being tried each frame, and the next release can be taken.
    const int object = released;
    released = -1;
    if (!Fits(panel, object) || !panel.IsValidHintTarget(object)) {
        return std::nullopt;
    }
    // Kept apart from the panel's target, so the hint can still tell which object its early close
    // depends on.
    target = object;
    return panel.PointAtObject(object);
}

void GoalInBubbleHintSO::OnInteractiveDropItem(UIHintsPanel&, int object) {
    // The first release wins: until it has been looked at, others are ignored and don't restart
    // the wait.
    if (released < 0) {
        released = object;
        releasedWait = kLookDelay;
    }
}

bool GoalInBubbleHintSO::Fits(const UIHintsPanel& panel, int object) const {
    // Checked after the wait, not at the release, since by then the bubble may have popped or the
    // goals may have changed.
    return panel.World().level.objects[size_t(object)].IsInBubble && panel.IsCurrentGoal(InfoOf(panel, object).Id);
}

bool GoalInBubbleHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    // Closes once the object is no longer active, whether it was collected or went away. Without a
    // target there is nothing to wait for, so it closes too.
    return target < 0 || !panel.World().level.objects[size_t(target)].active;
}

// A treasure, or a goal of the moment, is worth catching: the hint waits for something that is not.
void InteractiveDropUselessHintSO::OnInteractiveDropItem(UIHintsPanel& panel, int object) {
    const HiddenObjectInfo& k = InfoOf(panel, object);
    // Kinds with a negative id are never reported, nor are current goals. As with the bubble hint,
    // an object already waiting isn't replaced.
    if (released < 0 && k.Id >= 0 && !panel.IsCurrentGoal(k.Id)) {
        released = object;
        releasedWait = kLookDelay;
    }
}

void WrongObjectHintSO::OnObjectClicked(UIHintsPanel& panel, int object) {
    const HiddenObjectInfo& k = InfoOf(panel, object);
    if (k.Id >= 0 && !panel.IsCurrentGoal(k.Id)) {
        // A later wrong tap replaces an earlier one still waiting, so the bubble speaks of the
        // latest mistake.
        clicked = object;
    }
}

std::optional<glm::vec2> WrongObjectHintSO::TriggerConditionsMet(UIHintsPanel& panel) {
    if (clicked < 0) {
        return std::nullopt;
    }
    const int object = clicked;
    // Cleared before the bubble is placed, so one wrong tap leads to one bubble at most.
    clicked = -1;
    return panel.PointAtObject(object);
}

int ModeButtonHintSO::CancelCount(const UIHintsPanel& panel) const {
    // Tells whether the button is down, not how often it was pressed. Going from 0 to 1 passes the
    // baseline once; after that the baseline is 1 and a further press doesn't pass it.
    return panel.World().flow.IsModeButtonPressed.Value() ? 1 : 0;
}

// The bubble stands by the mode button wherever the display puts it; this point only says it has a target.
std::optional<glm::vec2> ModeButtonHintSO::TriggerConditionsMet(UIHintsPanel&) {
    return glm::vec2(470, 110);
}

bool ModeButtonHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    return CancelCount(panel) > baseline;
}

int RoundTransitionHintSO::CancelCount(const UIHintsPanel& panel) const {
    // Grows only through finds made while the camera moves, which is just what this hint advises
    // against, so finds at rest never cancel it.
    return panel.MovingFinds();
}

std::optional<glm::vec2> RoundTransitionHintSO::TriggerConditionsMet(UIHintsPanel& panel) {
    // Shows only during a journey. The common conditions turn a moving camera away unless
    // ShowWhileMoving is set, so this kind depends on that setting.
    if (!panel.World().cameraSO.IsCameraMoving.Value()) {
        return std::nullopt;
    }
    // Notes the finds at the moment of showing: with 7 noted, the bubble has reason to close early
    // once the eighth is made.
    collectedObjects = panel.Finds();
    return panel.World().tuning->areas.ValidBounds.centre;
}

bool RoundTransitionHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    return collectedObjects < panel.Finds();
}

int ZoomHintSO::CancelCount(const UIHintsPanel& panel) const {
    // Either gesture, a hold or a pinch, sets the flag behind this, so the hint can be cancelled
    // before it has ever been shown.
    return panel.Zoomed() ? 1 : 0;
}

// The view has zoomed in: the gesture it teaches is known.
bool ZoomHintSO::EarlyCloseReason(const UIHintsPanel& panel) const {
    return panel.World().cameraSO.CameraZoom.Value() > 0;
}

}  // namespace Tivra3PrimeHiddenObject
