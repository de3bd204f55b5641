/*
 * Shows a scene object as an on-screen cursor under the pressed finger and tracks whether the
 * system's own cursor should show. The setters write a flag to the SDK's local storage and then to
 * the field, while the per-frame update reads the fields and moves, scales and toggles the object.
 */
#include "framework/debug/custom_cursor.h"

#include "engine/gfx/display.h"
#include "engine/ui/input.h"
#include "sdk/api/tivra3prime.h"

namespace TivProto {

namespace {
// Stores the flag as 1 or 0; with no SDK instance nothing is written and the setter still changes
// its field.
void Store(const char* key, bool value) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetLocalStorage().SetInt(key, value ? 1 : 0, Tivra3PrimeAPI::StorageScope::None);
    }
}
}  // namespace

void CustomCursor::SetCursorActive(bool value) {
    Store(kIsCursorActive, value);
    isCursorActive = value;
}

void CustomCursor::SetAlwaysVisible(bool value) {
    Store(kIsCursorAlwaysVisible, value);
    isAlwaysVisible = value;
}

void CustomCursor::OnCreate() {
    ProtoComp::OnCreate();
    systemCursorVisible = enableNormalCursor;
    isCursorActive = false;
    isAlwaysVisible = false;
}

void CustomCursor::OnUpdate() {
    useDebugCursor = false;
    if (tivra::SceneObject* debug = debugCursor.TryGet()) {
        debug->SetActive(false);
    }
    if (tivra::SceneObject* custom = customCursor.TryGet()) {
        custom->SetActive(true);
    }
    tivra::SceneObject* cursor = cursorParent.TryGet();
    if (!enableCustomCursor) {
        if (cursor) {
            cursor->SetActive(false);
        }
        systemCursorVisible = enableNormalCursor;
        return;
    }
    // The mouse is finger 0 in this engine, so the first finger serves both.
    tivra::Vec2 position{0};
    // Stays false with no finger down, so position is only used after a successful read.
    bool pressed = tivra::Input::FingerCount() > 0 && tivra::Input::FingerPosition(0, position);
    // A press outside the display counts as none, though the edges belong to it: at a width of
    // 1080, x = 1080 still counts and 1081 does not.
    if (pressed && (position.x < 0 || position.y < 0 || position.x > float(tivra::Display::Width()) ||
                    position.y > float(tivra::Display::Height()))) {
        pressed = false;
    }
    if (!cursor) {
        return;
    }
    cursor->SetLocalScale(pressed ? cursorScale_clicked : cursorScale_default);
    // An always visible cursor without a press stays where the last press left it, at the default
    // scale.
    if (pressed || isAlwaysVisible) {
        systemCursorVisible = false;
        cursor->SetActive(true);
        if (pressed) {
            cursor->SetPosition({position.x, position.y, 0});
        }
    } else {
        cursor->SetActive(false);
        systemCursorVisible = enableNormalCursor;
    }
}

}  // namespace TivProto
