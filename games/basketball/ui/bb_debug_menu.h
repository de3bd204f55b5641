#pragma once
// The tester's performance overlay, built only under the runtime setting "basketball.debugTools" (off by default):
// the frame rate over the last 30 frames, and switches for the key light's shadows, the crowd, the arena's lamps and
// the lens flares.

#include <functional>
#include <string>
#include <vector>

#include "engine/render3d/light.h"
#include "engine/text/label.h"
#include "engine/ui/ui.h"
#include "framework/core/proto_world.h"

namespace Tivra3PrimeBasketball {

// The root of the tester's tools in the scene, the family's debug menu root under the game's name: it stands with
// the overlay, so it too is there only under the setting.
class BBallDebugMenuSpawner : public TivProto::DebugMenuSpawner {};

class PerformanceDebugMenu : public tivra::Component {
public:
    static constexpr const char* kSetting = "basketball.debugTools";
    static constexpr size_t kSamples = 30;

    tivra::Ref<tivra::Label> txt_FPS;
    // The crowd's channels, read every frame while the label shows.
    tivra::Ref<tivra::Label> DbgTxt;
    std::function<std::string()> channelsText;
    std::vector<tivra::Ref<tivra::Light>> realtimeLights, crowdLightRoots;
    std::vector<tivra::Ref<tivra::SceneObject>> crowdCardRoots, lensFlareRoots;
    bool usingLensFlares = true;
    std::vector<int> previousFPS;

    // Null unless the setting is on.
    static PerformanceDebugMenu* Build(tivra::Ui canvas);
    // "FPS avg: 60 (58)<br>low/high: 41 / 62 (58)" over the samples held.
    static std::string FpsText(const std::vector<int>& samples, int current);
    // Flips the lens flares under `lensFlareRoots`, inactive ones too.
    void ToggleLensFlares();
    void SetLensFlaresOn(bool on);
    void SetShadows(bool on);
    void SetCrowd(bool on);
    void SetCrowdLights(bool on);

protected:
    void OnUpdate() override;
};

}  // namespace Tivra3PrimeBasketball
