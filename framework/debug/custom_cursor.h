#pragma once
// An on-screen cursor that follows the finger or the mouse, so that it shows in screen recordings and
// demonstrations; and the debug tools' components, which hold only their references.

#include <string>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_comp.h"
#include "framework/ui/button_helpers.h"

namespace TivProto {

class CustomCursor : public ProtoComp {
public:
    static constexpr const char* kIsCursorActive = "debugCustomCursorKey";
    static constexpr const char* kIsCursorAlwaysVisible = "CustomCursorAlwaysVisible";

    bool enableNormalCursor = true;
    bool enableCustomCursor = false;
    bool useDebugCursor = false;
    float cursorScale_default = 1;
    float cursorScale_clicked = 0.8f;
    tivra::Ref<tivra::SceneObject> cursorParent;
    tivra::Ref<tivra::SceneObject> debugCursor;
    tivra::Ref<tivra::SceneObject> customCursor;

    bool IsCursorActive() const { return isCursorActive; }
    void SetCursorActive(bool value);
    bool IsAlwaysVisible() const { return isAlwaysVisible; }
    void SetAlwaysVisible(bool value);
    // Whether the system's own cursor is meant to show (hosts with a mouse read it).
    bool SystemCursorVisible() const { return systemCursorVisible; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool isCursorActive = false;
    bool isAlwaysVisible = false;
    bool systemCursorVisible = true;
};

class DebugGenericValueDisplay : public DebugIndicator {
public:
    tivra::Ref<tivra::Label> textScore;
};
class DebugSeedDisplay : public DebugIndicator {
public:
    tivra::Ref<tivra::Label> textSeed;
    tivra::Ref<tivra::Image> bg;
    tivra::Color bgColor{1, 1, 1, 1};
    tivra::Color alternateBgColor{1, 0.92156863f, 0.015686275f, 1};
};
class DebugToggle : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> toggle;
    tivra::Ref<tivra::Label> textDebug;
};
class DropdownDebug : public tivra::Component {
public:
    tivra::Ref<tivra::Label> textDebug;
    tivra::Ref<tivra::SceneObject> dropdown;
};
class DialogDebug : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> listParent;
};
class DialogError : public tivra::Component {
public:
    tivra::Ref<tivra::Label> textError;
    tivra::Ref<tivra::SceneObject> buttonOK, buttonSilenceForSession, buttonSilenceForDay, buttonShareLogs,
        buttonShareVideo;
};
class DebugStrippingComponent : public ProtoComp {};

}  // namespace TivProto
