#pragma once
// The shadows of clouds drifting over the course with the wind: the ground's colours darkened where the wind's
// cloud noise is thick, moved along as the wind scrolls it. Under rain's overcast they are gone.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"
#include "games/golf/course/golf_vector.h"

namespace Tivra3PrimeGolf {

class WindScript;

class CloudShadows : public tivra::Component {
public:
    // The ground is coloured again this often (seconds): the clouds drift metres a second at most.
    static constexpr float kRefreshSeconds = 0.2f;

    tivra::Ref<WindScript> wind;
    // The terrain whose mesh colours are darkened; its colours as built are kept as the clear-sky ones.
    tivra::Ref<tivra::SceneObject> terrain;

    // How much cloud lies over the ground point (x, z) for the wind's tiling and scroll: 0 clear .. 1 a full shadow,
    // the noise's edge faded in over the wind's smoothness band.
    static float CloudCover(Vec2 ground, const WindScript& wind);
    // The terrain's colours under the wind's clouds now.
    void Refresh();

protected:
    void OnLateUpdate() override;

private:
    // The ground last coloured, held so that a new hole's mesh is never taken for it.
    tivra::MeshPtr shaded;
    std::vector<tivra::Color> clearColors;
    float sinceRefresh = kRefreshSeconds;
};

}  // namespace Tivra3PrimeGolf
