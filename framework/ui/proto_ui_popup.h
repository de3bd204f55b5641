#pragma once
// The base of the games' modal screens: opening enables the canvas and slides the panel up from below while it
// fades in; closing slides it back down while it fades out, then disables the canvas. Screens add their content
// and react through OnOpen and OnClose; the animations are virtual so a screen can replace them.

#include <cfloat>

#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_comp.h"

namespace TivProto {

class ProtoUIPopup : public ProtoComp {
public:
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::RectTransform> popupTransform;
    tivra::Vec2 animationDelta{0, 645};
    float animationDuration = 0.2f;
    bool useUnscaledTime = false;
    tivra::Ref<tivra::CanvasGroup> cg;
    // The open panel's anchored position; captured at the first opening.
    tivra::Vec2 initialAnchor{FLT_MAX, FLT_MAX};
    bool isMenuOpen = false;

    virtual void OpenMenu();
    // Instant: closed at once, any animation stopped. A popup without a panel always closes at once.
    virtual void CloseMenu(bool instant);
    virtual void OnOpen() {}
    virtual void OnClose();
    virtual tivra::Routine PlayOpenWindowAnimation();
    virtual tivra::Routine PlayCloseWindowAnimation();

protected:
    float FrameTime() const;
    tivra::RoutineHandle closeAnimationCoroutine;
    tivra::RoutineHandle openAnimationCoroutine;
};

}  // namespace TivProto
