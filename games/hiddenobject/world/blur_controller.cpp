/*
 * Blurs and darkens the camera's picture while the game is paused, by polling the pause value each
 * frame and fading in a post-processing material that it takes off again when the pause ends or
 * the component is destroyed.
 */
#include "games/hiddenobject/world/blur_controller.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "games/hiddenobject/world/hidden_world.h"

namespace Tivra3PrimeHiddenObject {

void BlurController::ToggleBlur(bool on) {
    // OnUpdate calls this every frame; without the early return the fade would restart each time
    // and never advance.
    if (on == blurActive) {
        return;
    }
    blurActive = on;
    elapsed = 0;
    strength = on && blurAnimationDuration <= 0 ? 1.0f : 0.0f;
    if (!on) {
        // Clears the camera's slot only if it still holds this blur, leaving another effect's
        // material in place.
        if (tivra::Camera* c = camera.TryGet(); c && c->postMaterial == blurMaterial) {
            c->postMaterial = nullptr;
        }
    }
}

void BlurController::OnUpdate() {
    HiddenWorld* w = world.TryGet();
    tivra::Camera* c = camera.TryGet();
    if (!w || !c) {
        return;
    }
    ToggleBlur(w->timer.IsGamePaused.Value());
    if (!blurActive) {
        return;
    }
    // The fade counts the frame's time even while the game's clocks stand still for the pause.
    if (blurAnimationDuration > 0) {
        elapsed += tivra::Time::UnscaledDeltaTime();
        strength = std::clamp(elapsed / blurAnimationDuration, 0.0f, 1.0f);
    }
    if (!blurMaterial) {
        // Built at the first blur and then reused. The weights per axis are 1, 2, 3, 2, 1, which
        // sum to 9, so the 25 samples are divided by 81. At strength 0 the samples coincide and
        // the picture is unchanged.
        blurMaterial = std::make_shared<tivra::Material>(tivra::Shader::Create("hiddenobject_blur", R"(
uniform float _Blur;
void main() {
    vec2 step = vec2(0.006, 0.0035) * _Blur;
    vec4 sum = vec4(0.0);
    for (int i = -2; i <= 2; i++) {
        for (int j = -2; j <= 2; j++) {
            float weight = (3.0 - abs(float(i))) * (3.0 - abs(float(j)));
            sum += texture(uTexture, clamp(vUv + vec2(float(i), float(j)) * step, 0.0, 1.0)) * weight;
        }
    }
    vec3 soft = sum.rgb / 81.0;
    fragColor = vec4(soft * (1.0 - 0.35 * _Blur), 1.0);
}
)"));
    }
    blurMaterial->SetFloat("_Blur", strength);
    c->postMaterial = blurMaterial;
}

void BlurController::OnDestroy() {
    ToggleBlur(false);
}

}  // namespace Tivra3PrimeHiddenObject
