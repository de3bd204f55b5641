#include "games/slotsdice/ui/tooltip_ui.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/move_to_position.h"

namespace Tivra3PrimeSlotsDice {

bool TooltipUI::Listed(const std::string& headerKey) const {
    return std::find(tooltipHeaders.begin(), tooltipHeaders.end(), headerKey) != tooltipHeaders.end();
}

void TooltipUI::ShowLast() {
    if (tooltipHeaders.empty()) {
        return;
    }
    auto text = [&](const std::string& key) { return key.empty() ? key : translate ? translate(key) : key; };
    if (tivra::Label* h = header.TryGet()) {
        h->SetText(text(tooltipHeaders.back()));
    }
    if (tivra::Label* b = body.TryGet()) {
        b->SetText(text(tooltipBodies.back()));
    }
}

MoveToPosition* TooltipUI::Mover() {
    if (!moveToPosition) {
        auto* mover = Owner().AddComponent<MoveToPosition>();
        mover->mode = MoveToPosition::TransitionMode::ExponentialFixedSlowOut;
        mover->startPosition.position = hiddenPosition;
        mover->endPosition.position = shownPosition;
        mover->targetObject = bubble;
        mover->duration = slideTime;
        moveToPosition = tivra::Ref<MoveToPosition>(mover);
    }
    MoveToPosition* mover = moveToPosition.TryGet();
    if (mover && !mover->completionCallback) {
        // A panel that has slid out hides.
        mover->completionCallback = [self = tivra::Ref<TooltipUI>(this)] {
            TooltipUI* t = self.TryGet();
            tivra::RectTransform* rect = t ? t->bubble.TryGet() : nullptr;
            if (rect && !t->isAnimating) {
                rect->Owner().SetActive(false);
            }
        };
    }
    return mover;
}

void TooltipUI::Slide(bool in) {
    ++slides;
    if (tivra::RectTransform* rect = bubble.TryGet()) {
        rect->Owner().SetActive(true);
    }
    // The same forward slide both ways, over the markers swapped for the way out.
    if (MoveToPosition* mover = Mover()) {
        mover->CheckReverse(in);
        mover->Enable(true, true);
    }
}

void TooltipUI::ActivateTooltip(const std::string& headerKey, const std::string& bodyKey) {
    if (!Listed(headerKey)) {
        tooltipHeaders.push_back(headerKey);
        tooltipBodies.push_back(bodyKey);
    }
    ShowLast();
    if (tooltipHeaders.size() > 1) {
        // Already in: it stands where it shows, with no new slide.
        if (tivra::RectTransform* rect = bubble.TryGet()) {
            rect->Owner().SetActive(true);
        }
        if (MoveToPosition* mover = Mover()) {
            mover->SetEndPosition();
        }
    } else if (!isAnimating) {
        isAnimating = true;
        Slide(true);
    }
}

void TooltipUI::DeactivateTooltip(const std::string& headerKey, const std::string& bodyKey) {
    auto it = std::find(tooltipHeaders.begin(), tooltipHeaders.end(), headerKey);
    if (it != tooltipHeaders.end()) {
        tooltipBodies.erase(tooltipBodies.begin() + (it - tooltipHeaders.begin()));
        tooltipHeaders.erase(it);
    }
    if (!tooltipHeaders.empty()) {
        ShowLast();
    } else if (isAnimating) {
        Slide(false);
        isAnimating = false;
    }
}

void UITooltipEffect::Layout(const Tooltip& tooltip) {
    if (tivra::Label* c = content.TryGet()) {
        c->SetText(tooltip.content);
        if (auto* rect = c->Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = tooltip.bubbleOffsetFromParent;
        }
    }
    if (tivra::RectTransform* b = bubbleRect.TryGet()) {
        b->anchoredPosition = tooltip.bubbleOffsetFromParent;
        b->Owner().SetLocalScale(tivra::Vec3(tooltip.bubbleScale.x, tooltip.bubbleScale.y, 0));
    }
    if (tivra::RectTransform* t = tailRect.TryGet()) {
        t->anchoredPosition = tooltip.tailOffsetFromParent + tooltip.bubbleOffsetFromParent;
        t->Owner().SetLocalScale(tivra::Vec3(tooltip.tailScale.x, tooltip.tailScale.y, 0));
        t->Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, tooltip.tailRotationalOffset}));
    }
}

Tivra3PrimeCommon::Callout* UITooltipManager::BuildBubble(tivra::Ui parent) {
    tivra::Ui root = parent.Child("TooltipBubble");
    root.At({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto effect = root.Add<UITooltipEffect>();
    effect->duration = 2;
    const tivra::Color cream = tivra::Color::Hex(0xfff7e6);
    tivra::Ui bubble = root.Child("Bubble");
    bubble.At({0.5f, 0.5f}, {0, 0}, {120, 56});
    bubble.Box({.top = cream, .bottom = tivra::Color::Hex(0xf3e3c0), .radius = 16, .shadow = true})->raycastTarget =
        false;
    effect->bubbleRect = tivra::Ref(&bubble.Rect());
    tivra::Ui tail = root.Child("Tail");
    tail.At({0.5f, 0.5f}, {0, 0}, {28, 28});
    tail.Box({.top = cream, .bottom = cream, .radius = 4})->raycastTarget = false;
    tail.Object()->SetSiblingIndex(0);
    effect->tailRect = tivra::Ref(&tail.Rect());
    effect->content =
        Tivra3PrimeCommon::TextLabel(root.Child("Content").At({0.5f, 0.5f}, {0, 0}, {220, 50}), "Text", "", 18,
                                     tivra::Color::Hex(0x1c1033), tivra::TextAlign::Center, tivra::FontWeight::Bold);
    return effect.TryGet();
}

UITooltipEffect* UITooltipManager::Spawn(const std::string& name,
                                         const Tivra3PrimeCommon::CalloutManager::Template& make,
                                         tivra::SceneObject* parent, const Tooltip& tooltip) {
    ClearTooltips();
    Tivra3PrimeCommon::CalloutManager* c = callouts.TryGet();
    if (!c) {
        return nullptr;
    }
    auto* effect = dynamic_cast<UITooltipEffect*>(c->Spawn(name, make, parent));
    if (effect) {
        effect->Layout(tooltip);
        activeTooltips.emplace_back(effect);
    }
    return effect;
}

void UITooltipManager::ClearTooltips() {
    for (const tivra::Ref<UITooltipEffect>& ref : activeTooltips) {
        if (UITooltipEffect* effect = ref.TryGet(); effect && effect->Owner().ActiveSelf()) {
            effect->Clear();
        }
    }
    activeTooltips.clear();
}

size_t UITooltipManager::Active() const {
    return size_t(std::count_if(activeTooltips.begin(), activeTooltips.end(), [](const auto& ref) {
        const UITooltipEffect* e = ref.TryGet();
        return e && e->Owner().ActiveSelf();
    }));
}

}  // namespace Tivra3PrimeSlotsDice
