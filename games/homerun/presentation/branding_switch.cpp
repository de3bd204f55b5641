/*
 * Chooses between two looks by one flag from the skin manager. The start and the assets-ready call
 * both go through UpdateBranding to Apply, which changes whichever targets are present.
 */
#include "games/homerun/presentation/branding_switch.h"

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/homerun/game/system_manager.h"

namespace Tivra3PrimeBaseball {

void BrandingSwitch::OnStart() {
    Tivra3PrimeAppKit::SystemBase::OnStart();
    // Before the assets are ready nothing is applied here; OnAssetsReady does it later.
    if (auto* root = SystemManagerAs<Tivra3PrimeBaseball::SystemManager>(); root && root->AreAssetsReady) {
        UpdateBranding();
    }
}

void BrandingSwitch::UpdateBranding() {
    if (auto* root = SystemManagerAs<Tivra3PrimeBaseball::SystemManager>()) {
        Apply(root->m_skinManager.IsPN());
    }
}

void BrandingSwitch::Apply(bool isPN) {
    if (tivra::MeshRenderer* mesh = mesh_Target.TryGet()) {
        const auto& materials = isPN ? mat_UnBranded : mat_Branded;
        // An empty list or a null first slot keeps the mesh's present material, whereas the sprite
        // below is assigned even when null.
        if (!materials.empty() && materials[0]) {
            mesh->material = materials[0];
        }
    }
    if (tivra::Image* image = img_Target.TryGet()) {
        image->sprite = isPN ? spr_UnBranded : spr_Branded;
    }
    if (tivra::SceneObject* branded = obj_Branded.TryGet()) {
        branded->SetActive(!isPN);
    }
    if (tivra::SceneObject* plain = obj_UnBranded.TryGet()) {
        plain->SetActive(isPN);
    }
}

}  // namespace Tivra3PrimeBaseball
