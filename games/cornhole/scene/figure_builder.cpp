/*
 * Puts a thrower together from simple solids: one flag settles the colours, the breadth, the
 * throwing side and the extras on the head, and each solid becomes a child object with its own
 * renderer. The field builder later finds the opponent's ThrowArm by name to put a joint on it, so
 * renaming that part would leave the joint off.
 */
#include "games/cornhole/scene/figure_builder.h"

#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Vec3;
namespace kit = tivra::meshkit;

namespace {

void Part(tivra::SceneObject& root, const char* name, tivra::MeshPtr mesh, Vec3 at, Vec3 euler,
          tivra::LitMaterialPtr material) {
    tivra::SceneObject* o = root.CreateChild(name);
    o->SetLocalPosition(at);
    o->SetLocalRotation(tivra::EulerDegrees(euler));
    auto* r = o->AddComponent<tivra::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
}

tivra::LitMaterialPtr Look(Color colour) {
    return tivra::LitMaterial::Make(colour, 0.65f);
}

// The look of a pair of limbs (or tusks): one mesh and one look for both, drawn together in one call.
tivra::LitMaterialPtr PairLook(Color colour) {
    auto m = Look(colour);
    m->instancing = true;
    return m;
}

}  // namespace

void BuildFigure(tivra::SceneObject& root, bool player) {
    // Scales thickness and sideways spacing, but not the heights at which the parts sit: his legs
    // stand 12.5 to either side, the player's 10.
    const float broad = player ? 1.0f : 1.25f;
    const Color shirt = player ? Color::Hex(0x2f6fd6) : Color::Hex(0x3f9a4a);
    const Color trousers = player ? Color::Hex(0x2b2f3a) : Color::Hex(0x5a3b22);
    const Color skin = player ? Color::Hex(0xe9b894) : Color::Hex(0x9fc26a);
    const auto leg = kit::Capsule(8 * broad, 90, 12);
    const auto legs = PairLook(trousers);
    Part(root, "LegL", leg, {-10 * broad, 45, 0}, {0, 0, 0}, legs);
    Part(root, "LegR", leg, {10 * broad, 45, 0}, {0, 0, 0}, legs);
    Part(root, "Body", kit::Capsule(20 * broad, 70, 16), {0, 122, 0}, {0, 0, 0}, Look(shirt));
    Part(root, "Head", kit::Sphere(13 * broad, 20, 12), {0, 172, 0}, {0, 0, 0}, Look(skin));
    // The sign picks the throwing side and the other arm takes its opposite: the player throws at
    // x 22, the opponent at -22 * 1.25 = -27.5. The field builder's BagPoint uses the same signs,
    // so the two must change together.
    const float arm = player ? 22.0f : -22.0f;
    const auto limb = kit::Capsule(6 * broad, 62, 10);
    const auto sleeves = PairLook(shirt);
    Part(root, "ThrowArm", limb, {arm * broad, 120, 14}, {-50, 0, 0}, sleeves);
    Part(root, "OtherArm", limb, {-arm * broad, 118, 0}, {0, 0, 8}, sleeves);
    if (!player) {
        // Thokk's tusks and brow.
        const auto tusk = kit::Cone(2.5f, 9, 8);
        const auto ivory = PairLook(Color::Hex(0xf4efe0));
        Part(root, "TuskL", tusk, {-6, 164, 11}, {-70, 0, 0}, ivory);
        Part(root, "TuskR", tusk, {6, 164, 11}, {-70, 0, 0}, ivory);
        Part(root, "Brow", kit::RoundedBox({22, 4, 6}, 1.5f), {0, 178, 10}, {0, 0, 0}, Look(Color::Hex(0x5d7a36)));
    } else {
        // A little larger than the head and set 6 higher, so it covers the crown and leaves skin
        // showing below.
        Part(root, "Cap", kit::Sphere(14, 16, 8), {0, 178, 0}, {0, 0, 0}, Look(Color::Hex(0xd8322c)));
    }
}

}  // namespace Tivra3PrimeCornhole
