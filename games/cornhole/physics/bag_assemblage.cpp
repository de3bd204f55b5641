// The bag's body: its sub-bodies laid out by the tuned pattern, the joints between them, and the joint modes of the
// three physics states (rigid in the hand, soft once loose, gone when the bag is dead).
#include <algorithm>
#include <deque>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"
#include "games/cornhole/physics/bag.h"

namespace Tivra3PrimeCornhole {

using tivra::SixAxisJoint;
using tivra::Vec3;

// Makes one sub-body as a child of AssemblageRoot, with `local` in that parent's space. It appends
// to BagSubs, so the order of the calls fixes the indices that the generators work with.
BagSub* Bag::InstantiateBagSub(const std::string& name, Vec3 local, bool isSlippery) {
    tivra::SceneObject* object = AssemblageRoot->CreateChild(name);
    object->SetLocalPosition(local);
    auto* sphere = object->AddComponent<tivra::SphereCollider>();
    sphere->SetRadius(Tuning.BagColliderRadius());
    auto* sub = object->AddComponent<BagSub>();
    // Collider has to be set before Bind, which puts the slippery or sticky material on it.
    sub->Collider = tivra::Ref(sphere);
    sub->Bind(*this, isSlippery);
    auto* body = object->AddComponent<tivra::Rigidbody>();
    body->SetMass(Tuning.subMass);
    body->SetDamping(0, 2);
    body->SetBallImpacts(false);
    body->SetKinematic(true);
    sub->RigidbodyComp = tivra::Ref(body);
    BagSubs.push_back(tivra::Ref(sub));
    return sub;
}

// Ties the sub-body to its bag, to the bone it drives and to its surface material. The bone is
// found by name: a leading "BagSub" becomes "Bone", so BagSub_1_2 looks for Bone_1_2. If there is
// none, UpdateBone skips this sub-body.
void BagSub::Bind(Bag& owner, bool slippery) {
    bag = tivra::Ref(&owner);
    isSlippery = slippery;
    std::string boneName = Owner().Name();
    if (boneName.rfind("BagSub", 0) == 0) {
        boneName.replace(0, 6, "Bone");
    }
    tivra::SceneObject* bone = nullptr;
    if (tivra::SceneObject* root = owner.SkinnedMeshTransform.TryGet()) {
        bone = root->Find(boneName);
    }
    BoneTransform = bone ? tivra::Ref(bone) : tivra::Ref<tivra::SceneObject>();
    if (debugLog) {
        tivra::Log::Info(tivra::Format("bagSub({0}).Bind => {1} => {2}, isSlippery: {3}", Owner().Name(), boneName,
                                       bone ? bone->Name() : std::string(), slippery ? "True" : "False"));
    }
    if (tivra::SphereCollider* sphere = Collider.TryGet()) {
        sphere->SetMaterial(slippery ? SlipperyPhysicsMat : StickyPhysicsMat);
    }
}

// Finds the body, collider and joints again from the scene object. jointTemplates is left as it
// is, and SetPhysicsState pairs the two lists by index, so the joints must come back in the order
// AddJointTo made them.
void BagSub::Validate() {
    RigidbodyComp = tivra::Ref(Owner().GetComponent<tivra::Rigidbody>());
    Collider = tivra::Ref(Owner().GetComponent<tivra::SphereCollider>());
    Joints.clear();
    for (SixAxisJoint* joint : Owner().GetComponentsInChildren<SixAxisJoint>(true)) {
        Joints.push_back(tivra::Ref(joint));
    }
}

void BagSub::UpdateBone() {
    if (tivra::SceneObject* bone = BoneTransform.TryGet()) {
        bone->SetPosition(Owner().Position());
        bone->SetRotation(Owner().Rotation() * boneAdjust);
    }
}

void Bag::UpdateBones() {
    for (auto& sub : BagSubs) {
        if (BagSub* s = sub.TryGet()) {
            s->UpdateBone();
        }
    }
}

// Rebuilds the lists derived from BagSubs, so that entry i of the bodies, transforms and initial
// positions belongs to BagSubs[i]. The sub-bodies refresh first, because their RigidbodyComp is
// copied here.
void Bag::Validate() {
    if (tivra::Rigidbody* own = Owner().GetComponent<tivra::Rigidbody>()) {
        RigidbodyComp = tivra::Ref(own);
    }
    for (auto& sub : BagSubs) {
        sub->Validate();
    }
    BagSubRigidBodies.clear();
    BagSubTransforms.clear();
    bagSubInitialPositions.clear();
    for (auto& sub : BagSubs) {
        BagSubRigidBodies.push_back(sub->RigidbodyComp);
        BagSubTransforms.push_back(tivra::Ref(&sub->Owner()));
        bagSubInitialPositions.push_back(sub->Owner().LocalPosition());
    }
    // The bag's place: the centred build's own body, else its middle sub-body.
    const size_t middle = BagSubs.size() / 2;
    // In a 3 by 3 plane there are 9 sub-bodies, and index 4 is x = 1, z = 1, the centre. An empty
    // list falls back to the bag object, which keeps the index in range.
    PrimeTransform = RigidbodyComp || middle >= BagSubs.size() ? tivra::Ref(&Owner()) : BagSubTransforms[middle];
    BagSubRigidBodiesReduced.clear();
    BagSubTransformsReduced.clear();
    for (int i : BagSubsReduced) {
        if (i >= 0 && size_t(i) < BagSubs.size()) {
            BagSubRigidBodiesReduced.push_back(BagSubRigidBodies[size_t(i)]);
            BagSubTransformsReduced.push_back(BagSubTransforms[size_t(i)]);
        }
    }
}

// Tears down the old sub-bodies and builds the set that the tuned pattern asks for. The generators
// append to BagSubs and BagSubsReduced and count indices from zero, so both lists must be empty
// before the switch. Validate comes last because it reads them.
void Bag::Generate() {
    for (auto& sub : BagSubs) {
        if (sub) {
            tivra::Destroy(&sub->Owner());
        }
    }
    // The bag object's own colliders go at once, so that a new centre block never meets the old one.
    for (tivra::Collider* collider : Owner().GetComponents<tivra::Collider>()) {
        tivra::Engine::Get().DestroyNow(collider);
    }
    BagSubs.clear();
    BagSubsReduced.clear();
    switch (Tuning.AssemblagePattern) {
        case BagTuning::EAssemblagePattern::HingedPlane:
            GenerateHingedPlane();
            break;
        case BagTuning::EAssemblagePattern::V6_Truss2:
            GenerateTruss();
            break;
        case BagTuning::EAssemblagePattern::V5_Centered:
            GenerateCentered();
            break;
    }
    Validate();
}

namespace {

// Spreads the indices 0 to n - 1 evenly from -half to half: n = 3 gives -half, 0 and half. A
// single index sits at 0, since its source range would have no width.
float MapIndex(int i, int n, float half) {
    return n > 1 ? TivProto::ProtoUtility::Transformf(float(i), 0, float(n - 1), -half, half) : 0.0f;
}

}  // namespace

// Lays an n by n sheet in the xz plane and joins neighbours along z, then along x, with no
// diagonals: n = 3 gives 9 sub-bodies and 12 joints.
void Bag::GenerateHingedPlane() {
    const int n = std::max(1, Tuning.AssemblageResolution);
    const float h = Tuning.BagSize() / 2 - Tuning.BagColliderRadius();
    for (int x = 0; x < n; ++x) {
        for (int z = 0; z < n; ++z) {
            InstantiateBagSub("BagSub_" + std::to_string(x) + "_" + std::to_string(z),
                              {MapIndex(x, n, h), 0, MapIndex(z, n, h)}, false);
        }
    }
    // This index relies on the loops above running z fastest: for n = 3, x = 2 and z = 1 is entry
    // 7.
    auto at = [&](int x, int z) -> BagSub& { return *BagSubs[size_t(x * n + z)]; };
    for (int x = 0; x < n; ++x) {
        for (int z = 0; z + 1 < n; ++z) {
            // The member nearer the middle holds the joint.
            if (z < n / 2) {
                AddJoint(at(x, z + 1), at(x, z), MasterJoint.data());
            } else {
                AddJoint(at(x, z), at(x, z + 1), MasterJoint.data());
            }
        }
    }
    for (int z = 0; z < n; ++z) {
        for (int x = 1; x < n; ++x) {
            // With n = 3 the seam between x = 0 and 1 is held by x = 1, and so is the seam between
            // 1 and 2.
            if (x - 1 < n / 2) {
                AddJoint(at(x, z), at(x - 1, z), MasterJoint.data());
            } else {
                AddJoint(at(x - 1, z), at(x, z), MasterJoint.data());
            }
        }
    }
    for (int i = 0; i < n * n; ++i) {
        BagSubsReduced.push_back(i);
    }
}

// Builds an n by m by n block and joins it outwards from the centre cell by a breadth-first walk.
// Neighbours that differ on one or two axes are joined, so there are edge and face-diagonal joints
// but none through a cube's inside.
void Bag::GenerateTruss() {
    const int n = std::max(1, Tuning.AssemblageResolution);
    const int m = std::max(1, Tuning.AssemblageResolutionY);
    // The three templates' linear limits spring back with the bag's own spring and damper.
    for (auto* axes : {&MasterJoint, &MasterJointVertical, &MasterJointOutside}) {
        // This has to come before the walk: AddJointTo copies the template into the sub-body, and
        // later changes to the limits would not reach that copy.
        for (int i = 0; i < 3; ++i) {
            (*axes)[size_t(i)].limitSpring = JointSpring;
            (*axes)[size_t(i)].limitDamper = JointDamper;
        }
    }
    const float h = Tuning.BagSize() / 2 - Tuning.BagColliderRadius();
    const float k = Tuning.BagAssemblageHeight() / 2 - Tuning.BagColliderRadius();
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < m; ++y) {
            for (int z = 0; z < n; ++z) {
                InstantiateBagSub("BagSub_" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z),
                                  {MapIndex(x, n, h), MapIndex(y, m, k), MapIndex(z, n, h)}, z == 1);
            }
        }
    }
    auto index = [&](int x, int y, int z) { return size_t((x * m + y) * n + z); };
    std::deque<std::array<int, 3>> queue{{n / 2, m / 2, n / 2}};
    std::vector<bool> seen(size_t(n * m * n), false);
    seen[index(n / 2, m / 2, n / 2)] = true;
    while (!queue.empty()) {
        const auto [cx, cy, cz] = queue.front();
        queue.pop_front();
        // Steps lead away from the middle: both ways from the middle itself, otherwise on towards
        // the same end. The way back is not offered, so a pair gets one joint, held by its inner
        // member. For n = 3, index 1 gives 0, -1 and 1, while index 0 gives just 0.
        auto offsets = [](int c, int middle, int last) {
            std::vector<int> o{0};
            if (c <= middle && c >= 1) {
                o.push_back(-1);
            }
            if (c >= middle && c < last) {
                o.push_back(1);
            }
            return o;
        };
        for (int dx : offsets(cx, n / 2, n - 1)) {
            for (int dy : offsets(cy, m / 2, m - 1)) {
                for (int dz : offsets(cz, n / 2, n - 1)) {
                    const int moved = (dx != 0) + (dy != 0) + (dz != 0);
                    // With n = 3 and m = 2 the walk starts at (1, 1, 1) with 3 * 2 * 3 = 18
                    // combinations; without the cell itself and the 4 three-axis diagonals, 13
                    // joints remain.
                    if (moved == 0 || moved == 3) {
                        continue;
                    }
                    const int nx = cx + dx, ny = cy + dy, nz = cz + dz;
                    const bool vertical = dx == 0 && dz == 0;
                    const bool rim = nx == 0 || nx == n - 1 || nz == 0 || nz == n - 1;
                    // Vertical wins over rim, and rim looks at the outer cell alone. At n = 3 a
                    // sideways step ends at index 0 or 2, so MasterJoint itself is picked in
                    // larger grids only.
                    const auto& master = vertical ? MasterJointVertical : rim ? MasterJointOutside : MasterJoint;
                    AddJoint(*BagSubs[index(cx, cy, cz)], *BagSubs[index(nx, ny, nz)], master.data());
                    if (!seen[index(nx, ny, nz)]) {
                        seen[index(nx, ny, nz)] = true;
                        queue.push_back({nx, ny, nz});
                    }
                }
            }
        }
    }
    for (int x = 0; x < n; ++x) {
        for (int z = 0; z < n; ++z) {
            BagSubsReduced.push_back(int(index(x, m - 1, z)));
        }
    }
}

// A solid centre block of capsules on the bag's own body, side by side along x and each running along z, and a ring
// of sub-bodies around it, each joined to that body.
void Bag::GenerateCentered() {
    const int n = std::max(1, Tuning.AssemblageResolution);
    const int c = std::max(0, Tuning.CenterResolution);
    // The block covers lo to hi inclusive. With n = 5 and c = 2 that is 1 to 3, so 3 by 3 cells
    // are solid and 16 sub-bodies form the ring; c = 0 still leaves one solid cell.
    const int lo = n / 2 - c / 2;
    const int hi = c / 2 + n / 2;
    const float h = Tuning.BagSize() / 2 - Tuning.BagColliderRadius();
    const float r = Tuning.BagColliderRadius();
    // A body left from an earlier Generate is used again. It must exist before the ring is built,
    // since AddJointCore connects to it.
    if (!RigidbodyComp) {
        auto* body = Owner().AddComponent<tivra::Rigidbody>();
        body->SetCompoundShape(true);
        body->SetBallImpacts(false);
        body->SetKinematic(true);
        body->SetDamping(0, 2);
        RigidbodyComp = tivra::Ref(body);
    }
    if (hi >= lo) {
        // The core weighs as much as the sub-bodies it replaces: 3 by 3 cells give 9 times
        // subMass.
        RigidbodyComp->SetMass(Tuning.subMass * float((hi - lo + 1) * (hi - lo + 1)));
        const float zLow = MapIndex(lo, n, h) - r;
        const float zHigh = MapIndex(hi, n, h) + r;
        for (int x = lo; x <= hi; ++x) {
            auto* capsule = Owner().AddComponent<tivra::CapsuleCollider>();
            capsule->SetDirection(tivra::CapsuleCollider::Direction::Z);
            capsule->SetSize(r, MapIndex(hi, n, h) - MapIndex(lo, n, h) + 2 * r);
            capsule->SetCenter({MapIndex(x, n, h), 0, (zLow + zHigh) / 2});
            capsule->SetMaterial({.bounce = 0,
                                  .friction = 0.8f,
                                  .rollingFriction = 0.5f,
                                  .bounceCombine = tivra::MaterialCombine::Minimum});
        }
    }
    for (int x = 0; x < n; ++x) {
        for (int z = 0; z < n; ++z) {
            if (x >= lo && x <= hi && z >= lo && z <= hi) {
                continue;
            }
            BagSub* sub = InstantiateBagSub("BagSub_" + std::to_string(x) + "_" + std::to_string(z),
                                            {MapIndex(x, n, h), 0, MapIndex(z, n, h)}, false);
            AddJointCore(*sub, MasterJoint.data());
            // Solid cells have no entry in BagSubs, so x * n + z would be wrong here; the sub-body
            // just made is the last entry.
            BagSubsReduced.push_back(int(BagSubs.size()) - 1);
        }
    }
}

void Bag::AddJoint(BagSub& own, BagSub& other, const SixAxisJoint::Axis* master) {
    AddJointTo(own, other.Owner().LocalPosition(), other.RigidbodyComp, master);
}

void Bag::AddJointCore(BagSub& own, const SixAxisJoint::Axis* master) {
    if (Tuning.AssemblagePattern != BagTuning::EAssemblagePattern::V5_Centered || !RigidbodyComp) {
        OutOfRange("Bag.EAssemblagePattern", int(Tuning.AssemblagePattern));
    }
    // The bag object's origin, seen from the sub-bodies' parent.
    AddJointTo(own, AssemblageRoot->InverseTransformPoint(Owner().Position()), RigidbodyComp, master);
}

// Makes the joint on `own` and turns its frame to suit the pair. otherLocal must be in the same
// space as own's LocalPosition, because their difference gives direction and length. `master` must
// point to kAxes entries.
void Bag::AddJointTo(BagSub& own, Vec3 otherLocal, tivra::Ref<tivra::Rigidbody> otherBody,
                     const SixAxisJoint::Axis* master) {
    auto* joint = own.Owner().AddComponent<SixAxisJoint>();
    const Vec3 from = own.Owner().LocalPosition();
    const Vec3 to = otherLocal;
    const Vec3 delta = to - from;
    const float length = glm::length(delta);
    const Vec3 d = length > 0.00001f ? delta / length : Vec3(0);
    // The joint's X runs across the pair, level, so that its turn about X is the bag folding along the seam.
    Vec3 axis = glm::cross(delta, Vec3(0, 1, 0));
    const float axisLength = glm::length(axis);
    axis = axisLength < 0.00001f ? Vec3(1, 0, 0) : axis / axisLength;
    // The sign keeps Y from pointing downwards, whichever way the pair runs. For d = (1, 0, 0), X
    // is (0, 0, 1) and the cross product (0, -1, 0) is turned into (0, 1, 0); Z then becomes (-1,
    // 0, 0).
    const Vec3 up =
        glm::normalize(glm::cross(d, axis)) * (glm::dot(glm::cross(d, axis), Vec3(0, 1, 0)) < 0 ? -1.0f : 1.0f);
    const Vec3 forward = glm::cross(axis, up);
    const glm::mat3 frame(axis, up, forward);
    joint->SetFrameRotation(glm::quat_cast(frame));
    // Half way between the two, less the linear slack by the bias.
    const Vec3 anchor = d * (length * 0.5f - master[0].upper * Tuning.LinearLimit_Bias * 0.5f);
    // With a length of 2, an upper limit of 0.4 and a bias of 0.5, the anchor lies 1 - 0.1 = 0.9
    // from this sub-body.
    joint->SetAnchor(anchor);
    joint->SetConnectedBody(otherBody);
    // Made locked, as the bag is in the hand; its template's settings take over when the bag loosens.
    std::array<SixAxisJoint::Axis, SixAxisJoint::kAxes> locked{};
    joint->SetAxes(locked);
    // The joint and its template are pushed together, so that Joints[k] and jointTemplates[k]
    // belong to each other.
    own.Joints.push_back(tivra::Ref(joint));
    std::array<SixAxisJoint::Axis, SixAxisJoint::kAxes> ownTemplate{};
    std::copy(master, master + SixAxisJoint::kAxes, ownTemplate.begin());
    own.jointTemplates.push_back(ownTemplate);
}

void BagSub::CopyJointParams(const SixAxisJoint::Axis* from, SixAxisJoint& to) {
    std::array<SixAxisJoint::Axis, SixAxisJoint::kAxes> axes{};
    std::copy(from, from + SixAxisJoint::kAxes, axes.begin());
    to.SetAxes(axes);
}

// When loose, a joint takes limits and springs from its own template but its motion modes from
// `master`. The bag passes MasterJoint, so truss joints made from the other two templates get its
// modes as well. A joint that is gone is skipped without shifting k, which keeps the rest paired.
void BagSub::SetPhysicsState(const SixAxisJoint::Axis* master, bool locked) {
    for (size_t k = 0; k < Joints.size(); ++k) {
        SixAxisJoint* j = Joints[k].TryGet();
        if (!j) {
            continue;
        }
        std::array<SixAxisJoint::Axis, SixAxisJoint::kAxes> axes{};
        if (!locked) {
            axes = k < jointTemplates.size() ? jointTemplates[k] : axes;
            for (int i = 0; i < SixAxisJoint::kAxes; ++i) {
                axes[size_t(i)].motion = master[i].motion;
            }
        }
        CopyJointParams(axes.data(), *j);
    }
}

// Both the VeryNear trigger and a ground hit ask for Unlocked, so a repeated request returns at
// once. Locked and Unlocked change the joints alone; the kinematic flag is set here just for Dead.
void Bag::SetPhysicsState(EPhysicsState value) {
    if (value == physicsState) {
        return;
    }
    physicsState = value;
    switch (value) {
        case EPhysicsState::Locked:
        case EPhysicsState::Unlocked:
            for (auto& sub : BagSubs) {
                sub->SetPhysicsState(MasterJoint.data(), value == EPhysicsState::Locked);
            }
            break;
        case EPhysicsState::Dead:
            for (auto& sub : BagSubs) {
                for (auto& joint : sub->Joints) {
                    if (SixAxisJoint* j = joint.TryGet()) {
                        tivra::Destroy(j);
                    }
                }
                // Both lists go together, so a later Locked or Unlocked finds no joints to set
                // until new ones are added.
                sub->Joints.clear();
                sub->jointTemplates.clear();
                sub->RigidbodyComp->SetKinematic(true);
            }
            if (RigidbodyComp) {
                RigidbodyComp->SetKinematic(true);
            }
            break;
        case EPhysicsState::Init:
            break;
    }
}

}  // namespace Tivra3PrimeCornhole
