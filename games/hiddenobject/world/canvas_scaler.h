#pragma once
// Fits the interface canvas and the game camera to the phone's screen: the canvas matches the play column's width
// on a screen narrower than the column and its height on a wider one, and the game camera draws into the column (on
// past its sides on an upright window wide enough to show the sea there). It fits at the end of its first frame,
// again as the game is set up, and at the end of any frame in which the screen's size changed.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/hiddenobject/rules/game_system.h"

namespace tivra {
class Camera;
class Canvas;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class PlatformCanvasScalerHandler : public tivra::Component, public GameSystem {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<tivra::Canvas> scaler;
    // The game camera, whose viewport is the column.
    tivra::Ref<tivra::Camera> gameCamera;
    // The column's width over its height.
    float targetRatio = 0.46f;
    // The screen's size in pixels last fitted to, and the column's width on it.
    int previousWidth = -1, previousHeight = -1;
    float screenWidth = 0;

    // The set-up's fit, at once.
    void InitializeSystem() override;
    void DeinitializeSystem() override {}

protected:
    void OnLateUpdate() override;

private:
    void ProcessScreenSize(int width, int height);
};

}  // namespace Tivra3PrimeHiddenObject
