#pragma once
// A full-screen tap target with a hint, over a scripted sequence (a break, an outro, a summary's count) that the
// player may cut short. Covering stores the action that a tap runs, once; hiding drops it unrun.
//
//     skip->CoverWithOverlay([this] { SkipBreak(); }, false);
//     ...
//     skip->HideOverlay();   // the sequence ended by itself

#include <functional>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "games/common/systems/panel.h"

namespace tivra {
class Label;
}

namespace Tivra3PrimeCommon {

class SkipOverlay : public View, public tivra::PointerDownHandler {
public:
    tivra::Ref<tivra::Label> hint;
    // Where the hint stands, in points up from the foot of the screen: over play, and over a results layout.
    float regularOffset = 90;
    float summaryOffset = 40;

    void CoverWithOverlay(std::function<void()> onTap, bool inSummary);
    void HideOverlay();
    bool IsCovering() const { return IsVisible(); }

    void OnPointerDown(tivra::PointerEvent& event) override;

private:
    std::function<void()> tapped;
};

}  // namespace Tivra3PrimeCommon
