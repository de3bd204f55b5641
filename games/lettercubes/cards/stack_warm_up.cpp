#include "games/lettercubes/cards/stack_warm_up.h"

#include "engine/gfx/camera.h"
#include "engine/render3d/world_3d.h"

namespace Tivra3PrimeLexitileCubes {

void StackWarmUp::OnUpdate() {
    if (!pending) {
        return;
    }
    pending = false;
    StackView* view = stack.TryGet();
    tivra::Camera* camera = view ? view->camera.TryGet() : nullptr;
    if (!camera) {
        return;
    }
    tivra::World3D::WarmUp(*camera, view->WarmCases(), tivra::World3D::WarmTiming::CasesOverFrames);
}

}  // namespace Tivra3PrimeLexitileCubes
