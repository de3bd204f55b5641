/*
 * Fills the scene root's manager references when the root is created, then asks for the default
 * video preload; only the video preload manager is created when none is found, so the other
 * references can stay empty.
 */
#include "framework/core/proto_world.h"

#include "framework/content/video_preload_manager.h"
#include "framework/core/proto_data.h"
#include "framework/core/proto_point.h"
#include "framework/core/proto_timer.h"
#include "framework/pools/pools_manager.h"
#include "framework/sound/sound_manager.h"

namespace TivProto {

void ProtoWorld::Init() {
    ProtoComp::Init();
    InitMgr(pointMgr, true);
    InitMgr(poolsManager, true);
    InitMgr(soundManager, true);
    InitMgr(protoDataManager, true);
    InitMgr(videoPreloadManager, false);
}

void ProtoWorld::OnCreate() {
    Init();
    if (VideoPreloadManager* videos = videoPreloadManager.TryGet()) {
        videos->PreloadVideos("");
    }
}

}  // namespace TivProto
