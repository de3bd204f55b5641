/*
 * Builds a small tree of marker objects for the cameras to aim at, one branch for the pockets and
 * one for what moves. Each branch pairs a target group with the component that keeps it, and both
 * are then handed to the camera controller.
 */
#include "games/pool/scene/camera_builder.h"

#include "engine/render3d/camera_rig.h"
#include "engine/scene/scene_object.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/ui/camera_controller.h"
#include "games/pool/ui/target_groups.h"

namespace Tivra3PrimePool {

void BuildCameraTargets(tivra::Scene& scene, CameraController& cameras, PoolWorld& world, const BuiltTable& table) {
    tivra::SceneObject* root = scene.CreateObject("CameraTargets");
    tivra::SceneObject* pockets = root->CreateChild("Pockets");
    for (int i = 0; i < TableInfo::kPocketCount; ++i) {
        tivra::SceneObject* p = pockets->CreateChild("Pocket");
        p->SetPosition(TableInfo::PocketCentre(i));
        // Appended in pocket index order, so entry i stands at PocketCentre(i). The list isn't
        // cleared first: a second call would add another set after the old one.
        cameras.pockets.emplace_back(p);
    }
    auto* pocketGroup = pockets->AddComponent<tivra::CameraTargetGroup>();
    auto* keeper = pockets->AddComponent<StaticTargetGroup>();
    keeper->targetGroup = tivra::Ref(pocketGroup);

    tivra::SceneObject* moving = root->CreateChild("Moving");
    auto* movingGroup = moving->AddComponent<tivra::CameraTargetGroup>();
    auto* follower = moving->AddComponent<DynamicTargetGroup>();
    follower->targetGroup = tivra::Ref(movingGroup);
    follower->cameraController = tivra::Ref(&cameras);
    follower->world = tivra::Ref(&world);
    // Must come after the loop above, which fills this list.
    follower->pockets = cameras.pockets;
    tivra::SceneObject* centre = root->CreateChild("TableCenter");
    // Raised by one ball radius from height 0.
    centre->SetPosition({0, TableInfo::kBallRadius, 0});
    follower->tableCenter = tivra::Ref(centre);

    cameras.pocketGroup = tivra::Ref(pocketGroup);
    cameras.movingGroup = tivra::Ref(movingGroup);
    cameras.staticTargets = tivra::Ref(keeper);
    cameras.dynamicTargets = tivra::Ref(follower);
    // With no table root, the controller's table is left as it was.
    if (table.root.TryGet()) {
        cameras.AssignTable(table.root);
    }
}

}  // namespace Tivra3PrimePool
