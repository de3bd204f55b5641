#include "framework/ui/custom_input_module.h"

#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "framework/platform/android_link.h"

namespace TivProto {

void CustomInputModule::OnCreate() {
    if (AndroidLink::Current() && androidDragThreshold > 0) {
        tivra::EventSystem::dragThreshold = float(androidDragThreshold);
    }
}

void CustomInputModule::OnEnable() {
    tivra::Ref<CustomInputModule> self(this);
    tivra::EventSystem::pressFilter = [self](int finger, tivra::SceneObject* target) {
        CustomInputModule* module = self.TryGet();
        return !module || module->AcceptPress(finger, target);
    };
}

void CustomInputModule::OnDisable() {
    tivra::EventSystem::pressFilter = nullptr;
}

bool CustomInputModule::AcceptPress(int finger, tivra::SceneObject* target) {
    tivra::SceneObject* focused = m_CurrentTouchFocusedObject.TryGet();
    if (m_CurrentTouchFocusedObject && (!focused || !focused->ActiveInHierarchy())) {
        m_CurrentTouchFocusedObject.Reset();
        focused = nullptr;
        totalTouchPointerCount = totalTouchPointerCount > 0 ? totalTouchPointerCount - 1 : 0;
    }
    totalTouchPointerCount += 1;
    bool accepted = m_AllowMultipleSimultaneousReceivers || !focused || focused == target;
    if (accepted) {
        m_CurrentTouchFocusedObject = tivra::Ref<tivra::SceneObject>(target);
    }
    return accepted;
}

void CustomInputModule::OnUpdate() {
    // Fingers lifted this frame count down; with none left the focus is free again.
    int down = tivra::Input::FingerCount();
    if (totalTouchPointerCount > down) {
        totalTouchPointerCount = down;
    }
    if (down == 0) {
        totalTouchPointerCount = 0;
        m_CurrentTouchFocusedObject.Reset();
    }
}

void CustomInputModule::OnApplicationFocus(bool focused) {
    if (!focused) {
        totalTouchPointerCount = 0;
    }
}

void CustomInputModule::OnApplicationPause(bool paused) {
    if (paused) {
        totalTouchPointerCount = 0;
    }
}

}  // namespace TivProto
