#pragma once
// A full-screen tap target with a hint, over a scripted sequence (a break, an outro, a summary's count) that the
// player may cut short. Covering stores the action that a tap runs, once; hiding drops it unrun.
//
//     skip->CoverWithOverlay([this] { SkipBreak(); }, false);
//     ...
//     skip->HideOverlay();   // the sequence ended by itself

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"
#include "games/common/systems/panel.h"

namespace tivra {
class Label;
class Ui;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class SkipOverlay : public View, public tivra::PointerDownHandler {
public:
    tivra::Ref<tivra::Label> hint;
    // Where the hint stands, in points up from the foot of the screen: over play, and over a results layout.
    float regularOffset = 90;
    float summaryOffset = 40;
    // The hint over play stands `regularOffset` up from the screen's middle instead, under a panel that the sequence
    // centres (a negative offset is below the middle).
    bool regularFromMiddle = false;

    // A clear catcher over the whole of `parent`, named "Skip", with the hint a line of small text at its foot;
    // built hidden.
    static tivra::Ref<SkipOverlay> Build(tivra::Ui parent, const std::string& hintText);

    void CoverWithOverlay(std::function<void()> onTap, bool inSummary);
    void HideOverlay();
    bool IsCovering() const { return IsVisible(); }

    void OnPointerDown(tivra::PointerEvent& event) override;

private:
    void PlaceHint(bool inSummary);

    std::function<void()> tapped;
};

}  // namespace Tivra3PrimeCommon
