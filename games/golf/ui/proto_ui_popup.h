#pragma once
// Golf's pop-up window, on which the shot report is built: it rises into place from an offset below while it grows
// and fades in, and leaves the same way back; and a stack of layers that switch groups of interface objects on and
// off, the top layer winning.

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/core/proto_comp.h"

namespace tivra {
class Canvas;
class CanvasGroup;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeGolf {

class GWorld;

class ProtoUIPopup : public TivProto::ProtoComp {
public:
    // The pop-up's own canvas, enabled while it is open (drawn in its place among the interface's unless it sorts
    // itself).
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::RectTransform> popupTransform;
    tivra::Ref<tivra::CanvasGroup> cg;
    tivra::Vec2 animationDelta{0, 645};
    float animationDuration = 0.2f;
    tivra::Vec2 initialAnchor{3.4028235e38f, 3.4028235e38f};
    tivra::Vec3 closeScale{0.5f, 0.8f, 1};

    bool IsMenuOpen() const { return isMenuOpen; }
    bool Animating() const { return animation != Animation::None; }
    bool Closing() const { return animation == Animation::Close; }
    virtual void OpenMenu();
    virtual void CloseMenu(bool instant);
    virtual void OnClose();
    // The two animations, each run a frame at a time from its start; starting one ends the other.
    virtual void PlayOpenWindowAnimation();
    virtual void PlayCloseWindowAnimation();
    // Takes the window's place as the one it rises to (after a layout has moved it).
    void TakeAnchor();

    // One frame of each animation at the time left t of `duration`: the window's offset share, scale and alpha.
    struct Pose {
        tivra::Vec2 position{0};
        tivra::Vec3 scale{1};
        float alpha = 1;
    };
    Pose OpenPose(float t) const;
    Pose ClosePose(float t, tivra::Vec2 start) const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    // Switched off, the pop-up's animation stops where it is and does not resume: a close stopped so never shuts it.
    void OnDisable() override;

private:
    enum class Animation { None, Open, Close };
    void Apply(const Pose& pose);
    bool isMenuOpen = false;
    Animation animation = Animation::None;
    float t = 0;
    tivra::Vec2 closeStart{0};
};

// A pop-up of the golf world.
class GPopup : public ProtoUIPopup {
public:
    // The scene root it was made under as the golf world, or none when there is none or it is of another kind.
    GWorld* World() const;
    void OpenPopup() { OpenMenu(); }
    void ClosePopup(bool instant) { CloseMenu(instant); }
};

struct ToggleLayer {
    std::string Name;
    std::vector<tivra::Ref<tivra::SceneObject>> Deactivate, Activate;

    // "[Name, +A,B, -C]": the objects it switches on, then off, by name.
    std::string ToString() const;
};

class ToggleStack {
public:
    std::vector<ToggleLayer> Nodes;

    void SetRoot(const ToggleLayer& rootNode);
    void Push(const std::vector<ToggleLayer>& nodes);
    void PopAndPush(const std::vector<ToggleLayer>& nodes);
    void PopToRoot();
    void Pop();
    // Switches each object named by a layer to what the highest layer naming it wants; within a layer switching off
    // wins. Objects no layer names are left alone. The changes are written to the log when one is given.
    void Apply(std::ostringstream* sb = nullptr);

private:
    // Each object named, in the order the layers first name it, with the value its highest layer wants.
    std::vector<std::pair<tivra::SceneObject*, bool>> working;
    std::map<tivra::SceneObject*, size_t> workingAt;
};

}  // namespace Tivra3PrimeGolf
