#include "engine/gfx/renderer.h"

#include "engine/gfx/graphics.h"

namespace tivra {
namespace {
uint64_t nextSequence = 1;
}

void Renderer::OnEnable() {
    sequence = nextSequence++;
    Graphics::Register(this);
}

void Renderer::OnDisable() {
    Graphics::Unregister(this);
}

}  // namespace tivra
