/*
 * Draws one goal's icon: its picture and frame, the marks for its finds, and the fades and bubbles
 * that go with them. Initialize readies a reused icon for a new goal, GoalPresentStart and
 * GoalPresentEnd fade it in during a set's entrance, and UpdateIndicators reports its finds. An
 * icon has a single fade slot, advanced by OnUpdate in real time, so a new fade replaces the
 * running one. UIGoalMeanderTwo changes how marks behave, with one standing for each find asked
 * from the start.
 */
#include "games/hiddenobject/ui/goal_icon.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Color;
using tivra::Vec2;

void UIGoal::Initialize(const std::string& sprite, float scale, float initialAlpha, int id) {
    ID = id;
    if (tivra::Image* p = goalImage.TryGet()) {
        p->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(sprite);
        p->Owner().SetLocalScale({scale, scale, 1});
    }
    // Picture and frame have separate groups because they appear at different times:
    // GoalPresentStart fades in the picture, and GoalPresentEnd brings the frame as the icon
    // drops.
    if (tivra::CanvasGroup* g = goalCanvasGroup.TryGet()) {
        g->alpha = initialAlpha;
    }
    if (tivra::CanvasGroup* g = outlineCanvasGroup.TryGet()) {
        g->alpha = initialAlpha;
    }
    SetComplete(false);
    SetFill(true);
    shownCount = 0;
    // A fresh goal stops what the icon was running for the last one.
    fade = Fade{};
    // Clearing the fade discards its callback without running it. If that was the one from
    // GoalPresentEnd, nothing else would reset this flag.
    presenting = false;
    OnInitialize();
}

void UIGoal::SetFill(bool on) {
    if (tivra::Image* f = fill.TryGet()) {
        f->Owner().SetActive(on);
    }
}

// A fade replaced by this one loses its callback uncalled. A negative time is raised to 0, because
// OnUpdate reads a negative time as no fade at all.
void UIGoal::CanvasGroupFade(tivra::Ref<tivra::CanvasGroup> group, float alphaFrom, float alphaTo, Vec2 backgroundFrom,
                             Vec2 backgroundTo, float time, std::function<void()> then) {
    fade = Fade{std::move(group),     alphaFrom, alphaTo,        backgroundFrom, backgroundTo,
                std::max(time, 0.0f), 0,         std::move(then)};
    // The starting values are applied now, so the old alpha isn't seen until the next update.
    ApplyFade(0);
    // A fade of no time ends as it starts.
    if (fade.time <= 0) {
        OnUpdate();
    }
}

void UIGoal::ApplyFade(float t) {
    if (tivra::CanvasGroup* g = fade.group.TryGet()) {
        g->alpha = fade.alphaFrom + (fade.alphaTo - fade.alphaFrom) * t;
    }
    // The background moves only as a panel of its own: the icon's own rectangle keeps its slot in the strip.
    if (tivra::Image* b = background.TryGet(); b && &b->Owner() != &Owner()) {
        if (auto* rt = b->Owner().GetComponent<tivra::RectTransform>()) {
            rt->anchorMax = fade.backgroundFrom + (fade.backgroundTo - fade.backgroundFrom) * t;
        }
    }
}

void UIGoal::OnUpdate() {
    if (fade.time < 0) {
        return;
    }
    fade.elapsed += tivra::Time::UnscaledDeltaTime();
    if (fade.elapsed < fade.time) {
        ApplyFade(std::clamp(fade.elapsed / fade.time, 0.0f, 1.0f));
        return;
    }
    ApplyFade(1);
    // The callback is moved out and the fade reset before it runs, so it may start another fade.
    // Reset afterwards, that new fade would be wiped.
    std::function<void()> then = std::move(fade.then);
    fade = Fade{};
    if (then) {
        then();
    }
}

// Marks are hidden and kept for the next goal; UpdateIndicators shows as many as it needs.
void UIGoal::OnInitialize() {
    for (const tivra::Ref<tivra::Image>& mark : indicators) {
        if (tivra::Image* image = mark.TryGet()) {
            image->Owner().SetActive(false);
        }
    }
}

// Returns null without a marks' root, which is also what ends the loop in UpdateIndicators that
// adds marks.
tivra::Image* UIGoal::AddIndicator() {
    tivra::SceneObject* root = indicatorsRoot.TryGet();
    if (!root) {
        return nullptr;
    }
    tivra::Ui mark = tivra::Ui(root).Child("Mark");
    // The marks stand in a row under the frame, the row kept centred as it grows.
    mark.At({0.5f, 0.5f}, {0, 0}, {12, 12});
    auto image = mark.Add<tivra::Image>();
    image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(indicatorTemplate);
    image->raycastTarget = false;
    // A new mark shows once the find it stands for is shown.
    mark.Object()->SetActive(false);
    indicators.push_back(image);
    const int count = int(indicators.size());
    for (int m = 0; m < count; ++m) {
        if (auto* rt = indicators[size_t(m)].TryGet()
                           ? indicators[size_t(m)]->Owner().GetComponent<tivra::RectTransform>()
                           : nullptr) {
            // Every mark is placed anew, as the centre shifts when one is added: two stand at -7
            // and 7, three at -14, 0 and 14.
            rt->anchoredPosition = {(float(m) - float(count - 1) * 0.5f) * 14, 0};
        }
    }
    return image.TryGet();
}

void UIGoal::SetComplete(bool complete) {
    if (tivra::Image* f = Outline.TryGet()) {
        f->color = complete ? completedColor : defaultColor;
    }
    if (tivra::Image* p = goalImage.TryGet()) {
        p->color = complete ? tivra::Color(1, 1, 1, 0.45f) : tivra::Color::White();
    }
}

// Here a single find completes the goal, and marks are added as further finds come in.
void UIGoal::UpdateIndicators(int completedCount) {
    SetComplete(completedCount >= 1);
    SetFill(completedCount < 1);
    while (int(indicators.size()) < completedCount && AddIndicator()) {
    }
    int shown = 0;
    for (const tivra::Ref<tivra::Image>& mark : indicators) {
        const tivra::Image* image = mark.TryGet();
        // The mark's own flag is read, so hiding the marks' root during the entrance doesn't make
        // them count as unshown.
        shown += image && image->Owner().ActiveSelf();
    }
    // Bubbles rise once per increase, not on each call. shownCount covers an icon without marks,
    // where shown stays 0 and would set them off every time.
    if (std::max(shown, shownCount) < completedCount) {
        Bubbles();
    }
    shownCount = completedCount;
    for (int m = 0; m < int(indicators.size()); ++m) {
        if (tivra::Image* image = indicators[size_t(m)].TryGet()) {
            image->Owner().SetActive(m < completedCount);
        }
    }
}

void UIGoal::GoalPresentStart(float duration) {
    presenting = true;
    if (tivra::SceneObject* root = indicatorsRoot.TryGet()) {
        root->SetActive(false);
    }
    CanvasGroupFade(goalCanvasGroup, 0, 1, {1, 1}, {1, 1}, duration);
}

void UIGoal::GoalPresentEnd(float duration) {
    CanvasGroupFade(outlineCanvasGroup, 0, 1, {1, 1}, {1, 0.2f}, duration, [this] {
        presenting = false;
        if (tivra::SceneObject* root = indicatorsRoot.TryGet()) {
            root->SetActive(true);
        }
    });
}

// Marks are rebuilt because goals can ask different numbers of finds. goalCollectTimes is read at
// this point, so a later change to it adds or removes no marks until the next Initialize.
void UIGoalMeanderTwo::OnInitialize() {
    for (const tivra::Ref<tivra::Image>& mark : indicators) {
        if (tivra::Image* image = mark.TryGet()) {
            tivra::Destroy(&image->Owner());
        }
    }
    indicators.clear();
    for (int m = 0; m < goalCollectTimes; ++m) {
        if (tivra::Image* mark = AddIndicator()) {
            // AddIndicator leaves a mark hidden, but here the marks still to be earned are visible
            // too.
            mark->Owner().SetActive(true);
        }
    }
    previousCompletedCount = 0;
    UpdateIndicators(0);
}

// Marks change picture instead of appearing. With 3 finds asked and 2 made, two carry the found
// picture, one the inactive one, and the goal isn't complete yet.
void UIGoalMeanderTwo::UpdateIndicators(int completedCount) {
    for (int m = 0; m < int(indicators.size()); ++m) {
        if (tivra::Image* image = indicators[size_t(m)].TryGet()) {
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(m < completedCount ? indicatorTemplate : inactiveSprite);
        }
    }
    SetComplete(completedCount >= goalCollectTimes);
    SetFill(completedCount < goalCollectTimes);
    if (completedCount > previousCompletedCount) {
        Bubbles();
    }
    previousCompletedCount = completedCount;
}

void UIGoal::Bubbles() {
    tivra::SceneObject* root = &Owner();
    const auto* rt = root->GetComponent<tivra::RectTransform>();
    if (!rt) {
        return;
    }
    const float size = rt->Rect().width;
    tivra::PunchScale(root, {0.18f, 0.18f, 0}, 0.35f);
    // Six bubbles of three sizes rise from along the icon's foot, drifting apart and fading as they go.
    constexpr int kBubbles = 6;
    for (int b = 0; b < kBubbles; ++b) {
        tivra::Ui bubble = tivra::Ui(root).Child("GoalBubble");
        // Runs from about -0.42 to 0.42 over the six. On an icon 100 wide they start between -33
        // and 33 across and 30 below the centre, 14, 19 or 24 in size.
        const float across = (float(b) + 0.5f) / float(kBubbles) - 0.5f;
        const float d = size * (0.14f + 0.05f * float(b % 3));
        const Vec2 from{across * size * 0.8f, -size * 0.3f};
        bubble.At({0.5f, 0.5f}, from, {d, d});
        tivra::Image* image = bubble.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("fx_bubble"), "Bubble").TryGet();
        image->raycastTarget = false;
        tivra::SceneObject* o = bubble.Object();
        auto* brt = o->GetComponent<tivra::RectTransform>();
        const float rise = size * (0.7f + 0.12f * float((b * 5) % 4)), drift = across * size * 0.5f;
        const float wait = 0.04f * float(b % 3);
        tivra::TweenProgress(o, 0.6f + wait, [brt, image, from, rise, drift, wait](float k) {
            // The wait is part of the tween's length, so t stays at 0, with the bubble invisible,
            // until it has passed. The rise then takes the same 0.6 seconds for all six.
            const float t = std::clamp((k * (0.6f + wait) - wait) / 0.6f, 0.0f, 1.0f);
            if (brt) {
                brt->anchoredPosition = from + Vec2(drift * t, rise * t);
            }
            image->color.a = t <= 0 ? 0 : 0.9f * (1 - t * t);
        }).OnComplete([o] { tivra::Destroy(o); });
    }
}

int UIGoal::BubblesShowing() const {
    int count = 0;
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        // Counts by name, so this string has to match the one Bubbles() gives its children.
        count += Owner().Child(i)->Name() == "GoalBubble";
    }
    return count;
}

}  // namespace Tivra3PrimeHiddenObject
