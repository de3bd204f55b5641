#pragma once
// The magnifier of a device with a mouse: over the play area a round glass follows the pointer and shows the sea
// floor beneath it larger, "MGZ" times, drawn by a camera of its own beside the game camera that runs only while the
// glass shows. "MGS" sets the glass's size. Without a mouse it hides itself.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class Image;
class RenderTexture;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class UIMagnifyingGlass : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<tivra::SceneObject> inputRect;   // where the pointer is followed: the play area
    tivra::Ref<tivra::SceneObject> columnRect;  // what the game camera draws: the play column, the glass's parent
    tivra::Ref<tivra::SceneObject> frameRect;   // the glass
    tivra::Ref<tivra::Image> textureRect;       // the larger picture inside it
    tivra::Ref<tivra::Camera> gameCamera;
    tivra::Ref<tivra::Camera> lensCamera;
    // The glass's size in points for each unit of "MGS".
    float sizePerUnit = 0.24f;
    // Pieces over the play area that the glass keeps off: while the pointer is over one that is shown (the hint's
    // bubble with its OK button), the glass hides so that the piece reads and takes its click.
    std::vector<tivra::Ref<tivra::SceneObject>> clearOf;

    // For a pointer at `pointer` points from the column's middle: the glass stands there, and the larger picture
    // (the column's, `zoom` times) is shifted so that the point under the pointer shows at the glass's middle.
    static tivra::Vec2 PictureOffset(tivra::Vec2 pointer, float zoom) { return -pointer * zoom; }
    bool GlassShown() const { return shown; }

protected:
    void OnLateUpdate() override;

private:
    void Show(bool on);
    void FitTexture(tivra::Vec2 pixels);
    std::shared_ptr<tivra::RenderTexture> texture;
    bool shown = false;
};

}  // namespace Tivra3PrimeHiddenObject
