#pragma once
// The base of every screen of the letter grid: a root element that showing and hiding switches on and off, and a
// one-shot action run by the next hide.

#include <functional>

#include "engine/text/label.h"
#include "games/lettergrid/world/lexitile_world.h"

namespace Tivra3PrimeLexitileJumblex {

class Window : public LexitileProtoComp {
public:
    tivra::Ref<tivra::SceneObject> _window;
    bool _isOpenOnStart = false;
    std::function<void()> OnHide;

    virtual void Show();
    void Show(std::function<void()> onHide);
    virtual void Hide();
    void ForceShow();
    void ForceHide();
    bool IsShown() const;

protected:
    void OnCreate() override;
};

// Sets a label's text colour (its style and its tint).
void SetLabelColor(tivra::Label& label, tivra::Color color);
// The centre of an element on the screen, in pixels from the lower left.
tivra::Vec2 ScreenCentre(const tivra::SceneObject& element);

}  // namespace Tivra3PrimeLexitileJumblex
