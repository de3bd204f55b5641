#pragma once
// The root of the game's views ("MainGame/View"): the play area stays hidden until play starts, the player may
// pause, the gameplay music runs from the start to the end, and the theme is applied once with the scene's own
// and again with the join record's when the bundles are ready.

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "legacy/bundle_sound_output.h"
#include "legacy/runtime.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeTilepath {

// Something on screen that holds the end screen back while it plays.
class IHoldEndScreenAnimation {
public:
    virtual ~IHoldEndScreenAnimation() = default;
    virtual bool IsPlaying() const = 0;
};

class View : public tivra::Component,
             public Tivra3PrimeLegacy::IComponentsInitializeHandler,
             public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    static constexpr const char* kObjectPath = "MainGame/View";
    // The views shown from the start of play.
    std::vector<tivra::Ref<tivra::SceneObject>> gameplayViews;
    // Where the sounds are played from: play's first sounds are read through it in the load.
    std::shared_ptr<const Tivra3PrimeLegacy::BundleSoundOutput> soundOutput;

    // The root of the views, or none.
    static View* GetView();
    // What may hold the end screen back: found anew each time, since the theme's passes rebuild the time-up
    // banner and the board with their templates.
    static std::vector<IHoldEndScreenAnimation*> HoldEndScreenAnimations();

    void OnComponentsInitialized() override;
    void OnAssetsReady() override;

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void ReadPlaySoundsAhead() const;
    void OnGameStart(const Tivra3PrimeLegacy::GameStartedEvent&);
    void OnGameEnd(const Tivra3PrimeLegacy::EndOfGameEvent&);
};

}  // namespace Tivra3PrimeTilepath
