#pragma once
// Runs the interface in the frame: pointer events in the input stage, layout of every canvas in the layout stage,
// and the canvases' drawing over the cameras. Layout and hit testing need no display.

#include <vector>

#include "engine/core/math.h"

namespace tivra {

class Canvas;
class Graphic;
class Modal;
class RectTransform;
class SceneObject;

class InterfaceSystem {
public:
    // Adds the input, layout and drawing stages to the engine; once is enough.
    static void Install();
    static void Uninstall();

    // Lays every canvas out now (the layout stage does it each frame).
    static void Layout();

    struct Element {
        Graphic* graphic = nullptr;
        RectTransform* transform = nullptr;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
        std::vector<RectTransform*> clips;  // masks it lies under, outermost first
        Modal* modal = nullptr;             // the modal panel it lies in
        int order = 0;                      // its place back to front
    };
    // Every active graphic of the canvases, back to front, as of the last layout.
    static const std::vector<Element>& Elements();
    // Canvases in drawing order.
    static std::vector<Canvas*> Canvases();

    // The front-most graphic that catches touches at a screen point (pixels from the lower left), or null.
    static const Element* Hit(Vec2 screen);
    // True while an active modal panel lies above this object (which then takes no touches).
    static bool BehindModal(const SceneObject& object);
    // Whether any modal panel is open.
    static bool AnyModal();

    // Drops the element list until the next layout; called when anything in it goes away, so that nothing keeps
    // pointing at it.
    static void Invalidate();

    // Internal: kept by Canvas.
    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
};

}  // namespace tivra
