#pragma once
// The six board looks a "BOARD" value names, the pictures drawn for them, the grass, and the surroundings of the
// field: trees, a fence and the stands with their crowd.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/texture.h"

namespace tivra {
class MeshRenderer;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

struct BoardLook {
    std::string name;
    tivra::Color deck;
    tivra::Color frame;
    tivra::TexturePtr Texture() const;
};

const std::vector<BoardLook>& BoardLooks();
void PaintBoard(const std::string& name, const tivra::Ref<tivra::MeshRenderer>& top,
                const tivra::Ref<tivra::MeshRenderer>& frame);
tivra::TexturePtr GrassTexture();
void BuildSurroundings(tivra::SceneObject& ground);

}  // namespace Tivra3PrimeCornhole
