#pragma once
// The scene root of a game built on the framework. It holds the scene's managers and finds or creates them
// when it is created; every ProtoComp below it reaches them through it. Games derive their own root and add
// their managers and libraries in Init(), after calling the base.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "framework/core/proto_comp.h"
#include "framework/util/type_name.h"

namespace TivProto {

class ProtoPointMgr;
class VideoPreloadManager;
class PoolsManager;
class SoundManager;
class ProtoDataManager;
class ProtoTimer;

// Managers of other tools that the root only holds.
class LogManager : public ProtoComp {};
class DialogErrorSpawner : public ProtoComp {};
class DebugMenuSpawner : public ProtoComp {};
struct GlobalDebugConfig {};
struct ProtoDebugConfig {};

class ProtoWorld : public ProtoComp {
public:
    tivra::Ref<ProtoPointMgr> pointMgr;
    tivra::Ref<VideoPreloadManager> videoPreloadManager;
    tivra::Ref<PoolsManager> poolsManager;
    tivra::Ref<SoundManager> soundManager;
    tivra::Ref<ProtoDataManager> protoDataManager;
    tivra::Ref<LogManager> logManager;
    tivra::Ref<DialogErrorSpawner> dialogErrorSpawner;
    tivra::Ref<ProtoTimer> gameTimer;

    std::shared_ptr<GlobalDebugConfig> globalDebugConfig;
    tivra::Ref<DebugMenuSpawner> debugMenuSpawner;
    std::shared_ptr<ProtoDebugConfig> protoDebugConfig;

    // Where the tournament mode puts its prize bubble over this game; the landscape anchor serves a screen
    // wider than high.
    tivra::Ref<tivra::SceneObject> GildburstBubbleAnchor_Portrait;
    tivra::Ref<tivra::SceneObject> GildburstBubbleAnchor_Landscape;
    bool UseGildburstOverrideScale = false;
    float GildburstOverrideScale = 1;
    float GildburstOverrideScale_Landscape = 1;
    std::vector<tivra::Ref<tivra::SceneObject>> GildburstImagesToDisable;
    float GildburstDelayToSpawn = 0;

    void OnValidate() override { Init(); }
    // Finds the managers; the video preload manager is created when missing.
    void Init() override;

    // Looks the manager up again: the first T on the root or below it, else anywhere in the loaded scenes
    // (inactive objects included); when there is none and it is not optional, a new child object holds one.
    template <typename T>
    void InitMgr(tivra::Ref<T>& manager, bool optional) {
        T* found = Owner().GetComponentInChildren<T>(true);
        if (!found) {
            for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
                auto all = scene->FindComponents<T>(true);
                if (!all.empty()) {
                    found = all.front();
                    break;
                }
            }
        }
        if (!found && !optional) {
            std::string typeName = ShortTypeName<T>();
            tivra::Log::Warning("World failed to find subsystem<" + typeName + ">.  Creating one");
            found = Owner().CreateChild(typeName)->AddComponent<T>();
        }
        manager = tivra::Ref<T>(found);
    }
    // Libraries are assets set when the scene is built; nothing to find.
    template <typename T>
    void InitLibrary(T& library, bool optional) {}

protected:
    // Init(), then the default video preload.
    void OnCreate() override;
};

}  // namespace TivProto
