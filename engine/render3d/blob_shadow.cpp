/*
 * Holds the shadow on World3D's register for exactly as long as the component is enabled.
 */
#include "engine/render3d/blob_shadow.h"

#include "engine/render3d/world_3d.h"

namespace tivra {

void BlobShadow::OnEnable() {
    World3D::Register(this);
}
void BlobShadow::OnDisable() {
    World3D::Unregister(this);
}

}  // namespace tivra
