#pragma once
// A finger that follows the pointer over the board while the primary button or a finger is down, for showing the
// game to others. It shows only while a game is on, and by default only in a development build run from the tools
// (never on a device).

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeMatch3 {

class PointyFingerCursor : public tivra::Component {
public:
    bool showCursorEffect = true;
    bool editorOnly = true;
    tivra::Ref<tivra::SceneObject> cursorObject;  // the finger's picture, drawn over the board

    // Whether this run is one of the tools' own, where an editor-only effect may show. A player's build never is.
    static bool RunsInEditor() { return false; }

protected:
    void OnUpdate() override;

private:
    // The pointer's screen position while the primary button or a finger is down.
    static bool HeldPointer(tivra::Vec2& at);
};

}  // namespace Tivra3PrimeMatch3
