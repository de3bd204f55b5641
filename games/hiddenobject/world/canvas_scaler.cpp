#include "games/hiddenobject/world/canvas_scaler.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/ui/canvas.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/input_handler.h"

namespace Tivra3PrimeHiddenObject {

void PlatformCanvasScalerHandler::OnLateUpdate() {
    const int width = tivra::Display::Width();
    const int height = tivra::Display::Height();
    if (width == previousWidth && height == previousHeight) {
        return;
    }
    ProcessScreenSize(width, height);
}

void PlatformCanvasScalerHandler::InitializeSystem() {
    ProcessScreenSize(tivra::Display::Width(), tivra::Display::Height());
}

void PlatformCanvasScalerHandler::ProcessScreenSize(int width, int height) {
    HiddenWorld* w = world.TryGet();
    tivra::Camera* c = gameCamera.TryGet();
    if (!w || !c || width <= 0 || height <= 0) {
        return;
    }
    previousWidth = width;
    previousHeight = height;
    const glm::vec2 screen{float(width), float(height)};
    const glm::vec2 column = w->tuning->column;
    targetRatio = column.x / column.y;
    if (tivra::Canvas* cv = scaler.TryGet()) {
        cv->matchWidthOrHeight = screen.x / screen.y < targetRatio ? 0.0f : 1.0f;
    }
    ColumnRect rect = ColumnRect::For(screen, column);
    screenWidth = rect.size.x;
    // An upright window wider than the column sees the sea floor reach on past the column's sides, as a phone's
    // column shows it, under the canvas's shade there; the column's own picture is the same, as the camera keeps
    // its height and its middle. A wide window keeps the column alone, with the display beside it.
    if (screen.x <= screen.y && screen.x - rect.size.x >= w->tuning->sideShownFrom) {
        rect.origin.x = 0;
        rect.size.x = screen.x;
    }
    c->viewport = {rect.origin.x / screen.x, rect.origin.y / screen.y, rect.size.x / screen.x, rect.size.y / screen.y};
}

}  // namespace Tivra3PrimeHiddenObject
