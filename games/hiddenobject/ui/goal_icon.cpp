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

void UIGoal::Initialize(const std::string& sprite, float initialAlpha, int id) {
    ID = id;
    previousCompletedCount = 0;
    if (tivra::Image* p = goalImage.TryGet()) {
        p->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(sprite);
    }
    if (tivra::CanvasGroup* g = goalCanvasGroup.TryGet()) {
        g->alpha = initialAlpha;
    }
    UpdateIndicators(0);
}

void UIGoal::UpdateIndicators(int completedCount) {
    if (completedCount > previousCompletedCount) {
        Bubbles();
    }
    previousCompletedCount = completedCount;
    const bool complete = completedCount >= int(indicators.size());
    for (int m = 0; m < int(indicators.size()); ++m) {
        if (tivra::Image* image = indicators[size_t(m)].TryGet()) {
            image->color = m < completedCount ? completedColor : Color(1, 1, 1, 0.25f);
        }
    }
    if (tivra::Image* f = background.TryGet()) {
        f->color = complete ? completedColor : defaultColor;
    }
    if (tivra::Image* p = goalImage.TryGet()) {
        p->color = complete ? Color(1, 1, 1, 0.45f) : Color::White();
    }
}

void UIGoal::GoalPresentStart() {
    presenting = true;
    for (const tivra::Ref<tivra::Image>& mark : indicators) {
        if (tivra::Image* image = mark.TryGet()) {
            image->Owner().SetActive(false);
        }
    }
}

void UIGoal::GoalPresentEnd() {
    presenting = false;
    for (const tivra::Ref<tivra::Image>& mark : indicators) {
        if (tivra::Image* image = mark.TryGet()) {
            image->Owner().SetActive(true);
        }
    }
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
