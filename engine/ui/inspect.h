#pragma once
// What a player can see, back to front, as a screen reader would describe it: visible text, controls and game
// pieces, with their boxes in screen pixels from the top left. The pipe host's inspect op lists these, and its
// screenshot op calls SaveScreenshot.

#include <string>
#include <vector>

#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {

struct InspectNode {
    std::string path;
    RectF rect;           // x, y from the screen's top left, width, height, in pixels
    std::string text;     // visible text without tags; empty for controls and pieces
    std::string control;  // button, toggle, slider, input, piece or area; empty while it takes no touches
    std::string label;    // a control's caption or a piece's name
};

// Implemented by controls (buttons, toggles, sliders, inputs) so that inspection can name them.
class InspectableControl {
public:
    virtual ~InspectableControl() = default;
    virtual const char* ControlKind() const = 0;
    virtual std::string ControlLabel() const = 0;
    virtual bool TakesTouchesNow() const = 0;
};

// Names a game piece (or a touch area) in the world or in the interface. Its box comes from the object's renderer,
// graphic or 2D collider.
class Inspectable : public Component {
public:
    std::string label;
    std::string control = "piece";  // "piece" or "area"
    // Whether it takes touches now (a card that may not be moved still shows, without `control`).
    bool takesTouches = true;
};

std::vector<InspectNode> InspectScreen();

// Draws the present state and writes it to a PNG. False, with the reason, without a display or on a write error.
bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

}  // namespace tivra
