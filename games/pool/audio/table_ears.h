#pragma once
// Where the table's sounds are heard from: the ears turn with the camera, so a ball that drops in a pocket on the
// right of the screen plays on the right in every view, and stand where the camera's view meets the cloth, kept
// over the table, so a sound on the table plays at its level whether the camera looks from high above or from
// behind the cue.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tivra3PrimePool {

class TableEars : public tivra::Component {
public:
    // The ears for a camera standing at `eye` with that turn: on its line of sight at the cloth, inside the table.
    static tivra::Vec3 Ears(tivra::Vec3 eye, tivra::Quat rotation);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void Place();
};

}  // namespace Tivra3PrimePool
