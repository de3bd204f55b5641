#include "games/penguin/ui/shader_preloader.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

void ShaderPreloader::OnLoadScreenHide() {
    Owner().SetActive(false);
}

}  // namespace Tivra3PrimeGlaciby
