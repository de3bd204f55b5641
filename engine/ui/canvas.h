#pragma once
// The root of an interface drawn over the screen. Its units are the reference resolution's pixels: the canvas scales
// to the screen by a blend of the width's and the height's ratio (0: match width, 1: match height).

#include "engine/core/math.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {

class Canvas : public Component {
public:
    Vec2 referenceResolution{540, 1170};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher canvases draw later, on top, and are hit first
    // A canvas inside another is laid out as part of it, and normally drawn in its place; with this set it is drawn
    // at its own sortingOrder among the outer canvases instead, for a part that must show above a popup.
    bool overrideSorting = false;

    float ScaleFactor() const;
    // The canvas's size in its own units.
    Vec2 Size() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Fades and switches off the touches of everything beneath it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;    // controls beneath take touches
    bool blocksRaycasts = true;  // graphics beneath catch touches
};

// Clips everything beneath it to its object's rectangle (or to the shape of its graphic when it has one), through
// the stencil. Touches outside it miss what it clips.
class Mask : public Component {
public:
    bool showGraphic = true;  // draw the masking graphic itself
};

}  // namespace tivra
