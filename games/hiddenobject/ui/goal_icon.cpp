#include "games/hiddenobject/ui/goal_icon.h"

#include <algorithm>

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
    if (tivra::CanvasGroup* g = goalCanvasGroup.TryGet()) {
        g->alpha = initialAlpha;
    }
    SetComplete(false);
    shownCount = 0;
    OnInitialize();
}

void UIGoal::OnInitialize() {
    for (const tivra::Ref<tivra::Image>& mark : indicators) {
        if (tivra::Image* image = mark.TryGet()) {
            image->Owner().SetActive(false);
        }
    }
}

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

void UIGoal::UpdateIndicators(int completedCount) {
    SetComplete(completedCount >= 1);
    while (int(indicators.size()) < completedCount && AddIndicator()) {
    }
    int shown = 0;
    for (const tivra::Ref<tivra::Image>& mark : indicators) {
        const tivra::Image* image = mark.TryGet();
        shown += image && image->Owner().ActiveSelf();
    }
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

void UIGoal::GoalPresentStart() {
    presenting = true;
    if (tivra::SceneObject* root = indicatorsRoot.TryGet()) {
        root->SetActive(false);
    }
}

void UIGoal::GoalPresentEnd() {
    presenting = false;
    if (tivra::SceneObject* root = indicatorsRoot.TryGet()) {
        root->SetActive(true);
    }
}

void UIGoalMeanderTwo::OnInitialize() {
    for (const tivra::Ref<tivra::Image>& mark : indicators) {
        if (tivra::Image* image = mark.TryGet()) {
            tivra::Destroy(&image->Owner());
        }
    }
    indicators.clear();
    for (int m = 0; m < goalCollectTimes; ++m) {
        if (tivra::Image* mark = AddIndicator()) {
            mark->Owner().SetActive(true);
        }
    }
    previousCompletedCount = 0;
    UpdateIndicators(0);
}

void UIGoalMeanderTwo::UpdateIndicators(int completedCount) {
    for (int m = 0; m < int(indicators.size()); ++m) {
        if (tivra::Image* image = indicators[size_t(m)].TryGet()) {
            image->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(m < completedCount ? indicatorTemplate : inactiveSprite);
        }
    }
    SetComplete(completedCount >= goalCollectTimes);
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
        count += Owner().Child(i)->Name() == "GoalBubble";
    }
    return count;
}

}  // namespace Tivra3PrimeHiddenObject
