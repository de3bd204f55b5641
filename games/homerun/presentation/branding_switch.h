#pragma once
// Shows an object's partner-branded look or its plain one by the skin in force: the product's own skin ("PN") takes
// the plain materials, sprite and object, any other the branded ones. Every target is optional; it applies when it
// starts (once the assets are ready), when the launch reports them ready, and for each player set up.

#include <vector>

#include "engine/core/object.h"
#include "engine/render3d/lit_material.h"
#include "engine/ui/image.h"
#include "games/common/appkit/system_base.h"
#include "sdk/api/services.h"

namespace tivra {
class MeshRenderer;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBaseball {

class BrandingSwitch : public Tivra3PrimeAppKit::SystemBase, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    // A mesh's material slots (the renderer's one material is its slot 0).
    tivra::Ref<tivra::MeshRenderer> mesh_Target;
    std::vector<tivra::LitMaterialPtr> mat_Branded, mat_UnBranded;
    tivra::Ref<tivra::Image> img_Target;
    tivra::SpritePtr spr_Branded, spr_UnBranded;
    tivra::Ref<tivra::SceneObject> obj_Branded, obj_UnBranded;

    // Reads the skin from the game's root; nothing without one.
    void UpdateBranding();
    // The look for the skin given.
    void Apply(bool isPN);

    void OnAssetsReady() override { UpdateBranding(); }

protected:
    void OnStart() override;
};

}  // namespace Tivra3PrimeBaseball
