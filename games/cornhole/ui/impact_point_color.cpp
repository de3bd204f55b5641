/*
 * Colours the mark's material by game state: clear at creation and on each enabling, then tinted
 * from the ring when a live throw starts. `Apply` carries `col` to the material and does nothing
 * until `OnCreate` has taken one.
 */
#include "games/cornhole/ui/impact_point_color.h"

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_state.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;

// A border of (1, 0.5, 0) gives (0.6, 0.3, 0), and the border's own alpha is dropped.
Color ImpactPointColor::LiveTint(Color reference) {
    return Color(reference.r * kShade, reference.g * kShade, reference.b * kShade, 1);
}

void ImpactPointColor::Listen() {
    if (CHWorld* w = world.TryGet()) {
        w->Delegates().GameControllerStateChanged.Add(this, [this](EState s) { OnStateChanged(s); });
    }
}

void ImpactPointColor::OnCreate() {
    if (tivra::MeshRenderer* r = mesh.TryGet()) {
        // The renderer must own its material before `mat` is taken, or the tint would go to a
        // shared one.
        r->OwnMaterial();
        mat = r->material;
    }
    col = Color(0, 0, 0, 0);
    Apply();
}

void ImpactPointColor::OnEnable() {
    col = Color(0, 0, 0, 0);
    Apply();
}

void ImpactPointColor::OnStateChanged(EState state) {
    if (state != EState::LiveThrow || !Owner().ActiveInHierarchy()) {
        return;
    }
    if (tivra::RoundedBox* ring = refImage.TryGet()) {
        col = LiveTint(ring->look.border);
        Apply();
    }
}

void ImpactPointColor::Apply() {
    if (mat) {
        mat->baseColor = col;
    }
}

}  // namespace Tivra3PrimeCornhole
