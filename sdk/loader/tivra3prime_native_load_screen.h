#pragma once
// The host's load bar: one number from 0.01 to 1 and one line of text, made from the loader's phase reports.
// A download phase holds its text back until reports pause for a quarter second, so a cached bundle never
// flashes "Downloading game...".

#include <string>

#include "engine/scene/component.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeAPI {

enum class Tivra3ProgressMode : int32_t {
    QualitySettings = 0,
    SceneBundleDownload = 1,
    SceneLoad = 2,
    SceneActivate = 3,
    JoinRecordBundleDownload = 4,
    WaitingToHide = 5,
};

struct LoaderProgressConfig {
    static constexpr float QUALITY_SETTINGS_WEIGHT = 0.5f;
    static constexpr const char* QUALITY_SETTINGS_TEXT = "";
    static constexpr float BUNDLES_WEIGHT = 1.0f;
    static constexpr const char* BUNDLES_TEXT = "Downloading game...";
    static constexpr float SCENE_LOAD_WEIGHT = 0.5f;
    static constexpr const char* SCENE_LOAD_TEXT = "Loading game...";
    static constexpr float SCENE_ACTIVATE_WEIGHT = 1.0f;
    static constexpr const char* SCENE_ACTIVATE_TEXT = "Loading game...";
    static constexpr float EXTRA_WEIGHT = 1.0f;
    static constexpr const char* EXTRA_TEXT = "Downloading additional content...";
};

class Tivra3PrimeNativeLoadScreen : public tivra::Component {
public:
    float _initialDownloadProgress = 0;
    float _totalQualitySettingsProgress = 0;
    float _totalBundlesProgress = 1;
    float _totalSceneLoadProgress = 0;
    float _totalSceneActivateProgress = 0;
    float _totalExtraProgress = 0;
    float currentProgress = 0;
    std::string currentDescription;
    double conditionalDescriptionLoadTime = 0;
    bool awaitingDescriptionUpdate = false;
    std::string previousDescription;

    virtual void OnShowLoadingScreen(bool show) = 0;
    virtual void DisplayLoadbarProgress(float progress, const std::string& description) = 0;

    void OnGameSceneLoadStart(bool willLoadSceneBundle, bool willLoadExtraBundles);
    // The older-generation launch sets the shares directly.
    void SetShares(float quality, float bundles, float sceneLoad, float sceneActivate, float extra);
    void OnLoadbarProgressChanged(float stepProgress, Tivra3ProgressMode progressMode);
    float LocalToTotal(float localProgress) const;

protected:
    void OnUpdate() override;
};

// The host build's load bar: every report goes to the host.
class NativeLoadScreen : public Tivra3PrimeNativeLoadScreen {
public:
    void OnShowLoadingScreen(bool show) override;
    void DisplayLoadbarProgress(float progress, const std::string& description) override;
};

// The load-screen handle that the SDK gives a game.
class Tivra3PrimeLoadScreenX : public ITivra3PrimeLoadScreen {
public:
    void Hide() override;
    void SetExtraProgress(float progress) override;
};

}  // namespace Tivra3PrimeAPI
