/*
 * Gives the tournament scene's small helpers their longer bodies. The camera fitter records the
 * lens and position at start and scales from those stored values, so repeated fits never compound.
 * The pooled object looks up its world on demand and caches nothing, and vibration asks the SDK
 * again on each call.
 */
#include "tournament/mode/small_components.h"

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pools_manager.h"
#include "sdk/api/tivra3prime.h"
#include "tournament/mode/st_world.h"

namespace TivSuperTournament {

void AnticheatEvents::ReportInput(const tivra::PointerEvent& event, const std::string& action,
                                  const std::string& customKey, const std::string& customInfo) {
    telemetry.ReportInput(action, At(event), customKey, customInfo);
}

void CamResize::OnStart() {
    cam = tivra::Ref<tivra::Camera>(GetComponent<tivra::Camera>());
    if (!cam.TryGet()) {
        return;
    }
    size = cam->orthographicSize;
    startPos = Owner().LocalPosition();
    Fit();
}

void CamResize::OnUpdate() {
    const tivra::RectF safe = tivra::Display::SafeArea();
    const tivra::Vec2 shown(safe.width, safe.height);
    // The stored size starts at 0 by 0, so the first update with a real safe area fits once more;
    // after that only a changed size does.
    if (cam.TryGet() && shown != renderingDisplaySize) {
        Fit();
        renderingDisplaySize = shown;
    }
}

void CamResize::Fit() {
    if (!cam.TryGet()) {
        return;
    }
    // With aspect 0.62 and a camera ratio of 0.5 the factor is 1.24, so a size of 4 becomes 4.96.
    // A ratio of 0.75 gives 1, which restores the start values.
    const float factor = FitFactor(aspect, cam->Aspect());
    if (cam->projection == tivra::Camera::Projection::Orthographic) {
        cam->orthographicSize = size * factor;
    } else {
        Owner().SetLocalPosition(startPos * factor);
    }
}

STWorld* GamePoolObject::World() const {
    // A spawned object stands under whatever parent it was given: its pools stand under the world.
    if (TivProto::PoolsManager* pools = poolsManager.TryGet()) {
        if (STWorld* world = pools->Owner().GetComponentInParent<STWorld>()) {
            return world;
        }
    }
    return Owner().GetComponentInParent<STWorld>();
}

bool Haptics::GlobalHapticsEnabled() {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    if (!sdk) {
        return false;
    }
    auto& haptics = sdk->GetHaptics();
    haptics.Initialize();
    return haptics.AreHapticsSupported() && haptics.AreHapticsEnabled();
}

void Haptics::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    if (GlobalHapticsEnabled()) {
        Tivra3PrimeAPI::Tivra3Prime::Instance()->GetHaptics().Vibrate(type);
    }
}

}  // namespace TivSuperTournament
