/*
 * Carries points across the screen as flying numbers and collects them in a bubble that later pops
 * them on to the score. The factory turns game or canvas positions into flyouts and moves them
 * each frame; a flyout rests, flies a curve and runs its listeners on landing. The bubble keeps
 * both a running total, which it counts up to, and the single scores behind it. Pop lands whatever
 * is still on its way, then sends each stored score through the factory as its own flyout.
 * Durations are worked out from a distance passed separately from the drawn path, so where a
 * flyout is drawn and when it lands can differ.
 */
#include "games/hiddenobject/ui/score_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "framework/util/proto_utility.h"
#include "games/common/ui/labels.h"
#include "games/hiddenobject/rules/tuning.h"
#include "games/hiddenobject/ui/hidden_screens.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "sdk/api/tivra3prime_random.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Color;
using tivra::Vec2;

// ---- The flyout ----

Color ScoreFlyout::TextColor(const std::string& text) {
    // The sign is read from the text, so a text that is not a number, such as a time penalty, is
    // coloured by the same rule.
    return !text.empty() && text[0] == '-' ? Color::Hex(0xff8a8a) : Color::Hex(0xc8ffd8);
}

void ScoreFlyout::DisplayScore(Vec2 position, const std::string& shown, Vec2 destination, float timedDistance,
                               Tivra3PrimeAPI::Tivra3PrimeRandom* random) {
    // Two numbers are drawn, speed first and then rest time. Changing their order or number would
    // shift what later draws from the same generator give.
    if (random) {
        moveSpeed += TivProto::ProtoUtility::RandomFloat(*random, -moveSpeedVariation, moveSpeedVariation);
        lifeTime += TivProto::ProtoUtility::RandomFloat(*random, -lifeTimeVariation, lifeTimeVariation);
    }
    if (tivra::Label* t = text.TryGet()) {
        t->SetText(shown);
    }
    startPosition = position;
    targetPosition = destination;
    const float d = glm::length(targetPosition - startPosition);
    // The curve's control point lies a quarter of the distance above the middle. The path itself
    // rises half as far: a level flight of 400 points has its control point 100 up and passes 50
    // above the straight line.
    midPosition = (startPosition + targetPosition) * 0.5f + Vec2(0, 0.25f * d);
    // The duration comes from `timedDistance`, not from the drawn length `d`. The speed is held to
    // at least 1, which rules out a division by zero, and no flight is shorter than 0.2 seconds.
    moveDuration = std::max(0.2f, timedDistance / (std::max(1.0f, moveSpeed) * kPointsPerUnit));
    if (auto* rt = Owner().GetComponent<tivra::RectTransform>()) {
        rt->anchoredPosition = startPosition;
    }
    Owner().SetActive(true);
    timeLeft = lifeTime;
    elapsedMoveTime = 0;
}

bool ScoreFlyout::Step(float delta) {
    if (done) {
        return true;
    }
    if (timeLeft > 0) {
        // Resting and flying do not share a frame: what is left of the frame that ends the rest is
        // dropped, and the flight starts from 0 with the next step.
        timeLeft -= delta;
        if (timeLeft <= 0) {
            // It leaves with a little jolt.
            tivra::PunchScale(&Owner(), {0.12f, 0.12f, 0}, 0.25f);
        }
        return false;
    }
    elapsedMoveTime += delta;
    // A duration of zero gives 2, which counts as past the end. At exactly 1 the flyout is drawn
    // on its target and lands one step later.
    const float t = moveDuration > 0 ? elapsedMoveTime / moveDuration : 2;
    if (t > 1) {
        Arrive();
        return true;
    }
    // A quadratic Bézier curve: it starts at `startPosition`, is drawn towards `midPosition` and
    // ends at `targetPosition`.
    const Vec2 pos = (1 - t) * (1 - t) * startPosition + 2 * (1 - t) * t * midPosition + t * t * targetPosition;
    if (auto* rt = Owner().GetComponent<tivra::RectTransform>()) {
        rt->anchoredPosition = pos;
    }
    return false;
}

void ScoreFlyout::Arrive() {
    if (done) {
        return;
    }
    // Set before the listeners run, so a listener that leads back here cannot land the flyout
    // twice.
    done = true;
    // Moved into a local list, so that the loop below no longer depends on the flyout, which is
    // already marked for destruction.
    std::vector<std::function<void()>> listeners = std::move(OnDestinationReached);
    OnDestinationReached.clear();
    tivra::Destroy(&Owner());
    for (auto& l : listeners) {
        if (l) {
            l();
        }
    }
}

void ScoreFlyout::SkipEffect() {
    if (!done) {
        done = true;
        // Unlike FinishInstantly, skipping drops the listeners: whatever they would have done on
        // landing does not happen.
        OnDestinationReached.clear();
        tivra::Destroy(&Owner());
    }
}

void ScoreFlyout::FinishInstantly() {
    Arrive();
}

// ---- The factory ----

Vec2 ScoreFlyoutFactory::GetValidScreenPosition(glm::vec2 screenPosition) const {
    const HiddenWorld* w = hud ? hud->world.TryGet() : nullptr;
    // A handler set on the factory wins over the world's own areas; with neither, the position is
    // used as it is.
    const ValidAreasHandler* areas = areasHandler ? areasHandler : (w ? &w->tuning->areas : nullptr);
    const glm::vec2 kept = areas ? areas->ScoreFlyoutBounds.ClosestPoint(screenPosition) : screenPosition;
    return HiddenScreens::ColumnToCanvas(kept, w ? w->tuning->column : glm::vec2(540, 1174)) + Vec2(0, 20);
}

Vec2 ScoreFlyoutFactory::GetScorePosition() const {
    return hud ? hud->TargetOf(FlyoutTarget::Score) : Vec2(400, 1092);
}

ScoreFlyout* ScoreFlyoutFactory::SpawnScoreEffect(glm::vec2 screenPosition, FlyoutTarget destination, int score,
                                                  std::function<void()> onFinish) {
    return SpawnScoreEffect(screenPosition, destination, tivra::Format("{0:N0}", score), std::move(onFinish));
}

ScoreFlyout* ScoreFlyoutFactory::SpawnScoreEffect(glm::vec2 screenPosition, FlyoutTarget destination,
                                                  const std::string& text, std::function<void()> onFinish) {
    const Vec2 start = GetValidScreenPosition(screenPosition);
    // Without a display the flyout has nowhere to go, so the target falls back to the start.
    const Vec2 target = hud ? hud->TargetOf(destination) : start;
    // A mistake's seconds are charged as its flyout lands: a notch that moves the clock down must not make that
    // later, so the flight is timed as if the whole screen were safe.
    const float timed = hud ? glm::length(hud->TargetOf(destination, false) - start) : 0;
    return Spawn(start, text, target, timed, std::move(onFinish), kScreenEntryScale / kWorldEntryScale, false);
}

// Takes two starting points: `worldPosition` is where the flyout is drawn, `timedFrom` only serves
// to measure the flight. A shifted layout can so change the path without changing when the points
// land.
ScoreFlyout* ScoreFlyoutFactory::SpawnScoreEffect(Vec2 worldPosition, Vec2 timedFrom, int score,
                                                  std::function<void()> onFinish, bool randomizeFlight) {
    const float timed = hud ? glm::length(hud->TargetOf(FlyoutTarget::Score, false) - timedFrom) : 0;
    return Spawn(worldPosition, tivra::Format("{0:N0}", score), GetScorePosition(), timed, std::move(onFinish), 1,
                 randomizeFlight);
}

ScoreFlyout* ScoreFlyoutFactory::Spawn(Vec2 position, const std::string& text, Vec2 destination, float timedDistance,
                                       std::function<void()> onFinish, float scale, bool randomizeFlight) {
    tivra::SceneObject* layer = canvas.TryGet();
    // Where nothing can be shown the listener runs straight away, so points that are credited on
    // landing are still credited. The null result tells the caller there is no flyout to adjust.
    if (!layer || !hud || !hud->world.TryGet()) {
        if (onFinish) {
            onFinish();
        }
        return nullptr;
    }
    tivra::Ui item = tivra::Ui(layer).Child("Flyout");
    item.At({0, 0}, position, {300, 80});
    item.Rect().pivot = {0.5f, 0.5f};
    const bool minus = !text.empty() && text[0] == '-';
    auto* flyout = item.Object()->AddComponent<ScoreFlyout>();
    flyout->text =
        Tivra3PrimeCommon::BigNumber(item, "Text", text, kTemplateTextSize, ScoreFlyout::TextColor(text),
                                     minus ? Color::Hex(0xff3b3b) : Color::Hex(0x33d17a), tivra::TextAlign::Center);
    item.Object()->SetLocalScale(scale);
    // Attached before the flyout is shown. An empty function is left out of the list.
    if (onFinish) {
        flyout->OnDestinationReached.push_back(std::move(onFinish));
    }
    // The random source is asked for only when the flight is to vary, so fixed flights do not
    // advance it.
    flyout->DisplayScore(position, text, destination, timedDistance,
                         randomizeFlight && randomHolder ? &randomHolder() : nullptr);
    flyouts.push_back(tivra::Ref(flyout));
    return flyout;
}

void ScoreFlyoutFactory::Update(float delta) {
    // Each moves in turn; those that arrive run their listeners after every flyout has moved.
    std::vector<tivra::Ref<ScoreFlyout>> moving = flyouts;
    std::vector<ScoreFlyout*> arrived;
    for (auto& f : moving) {
        ScoreFlyout* flyout = f.TryGet();
        if (!flyout || flyout->Done()) {
            continue;
        }
        // A flyout that would pass its end in this frame is set aside instead of stepped. With
        // 0.45 of 0.5 seconds flown and a frame of 0.1 it lands now; a sum equal to the duration
        // still counts as a move.
        if (!flyout->Flying() || flyout->elapsedMoveTime + delta <= flyout->moveDuration) {
            flyout->Step(delta);
        } else {
            arrived.push_back(flyout);
        }
    }
    // The list is settled before any listener runs. A flyout spawned by a listener is then simply
    // added at the end and first moves in the next frame.
    flyouts.erase(std::remove_if(flyouts.begin(), flyouts.end(),
                                 [&](const tivra::Ref<ScoreFlyout>& f) {
                                     const ScoreFlyout* o = f.TryGet();
                                     return !o || o->Done() ||
                                            std::find(arrived.begin(), arrived.end(), o) != arrived.end();
                                 }),
                  flyouts.end());
    for (ScoreFlyout* f : arrived) {
        f->FinishInstantly();
    }
}

// ---- The bubble ----

float ScoreBubble::DefaultBubbleSize(int points) {
    // Grows from 0.8 at no points to 1.3 at 1500 and stays there; 750 gives 1.05. Negative totals
    // get the smallest size.
    return 0.8f + 0.5f * std::clamp(float(points) / 1500.0f, 0.0f, 1.0f);
}

namespace {

Vec2 Direction(float degrees) {
    // Degrees run from the positive x axis towards the positive y axis: 0 is (1, 0), 90 is (0, 1).
    const float rad = glm::radians(degrees);
    return {std::cos(rad), std::sin(rad)};
}

}  // namespace

std::vector<Vec2> ScoreBubble::SpawnOffsets(size_t count) const {
    std::vector<Vec2> offsets;
    if (count == 0) {
        return offsets;
    }
    // The points leave along an arc from the bubble's upper right round to its left.
    const Vec2 from = Direction(70), to = Direction(180);
    // Measured straight between the two ends, about 1.64 times `spawnDistance` for these angles.
    // SpawnSize measures it the same way, so room and spacing agree.
    const float arc = glm::length(to - from) * spawnDistance;
    const float step = arc / float(count);
    const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    for (size_t i = 0; i < count; ++i) {
        // Each point sits in the middle of an equal share of the arc, so none lands on its ends:
        // three points get 1/6, 1/2 and 5/6.
        const float t = (step / 2 + step * float(i)) / arc;
        // Spherical interpolation between the two directions, which keeps the direction a unit.
        const Vec2 dir = (std::sin((1 - t) * angle) * from + std::sin(t * angle) * to) / std::sin(angle);
        // Neighbours are staggered, even ones nearer and odd ones farther out, which leaves more
        // room between them.
        const float radius = spawnDistance + (i % 2 == 1 ? distanceVariation : -distanceVariation);
        offsets.push_back(dir * radius);
    }
    return offsets;
}

float ScoreBubble::SpawnSize(size_t count) const {
    if (count == 0) {
        return maxSize;
    }
    const float arc = glm::length(Direction(180) - Direction(70)) * spawnDistance;
    // The arc is shared out evenly, so more points mean smaller ones, down to `minSize`; below
    // that they may overlap.
    return std::clamp(arc / float(count), minSize, maxSize);
}

void ScoreBubble::SetSize(float s) {
    // Holds the size without the pressed factor, so pressing and releasing do not add up.
    size = s;
    if (tivra::SceneObject* b = rect.TryGet()) {
        for (const char* part : {"Bubble", "Value"}) {
            if (tivra::SceneObject* o = b->Find(part)) {
                o->SetLocalScale(s * (pressed ? kPressedScale : 1.0f));
            }
        }
    }
}

void ScoreBubble::Initialize(ScoreFlyoutFactory* factory) {
    flyoutFactory = factory;
    targetScore = currentScore = 0;
    // A timer of 1 means there is nothing to count, and Update leaves the text and size alone.
    // Anything below 1 is a count in progress.
    timer = 1;
    scores.clear();
    activeFlyouts.clear();
    showIn = -1;
    StopLoopingSound(countUpSound);
    SetSize(bubbleSizeCurve(0));
    if (tivra::Label* t = scoreText.TryGet()) {
        t->SetText("");
        t->style.color = positiveScoreColor;
    }
}

void ScoreBubble::SpawnDelayed() {
    // A positive value is a running wait; AddScore, Pop and Initialize set it to -1 to call the
    // wait off.
    showIn = autoSpawnDelay;
}

void ScoreBubble::AddScore(int score) {
    // Starts the count again from the number now shown, so a score that comes in mid-count bends
    // the count and does not jump.
    timer = 0;
    targetScore += score;
    // Kept singly as well as in the sum, because Pop sends out one flyout for each.
    scores.push_back(score);
    showIn = -1;  // a show still waiting is not needed
    if (tivra::SceneObject* b = rect.TryGet()) {
        b->SetActive(true);
        tivra::PunchScale(b, {0.15f, 0.15f, 0}, 0.3f);
    }
    HiddenWorld* w = hud ? hud->world.TryGet() : nullptr;
    // One loop serves a whole run of scores: it starts only when none is held, and Update stops it
    // once the count is complete.
    if (w && !countUpSound) {
        w->audio.Sound2DLoopingEvent.Raise(w->audioConfig.SoundBubbleLoopGameplay,
                                           [this](LoopingSound loop) { countUpSound = loop; });
    }
}

void ScoreBubble::RegisterFlyout(ScoreFlyout* flyout) {
    if (!flyout) {
        return;
    }
    // A flyout already known is not added again, so the list holds each one once.
    for (auto& f : activeFlyouts) {
        if (f.TryGet() == flyout) {
            return;
        }
    }
    activeFlyouts.push_back(tivra::Ref(flyout));
}

void ScoreBubble::BubblePressed() {
    if (!pressed) {
        pressed = true;
        // The size itself is unchanged; the call only applies the pressed factor to the parts.
        SetSize(size);
    }
}

void ScoreBubble::BubbleReleased() {
    if (pressed) {
        pressed = false;
        SetSize(size);
    }
}

void ScoreBubble::Update(float delta) {
    if (showIn > 0) {
        // The wait ends on the frame that takes it to 0 or below, and the bubble then appears with
        // its sound once.
        showIn -= delta;
        if (showIn <= 0) {
            if (tivra::SceneObject* b = rect.TryGet()) {
                b->SetActive(true);
            }
            if (hud) {
                hud->PlaySound("SoundNarwhalBubbleAppears");
            }
        }
    }
    if (timer >= 1) {
        return;
    }
    // The count takes half a second whatever the amount.
    timer = std::min(1.0f, timer + 2 * delta);
    // Closes a growing part of the gap that is left. From 0 to 100 in frames of 0.1 seconds it
    // shows 20, 52, 80, 96 and 100; at a timer of 1 the whole gap is closed, so rounding down on
    // the way leaves no remainder.
    currentScore = int(float(currentScore) + float(targetScore - currentScore) * timer);
    if (tivra::Label* t = scoreText.TryGet()) {
        t->SetText(tivra::Format("{0:N0}", currentScore));
        t->style.color = currentScore < 0 ? negativeScoreColor : positiveScoreColor;
    }
    // The size eases in the same way, towards the size that fits the number now shown.
    SetSize(size + (bubbleSizeCurve(currentScore) - size) * timer);
    if (timer >= 1) {
        StopLoopingSound(countUpSound);
    }
}

void ScoreBubble::FinishFlyouts() {
    // Taken out of the member first, so that a listener which registers another flyout on landing
    // does not change the list being walked.
    std::vector<tivra::Ref<ScoreFlyout>> landing = std::move(activeFlyouts);
    activeFlyouts.clear();
    for (auto& f : landing) {
        if (ScoreFlyout* flyout = f.TryGet(); flyout && !flyout->Done()) {
            flyout->FinishInstantly();
        }
    }
}

void ScoreBubble::Pop(std::function<void()> onFinish) {
    // What still flies to the bubble lands now, then its points fly on to the score.
    FinishFlyouts();
    // Read after the landings, because their listeners may still add to the total.
    currentScore = targetScore;
    timer = 1;
    if (tivra::Label* t = scoreText.TryGet()) {
        t->SetText(tivra::Format("{0:N0}", currentScore));
    }
    showIn = -1;
    StopLoopingSound(countUpSound);
    // The points leave before the bubble is reset and hidden. The stored scores stay in place;
    // Initialize is what empties them.
    SpawnBubbles(std::move(onFinish));
    SetSize(bubbleSizeCurve(0));
    if (tivra::SceneObject* b = rect.TryGet()) {
        b->SetActive(false);
    }
}

// `onFinish` is handed to each point and runs once per landing, not once for the whole pop: three
// scores give three calls, and no scores give none.
void ScoreBubble::SpawnBubbles(std::function<void()> onFinish) {
    if (scores.empty()) {
        return;
    }
    if (hud) {
        hud->PlaySound("SoundNarwhalBubblePop");
    }
    const std::vector<Vec2> offsets = SpawnOffsets(scores.size());
    const float each = SpawnSize(scores.size());
    const Vec2 middle = hud ? hud->TargetOf(FlyoutTarget::Bubble) : Vec2(0);
    // The bubble's place used for timing only; both places get the same offsets below.
    const Vec2 timedMiddle = hud ? hud->TargetOf(FlyoutTarget::Bubble, false) : Vec2(0);
    // A popped point stands as large as its room on the arc, against the template's size at its entry's scale.
    const float scale = each / (maxSize * ScoreFlyoutFactory::kWorldEntryScale);
    const Vec2 down(0, 0.2f * ScoreFlyout::kPointsPerUnit);
    for (size_t i = 0; i < scores.size(); ++i) {
        if (!flyoutFactory) {
            // With no factory there is no flight to wait for, so each score reports at once.
            if (onFinish) {
                onFinish();
            }
            continue;
        }
        ScoreFlyout* f = flyoutFactory->SpawnScoreEffect(middle + offsets[i] - down, timedMiddle + offsets[i] - down,
                                                         scores[i], onFinish, true);
        // A null result means the factory has already run `onFinish`. Otherwise this size replaces
        // the one the factory set.
        if (f) {
            f->Owner().SetLocalScale(scale);
        }
    }
}

}  // namespace Tivra3PrimeHiddenObject
