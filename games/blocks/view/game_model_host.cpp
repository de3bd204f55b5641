/*
 * Ties the puzzle model to the scene: finds or creates its host, subscribes it to the runtime once
 * and runs the time-out in two halves with the end of a frame between them. The model starts that
 * time-out through a callback set in the constructor. Destruction unsubscribes first and then
 * takes the model down.
 */
#include "games/blocks/view/game_model_host.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

GameModelHost::GameModelHost() {
    // The time-out is the host's routine: it ends with the host.
    model.startTimeOut = [this] {
        // Stopping the earlier routine first lets a new time-out replace it, so that two do not
        // both reach FinishTimeOut.
        endRoutine.Stop();
        endRoutine = Start(EndRoutine());
    };
}

GameModel* GameModelHost::Find() {
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        auto hosts = scene->FindComponents<GameModelHost>(true);
        if (!hosts.empty()) {
            return &hosts.front()->Model();
        }
    }
    return nullptr;
}

GameModel* GameModelHost::SceneModel() {
    tivra::SceneObject* main = SingletonHelper::FindRoot("MainGame");
    tivra::SceneObject* object = main ? main->Find("Model") : nullptr;
    if (GameModelHost* found = object ? object->GetComponent<GameModelHost>() : nullptr) {
        return &found->Model();
    }
    if (GameModel* found = Find()) {
        return found;
    }
    if (!main) {
        main = SingletonHelper::CreateRoot("MainGame");
    }
    return main ? &main->CreateChild("Model")->AddComponent<GameModelHost>()->Model() : nullptr;
}

void GameModelHost::OnComponentsInitialized() {
    if (Listening()) {
        return;
    }
    Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime();
    if (!runtime) {
        throw std::logic_error("the block puzzle needs the legacy runtime in its scene");
    }
    ListenOnce(*runtime);
}

void GameModelHost::OnDestroy() {
    // Unlike initialization, this accepts a missing runtime, and the model is still destroyed.
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && Listening()) {
        StopListening(*runtime);
    }
    model.Destroy();
}

tivra::Routine GameModelHost::EndRoutine() {
    model.BeginTimeOut();
    co_await tivra::EndOfFrame();
    model.FinishTimeOut();
}

}  // namespace Tivra3PrimeTilepath
