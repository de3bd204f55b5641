/*
 * Builds the objects for a hole's targets when the hole loads, then drives their rings from the
 * targets as play goes on. Attach hooks Rebuild to the controller's holeLoaded; Rebuild drops the
 * previous set and makes one root per target, with dome, ground ring and band under it. The ring
 * and band carry a TargetRing, which does the fading, and the late update sets its state from
 * ringsVisible. Objects and targets are matched by index, so `shown` has to keep the order of the
 * hole's targets.
 */
#include "games/golf/presentation/target_view.h"

#include <cmath>

#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_kit.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/golf/presentation/target_ring.h"

namespace Tivra3PrimeGolf {
namespace {

namespace kit = tivra::meshkit;
using tivra::Color;

constexpr int kRingSteps = 64;
constexpr float kTwoPi = 6.28318531f;

tivra::SceneObject* Glowing(tivra::SceneObject* parent, const char* name, tivra::MeshPtr mesh, Color color) {
    tivra::SceneObject* object = parent->CreateChild(name);
    auto* renderer = object->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->material = tivra::LitMaterial::Make(color, 0.5f);
    renderer->material->unlit = true;
    renderer->material->mode = tivra::SurfaceMode::Transparent;
    renderer->material->baseColor = color;
    renderer->castShadows = false;
    return object;
}

}  // namespace

Color TargetColor(ETargetType type) {
    switch (type) {
        case ETargetType::Bounce1:
        case ETargetType::Bounce2:
        case ETargetType::Bounce3:
            return Color::Hex(0x38b6ff);
        case ETargetType::Flyover1:
        case ETargetType::Flyover2:
        case ETargetType::Flyover3:
            return Color::Hex(0xffc93c);
        case ETargetType::Stop1:
        case ETargetType::Stop2:
        case ETargetType::Stop3:
            return Color::Hex(0xff5a5f);
        default:
            return Color::Hex(0xb57bff);
    }
}

tivra::MeshPtr TargetGroundRing(const Hole& hole, Vec3 centre, float radius) {
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "TargetRing";
    const float inner = radius * 0.72f;
    // The loop includes step 64, which lies on step 0 again to close the ring: 65 pairs of
    // vertices make 64 quads.
    for (int i = 0; i <= kRingSteps; ++i) {
        const float t = kTwoPi * float(i) / float(kRingSteps);
        const Vec3 dir(std::sin(t), 0, std::cos(t));
        for (const float r : {inner, radius}) {
            Vec3 p = centre + dir * r;
            // Each vertex takes the ground's height at its own place, so the ring bends with
            // slopes. The positions are already in world space, which is why Rebuild gives this
            // object no position, unlike the dome and the band.
            p.y = hole.Terrain().WorldHeight(p) + 0.12f;
            mesh->AddVertex(p, Vec3(0, 1, 0));
        }
        if (i > 0) {
            // Vertices come in pairs, inner then outer. At i = 1, a = 0 and b = 1 are the previous
            // pair, d = 2 and c = 3 the new one.
            const uint32_t a = uint32_t(2 * (i - 1)), b = a + 1, c = a + 3, d = a + 2;
            mesh->AddQuad(a, d, c, b);
        }
    }
    mesh->Changed();
    return mesh;
}

tivra::MeshPtr TargetBand(float radius) {
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = "TargetBand";
    for (int i = 0; i <= kRingSteps; ++i) {
        const float t = kTwoPi * float(i) / float(kRingSteps);
        const Vec3 dir(std::sin(t), 0, std::cos(t));
        mesh->AddVertex(dir * radius, dir);
        mesh->AddVertex(dir * radius + Vec3(0, 1, 0), dir);
        if (i > 0) {
            const uint32_t a = uint32_t(2 * (i - 1)), b = a + 1, c = a + 3, d = a + 2;
            // Both windings are added, so the band has a face towards the inside as well as the
            // outside.
            mesh->AddQuad(a, b, c, d);
            mesh->AddQuad(d, c, b, a);
        }
    }
    mesh->Changed();
    return mesh;
}

void TargetView::Attach(GameController& controller) {
    // The handler holds a Ref instead of `this`, so a hole loaded after the view is gone finds no
    // view and does nothing.
    controller.holeLoaded.Subscribe([self = tivra::Ref<TargetView>(this)](const Hole& hole) {
        if (TargetView* view = self.TryGet()) {
            view->Rebuild(hole);
        }
    });
}

void TargetView::Rebuild(const Hole& hole) {
    for (Shown& s : shown) {
        if (tivra::SceneObject* root = s.root.TryGet()) {
            tivra::Destroy(root);
        }
    }
    shown.clear();
    tivra::SceneObject* self = &Owner();
    for (const RangeTarget& target : hole.Targets()) {
        const Color color = TargetColor(target.type);
        const float radius = target.tuning.radius;
        tivra::SceneObject* root = self->CreateChild(TargetTuningLibrary::GetTypeShortName(target.type));
        tivra::SceneObject* dome =
            Glowing(root, "Sphere", kit::Sphere(0.5f, 32, 8), Color(color.r, color.g, color.b, 0.3f));
        dome->SetPosition(target.position);
        // The sphere's 0.5 times 2 * radius gives the target's radius, 0.5 * 20 = 10 for a radius
        // of 10, while the fixed 0.5 upwards flattens it to a low dome.
        dome->SetLocalScale(Vec3(2 * radius, 0.5f, 2 * radius));
        tivra::SceneObject* ring = Glowing(root, "RingHorizontal", TargetGroundRing(hole, target.position, radius),
                                           Color(color.r, color.g, color.b, 1.0f));
        tivra::SceneObject* band =
            Glowing(root, "RingVertical", TargetBand(radius), Color(color.r, color.g, color.b, 0.55f));
        band->SetPosition(target.position);
        ring->AddComponent<TargetRing>()->SetState(TargetRing::EState::On);
        auto* bandRing = band->AddComponent<TargetRing>();
        // This has to match the opacity in the band's colour above, because TargetRing overwrites
        // the material's opacity every frame; the default of 1 would make the band opaque.
        bandRing->Alpha = 0.55f;
        bandRing->SetState(TargetRing::EState::On);
        shown.push_back({tivra::Ref(root), tivra::Ref(ring), tivra::Ref(band)});
    }
}

void TargetView::OnLateUpdate() {
    GWorld* w = world.TryGet();
    const Hole* hole = w && w->controller ? w->controller->CurrentHole() : nullptr;
    if (!hole) {
        return;
    }
    const auto& targets = hole->Targets();
    for (size_t i = 0; i < shown.size() && i < targets.size(); ++i) {
        // A target that has paid lets its rings fade out.
        for (auto* ring : {shown[i].groundRing.TryGet(), shown[i].band.TryGet()}) {
            TargetRing* state = ring ? ring->GetComponent<TargetRing>() : nullptr;
            if (!state) {
                continue;
            }
            if (targets[i].ringsVisible) {
                // A ring that has faded out switched its own object off, so setting the state
                // alone would not bring it back.
                ring->SetActive(true);
                state->SetState(TargetRing::EState::On);
            } else {
                state->SetState(TargetRing::EState::Collected);
            }
        }
    }
}

}  // namespace Tivra3PrimeGolf
