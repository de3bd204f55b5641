/*
 * Turns the stages of a launch into one progress bar and one line of text for the host. Each stage
 * owns a share of the bar; a report gives the progress within its stage, which is added to the
 * shares of the stages before it and then fitted in after the initial download. The shares must
 * therefore be set before the first report. The bundle stages hold back their text for a quarter
 * of a second, and OnUpdate ends that hold, so it has to run while the loading goes on.
 */
#include "sdk/loader/tivra3prime_native_load_screen.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "sdk/bridge/host_native_api.h"
#include "sdk/loader/tivra3prime_container_common_loader.h"

namespace Tivra3PrimeAPI {

void Tivra3PrimeNativeLoadScreen::OnGameSceneLoadStart(bool willLoadSceneBundle, bool willLoadExtraBundles) {
    // The divisor grows with the stages that take part: 2 with neither kind of bundle, 3 with one,
    // 4 with both, so each share shrinks as stages are added.
    float n = (willLoadSceneBundle ? 3.0f : 2.0f) + (willLoadExtraBundles ? 1.0f : 0.0f);
    SetShares(LoaderProgressConfig::QUALITY_SETTINGS_WEIGHT / n, LoaderProgressConfig::BUNDLES_WEIGHT / n,
              LoaderProgressConfig::SCENE_LOAD_WEIGHT / n, LoaderProgressConfig::SCENE_ACTIVATE_WEIGHT / n,
              LoaderProgressConfig::EXTRA_WEIGHT / n);
    currentProgress = 0;
}

void Tivra3PrimeNativeLoadScreen::SetShares(float quality, float bundles, float sceneLoad, float sceneActivate,
                                            float extra) {
    _totalQualitySettingsProgress = quality;
    _totalBundlesProgress = bundles;
    _totalSceneLoadProgress = sceneLoad;
    _totalSceneActivateProgress = sceneActivate;
    _totalExtraProgress = extra;
}

float Tivra3PrimeNativeLoadScreen::LocalToTotal(float localProgress) const {
    // With 0.2 already filled by the initial download, a local 0.5 gives 0.2 + 0.8 * 0.5 = 0.6.
    // The clamp keeps the bar between 0.01 and 1.
    float total = _initialDownloadProgress + (1 - _initialDownloadProgress) * localProgress;
    return std::clamp(total, 0.01f, 1.0f);
}

void Tivra3PrimeNativeLoadScreen::OnLoadbarProgressChanged(float s, Tivra3ProgressMode progressMode) {
    const float q = _totalQualitySettingsProgress;
    const float b = _totalBundlesProgress;
    const float l = _totalSceneLoadProgress;
    const float a = _totalSceneActivateProgress;
    const float e = _totalExtraProgress;
    currentProgress = 0;
    bool holdBack = false;
    switch (progressMode) {
        case Tivra3ProgressMode::QualitySettings:
            currentDescription = LoaderProgressConfig::QUALITY_SETTINGS_TEXT;
            awaitingDescriptionUpdate = false;
            currentProgress = LocalToTotal(q * s);
            break;
        case Tivra3ProgressMode::SceneBundleDownload:
            if (s == 0) {
                // A report of exactly 0 starts the hold; later reports of the stage leave it on,
                // until OnUpdate or a stage without a hold ends it.
                awaitingDescriptionUpdate = true;
            }
            currentDescription = LoaderProgressConfig::BUNDLES_TEXT;
            currentProgress = LocalToTotal(q + b * s);
            break;
        case Tivra3ProgressMode::SceneLoad:
            currentDescription = LoaderProgressConfig::SCENE_LOAD_TEXT;
            awaitingDescriptionUpdate = false;
            currentProgress = LocalToTotal(q + b + l * s);
            break;
        case Tivra3ProgressMode::SceneActivate:
            currentDescription = LoaderProgressConfig::SCENE_ACTIVATE_TEXT;
            awaitingDescriptionUpdate = false;
            currentProgress = LocalToTotal(q + b + l + a * s);
            break;
        case Tivra3ProgressMode::JoinRecordBundleDownload:
            if (s == 0) {
                awaitingDescriptionUpdate = true;
            }
            currentDescription = LoaderProgressConfig::EXTRA_TEXT;
            currentProgress = LocalToTotal(q + b + l + a + e * s);
            break;
        case Tivra3ProgressMode::WaitingToHide:
            awaitingDescriptionUpdate = false;
            currentProgress = 1;
            break;
    }
    holdBack = awaitingDescriptionUpdate;
    if (!holdBack) {
        previousDescription = currentDescription;
        DisplayLoadbarProgress(currentProgress, currentDescription);
    } else {
        // Nothing is shown from here during a hold, and each report restarts the quarter second:
        // after reports at 10.0 and 10.1 the new text waits until past 10.35.
        conditionalDescriptionLoadTime = tivra::Time::RealtimeSinceStartup();
    }
}

void Tivra3PrimeNativeLoadScreen::OnUpdate() {
    if (!awaitingDescriptionUpdate) {
        return;
    }
    if (tivra::Time::RealtimeSinceStartup() - conditionalDescriptionLoadTime > 0.25) {
        previousDescription = currentDescription;
        DisplayLoadbarProgress(currentProgress, currentDescription);
        awaitingDescriptionUpdate = false;
    } else {
        // The bar moves on under the old text meanwhile, so a bundle stage that is over before the
        // time is up never flashes its own.
        DisplayLoadbarProgress(currentProgress, previousDescription);
    }
}

void NativeLoadScreen::OnShowLoadingScreen(bool show) {
    if (!show) {
        HostNativeAPI::gameReady();
    }
}

void NativeLoadScreen::DisplayLoadbarProgress(float progress, const std::string& description) {
    HostNativeAPI::setLoadScreenProgress(progress, description);
}

void Tivra3PrimeLoadScreenX::Hide() {
    if (auto* loader = Tivra3PrimeContainerCommonLoader::Instance()) {
        loader->ShowLoadScreen(false);
    }
}

void Tivra3PrimeLoadScreenX::SetExtraProgress(float progress) {
    if (auto* loader = Tivra3PrimeContainerCommonLoader::Instance()) {
        if (auto* screen = loader->loadScreen.TryGet()) {
            screen->OnLoadbarProgressChanged(progress, Tivra3ProgressMode::JoinRecordBundleDownload);
        }
    }
}

}  // namespace Tivra3PrimeAPI
