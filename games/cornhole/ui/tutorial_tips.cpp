// The tutorial's tooltips and finger pointers, as the interface shows them.
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/cornhole/ui/cornhole_ui.h"

namespace Tivra3PrimeCornhole {

// Estimates the wrapped line count by dividing the text's bytes by 16 beside the target or 20
// above and below it, rounding up. Above the target, 60 bytes give 79 / 20 = 3 lines and stay
// short, while 61 give 80 / 20 = 4 and turn tall. A continue tip is tall at any length.
bool CornholeUI::TallTipBackground(std::string_view text, EToolTipOrientation orientation, bool clickToContinue) {
    const bool beside = orientation == EToolTipOrientation::Left || orientation == EToolTipOrientation::Right;
    const size_t perLine = beside ? 16 : 20;
    const size_t lines = (text.size() + perLine - 1) / perLine;
    return clickToContinue || lines > 3;
}

// Above has no case of its own: it and any value not listed take the default.
Tivra3PrimeCommon::ToolTipSide CornholeUI::TipSide(EToolTipOrientation orientation) {
    using Tivra3PrimeCommon::ToolTipSide;
    switch (orientation) {
        case EToolTipOrientation::Below:
            return ToolTipSide::Below;
        case EToolTipOrientation::Left:
            return ToolTipSide::Left;
        case EToolTipOrientation::Right:
            return ToolTipSide::Right;
        default:
            return ToolTipSide::Above;
    }
}

// Returns the number under which the tip can later be closed or restyled, or 0 when none was
// opened.
int CornholeUI::OpenTutorialTip(const std::string& text, tivra::SceneObject* target, EToolTipOrientation orientation,
                                tivra::Vec2 offset, bool clickToContinue, float seconds,
                                std::function<void()> onClose) {
    Tivra3PrimeCommon::HintFXManager* tips = (clickToContinue ? tutorialContinueTips : tutorialTips).TryGet();
    // A tip without a text closes as it opens: nothing is shown and, never open, it calls no close.
    if (!tips || !target || text.empty()) {
        return 0;
    }
    // A tip below its target points up at it, one on its left or right points across; the tall one stands above.
    const std::string shown = clickToContinue ? text + "\n<size=80%>TAP TO CONTINUE</size>" : text;
    // The callback is moved into the manager here, so it must not be used below this line.
    auto tip = tips->OpenToolTip(target, shown, seconds, std::move(onClose), offset, TipSide(orientation));
    if (!tip) {
        return 0;
    }
    // The frame belongs to the pooled object, so it can be sized only once the tip is open. The
    // height is chosen from the bare text, without the added continue line, because the flag alone
    // already makes it tall.
    if (tivra::RectTransform* frame = tip.poolObject() ? tip.poolObject()->obj_ToolTipFrame.TryGet() : nullptr) {
        const bool beside = orientation == EToolTipOrientation::Left || orientation == EToolTipOrientation::Right;
        frame->sizeDelta.x = beside ? kBesideTipWidth : kTipWidth;
        frame->sizeDelta.y = TallTipBackground(text, orientation, clickToContinue) ? kTallTipHeight : kShortTipHeight;
    }
    const int handle = nextTip++;
    tutorialTipsOpen[handle] = tip;
    return handle;
}

// A number that is unknown or already closed is ignored, so a second close does nothing.
void CornholeUI::CloseTutorialTip(int handle, bool kill) {
    auto at = tutorialTipsOpen.find(handle);
    if (at == tutorialTipsOpen.end()) {
        return;
    }
    // The tip is copied out and its entry erased before it closes: the iterator is dead after the
    // erase, and anything the closing sets off finds this number already gone.
    auto tip = at->second;
    tutorialTipsOpen.erase(at);
    if (kill) {
        tip.Kill();
    } else {
        tip.Despawn();
    }
}

// Each lookup yields null when the one before it failed, so a closed tip or a frame without a
// rounded box is left alone. Both colour and width are written either way, which lets false
// restore the plain edge.
void CornholeUI::SetTutorialTipBSide(int handle, bool bSide) {
    auto at = tutorialTipsOpen.find(handle);
    Tivra3PrimeCommon::UIToolTip* tip = at != tutorialTipsOpen.end() ? at->second.poolObject() : nullptr;
    tivra::RectTransform* frame = tip ? tip->obj_ToolTipFrame.TryGet() : nullptr;
    tivra::RoundedBox* box = frame ? frame->Owner().GetComponent<tivra::RoundedBox>() : nullptr;
    if (box) {
        // The second look: a gold edge.
        box->look.border = bSide ? tivra::Color::Hex(0xffc94a) : tivra::Color::Hex(0x6b4510);
        box->look.borderWidth = bSide ? 4.0f : 2.0f;
    }
}

// Forgets the open tips before the two managers clean up. The counter is not reset, so a number
// held from before cannot match a tip opened later.
void CornholeUI::CleanupTutorialTips() {
    tutorialTipsOpen.clear();
    if (Tivra3PrimeCommon::HintFXManager* tips = tutorialTips.TryGet()) {
        tips->CleanupToolTips(true);
    }
    if (Tivra3PrimeCommon::HintFXManager* tips = tutorialContinueTips.TryGet()) {
        tips->CleanupToolTips(true);
    }
}

void CornholeUI::ShowFingerPointers(bool a, bool b, bool c) {
    for (auto [finger, on] : {std::pair{&fingerA, a}, std::pair{&fingerB, b}, std::pair{&fingerC, c}}) {
        // Only a pointer whose state differs is switched, so repeating the same flags causes no
        // further activation.
        if (tivra::SceneObject* o = finger->TryGet(); o && o->ActiveSelf() != on) {
            o->SetActive(on);
        }
    }
}

}  // namespace Tivra3PrimeCornhole
