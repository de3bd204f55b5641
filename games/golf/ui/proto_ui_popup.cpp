/*
 * Runs a pop-up window's opening and closing, and the layered switching of scene objects. Opening
 * enables canvas and owner and starts a countdown; each update turns the time left into a pose for
 * the window, and a close that runs out ends in OnClose, which switches both off. The toggle stack
 * is separate: every change to its layers through its methods ends in Apply, which works out the
 * wanted states afresh.
 */
#include "games/golf/ui/proto_ui_popup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

void ProtoUIPopup::OnStart() {
    // The largest float marks an anchor not yet taken. If OpenMenu ran first, the window is
    // already shifted, and reading it again would record the shifted place as the resting one.
    if (initialAnchor.x == 3.4028235e38f) {
        TakeAnchor();
    }
}

void ProtoUIPopup::TakeAnchor() {
    if (tivra::RectTransform* r = popupTransform.TryGet()) {
        initialAnchor = r->anchoredPosition;
    }
}

void ProtoUIPopup::OpenMenu() {
    // The flag stays true until OnClose, so a call during the closing animation is ignored too.
    if (isMenuOpen) {
        return;
    }
    if (initialAnchor.x == 3.4028235e38f) {
        TakeAnchor();
    }
    isMenuOpen = true;
    if (tivra::Canvas* c = canvas.TryGet()) {
        c->SetEnabled(true);
    }
    Owner().SetActive(true);
    if (popupTransform.TryGet()) {
        PlayOpenWindowAnimation();
    }
}

void ProtoUIPopup::CloseMenu(bool instant) {
    if (instant) {
        animation = Animation::None;
        OnClose();
        return;
    }
    PlayCloseWindowAnimation();
}

void ProtoUIPopup::PlayOpenWindowAnimation() {
    animation = Animation::Open;
    t = animationDuration;
    // Hidden at once, so the window does not show at rest before the first update.
    Apply({initialAnchor - animationDelta, closeScale, 0});
}

void ProtoUIPopup::PlayCloseWindowAnimation() {
    tivra::RectTransform* r = popupTransform.TryGet();
    // A close begun during the opening leaves from where the window then stands, so its position
    // does not jump.
    closeStart = r ? r->anchoredPosition : initialAnchor;
    animation = Animation::Close;
    t = animationDuration;
}

void ProtoUIPopup::OnDisable() {
    animation = Animation::None;
}

GWorld* GPopup::World() const {
    return dynamic_cast<GWorld*>(GetProtoWorld());
}

void ProtoUIPopup::OnClose() {
    if (tivra::Canvas* c = canvas.TryGet()) {
        c->SetEnabled(false);
    }
    isMenuOpen = false;
    animation = Animation::None;
    // Back to rest, so that a later TakeAnchor does not read the hidden place.
    if (tivra::RectTransform* r = popupTransform.TryGet(); r && initialAnchor.x != 3.4028235e38f) {
        r->anchoredPosition = initialAnchor;
        r->Owner().SetLocalScale(tivra::Vec3(1));
    }
    Owner().SetActive(false);
}

ProtoUIPopup::Pose ProtoUIPopup::OpenPose(float time) const {
    if (time < 0) {
        return {initialAnchor, tivra::Vec3(1), 1};
    }
    // u falls from 1 to 0 as time runs out. With 0.1 of 0.2 seconds left it is 0.5: a quarter of
    // the offset remains (161.25 of 645), x scale is 0.875 and alpha 0.5.
    const float u = time / std::max(animationDuration, 1e-6f);
    Pose p;
    p.position = initialAnchor - animationDelta * std::min(u * u, 1.0f);
    p.scale = closeScale + (tivra::Vec3(1) - closeScale) * std::clamp(1 - u * u, 0.0f, 1.0f);
    p.alpha = 1 - u;
    return p;
}

ProtoUIPopup::Pose ProtoUIPopup::ClosePose(float time, tivra::Vec2 start) const {
    const tivra::Vec2 hidden = initialAnchor - animationDelta;
    if (time < 0) {
        return {hidden, closeScale, 0};
    }
    const float u = time / std::max(animationDuration, 1e-6f);
    // The root makes the window leave slowly and speed up: at u = 0.25, r is 0.5, so it is halfway
    // to the hidden place.
    const float r = std::sqrt(std::max(u, 0.0f));
    Pose p;
    p.position = hidden + (start - hidden) * std::min(r, 1.0f);
    p.scale = tivra::Vec3(1) + (closeScale - tivra::Vec3(1)) * std::clamp(1 - r, 0.0f, 1.0f);
    p.alpha = u;
    return p;
}

void ProtoUIPopup::Apply(const Pose& pose) {
    if (tivra::RectTransform* r = popupTransform.TryGet()) {
        r->anchoredPosition = pose.position;
        r->Owner().SetLocalScale(pose.scale);
    }
    if (tivra::CanvasGroup* g = cg.TryGet()) {
        g->alpha = std::clamp(pose.alpha, 0.0f, 1.0f);
    }
}

void ProtoUIPopup::OnUpdate() {
    if (animation == Animation::None) {
        return;
    }
    if (animation == Animation::Open) {
        // Posed before the test, so the frame that finds t below zero lands exactly on the resting
        // pose.
        Apply(OpenPose(t));
        if (t < 0) {
            animation = Animation::None;
        }
    } else {
        const Pose pose = ClosePose(t, closeStart);
        Apply(pose);
        if (t < 0) {
            OnClose();
            return;
        }
    }
    t -= tivra::Time::UnscaledDeltaTime();
}

std::string ToggleLayer::ToString() const {
    auto names = [](const std::vector<tivra::Ref<tivra::SceneObject>>& objects) {
        std::string text;
        for (size_t i = 0; i < objects.size(); ++i) {
            const tivra::SceneObject* o = objects[i].TryGet();
            text += (i ? "," : "") + (o ? o->Name() : std::string("null"));
        }
        return text;
    };
    return "[" + Name + ", +" + names(Activate) + ", -" + names(Deactivate) + "]";
}

void ToggleStack::SetRoot(const ToggleLayer& rootNode) {
    Nodes.clear();
    Nodes.push_back(rootNode);
    Apply();
}

void ToggleStack::Push(const std::vector<ToggleLayer>& nodes) {
    Nodes.insert(Nodes.end(), nodes.begin(), nodes.end());
    Apply();
}

void ToggleStack::PopAndPush(const std::vector<ToggleLayer>& nodes) {
    // Push makes the single Apply, so an object named by both old and new layers is not switched
    // twice.
    if (Nodes.size() > 1) {
        Nodes.resize(1);
    }
    Push(nodes);
}

void ToggleStack::PopToRoot() {
    if (Nodes.size() > 1) {
        Nodes.resize(1);
    }
    Apply();
}

void ToggleStack::Pop() {
    // The root can go too. An object only the popped layer named keeps its present state.
    if (!Nodes.empty()) {
        Nodes.pop_back();
    }
    Apply();
}

void ToggleStack::Apply(std::ostringstream* sb) {
    working.clear();
    workingAt.clear();
    auto want = [this](tivra::SceneObject* object, bool value) {
        // A new object gets the next slot; a known one keeps its slot and takes the later value.
        // If the root activates A and B and a layer above deactivates A, the list ends as A off, B
        // on.
        const auto [at, added] = workingAt.emplace(object, working.size());
        if (added) {
            working.emplace_back(object, value);
        } else {
            working[at->second].second = value;
        }
    };
    for (const ToggleLayer& layer : Nodes) {
        for (const auto& o : layer.Activate) {
            if (tivra::SceneObject* object = o.TryGet()) {
                want(object, true);
            }
        }
        for (const auto& o : layer.Deactivate) {
            if (tivra::SceneObject* object = o.TryGet()) {
                want(object, false);
            }
        }
    }
    for (const auto& [object, wanted] : working) {
        if (object->ActiveSelf() != wanted) {
            if (sb) {
                *sb << "\n  Changing Active " << object->Name() << " = " << (wanted ? "True" : "False");
            }
            object->SetActive(wanted);
        }
    }
}

}  // namespace Tivra3PrimeGolf
