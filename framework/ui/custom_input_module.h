#pragma once
// The framework's rules for touches on the interface, on top of the engine's event system: while one finger
// presses an element, a second finger that lands on a different element presses nothing (so two buttons are
// never pressed at once), unless each finger may press its own element; the count of fingers down is reset
// whenever none is down and when the app loses focus or is paused; on Android the drag threshold can be set.
//
// It also navigates by keyboard: the arrow keys (and WASD) move the selection to the nearest control in that
// direction, repeating while held, Return or Space submits the selected control (a click) and Escape cancels.
// Handlers on the selected object, or above it, may take the events first. A game that reads those keys itself
// turns the navigation off (`sendNavigationEvents`), and keys typed into a text field are the field's alone.
//
// Every registered game's scene gets one, on a root object "EventSystem" (`PlaceInputModule`), set up from the
// game's `InputModuleSettings`. Where two scenes are loaded at once (a tournament round over its tournament), the
// module enabled last has the touches and the keys.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

enum class MoveDirection { Left, Up, Right, Down, None };

// Navigation events, sent to the selected object's nearest handler. Taking one marks it used.
class UpdateSelectedHandler {
public:
    virtual ~UpdateSelectedHandler() = default;
    virtual bool OnUpdateSelected() = 0;
};
class MoveHandler {
public:
    virtual ~MoveHandler() = default;
    virtual bool OnMove(MoveDirection direction) = 0;
};
class SubmitHandler {
public:
    virtual ~SubmitHandler() = default;
    virtual bool OnSubmit() = 0;
};
class CancelHandler {
public:
    virtual ~CancelHandler() = default;
    virtual bool OnCancel() = 0;
};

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

    // The event system's selection: the object navigation events go to, and the one chosen when the module
    // becomes active with nothing selected.
    tivra::Ref<tivra::SceneObject> selected;
    tivra::Ref<tivra::SceneObject> firstSelected;
    bool sendNavigationEvents = true;

    bool& allowMultipleSimultanousReceivers() { return m_AllowMultipleSimultaneousReceivers; }
    bool& forceModuleActive() { return m_ForceModuleActive; }
    float& inputActionsPerSecond() { return m_InputActionsPerSecond; }
    float& repeatDelay() { return m_RepeatDelay; }
    std::string& horizontalAxis() { return m_HorizontalAxis; }
    std::string& verticalAxis() { return m_VerticalAxis; }
    std::string& submitButton() { return m_SubmitButton; }
    std::string& cancelButton() { return m_CancelButton; }
    bool mousePresent() const;
    tivra::SceneObject* GetCurrentFocusedObject() const { return m_CurrentMouseFocusedObject.TryGet(); }

    // The touch press rule: whether the finger's press on target is taken.
    bool AcceptPress(int finger, tivra::SceneObject* target);
    // A finger let go: the count goes down, and with none left the focus is free again.
    void OnRelease(int finger);
    // The module that has the input now, if any.
    static CustomInputModule* Current();

    bool IsModuleSupported() const { return true; }
    bool ShouldActivateModule() const;
    void ActivateModule();
    void DeactivateModule();
    void UpdateModule();
    // One frame of keyboard navigation (touches go through the event system's own pass).
    void Process();
    void SetSelectedGameObject(tivra::SceneObject* object);

    // The keys of an axis (negative, positive) and of a button, by their names above.
    static float AxisRaw(const std::string& axis);
    static bool AxisPressed(const std::string& axis);
    static bool ButtonPressed(const std::string& button);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static std::vector<CustomInputModule*>& Enabled();
    static void InstallCurrent();
    // Input is left alone while a desktop app has no focus; a phone's module works on.
    bool IgnoresInput() const;
    static bool KeysGoToATextField();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    // The default move: the nearest control that takes touches in that direction becomes the selection.
    bool Navigate(MoveDirection direction);
    void ShowSelection();
    tivra::Ref<tivra::SceneObject> highlight;
};

// How a game's scene sets its module (the values each scene's module starts with).
struct InputModuleSettings {
    int androidDragThreshold = -1;
    bool forceModuleActive = false;
    bool allowMultipleSimultaneousReceivers = false;
    // Off for a game whose own play reads the arrows, WASD, Return, Space or Escape.
    bool sendNavigationEvents = true;
};

// Adds the scene's "EventSystem" root object with its module, set from `settings`. Returns the module.
CustomInputModule* PlaceInputModule(tivra::Scene& scene, const InputModuleSettings& settings);

}  // namespace TivProto
