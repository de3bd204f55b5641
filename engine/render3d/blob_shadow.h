#pragma once
// A cheap soft shadow under an object: a dark disc on the ground plane below it that fades and widens as the object
// rises. It needs no shadow map, so it stays on at every quality.

#include "engine/scene/component.h"

namespace tivra {

class BlobShadow : public Component {
public:
    float radius = 0.5f;
    float strength = 0.55f;
    float groundHeight = 0;  // world Y of the plane it lies on
    float fadeHeight = 3;    // height above the ground at which it has faded out

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tivra
