#pragma once
// The root of the game's views ("MainGame/View"): the play area stays hidden until play starts, the player may
// pause, the gameplay music runs from the start to the end, and the theme is applied once with the scene's own
// and again with the join record's when the bundles are ready.

#include "engine/scene/component.h"
#include "legacy/runtime.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeTilepath {

class View : public tivra::Component,
             public Tivra3PrimeLegacy::IComponentsInitializeHandler,
             public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    static constexpr const char* OBJECT_PATH = "MainGame/View";
    // The views shown from the start of play.
    std::vector<tivra::Ref<tivra::SceneObject>> gameplayViews;

    void OnComponentsInitialized() override;
    void OnAssetsReady() override;

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnGameStart(const Tivra3PrimeLegacy::GameStartedEvent&);
    void OnGameEnd(const Tivra3PrimeLegacy::EndOfGameEvent&);
};

}  // namespace Tivra3PrimeTilepath
