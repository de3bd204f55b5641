#pragma once
// Two small widgets of the interface. `LayoutGroupRefresh` keeps a layout group switched off but for a moment when
// its children change: shown, or asked, it switches the group on for two frames to lay them out, then off, so that
// nothing else the group would do runs every frame. `AutoLine` fills a line with a shape's points: a circle in its
// rectangle's plane.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace tivra {
class LayoutGroup;
class UiLine;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class LayoutGroupRefresh : public tivra::Component {
public:
    tivra::Ref<tivra::LayoutGroup> layoutGroup;

    // Lays the children out again in the next frame.
    void RefreshLayoutGroup() { dirty = true; }
    // Switches the group off at once.
    void ForceHide();
    bool Dirty() const { return dirty; }

protected:
    void OnEnable() override { dirty = true; }
    void OnUpdate() override;

private:
    tivra::Routine Refresh();

    bool dirty = false;
};

class AutoLine : public tivra::Component {
public:
    enum class EPattern { CircleXY = 0 };

    EPattern Pattern = EPattern::CircleXY;
    int Resolution = 32;
    float Radius = 1;
    tivra::Ref<tivra::UiLine> lineRenderer;

    // Fills the line with the pattern's `Resolution` points; an unknown pattern throws.
    void Init();

protected:
    void OnStart() override { Init(); }
};

}  // namespace Tivra3PrimeFieldGoalKicker
