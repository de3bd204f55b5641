#pragma once
// Layout that follows the screen: the play column kept inside the safe area, and the background and the canvas's
// scaling switched between tall and wide screens. The aspect helpers act on the first frame and then only when
// the screen's shape changes.

#include <functional>

#include "engine/core/math.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/component.h"

namespace tivra {
class Canvas;
}

namespace Tivra3PrimeTilepath {

// Fits its rectangle to the screen's safe area, once, when it first runs.
class CanvasSafeAreaBounds : public tivra::Component {
public:
    bool Applied() const { return applied; }

protected:
    void OnLateUpdate() override;

private:
    bool applied = false;
};

// Remembers the last aspect ratio (width over height) and tells whether a new one differs.
class AspectWatcher {
public:
    static constexpr float DELTA_EPSILON = 0.000001f;
    bool Changed(float aspect);

private:
    float _lastAspectRatio = 0;
};

// The background's local position and scale, one pair for wide screens and one for tall ones.
class BGResolutionPosition : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _background;
    tivra::Vec3 _desktopDevicePosition{0, 0, 0};
    tivra::Vec3 _desktopDeviceScale{1, 1, 1};
    tivra::Vec3 _tallDevicePosition{1, 1, 0};
    tivra::Vec3 _tallDeviceScale{1, 1, 1};

protected:
    void OnLateUpdate() override;

private:
    AspectWatcher watcher;
};

// Shows the wide background on a wide screen and the tall one otherwise.
class BGResolutionScaler : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> _horizontalBG, _verticalBG;

protected:
    void OnLateUpdate() override;

private:
    AspectWatcher watcher;
};

// The canvas scaler on its object matches the reference height on screens at least as wide as `switchAspect`
// and the reference width on narrower ones, so the column never spills out of the screen.
class ResolutionScaler : public tivra::Component {
public:
    float switchAspect = 0.57f;

protected:
    void OnLateUpdate() override;

private:
    AspectWatcher watcher;
};

// Covers its parent's rectangle at its own shape, centred, so that a wide window does not stretch a picture.
// A wide picture, when it has one, takes the tall one's place on an image while the parent is wider than tall.
class CoverParent : public tivra::Component {
public:
    tivra::Vec2 shape{540, 1170};
    // Where the image's wide picture comes from: asked the first time the parent is wide, so that a tall screen
    // never loads it. Without one, or when it gives nothing, the image keeps its own picture.
    std::function<tivra::SpritePtr()> wideSource;
    tivra::Vec2 wideShape{2600, 1170};

protected:
    void OnLateUpdate() override;

private:
    tivra::SpritePtr tallPicture, widePicture;
    bool askedWide = false;
};

}  // namespace Tivra3PrimeTilepath
