#pragma once
// A circle drawn by a line: `Resolution` points round a circle of `Radius` in the object's XY plane, handed to its
// line (which closes it by looping). The object's turn lays the circle where it belongs; the free-throw circle's
// lies on the floor, drawn among the court's meshes so that the players stand in front of it.

#include "engine/gfx/line_renderer.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeBasketball {

class AutoLine : public tivra::Component {
public:
    enum class EPattern { CircleXY = 0 };

    EPattern Pattern = EPattern::CircleXY;
    int Resolution = 32;
    float Radius = 1;
    tivra::Ref<tivra::LineRenderer> lineRenderer;

    // Lays the line's points; a pattern it does not know is an out-of-range error.
    void Init();

protected:
    void OnCreate() override;
};

}  // namespace Tivra3PrimeBasketball
