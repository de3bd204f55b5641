#pragma once
// The pause's blur: while the game is paused the game camera's picture is drawn softened and dimmed through a
// material whose strength fades in over `blurAnimationDuration`; unpausing removes it at once. It takes the camera's
// picture over from the grog's warp for as long as it shows.

#include <memory>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class Material;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;

class BlurController : public tivra::Component {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<tivra::Camera> camera;
    float blurAnimationDuration = 0.5f;

    bool BlurActive() const { return blurActive; }
    // The fade's share, 0 to 1.
    float Strength() const { return strength; }
    void ToggleBlur(bool on);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<tivra::Material> blurMaterial;
    bool blurActive = false;
    float elapsed = 0;
    float strength = 0;
};

}  // namespace Tivra3PrimeHiddenObject
