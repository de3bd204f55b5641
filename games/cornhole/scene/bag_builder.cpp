#include "games/cornhole/scene/bag_builder.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/cornhole/physics/bag.h"
#include "games/cornhole/world/ch_world.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Vec3;

namespace {

// The cloth: a pillow through the spheres' centres, reaching out to the bag's edge, as thick as a sphere. Its
// surface is skinned to the bones of the three-by-three build: each point of it is a weighting of the nine bones,
// a quadratic through each row and column of them, bound once; every frame the bones take their sub-bodies' poses
// and the weights are applied to them.
class BagSkin : public tivra::Component {
public:
    tivra::Ref<Bag> bag;
    tivra::Ref<tivra::MeshRenderer> renderer;
    static constexpr int kGrid = 7;

    // Binds the surface's points to the bones: the three weights of each row and of each column, and the bones in
    // build order. A body of another build, or a bone missing, leaves the cloth unbound (not drawn).
    void Bind() {
        bones.clear();
        Bag* b = bag.TryGet();
        if (!b || b->Tuning.AssemblageResolution != 3 || b->BagSubs.size() != 9) {
            return;
        }
        for (const auto& sub : b->BagSubs) {
            if (!sub || !sub->BoneTransform) {
                bones.clear();
                return;
            }
            bones.push_back(sub->BoneTransform);
        }
        const float edge = 1.5f;
        for (int i = 0; i < kGrid; ++i) {
            const float t = -edge + 2 * edge * float(i) / float(kGrid - 1);
            weights[i] = {t * (t - 1) / 2, 1 - t * t, t * (t + 1) / 2};
        }
        b->bonesMoved.Add(this, [this] { shaped = false; });
    }

protected:
    void OnLateUpdate() override {
        Bag* b = bag.TryGet();
        tivra::MeshRenderer* r = renderer.TryGet();
        if (!b || !r) {
            return;
        }
        r->SetEnabled(!b->meshHidden);
        const Bag::EState s = b->State();
        if (shaped && (s == Bag::EState::Idle || s == Bag::EState::Dead || s == Bag::EState::Init)) {
            return;
        }
        b->UpdateBones();
        Reshape(*b, *r);
    }

private:
    bool shaped = false;
    std::vector<tivra::Ref<tivra::SceneObject>> bones;
    std::array<std::array<float, 3>, kGrid> weights{};

    // One point of a row or column of three, by its weights.
    static Vec3 Weighted(Vec3 a, Vec3 b, Vec3 c, const std::array<float, 3>& w) {
        return a * w[0] + b * w[1] + c * w[2];
    }

    void Reshape(Bag& b, tivra::MeshRenderer& r) {
        if (bones.size() != 9) {
            return;
        }
        Vec3 p[3][3];
        for (int x = 0; x < 3; ++x) {
            for (int z = 0; z < 3; ++z) {
                p[x][z] = bones[size_t(x * 3 + z)]->Position();
            }
        }
        Vec3 grid[kGrid][kGrid];
        for (int i = 0; i < kGrid; ++i) {
            Vec3 column[3];
            for (int z = 0; z < 3; ++z) {
                column[z] = Weighted(p[0][z], p[1][z], p[2][z], weights[size_t(i)]);
            }
            for (int j = 0; j < kGrid; ++j) {
                grid[i][j] = Weighted(column[0], column[1], column[2], weights[size_t(j)]);
            }
        }
        const float half = b.Tuning.BagColliderRadius() * 0.75f;
        tivra::Mesh& mesh = *r.mesh;
        mesh.positions.clear();
        mesh.normals.clear();
        mesh.uvs.clear();
        mesh.indices.clear();
        const tivra::Mat4 toLocal = b.Owner().WorldToLocal();
        auto local = [&](Vec3 w) { return Vec3(toLocal * glm::vec4(w, 1)); };
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? 1.0f : -1.0f;
            const uint32_t base = uint32_t(mesh.positions.size());
            for (int i = 0; i < kGrid; ++i) {
                for (int j = 0; j < kGrid; ++j) {
                    const Vec3 du = grid[std::min(i + 1, kGrid - 1)][j] - grid[std::max(i - 1, 0)][j];
                    const Vec3 dv = grid[i][std::min(j + 1, kGrid - 1)] - grid[i][std::max(j - 1, 0)];
                    Vec3 normal = glm::cross(dv, du);
                    const float length = glm::length(normal);
                    normal = length > 1e-5f ? normal / length : Vec3(0, 1, 0);
                    // The edge rows pinch in, so the two faces meet in a seam.
                    const bool rim = i == 0 || j == 0 || i == kGrid - 1 || j == kGrid - 1;
                    const Vec3 at = grid[i][j] + normal * (sign * (rim ? half * 0.25f : half));
                    mesh.positions.push_back(local(at));
                    mesh.normals.push_back(glm::normalize(glm::mat3(toLocal) * (normal * sign)));
                    mesh.uvs.push_back({float(i) / float(kGrid - 1), float(j) / float(kGrid - 1)});
                }
            }
            for (int i = 0; i + 1 < kGrid; ++i) {
                for (int j = 0; j + 1 < kGrid; ++j) {
                    const uint32_t a = base + uint32_t(i * kGrid + j), bb = a + uint32_t(kGrid), c = bb + 1, d = a + 1;
                    if (side == 0) {
                        mesh.indices.insert(mesh.indices.end(), {a, d, c, a, c, bb});
                    } else {
                        mesh.indices.insert(mesh.indices.end(), {a, c, d, a, bb, c});
                    }
                }
            }
        }
        mesh.Changed();
        shaped = true;
    }
};

// The joint template: each pair may stretch a few millimetres on soft stops, fold along its seam and twist a little.
std::array<tivra::SixAxisJoint::Axis, tivra::SixAxisJoint::kAxes> MasterJoint() {
    using tivra::JointMotion;
    std::array<tivra::SixAxisJoint::Axis, tivra::SixAxisJoint::kAxes> axes{};
    for (int i = 0; i < 3; ++i) {
        axes[size_t(i)] = {
            .motion = JointMotion::Limited, .lower = -0.3f, .upper = 0.3f, .limitSpring = 6000, .limitDamper = 60};
    }
    axes[3] = {.motion = JointMotion::Limited,
               .lower = -45,
               .upper = 45,
               .springStiffness = 400,
               .springDamping = 8,
               .limitSpring = 4000,
               .limitDamper = 40};
    axes[4] = {.motion = JointMotion::Limited,
               .lower = -12,
               .upper = 12,
               .springStiffness = 600,
               .springDamping = 8,
               .limitSpring = 4000,
               .limitDamper = 40};
    axes[5] = {.motion = JointMotion::Limited,
               .lower = -20,
               .upper = 20,
               .springStiffness = 400,
               .springDamping = 8,
               .limitSpring = 4000,
               .limitDamper = 40};
    return axes;
}

Bag* Build(tivra::SceneObject& parent, CHWorld* world, const BagTuning& tuning) {
    tivra::Engine::ActivationBatch batch;
    tivra::SceneObject* object = parent.CreateChild("Bag");
    auto* bag = object->AddComponent<Bag>();
    bag->world = world;
    bag->Tuning = tuning;
    bag->MasterJoint = MasterJoint();
    bag->MasterJointVertical = bag->MasterJoint;
    bag->MasterJointOutside = bag->MasterJoint;
    bag->AssemblageRoot = tivra::Ref(object->CreateChild("AssemblageRoot"));
    // The cloth's bones, one for each sphere of the three-by-three build, named as the sub-bodies are.
    tivra::SceneObject* bones = object->CreateChild("Bones");
    for (int x = 0; x < 3; ++x) {
        for (int z = 0; z < 3; ++z) {
            bones->CreateChild("Bone_" + std::to_string(x) + "_" + std::to_string(z));
        }
    }
    bag->SkinnedMeshTransform = tivra::Ref(bones);
    bag->Generate();
    tivra::SceneObject* cloth = object->CreateChild("Cloth");
    auto* renderer = cloth->AddComponent<tivra::MeshRenderer>();
    renderer->mesh = std::make_shared<tivra::Mesh>();
    renderer->material = tivra::LitMaterial::Make(Color::Hex(0xd84a3a), 0.9f);
    bag->SkinnedMesh = tivra::Ref(renderer);
    auto* skin = object->AddComponent<BagSkin>();
    skin->bag = tivra::Ref(bag);
    skin->renderer = tivra::Ref(renderer);
    skin->Bind();
    return bag;
}

}  // namespace

Bag* MakeBag(tivra::SceneObject& parent, CHWorld& world) {
    return Build(parent, &world, BagTuning{});
}

Bag* MakeBag(tivra::SceneObject& parent, CHWorld& world, const BagTuning& tuning) {
    return Build(parent, &world, tuning);
}

Bag* MakeBagTemplate(tivra::SceneObject& parent) {
    return Build(parent, nullptr, BagTuning{});
}

}  // namespace Tivra3PrimeCornhole
