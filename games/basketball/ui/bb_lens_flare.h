#pragma once
// The glare of the arena's bright rafter lamps through the lens: a bloom over the lamp and a string of soft rings
// along the line from it through the middle of the screen, fading as the lamp nears the screen's edge and gone
// when it leaves the view. The settings popup switches them off while it is open; the tester's overlay toggles
// them.

#include <vector>

#include "engine/gfx/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeBasketball {

class BBLensFlare : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Vec3 source{0, 0, 0};
    tivra::Color colour = tivra::Color::Hex(0xfff0c8);
    float intensity = 1;
    // The bloom first, then the rings: each at its share of the way from the lamp to the screen's middle and
    // beyond (1 is the middle), with its size in canvas units and its opacity.
    struct Piece {
        float along, size, alpha;
    };
    std::vector<Piece> pieces{
        {0, 150, 0.45f}, {0.5f, 34, 0.22f}, {1.2f, 60, 0.14f}, {1.6f, 22, 0.26f}, {2.1f, 90, 0.1f}};
    std::vector<tivra::Ref<tivra::Graphic>> graphics;

    // A flare on `layer` (a stretched layer of the canvas) for a lamp at `source`.
    static BBLensFlare* Build(tivra::Ui layer, tivra::Vec3 source, tivra::Color colour);
    // Its opacity this frame: nothing off the view, less towards the edges.
    float Visibility() const { return visibility; }
    // Where the lamp stands on the canvas (its units, from the lower left), when it is in front of the camera.
    bool CanvasPoint(tivra::Vec2& at, tivra::Vec2& size) const;

protected:
    void OnLateUpdate() override;

private:
    float visibility = 0;
};

// Every lens flare under `roots`, inactive ones too, switched on or off.
void SetLensFlares(const std::vector<tivra::Ref<tivra::SceneObject>>& roots, bool on);

}  // namespace Tivra3PrimeBasketball
