#include "games/penguin/ui/shader_preloader.h"

#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"
#include "games/penguin/world/models.h"

namespace Tivra3PrimeGlaciby {

void ShaderPreloader::OnLoadScreenHide() {
    // The rows, their pieces and the penguins are made as a run starts: their models stand in for them here, so
    // that the run's first frame waits for none of the driver's programs and states.
    if (tivra::Camera* c = camera.TryGet()) {
        tivra::World3D::WarmUp(*c, PlayWarmCases());
    }
    Owner().SetActive(false);
}

}  // namespace Tivra3PrimeGlaciby
