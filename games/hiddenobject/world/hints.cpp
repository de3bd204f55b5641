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

std::vector<HintSO> HintsOfMode(const std::string& mode) {
    std::vector<HintSO> hints;
    auto add = [&](HintKind kind, const char* key, const char* message) -> HintSO& {
        HintSO h;
        h.kind = kind;
        h.StorageKey = key;
        h.message = message;
        hints.push_back(h);
        return hints.back();
    };
    // The hints about something in the sea point at it with an arrow and close by a tap there or when it leaves
    // the view; those about the interface or the game as a whole have a close button.
    auto aboutObject = [](HintSO& h) {
        h.ShowArrow = true;
        h.FollowTarget = false;
        h.HasCloseButton = false;
    };
    const bool rounds = mode == kRoundMode;
    HintSO& goal = add(HintKind::Goal, rounds ? "HintGoalRounds" : "HintGoalPath",
                       "One of your goals is here. Tap it to collect it!");
    goal.ShowAfterTime = rounds ? 12 : 8;
    goal.UseRoundTime = rounds;
    goal.ShowAfterRound = rounds ? 1 : 0;
    HintSO& wrong = add(HintKind::WrongObject, "HintWrongObject", "That isn't a goal: wrong taps cost seconds.");
    wrong.ShowAfterTime = 0;
    wrong.ShowAfterRound = rounds ? 1 : 0;
    wrong.IsPositive = false;
    wrong.IsMandatory = true;
    HintSO& treasure = add(HintKind::Treasure, "HintTreasure", "Treasure! Tap it for bonus points.");
    treasure.ShowAfterTime = 20;
    treasure.UseRoundTime = false;
    treasure.ShowAfterRound = rounds ? 1 : 0;
    HintSO& power = add(HintKind::PowerUp, "HintPowerUp", "A power-up! Tap it to use it.");
    power.ShowAfterTime = 5;
    power.UseRoundTime = false;
    power.ShowAfterRound = rounds ? 1 : 0;
    HintSO& prop = add(HintKind::Interactive, "HintInteractive", "Tap clams and chests: something may be inside.");
    prop.ShowAfterTime = 35;
    prop.UseRoundTime = false;
    prop.ShowAfterRound = rounds ? 2 : 0;
    HintSO& duplicate =
        add(HintKind::Duplicate, "HintDuplicate", "There are more of this one: each extra find still scores.");
    duplicate.ShowAfterTime = 15;
    duplicate.UseRoundTime = false;
    duplicate.ShowAfterRound = rounds ? 1 : 0;
    HintSO& inBubble =
        add(HintKind::GoalInBubble, "HintGoalInBubble", "A goal is floating away in a bubble: tap it quickly!");
    inBubble.ShowAfterTime = 0;
    inBubble.ShowAfterRound = rounds ? 1 : 0;
    inBubble.IsMandatory = true;
    HintSO& useless = add(HintKind::InteractiveDropUseless, "HintDropUseless",
                          "That one isn't a goal: leave it, or it costs seconds.");
    useless.ShowAfterTime = 0;
    useless.ShowAfterRound = rounds ? 1 : 0;
    useless.IsPositive = false;
    HintSO& zoom = add(HintKind::Zoom, "HintZoom", "Hold a finger still to zoom in, drag to look around.");
    zoom.ShowAfterTime = 25;
    zoom.UseRoundTime = false;
    zoom.ShowAfterRound = rounds ? 1 : 0;
    // The game waits while the gesture is explained; a touch anywhere goes on.
    zoom.PauseGame = true;
    zoom.CloseOnUnpause = true;
    HintSO& button = add(HintKind::ModeButton, rounds ? "HintSkip" : "HintFaster",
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
    if (rounds) {
        HintSO& travel = add(HintKind::RoundTransition, "HintRoundTransition",
                             "No finds while the camera travels: wait for the next round's goals.");
        travel.ShowAfterTime = 0;
        travel.ShowAfterRound = 1;
        travel.UseRoundTime = false;
    }
    for (HintSO& h : hints) {
        switch (h.kind) {
            case HintKind::Goal:
            case HintKind::Duplicate:
            case HintKind::Treasure:
            case HintKind::PowerUp:
            case HintKind::Interactive:
            case HintKind::GoalInBubble:
            case HintKind::InteractiveDropUseless:
            case HintKind::WrongObject:
                aboutObject(h);
                break;
            default:
                break;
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

int UIHintsPanel::IncrementStorageCounter(const std::string& key, int defaultValue) {
    auto sdk = Tivra3Prime::Instance();
    const int next = (sdk ? sdk->GetLocalStorage().GetInt(key, defaultValue, StorageScope::None) : defaultValue) + 1;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, next, StorageScope::None);
    }
    return next;
}

void UIHintsPanel::Start() {
    Stop();
    CanShowRegular.SetValue(true);
    CanShowMandatory.SetValue(true);
    timeSinceLastHint = 0;
    lastFinds = Finds();
    movingFinds = 0;
    copies.clear();
    const int games = GetGameCount();
    for (const HintSO& h : HintsOfMode(world.mode->GameModeName())) {
        if (GetShownCount(h.StorageKey) < h.ShowTimesTotal && GetCanceledCount(h.StorageKey) < h.CancelTimesTotal) {
            Copy c;
            c.hint = h;
            // Switched off for this game of the player's: it is made, hears its cancellations, and never shows.
            c.silent = games >= 0 && games < int(h.Games.size()) && !h.Games[size_t(games)].HintActive;
            c.shownInRound = -h.CanShowAgainAfterRounds;
            c.baseline = CancelCount(h.kind);
            copies.push_back(c);
        }
    }
    clickToken = world.input.HiddenObjectClicked.Add([this](int object, glm::vec2) {
        const HiddenObject& o = world.level.objects[size_t(object)];
        const GoalList goals = world.flow.CurrentGoals.Value();
        const bool goal = std::any_of(goals.begin(), goals.end(),
                                      [&](const GoalPtr& g) { return g->GoalInfo.Id == o.ObjectInfo.Id; });
        if (o.ObjectInfo.Id >= 0 && !goal) {
            wrongObject = object;
        }
    });
    zoomToken = world.input.OnHoldStarted.Add([this](glm::vec3) { zoomed = true; });
    pinchToken = world.input.OnPinchStarted.Add([this](glm::vec3) { zoomed = true; });
    openedToken = world.flow.InteractiveObjectOpened.Add([this](int object) { ObjectReleased(object); });
    endToken = world.flow.GameEndedEvent.Add([this] { OnGameEnded(); });
    running = true;
}

void UIHintsPanel::OnGameEnded() {
    IncrementStorageCounter(GAME_COUNT, 0);
    Stop();
}

void UIHintsPanel::Stop() {
    if (clickToken >= 0) {
        world.input.HiddenObjectClicked.Remove(clickToken);
        world.input.OnHoldStarted.Remove(zoomToken);
        world.input.OnPinchStarted.Remove(pinchToken);
        world.flow.GameEndedEvent.Remove(endToken);
        world.flow.InteractiveObjectOpened.Remove(openedToken);
        clickToken = zoomToken = pinchToken = endToken = openedToken = -1;
    }
    if (paused) {
        ReleasePause();
    }
    running = false;
    copies.clear();
}

double UIHintsPanel::ElapsedTime(const Copy& c) const {
    return c.hint.UseRoundTime ? world.timer.ElapsedRoundTime.Value() : world.timer.ElapsedGameTime.Value();
}

bool UIHintsPanel::CanShowAnotherHint(const Copy& c) const {
    return c.hint.IsMandatory ? CanShowMandatory.Value() : CanShowRegular.Value();
}

// Its round, its time, the camera and the one-bubble rule; a copy shown before waits out its pause again too.
bool UIHintsPanel::AreConditionsStillValid(const Copy& c) const {
    const int roundCondition = c.hint.ShowAfterRound + c.shownInRound + c.hint.CanShowAgainAfterRounds;
    return world.flow.CurrentRound.Value() >= roundCondition && ElapsedTime(c) >= c.hint.ShowAfterTime &&
           (c.hint.ShowWhileMoving || !world.cameraSO.IsCameraMoving.Value()) && CanShowAnotherHint(c) &&
           world.timer.ElapsedGameTime.Value() >= c.readyAt;
}

int UIHintsPanel::CancelCount(HintKind kind) const {
    const ScoreSO& s = world.scoreSO;
    switch (kind) {
        case HintKind::Goal:
            return s.GoalObjectCount.Value();
        case HintKind::Duplicate:
            return s.MultipleGoalObjectCount.Value();
        case HintKind::Treasure:
            return s.SpecialObjectCount.Value();
        case HintKind::PowerUp:
            return s.PowerupObjectCount.Value();
        case HintKind::Interactive:
            return s.InteractiveObjectCount.Value();
        case HintKind::ModeButton:
            return world.flow.IsModeButtonPressed.Value() ? 1 : 0;
        case HintKind::Zoom:
            return zoomed ? 1 : 0;
        case HintKind::RoundTransition:
            return movingFinds;
        default:
            return 0;
    }
}

void UIHintsPanel::CancelConditionMet(Copy& c) {
    c.cancelTimes += 1;
    const int total = IncrementStorageCounter(CanceledKey(c.hint.StorageKey), 0);
    if (c.cancelTimes >= c.hint.CancelTimesPerGame || total >= c.hint.CancelTimesTotal) {
        c.live = false;
    }
}

int UIHintsPanel::Finds() const {
    return world.scoreSO.GoalObjectCount.Value() + world.scoreSO.SpecialObjectCount.Value();
}

bool UIHintsPanel::IsCurrentGoal(int kindId) const {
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
    const std::optional<glm::vec2> s = world.camera.WorldToScreen(o.position);
    const ScreenBox& area = world.tuning->areas.HintBounds;
    return s && s->y < area.Max().y;
}

void UIHintsPanel::ObjectReleased(int object) {
    if (object < 0 || object >= int(world.level.objects.size())) {
        return;
    }
    for (Copy& c : copies) {
        if (!c.live || c.released >= 0 || !AreConditionsStillValid(c)) {
            continue;
        }
        if (c.hint.kind == HintKind::GoalInBubble) {
            c.released = object;
            c.releasedWait = 0.1;
        } else if (c.hint.kind == HintKind::InteractiveDropUseless) {
            const HiddenObjectInfo& k = world.level.objects[size_t(object)].ObjectInfo;
            if (k.Id >= 0 && !IsCurrentGoal(k.Id)) {
                c.released = object;
                c.releasedWait = 0.1;
            }
        }
    }
}

std::optional<glm::vec2> UIHintsPanel::TriggerConditionsMet(Copy& c) {
    // The polling kinds look at most every tenth of a second of their clock.
    const double elapsed = ElapsedTime(c);
    std::vector<int> candidates;
    const GoalList goals = world.flow.CurrentGoals.Value();
    switch (c.hint.kind) {
        case HintKind::Goal:
        case HintKind::Duplicate:
        case HintKind::Treasure:
        case HintKind::PowerUp: {
            if (elapsed < c.lastCheckTime + c.checkInterval) {
                return std::nullopt;
            }
            c.lastCheckTime = elapsed;
            for (int object : world.mode->GetObjects(SCAN_AHEAD)) {
                const HiddenObjectInfo& k = world.level.objects[size_t(object)].ObjectInfo;
                bool take = false;
                switch (c.hint.kind) {
                    case HintKind::Goal:
                        take = IsCurrentGoal(k.Id);
                        break;
                    case HintKind::Duplicate:
                        // A goal already found once: its other copies still count.
                        take = std::any_of(goals.begin(), goals.end(), [&](const GoalPtr& g) {
                            return g->GoalInfo.Id == k.Id && g->CompletedCount > 0;
                        });
                        break;
                    case HintKind::Treasure:
                        take = k.Id == kBonusObjectId;
                        break;
                    default:
                        take = k.powerUp != PowerUpKind::None;
                        break;
                }
                if (take) {
                    candidates.push_back(object);
                }
            }
            break;
        }
        case HintKind::Interactive: {
            if (elapsed < c.lastCheckTime + c.checkInterval) {
                return std::nullopt;
            }
            c.lastCheckTime = elapsed;
            // The unopened prop nearest the camera's spot, a tie going to the later one.
            int best = -1;
            float bestDistance = 0;
            for (int prop : world.mode->GetPropsAhead(SCAN_AHEAD)) {
                const PlacedTemplate& p = world.level.props[size_t(prop)];
                if (!p.grid->interactive || p.interacted || p.gone ||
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
            targetProp = best;
            return world.camera.WorldToScreen(world.level.props[size_t(best)].Box(world.level.tilt).Centre());
        }
        case HintKind::WrongObject: {
            if (wrongObject < 0) {
                return std::nullopt;
            }
            const int object = wrongObject;
            wrongObject = -1;
            targetObject = object;
            return world.camera.WorldToScreen(world.level.objects[size_t(object)].Box(world.level.tilt).Centre());
        }
        case HintKind::GoalInBubble:
        case HintKind::InteractiveDropUseless: {
            // A tenth of a second after a prop let it out, once its bubble (or not) is decided.
            if (c.released < 0 || c.releasedWait > 0) {
                return std::nullopt;
            }
            const int object = c.released;
            c.released = -1;
            const bool fits = c.hint.kind == HintKind::InteractiveDropUseless ||
                              (world.level.objects[size_t(object)].IsInBubble &&
                               IsCurrentGoal(world.level.objects[size_t(object)].ObjectInfo.Id));
            if (!fits || !IsValidHintTarget(object)) {
                return std::nullopt;
            }
            c.target = object;
            targetObject = object;
            return world.camera.WorldToScreen(world.level.objects[size_t(object)].Box(world.level.tilt).Centre());
        }
        case HintKind::ModeButton:
            return glm::vec2(470, 110);
        case HintKind::RoundTransition:
            if (!world.cameraSO.IsCameraMoving.Value()) {
                return std::nullopt;
            }
            c.collectedObjects = Finds();
            return world.tuning->areas.ValidBounds.centre;
        case HintKind::Zoom:
        case HintKind::Plain:
            return world.tuning->areas.ValidBounds.centre;
    }
    return ShowClosest(candidates);
}

std::optional<glm::vec2> UIHintsPanel::ShowClosest(const std::vector<int>& targets) {
    int best = -1;
    float bestDistance = 0;
    for (int object : targets) {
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
    targetObject = best;
    return world.camera.WorldToScreen(world.level.objects[size_t(best)].Box(world.level.tilt).Centre());
}

void UIHintsPanel::ShowHint(Copy& c, std::optional<glm::vec2> target) {
    c.showTimes += 1;
    c.shownInRound = world.flow.CurrentRound.Value();
    shown = int(&c - copies.data());
    CanShowRegular.SetValue(false);
    CanShowMandatory.SetValue(false);
    // A target high on the screen makes the bubble hang beneath it, and the hint keeps no height of its offset
    // from then on.
    if (target && target->y > world.tuning->column.y * 0.7f) {
        c.hint.Offset.y = 0;
    }
    HintBubble bubble;
    bubble.text = c.hint.Message();
    bubble.target = target;
    bubble.atModeButton = c.hint.kind == HintKind::ModeButton;
    bubble.positive = c.hint.IsPositive;
    bubble.seconds = c.hint.Duration;
    bubble.minShowTime = c.hint.MinDisplayTime;
    bubble.closeButton = c.hint.HasCloseButton;
    bubble.arrow = c.hint.ShowArrow;
    bubble.followTarget = c.hint.FollowTarget;
    bubble.offset = c.hint.Offset;
    world.View().ShowHint(bubble);
    IncrementStorageCounter(ShownKey(c.hint.StorageKey), 0);
    world.audio.Play(world.audioConfig.SoundPopupMessage);
    if (LevelView* view = world.levelView.TryGet(); view && targetObject >= 0) {
        view->SetHintHighlight(targetObject, c.hint.IsPositive);
    }
    if (c.hint.PauseGame) {
        paused = true;
        world.timer.TimeScale.SetValue(0);
        world.View().ShowHintPause();
    }
    if (c.showTimes >= c.hint.ShowTimesPerGame) {
        c.live = false;
    } else {
        c.readyAt = world.timer.ElapsedGameTime.Value() + c.hint.CanShowAgainAfterTime;
    }
}

bool UIHintsPanel::EarlyCloseReason() const {
    if (shown < 0 || shown >= int(copies.size())) {
        return false;
    }
    const Copy& c = copies[size_t(shown)];
    switch (c.hint.kind) {
        case HintKind::WrongObject:
        case HintKind::Plain:
        case HintKind::InteractiveDropUseless:
            return false;
        case HintKind::Duplicate:
            return world.scoreSO.MultipleGoalObjectCount.Value() > 0;
        case HintKind::GoalInBubble:
            return c.target < 0 || !world.level.objects[size_t(c.target)].active;
        case HintKind::RoundTransition:
            return c.collectedObjects < Finds();
        case HintKind::Zoom:
            // The view has zoomed in: the gesture it teaches is known.
            return world.cameraSO.CameraZoom.Value() > 0;
        default:
            return CancelCount(c.hint.kind) > c.baseline;
    }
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
    const bool close = shown >= 0 && shown < int(copies.size()) && copies[size_t(shown)].hint.CloseOnUnpause;
    ReleasePause();
    if (close) {
        world.View().CloseHint();
    }
}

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
        return o.active ? world.camera.WorldToScreen(o.Box(world.level.tilt).Centre()) : std::nullopt;
    }
    if (targetProp >= 0 && targetProp < int(world.level.props.size())) {
        return world.camera.WorldToScreen(world.level.props[size_t(targetProp)].Box(world.level.tilt).Centre());
    }
    return std::nullopt;
}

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
    timeSinceLastHint = world.timer.ElapsedGameTime.Value();
}

// A regular hint may follow only once the last bubble has been gone for the quiet time.
void UIHintsPanel::OnGameTime(double elapsed) {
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
    if (finds > lastFinds && world.cameraSO.IsCameraMoving.Value()) {
        movingFinds += finds - lastFinds;
    }
    lastFinds = finds;
    for (Copy& c : copies) {
        if (!c.live) {
            continue;
        }
        if (c.released >= 0) {
            c.releasedWait -= world.frameTime;
        }
        // Doing what the hint teaches while it waits or shows counts against it.
        const int count = CancelCount(c.hint.kind);
        if (count > c.baseline) {
            c.baseline = count;
            CancelConditionMet(c);
            continue;
        }
        if (c.hint.kind == HintKind::WrongObject && wrongObject >= 0 && !AreConditionsStillValid(c)) {
            wrongObject = -1;
        }
        if (c.silent || !AreConditionsStillValid(c)) {
            continue;
        }
        targetObject = targetProp = -1;
        if (const std::optional<glm::vec2> target = TriggerConditionsMet(c)) {
            ShowHint(c, target);
            return;
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
