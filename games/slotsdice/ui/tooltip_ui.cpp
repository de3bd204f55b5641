/*
 * Runs a sliding explanation panel with stacked entries, and places speech bubbles taken from a
 * callout manager. The panel keeps header and body keys in two parallel lists that must change
 * together; the last pair is what the labels show. It slides in for the first entry and out after
 * the last, with m_isAnimating true from the start of the one until the other has been started.
 * The bubble side clears the old bubble, spawns a callout, lays it out from a Tooltip and keeps a
 * reference for later clearing.
 */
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
    return std::find(m_tooltipHeaders.begin(), m_tooltipHeaders.end(), headerKey) != m_tooltipHeaders.end();
}

void TooltipUI::ShowLast() {
    if (m_tooltipHeaders.empty()) {
        return;
    }
    // An empty key stays empty text and is never passed to translate.
    auto text = [&](const std::string& key) { return key.empty() ? key : translate ? translate(key) : key; };
    if (tivra::Label* h = m_header.TryGet()) {
        h->SetText(text(m_tooltipHeaders.back()));
    }
    if (tivra::Label* b = m_body.TryGet()) {
        b->SetText(text(m_tooltipBodies.back()));
    }
}

MoveToPosition* TooltipUI::Mover() {
    // A mover supplied by the scene keeps its own mode, markers and duration; the fields of this
    // component are copied just into one made here.
    if (!m_moveToPosition) {
        auto* mover = Owner().AddComponent<MoveToPosition>();
        mover->mode = MoveToPosition::TransitionMode::ExponentialFixedSlowOut;
        mover->startPosition.position = hiddenPosition;
        mover->endPosition.position = shownPosition;
        mover->targetObject = m_bubble;
        mover->duration = slideTime;
        m_moveToPosition = tivra::Ref<MoveToPosition>(mover);
    }
    MoveToPosition* mover = m_moveToPosition.TryGet();
    // Filled in when empty, so a callback set elsewhere on the mover is left in place.
    if (mover && !mover->completionCallback) {
        // A panel that has slid out hides.
        mover->completionCallback = [self = tivra::Ref<TooltipUI>(this)] {
            TooltipUI* t = self.TryGet();
            tivra::RectTransform* rect = t ? t->m_bubble.TryGet() : nullptr;
            // The same callback serves both directions. The flag is true while the panel is meant
            // to be in, so the end of a slide in, or an entry added during the slide out, does not
            // hide it.
            if (rect && !t->m_isAnimating) {
                rect->Owner().SetActive(false);
            }
        };
    }
    return mover;
}

void TooltipUI::Slide(bool in) {
    ++slides;
    // An earlier slide out may have left the panel inactive, so it is switched on before the mover
    // starts.
    if (tivra::RectTransform* rect = m_bubble.TryGet()) {
        rect->Owner().SetActive(true);
    }
    // The same forward slide both ways, over the markers swapped for the way out.
    if (MoveToPosition* mover = Mover()) {
        mover->CheckReverse(in);
        mover->Enable(true, true);
    }
}

void TooltipUI::ActivateTooltip(const std::string& headerKey, const std::string& bodyKey) {
    // The header alone identifies an entry. One already listed keeps its place and its first body:
    // with A then B listed, activating A again still shows B.
    if (!Listed(headerKey)) {
        m_tooltipHeaders.push_back(headerKey);
        m_tooltipBodies.push_back(bodyKey);
    }
    ShowLast();
    if (m_tooltipHeaders.size() > 1) {
        // Already in: it stands where it shows, with no new slide.
        if (tivra::RectTransform* rect = m_bubble.TryGet()) {
            rect->Owner().SetActive(true);
        }
        if (MoveToPosition* mover = Mover()) {
            mover->SetEndPosition();
        }
    } else if (!m_isAnimating) {
        // Set before the slide starts, so a completion callback finds it true and leaves the panel
        // showing.
        m_isAnimating = true;
        Slide(true);
    }
}

void TooltipUI::DeactivateTooltip(const std::string& headerKey, const std::string& bodyKey) {
    auto it = std::find(m_tooltipHeaders.begin(), m_tooltipHeaders.end(), headerKey);
    if (it != m_tooltipHeaders.end()) {
        // The body goes first because its index comes from `it`, which erasing the header makes
        // invalid.
        m_tooltipBodies.erase(m_tooltipBodies.begin() + (it - m_tooltipHeaders.begin()));
        m_tooltipHeaders.erase(it);
    }
    // With A then B listed, closing A leaves B on show, and closing B brings back A. A header that
    // isn't listed removes nothing.
    if (!m_tooltipHeaders.empty()) {
        ShowLast();
    } else if (m_isAnimating) {
        Slide(false);
        m_isAnimating = false;
    }
}

// Text and bubble share one offset, but the scale is applied to the bubble alone, so stretching it
// does not distort the letters.
void UITooltipEffect::Layout(const Tooltip& tooltip) {
    if (tivra::Label* c = m_content.TryGet()) {
        c->SetText(tooltip.m_content);
        if (auto* rect = c->Owner().GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = tooltip.m_bubbleOffsetFromParent;
        }
    }
    if (tivra::RectTransform* b = m_bubble.TryGet()) {
        b->anchoredPosition = tooltip.m_bubbleOffsetFromParent;
        b->Owner().SetLocalScale(tivra::Vec3(tooltip.m_bubbleScale.x, tooltip.m_bubbleScale.y, 0));
    }
    if (tivra::RectTransform* t = m_tail.TryGet()) {
        // The tail's offset is counted from the bubble: the defaults (-20, -50) and (0, 125) put
        // it at (-20, 75).
        t->anchoredPosition = tooltip.m_tailOffsetFromParent + tooltip.m_bubbleOffsetFromParent;
        t->Owner().SetLocalScale(tivra::Vec3(tooltip.m_tailScale.x, tooltip.m_tailScale.y, 0));
        t->Owner().SetLocalRotation(tivra::EulerDegrees({0, 0, tooltip.m_tailRotationalOffset}));
    }
}

Tivra3PrimeCommon::Callout* UITooltipManager::BuildBubble(tivra::Ui parent) {
    tivra::Ui root = parent.Child("TooltipBubble");
    root.At({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto effect = root.Add<UITooltipEffect>();
    effect->duration = 2;
    const tivra::Color cream = tivra::Color::Hex(0xfff7e6);
    tivra::Ui bubble = root.Child("Bubble");
    // Bubble, Tail and Content are siblings under the root, so Layout can scale one without the
    // others. At the default scale of (2, 1) this box covers 240 by 56, enough for the 220 by 50
    // text; another scale has to be weighed against that text size.
    bubble.At({0.5f, 0.5f}, {0, 0}, {120, 56});
    bubble.Box({.top = cream, .bottom = tivra::Color::Hex(0xf3e3c0), .radius = 16, .shadow = true})->raycastTarget =
        false;
    effect->m_bubble = tivra::Ref(&bubble.Rect());
    tivra::Ui tail = root.Child("Tail");
    tail.At({0.5f, 0.5f}, {0, 0}, {28, 28});
    tail.Box({.top = cream, .bottom = cream, .radius = 4})->raycastTarget = false;
    tail.Object()->SetSiblingIndex(0);
    effect->m_tail = tivra::Ref(&tail.Rect());
    effect->m_content =
        Tivra3PrimeCommon::TextLabel(root.Child("Content").At({0.5f, 0.5f}, {0, 0}, {220, 50}), "Text", "", 18,
                                     tivra::Color::Hex(0x1c1033), tivra::TextAlign::Center, tivra::FontWeight::Bold);
    return effect.TryGet();
}

UITooltipEffect* UITooltipManager::Spawn(const std::string& name,
                                         const Tivra3PrimeCommon::CalloutManager::Template& make,
                                         tivra::SceneObject* parent, const Tooltip& tooltip) {
    // The old bubble goes even when nothing new can be spawned.
    ClearTooltips();
    Tivra3PrimeCommon::CalloutManager* c = callouts.TryGet();
    if (!c) {
        return nullptr;
    }
    // The template may build some other kind of callout; the cast then gives null, so callers must
    // expect null here as well as without a manager.
    auto* effect = dynamic_cast<UITooltipEffect*>(c->Spawn(name, make, parent));
    if (effect) {
        effect->Layout(tooltip);
        m_activeTooltips.emplace_back(effect);
    }
    return effect;
}

void UITooltipManager::ClearTooltips() {
    for (const tivra::Ref<UITooltipEffect>& ref : m_activeTooltips) {
        // A bubble can go inactive before it is cleared here, and such a one is skipped so that
        // ReturnToPool runs just for those still active.
        if (UITooltipEffect* effect = ref.TryGet(); effect && effect->Owner().ActiveSelf()) {
            effect->Clear();
        }
    }
    m_activeTooltips.clear();
}

// Counts active bubbles instead of taking the list's size, since the list keeps references to
// finished ones until the next clear.
size_t UITooltipManager::Active() const {
    return size_t(std::count_if(m_activeTooltips.begin(), m_activeTooltips.end(), [](const auto& ref) {
        const UITooltipEffect* e = ref.TryGet();
        return e && e->Owner().ActiveSelf();
    }));
}

}  // namespace Tivra3PrimeSlotsDice
