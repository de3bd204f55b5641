/*
 * Steers keyboard selection and decides which presses the event system accepts. Enabled modules
 * stand in one shared list, and the last one enabled is in charge: the event system's hooks look
 * it up at each press and release, and OnUpdate returns early in the others. Each frame the module
 * in charge refreshes the pointer, then lets the selected control, a move and a submit or cancel
 * have the keys in that order, and last brings its finger count in line with the fingers really
 * down. Touch focus and keyboard selection are separate states, but an accepted press on another
 * object clears the selection.
 */
#include "framework/ui/custom_input_module.h"

#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/inspect.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/text_input.h"
#include "engine/ui/theme.h"
#include "framework/platform/android_link.h"

namespace TivProto {

void CustomInputModule::OnCreate() {
    if (AndroidLink::Current() && androidDragThreshold > 0) {
        tivra::EventSystem::dragThreshold = float(androidDragThreshold);
    }
}

void CustomInputModule::OnDestroy() {
    // The ring is a child of the selected control, not of this module's object, so it has to be
    // destroyed separately.
    if (highlight) {
        tivra::Destroy(highlight);
    }
    // A module that goes without being disabled first still gives the input back.
    if (std::erase(Enabled(), this) > 0) {
        InstallCurrent();
    }
}

// Kept in the order of enabling; the last entry is the one in charge.
std::vector<CustomInputModule*>& CustomInputModule::Enabled() {
    static std::vector<CustomInputModule*> enabled;
    return enabled;
}

CustomInputModule* CustomInputModule::Current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void CustomInputModule::InstallCurrent() {
    if (!Current()) {
        tivra::EventSystem::pressFilter = nullptr;
        tivra::EventSystem::releaseListener = nullptr;
        return;
    }
    // The hooks hold no module pointer but ask Current() at each call, so a module that has left
    // the list is never called through them. With no module every press is let through.
    tivra::EventSystem::pressFilter = [](int finger, tivra::SceneObject* target) {
        CustomInputModule* module = Current();
        return !module || module->AcceptPress(finger, target);
    };
    tivra::EventSystem::releaseListener = [](int finger) {
        if (CustomInputModule* module = Current()) {
            module->OnRelease(finger);
        }
    };
}

void CustomInputModule::OnEnable() {
    // Taking the module out first keeps it from being listed twice and moves it to the end when it
    // is enabled again.
    std::erase(Enabled(), this);
    Enabled().push_back(this);
    InstallCurrent();
    ActivateModule();
}

void CustomInputModule::OnDisable() {
    std::erase(Enabled(), this);
    // The module enabled before this one, if any, takes over the input again.
    InstallCurrent();
    DeactivateModule();
}

CustomInputModule* PlaceInputModule(tivra::Scene& scene, const InputModuleSettings& settings) {
    tivra::SceneObject* object = scene.CreateObject("EventSystem");
    // Set before the module wakes, as a scene's saved values would be.
    object->SetActive(false);
    auto* module = object->AddComponent<CustomInputModule>();
    module->androidDragThreshold = settings.androidDragThreshold;
    module->m_ForceModuleActive = settings.forceModuleActive;
    module->m_AllowMultipleSimultaneousReceivers = settings.allowMultipleSimultaneousReceivers;
    module->sendNavigationEvents = settings.sendNavigationEvents;
    // Waking runs OnCreate, which reads androidDragThreshold, and OnEnable, which puts this module
    // in charge.
    object->SetActive(true);
    return module;
}

namespace {

constexpr float kRingGap = 6;    // between the control's edge and its selection ring
constexpr float kRingWidth = 4;  // the ring's thickness

// The nearest handler of a kind on the object or above it.
template <typename H>
H* FindHandler(tivra::SceneObject* from) {
    for (tivra::SceneObject* at = from; at; at = at->Parent()) {
        for (size_t i = 0; i < at->ComponentCount(); ++i) {
            tivra::Component* component = at->ComponentAt(i);
            // A disabled handler is passed over, so the search goes on to the other components and
            // then to the parents.
            if (!component->IsActiveAndEnabled()) {
                continue;
            }
            if (auto* handler = dynamic_cast<H*>(component)) {
                return handler;
            }
        }
    }
    return nullptr;
}

// The keys of each named axis and button.
struct Keys {
    std::vector<std::string> negative, positive;
};
// A name other than these two has no keys, so its axis always reads 0.
Keys AxisKeys(const std::string& axis) {
    if (axis == "Horizontal") {
        return {{"Left", "A"}, {"Right", "D"}};
    }
    if (axis == "Vertical") {
        return {{"Down", "S"}, {"Up", "W"}};
    }
    return {};
}
std::vector<std::string> ButtonKeys(const std::string& button) {
    if (button == "Submit") {
        return {"Return", "Keypad Enter", "Space"};
    }
    if (button == "Cancel") {
        return {"Escape"};
    }
    return {};
}

bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger value. For two zeros that would be 0 and the
    // strict comparison would fail, which the tiny lower limit prevents.
    return std::fabs(a - b) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}

tivra::Vec2 Centre(const tivra::SceneObject& object) {
    const auto* rect = object.GetComponent<tivra::RectTransform>();
    tivra::RectF r = rect ? rect->ScreenRect() : tivra::RectF{};
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Every interface control that takes touches now, in hierarchy order.
std::vector<tivra::SceneObject*> Controls() {
    std::vector<tivra::SceneObject*> found;
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            std::vector<tivra::SceneObject*> stack{scene->Root(i)};
            while (!stack.empty()) {
                tivra::SceneObject* at = stack.back();
                stack.pop_back();
                // An inactive object hides its whole subtree, so its children aren't pushed.
                if (!at->ActiveInHierarchy()) {
                    continue;
                }
                for (size_t c = 0; c < at->ComponentCount(); ++c) {
                    auto* control = dynamic_cast<tivra::InspectableControl*>(at->ComponentAt(c));
                    if (control && at->ComponentAt(c)->IsActiveAndEnabled() && control->TakesTouchesNow() &&
                        at->GetComponent<tivra::RectTransform>()) {
                        found.push_back(at);
                        // One entry per object, however many of its components are controls.
                        break;
                    }
                }
                // Pushed last to first, so that the first child is popped first. Navigate relies
                // on this order for its default choice and for ties.
                for (size_t c = at->ChildCount(); c > 0; --c) {
                    stack.push_back(at->Child(c - 1));
                }
            }
        }
    }
    return found;
}

}  // namespace

float CustomInputModule::AxisRaw(const std::string& axis) {
    Keys keys = AxisKeys(axis);
    float value = 0;
    for (const std::string& key : keys.negative) {
        value -= tivra::Input::KeyHeld(key) ? 1.0f : 0.0f;
    }
    for (const std::string& key : keys.positive) {
        value += tivra::Input::KeyHeld(key) ? 1.0f : 0.0f;
    }
    // Opposite keys cancel out, and two keys for the same side count once: Left and A together sum
    // to -2 and are clamped to -1.
    return std::clamp(value, -1.0f, 1.0f);
}

// Looks for a key that went down, where AxisRaw looks at keys being held; the difference separates
// a fresh step from a repeat.
bool CustomInputModule::AxisPressed(const std::string& axis) {
    Keys keys = AxisKeys(axis);
    for (const auto* list : {&keys.negative, &keys.positive}) {
        for (const std::string& key : *list) {
            if (tivra::Input::KeyPressed(key)) {
                return true;
            }
        }
    }
    return false;
}

bool CustomInputModule::ButtonPressed(const std::string& button) {
    for (const std::string& key : ButtonKeys(button)) {
        if (tivra::Input::KeyPressed(key)) {
            return true;
        }
    }
    return false;
}

bool CustomInputModule::mousePresent() const {
    return tivra::Input::MousePresent();
}

namespace {

// Where the mouse is, or the first finger where there is no mouse.
tivra::Vec2 PointerPosition() {
    if (tivra::Input::MousePresent()) {
        return tivra::Input::MousePosition();
    }
    tivra::Vec2 at{0};
    tivra::Input::FingerPosition(0, at);
    return at;
}

}  // namespace

bool CustomInputModule::IgnoresInput() const {
    // Only a desktop build ignores input without focus.
    return !AndroidLink::Current() && !tivra::Engine::Get().Focused();
}

bool CustomInputModule::KeysGoToATextField() {
    return tivra::TextInput::Current() != nullptr;
}

bool CustomInputModule::ShouldActivateModule() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    return m_ForceModuleActive || ButtonPressed(m_SubmitButton) || ButtonPressed(m_CancelButton) ||
           !Approximately(AxisRaw(m_HorizontalAxis), 0) || !Approximately(AxisRaw(m_VerticalAxis), 0) ||
           glm::dot(m_MousePosition - m_LastMousePosition, m_MousePosition - m_LastMousePosition) > 0 ||
           tivra::Input::MouseButtonPressed(tivra::MouseButton::Left) || tivra::Input::FingerCount() > 0;
}

void CustomInputModule::ActivateModule() {
    if (IgnoresInput()) {
        return;
    }
    // Both positions start equal, so that activation itself doesn't look like mouse movement.
    m_MousePosition = m_LastMousePosition = PointerPosition();
    // DeactivateModule clears the selection, so a module that is enabled again starts from
    // firstSelected.
    SetSelectedGameObject(selected ? selected.TryGet() : firstSelected.TryGet());
}

void CustomInputModule::DeactivateModule() {
    SetSelectedGameObject(nullptr);
}

void CustomInputModule::UpdateModule() {
    if (IgnoresInput()) {
        return;
    }
    // The old position has to be saved before the new one is read, or the movement between frames
    // would be lost.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = PointerPosition();
    // The mouse's pass: what lies under the pointer is the mouse's focus.
    if (tivra::Input::MousePresent()) {
        m_CurrentMouseFocusedObject = tivra::Ref<tivra::SceneObject>(tivra::EventSystem::Raycast(m_MousePosition));
    }
}

void CustomInputModule::SetSelectedGameObject(tivra::SceneObject* object) {
    // Selecting the same object again leaves its ring in place instead of rebuilding it.
    if (selected.TryGet() == object) {
        return;
    }
    selected = tivra::Ref<tivra::SceneObject>(object);
    ShowSelection();
}

void CustomInputModule::ShowSelection() {
    // The old ring goes before any early return below, so clearing the selection also removes it.
    if (highlight) {
        tivra::Destroy(highlight);
        highlight.Reset();
    }
    tivra::SceneObject* object = selected.TryGet();
    if (!object || !object->GetComponent<tivra::RectTransform>()) {
        return;
    }
    // A ring round the selected control, so that keyboard play shows where it is: just outside its edges, rounded
    // as the control is, with a clear face that leaves the control itself in sight. Its layout, if it has one,
    // leaves the ring out.
    tivra::SceneObject* ring = object->CreateChild("Selection");
    ring->AddComponent<tivra::RectTransform>()->Stretch(-kRingGap, -kRingGap, -kRingGap, -kRingGap);
    ring->AddComponent<tivra::LayoutElement>()->ignoreLayout = true;
    auto* box = ring->AddComponent<tivra::RoundedBox>();
    const tivra::RoundedBox* face = object->GetComponent<tivra::RoundedBox>();
    // Widening the radius by the gap keeps the ring's corners parallel to the control's: a radius
    // of 12 becomes 18, and a control without a rounded box gets 6.
    box->look.radius = (face ? face->look.radius : 0) + kRingGap;
    box->look.top = box->look.bottom = tivra::Color::Clear();
    box->look.border = tivra::Theme::Current().primary.look.top;
    box->look.borderWidth = kRingWidth;
    // The ring covers the control and its surroundings, and must not take the presses meant for
    // them.
    box->raycastTarget = false;
    highlight = tivra::Ref<tivra::SceneObject>(ring);
}

void CustomInputModule::Process() {
    if (IgnoresInput()) {
        return;
    }
    bool used = false;
    if (tivra::SceneObject* object = selected.TryGet()) {
        // A selected control that has been hidden loses the selection and gets no update event.
        if (!object->ActiveInHierarchy()) {
            SetSelectedGameObject(nullptr);
        } else if (auto* handler = FindHandler<UpdateSelectedHandler>(object)) {
            used = handler->OnUpdateSelected();
        }
    }
    // W, A, S, D and Space are also navigation keys, so typing them in a text field would
    // otherwise move the selection or press a control.
    if (sendNavigationEvents && !used && !KeysGoToATextField()) {
        used = SendMoveEventToSelectedObject();
        // A move that was taken uses up the frame; submit and cancel are looked at only without
        // one.
        if (!used) {
            SendSubmitEventToSelectedObject();
        }
    }
}

bool CustomInputModule::SendMoveEventToSelectedObject() {
    float x = AxisRaw(m_HorizontalAxis), y = AxisRaw(m_VerticalAxis);
    bool horizontalDown = AxisPressed(m_HorizontalAxis), verticalDown = AxisPressed(m_VerticalAxis);
    if (horizontalDown && x != 0) {
        x = x < 0 ? -1.0f : 1.0f;
    }
    if (verticalDown && y != 0) {
        y = y < 0 ? -1.0f : 1.0f;
    }
    if (Approximately(x, 0) && Approximately(y, 0)) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    tivra::Vec2 move(x, y);
    // A positive dot product means that the new direction lies within 90 degrees of the last one.
    bool similar = glm::dot(move, m_LastMoveVector) > 0;
    float now = float(tivra::Time::UnscaledNow());
    // A fresh key press acts at once. A held key waits m_RepeatDelay after the first move and then
    // the shorter or longer steady interval, which at 10 actions per second is 0.1 seconds. The
    // lower limit on the rate avoids a division by zero.
    if (!horizontalDown && !verticalDown) {
        float delay =
            similar && m_ConsecutiveMoveCount == 1 ? m_RepeatDelay : 1.0f / std::max(m_InputActionsPerSecond, 0.0001f);
        if (!(now > m_PrevActionTime + delay)) {
            return false;
        }
    }
    // A dead zone of 0.6, the larger component deciding.
    MoveDirection direction = MoveDirection::None;
    if (std::fabs(x) > 0.6f || std::fabs(y) > 0.6f) {
        // On an exact diagonal the vertical direction wins, since x must be strictly larger: Right
        // and Up together give Up.
        direction = std::fabs(x) > std::fabs(y) ? (x > 0 ? MoveDirection::Right : MoveDirection::Left)
                                                : (y > 0 ? MoveDirection::Up : MoveDirection::Down);
    }
    if (direction == MoveDirection::None) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    bool taken = false;
    // The selected control or a parent of it gets the move first, so it can use the direction
    // itself; Navigate runs if none takes it.
    if (tivra::SceneObject* object = selected.TryGet()) {
        if (auto* handler = FindHandler<MoveHandler>(object)) {
            taken = handler->OnMove(direction);
        }
    }
    if (!taken) {
        taken = Navigate(direction);
    }
    // Recorded even when the move wasn't taken, so that a key held towards nothing keeps the same
    // pace. After all keys are up the count is 0, so the next move makes it 1 and brings the first
    // delay back; a turn also sets it to 1.
    m_ConsecutiveMoveCount = similar ? m_ConsecutiveMoveCount + 1 : 1;
    m_PrevActionTime = now;
    m_LastMoveVector = move;
    return taken;
}

bool CustomInputModule::Navigate(MoveDirection direction) {
    std::vector<tivra::SceneObject*> controls = Controls();
    if (controls.empty()) {
        return false;
    }
    tivra::SceneObject* from = selected.TryGet();
    // With nothing selected the direction doesn't matter: the first key press just makes a
    // selection visible.
    if (!from) {
        SetSelectedGameObject(firstSelected ? firstSelected.TryGet() : controls.front());
        return true;
    }
    tivra::Vec2 axis = direction == MoveDirection::Left    ? tivra::Vec2(-1, 0)
                       : direction == MoveDirection::Right ? tivra::Vec2(1, 0)
                       : direction == MoveDirection::Up    ? tivra::Vec2(0, 1)
                                                           : tivra::Vec2(0, -1);
    tivra::Vec2 origin = Centre(*from);
    tivra::SceneObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (tivra::SceneObject* candidate : controls) {
        if (candidate == from) {
            continue;
        }
        tivra::Vec2 d = Centre(*candidate) - origin;
        float along = glm::dot(d, axis);
        // Leaves out controls behind the current one or level with it; half a unit absorbs small
        // layout differences.
        if (along <= 0.5f) {
            continue;
        }
        float across = std::fabs(d.x * axis.y - d.y * axis.x);
        // Sideways distance counts double, so controls straight ahead are preferred. One 100 ahead
        // scores 100 and beats one 60 ahead and 30 aside, which scores 60 + 60 = 120. On equal
        // scores the earlier control in the hierarchy stays.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best) {
        SetSelectedGameObject(best);
    }
    // False when no control lies that way; the selection stays and Process goes on to submit and
    // cancel.
    return best != nullptr;
}

bool CustomInputModule::SendSubmitEventToSelectedObject() {
    tivra::SceneObject* object = selected.TryGet();
    if (!object) {
        return false;
    }
    bool used = false;
    if (ButtonPressed(m_SubmitButton)) {
        if (auto* handler = FindHandler<SubmitHandler>(object)) {
            used = handler->OnSubmit();
        }
        // A control without a submit handler, or whose handler declines, gets a made-up single
        // click at its centre, so plain buttons work from the keyboard too.
        if (!used) {
            if (auto* click = FindHandler<tivra::PointerClickHandler>(object)) {
                tivra::PointerEvent event;
                event.position = event.pressPosition = Centre(*object);
                event.clickCount = 1;
                event.target = object;
                click->OnPointerClick(event);
                used = true;
            }
        }
    }
    if (ButtonPressed(m_CancelButton)) {
        if (auto* handler = FindHandler<CancelHandler>(object)) {
            // OnCancel stands first in the expression, so it still runs when submit has already
            // been used in this frame.
            used = handler->OnCancel() || used;
        }
    }
    return used;
}

bool CustomInputModule::AcceptPress(int finger, tivra::SceneObject* target) {
    tivra::SceneObject* focused = m_CurrentTouchFocusedObject.TryGet();
    // A focused object that was destroyed or hidden would block presses elsewhere, so its focus is
    // dropped and one press is taken off the count.
    if (m_CurrentTouchFocusedObject && (!focused || !focused->ActiveInHierarchy())) {
        m_CurrentTouchFocusedObject.Reset();
        focused = nullptr;
        totalTouchPointerCount = totalTouchPointerCount > 0 ? totalTouchPointerCount - 1 : 0;
    }
    // Counted before the decision, so a refused press counts as well until its finger is lifted.
    totalTouchPointerCount += 1;
    // While one finger holds a control, a second one is accepted on that same control but refused
    // on another, unless several receivers are allowed.
    bool accepted = m_AllowMultipleSimultaneousReceivers || !focused || focused == target;
    if (accepted) {
        m_CurrentTouchFocusedObject = tivra::Ref<tivra::SceneObject>(target);
        // A press elsewhere ends the keyboard's selection.
        if (selected && selected.TryGet() != target) {
            SetSelectedGameObject(nullptr);
        }
    }
    return accepted;
}

void CustomInputModule::OnRelease(int finger) {
    totalTouchPointerCount = totalTouchPointerCount > 0 ? totalTouchPointerCount - 1 : 0;
    // The focus lasts until the last counted finger is up, even if the finger that set it was
    // lifted earlier.
    if (totalTouchPointerCount == 0) {
        m_CurrentTouchFocusedObject.Reset();
    }
}

void CustomInputModule::OnUpdate() {
    if (Current() != this) {
        return;  // another scene's module has the input
    }
    UpdateModule();
    Process();
    // Fingers lifted this frame count down; with none left the focus is free again.
    int down = tivra::Input::FingerCount();
    // Corrects the count downwards only: with 2 counted and 1 finger down it becomes 1, while
    // presses are added in AcceptPress.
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
        // Only the count is cleared here; OnUpdate releases the focus once no finger is down.
        totalTouchPointerCount = 0;
    }
}

void CustomInputModule::OnApplicationPause(bool paused) {
    if (paused) {
        // A release that arrives after this finds the count at 0, and OnRelease keeps it there.
        totalTouchPointerCount = 0;
    }
}

}  // namespace TivProto
