#pragma once
// The start screen's picture, made of the game's own pieces: a corner of the board with a row nearly full, and an
// L piece hovering over the gap it would fill, its shadow lit on the cells below.

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"

namespace Tivra3PrimeTilepath {

class StartHero : public tivra::Component {
public:
    // Builds the picture under `parent`, centred on `centre` in the parent's points.
    static StartHero* Build(tivra::Ui parent, tivra::Vec2 centre);

    tivra::Ref<tivra::SceneObject> piece;
    float amplitude = 9;  // points the piece rises and falls
    float period = 2.4f;  // seconds of one rise and fall

protected:
    void OnUpdate() override;

private:
    float age = 0;
    tivra::Vec2 rest{0, 0};
};

}  // namespace Tivra3PrimeTilepath
