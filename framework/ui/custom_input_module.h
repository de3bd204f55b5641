#pragma once
// The framework's rules for touches on the interface, on top of the engine's event system: while one finger
// presses an element, a second finger that lands on a different element presses nothing (so two buttons are
// never pressed at once), unless each finger may press its own element; the count of fingers down is reset
// whenever none is down and when the app loses focus or is paused; on Android the drag threshold can be set.

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

class CustomInputModule : public tivra::Component {
public:
    int androidDragThreshold = -1;  // pixels; 0 or less keeps the event system's own
    float m_PrevActionTime = 0;
    tivra::Vec2 m_LastMoveVector{0};
    int m_ConsecutiveMoveCount = 0;
    tivra::Vec2 m_LastMousePosition{0};
    tivra::Vec2 m_MousePosition{0};
    tivra::Ref<tivra::SceneObject> m_CurrentMouseFocusedObject;
    tivra::Ref<tivra::SceneObject> m_CurrentTouchFocusedObject;
    int totalTouchPointerCount = 0;
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;
    bool m_AllowMultipleSimultaneousReceivers = false;

    bool& allowMultipleSimultanousReceivers() { return m_AllowMultipleSimultaneousReceivers; }
    tivra::SceneObject* GetCurrentFocusedObject() const { return m_CurrentMouseFocusedObject.TryGet(); }

    // The touch press rule: whether the finger's press on target is taken.
    bool AcceptPress(int finger, tivra::SceneObject* target);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace TivProto
