#include "games/hiddenobject/world/hints.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "games/hiddenobject/world/hidden_world.h"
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
    HintSO& zoom = add(HintKind::Zoom, "HintZoom", "Hold a finger still to zoom in, drag to look around.");
    zoom.ShowAfterTime = 25;
    zoom.UseRoundTime = false;
    zoom.ShowAfterRound = rounds ? 1 : 0;
    HintSO& button = add(HintKind::ModeButton, rounds ? "HintSkip" : "HintFaster",
                         rounds ? "Stuck? SKIP moves on to the next round." : "Hold FASTER to speed up the current.");
    button.ShowAfterTime = rounds ? 30 : 15;
    button.ShowAfterRound = rounds ? 2 : 0;
    button.UseRoundTime = rounds;
    return hints;
}

HintsPanel::~HintsPanel() {
    Stop();
}

int HintsPanel::Stored(const std::string& key) {
    auto sdk = Tivra3Prime::Instance();
    return sdk ? sdk->GetLocalStorage().GetInt(key, 0, StorageScope::None) : 0;
}

int HintsPanel::Increment(const std::string& key) {
    const int next = Stored(key) + 1;
    if (auto sdk = Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, next, StorageScope::None);
    }
    return next;
}

void HintsPanel::Start() {
    Stop();
    canShowRegular = canShowMandatory = true;
    timeSinceLastHint = 0;
    copies.clear();
    for (const HintSO& h : HintsOfMode(world.mode->GameModeName())) {
        if (Stored(ShownKey(h.StorageKey)) < h.ShowTimesTotal &&
            Stored(CanceledKey(h.StorageKey)) < h.CancelTimesTotal) {
            Copy c;
            c.hint = h;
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
    endToken = world.flow.GameEndedEvent.Add([this] {
        Increment(kGameCount);
        Stop();
    });
    running = true;
}

void HintsPanel::Stop() {
    if (clickToken >= 0) {
        world.input.HiddenObjectClicked.Remove(clickToken);
        world.input.OnHoldStarted.Remove(zoomToken);
        world.input.OnPinchStarted.Remove(pinchToken);
        world.flow.GameEndedEvent.Remove(endToken);
        clickToken = zoomToken = pinchToken = endToken = -1;
    }
    running = false;
    copies.clear();
}

double HintsPanel::ElapsedTime(const Copy& c) const {
    return c.hint.UseRoundTime ? world.timer.ElapsedRoundTime.Value() : world.timer.ElapsedGameTime.Value();
}

bool HintsPanel::GateOpen(const Copy& c) const {
    const int roundCondition = c.hint.ShowAfterRound + c.shownInRound + c.hint.CanShowAgainAfterRounds;
    const bool canShow = c.hint.IsMandatory ? canShowMandatory : canShowRegular;
    return world.flow.CurrentRound.Value() >= roundCondition && ElapsedTime(c) >= c.hint.ShowAfterTime &&
           (c.hint.ShowWhileMoving || !world.cameraSO.IsCameraMoving.Value()) && canShow &&
           world.timer.ElapsedGameTime.Value() >= c.readyAt;
}

int HintsPanel::CancelCount(HintKind kind) const {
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
        default:
            return 0;
    }
}

void HintsPanel::CancelConditionMet(Copy& c) {
    c.cancelTimes += 1;
    const int total = Increment(CanceledKey(c.hint.StorageKey));
    if (c.cancelTimes >= c.hint.CancelTimesPerGame || total >= c.hint.CancelTimesTotal) {
        c.live = false;
    }
}

std::optional<glm::vec2> HintsPanel::Trigger(Copy& c) {
    // The polling kinds look at most every tenth of a second of their clock.
    const double elapsed = ElapsedTime(c);
    std::vector<int> candidates;
    const GoalList goals = world.flow.CurrentGoals.Value();
    switch (c.hint.kind) {
        case HintKind::Goal:
        case HintKind::Treasure:
        case HintKind::PowerUp: {
            if (elapsed < c.lastCheckTime + 0.1) {
                return std::nullopt;
            }
            c.lastCheckTime = elapsed;
            for (int object : world.mode->GetObjects(2)) {
                const HiddenObjectInfo& k = world.level.objects[size_t(object)].ObjectInfo;
                const bool take = c.hint.kind == HintKind::Goal
                                      ? std::any_of(goals.begin(), goals.end(),
                                                    [&](const GoalPtr& g) { return g->GoalInfo.Id == k.Id; })
                                  : c.hint.kind == HintKind::Treasure ? k.Id == kBonusObjectId
                                                                      : k.powerUp != PowerUpKind::None;
                if (take) {
                    candidates.push_back(object);
                }
            }
            break;
        }
        case HintKind::Interactive: {
            if (elapsed < c.lastCheckTime + 0.1) {
                return std::nullopt;
            }
            c.lastCheckTime = elapsed;
            for (int prop : world.mode->GetObjectsProps()) {
                if (!world.level.props[size_t(prop)].interacted) {
                    const std::optional<glm::vec2> s =
                        world.camera.WorldToScreen(world.level.props[size_t(prop)].Box(world.level.tilt).Centre());
                    if (s) {
                        return s;
                    }
                }
            }
            return std::nullopt;
        }
        case HintKind::WrongObject: {
            if (wrongObject < 0) {
                return std::nullopt;
            }
            const int object = wrongObject;
            wrongObject = -1;
            return world.camera.WorldToScreen(world.level.objects[size_t(object)].Box(world.level.tilt).Centre());
        }
        case HintKind::ModeButton:
            return glm::vec2(470, 110);
        case HintKind::Zoom:
        case HintKind::Plain:
        case HintKind::Duplicate:
            return world.tuning->areas.valid.centre;
    }
    // The closest to the camera's spot.
    int best = -1;
    float bestDistance = 0;
    for (int object : candidates) {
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
    return world.camera.WorldToScreen(world.level.objects[size_t(best)].Box(world.level.tilt).Centre());
}

void HintsPanel::Show(Copy& c, std::optional<glm::vec2> target) {
    c.showTimes += 1;
    c.shownInRound = world.flow.CurrentRound.Value();
    shown = int(&c - copies.data());
    canShowRegular = canShowMandatory = false;
    Increment(ShownKey(c.hint.StorageKey));
    world.audio.Play(world.audioConfig.SoundPopupMessage);
    world.View().ShowHint(c.hint.message, target, c.hint.IsPositive, c.hint.Duration);
    if (c.showTimes >= c.hint.ShowTimesPerGame) {
        c.live = false;
    } else {
        c.readyAt = world.timer.ElapsedGameTime.Value() + c.hint.CanShowAgainAfterTime;
    }
}

bool HintsPanel::EarlyCloseReason() const {
    if (shown < 0 || shown >= int(copies.size())) {
        return false;
    }
    const Copy& c = copies[size_t(shown)];
    return c.hint.kind != HintKind::WrongObject && c.hint.kind != HintKind::Plain &&
           CancelCount(c.hint.kind) > c.baseline;
}

void HintsPanel::Closed() {
    shown = -1;
    canShowMandatory = true;
    timeSinceLastHint = world.timer.ElapsedGameTime.Value();
}

void HintsPanel::Update() {
    if (!running || world.IsGameOver()) {
        return;
    }
    if (!canShowRegular && canShowMandatory && shown < 0 &&
        world.timer.ElapsedGameTime.Value() > timeSinceLastHint + minTimeBetweenHints) {
        canShowRegular = true;
    }
    for (Copy& c : copies) {
        if (!c.live) {
            continue;
        }
        // Doing what the hint teaches while it waits or shows counts against it.
        const int count = CancelCount(c.hint.kind);
        if (count > c.baseline) {
            c.baseline = count;
            CancelConditionMet(c);
            continue;
        }
        if (c.hint.kind == HintKind::WrongObject && wrongObject >= 0 && !GateOpen(c)) {
            wrongObject = -1;
        }
        if (!GateOpen(c)) {
            continue;
        }
        if (const std::optional<glm::vec2> target = Trigger(c)) {
            Show(c, target);
            return;
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
