#pragma once
// The bases diamond of the display: first, second and third base, each an outline and a filled marker whose pops
// ("PopIn" when a runner arrives, "PopOut" when the base is left) play one after the other from a queue, a queued
// one starting once the playing one passes its cutoff. With no base loaded and no home run circling, the logo
// stands in the diamond's middle instead of the outlines. While a home run circles, the diamond's own clip blinks its
// plate through the animation events on its object; the plate is back on once the clip stops.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "games/common/appkit/system_base.h"

namespace tivra {
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBaseball {

class DerbyAnimationEvents;

struct BaseUI {
    tivra::Ref<tivra::RoundedBox> m_baseImage;
    std::deque<std::string> m_queuedAnimations;
    bool m_useCutoffTime = true;
    float m_animationCutoffTime = 0.7f;
    float m_animationProgressNormalized = 0;
    std::string m_currentAnim = "Idle";
    // The marker's clip: the one playing (empty: none) and its normalised time.
    std::string playing;
    float time = 0;
};

class DiamondUI : public Tivra3PrimeAppKit::SystemBase {
public:
    // Seconds of a marker's pop.
    static constexpr float kPopLength = 0.25f;

    std::vector<tivra::Ref<tivra::RoundedBox>> m_baseOutlines;
    std::vector<BaseUI> m_baseUIS;
    tivra::Ref<tivra::SceneObject> m_logo;
    bool m_homeRunOverride = false;
    // The handler on the diamond's object, and its plate (the UI image the handler switches).
    tivra::Ref<DerbyAnimationEvents> events;
    tivra::Ref<tivra::RoundedBox> plate;
    // Seconds into the home run's clip; below 0 while none plays.
    float homeRunClip = -1;

    bool LogoEnabled() const { return m_enableLogo; }
    // Every marker on or off, each back to "Idle".
    void SetBases(bool status);
    // `base` is the base's place in the field's list (home plate 0 has no marker).
    void QueueAnimation(int base, const std::string& animName);
    bool HasAnimation(int base, const std::string& animName) const;
    // One frame: the logo or the outlines by what is loaded, then the markers' pops.
    void UpdateUI(int loadedBaseCount, bool homeRunHit, const std::array<bool, 3>& loaded, float dt);
    void UpdateAnimations(float dt);
    // Shown again: each marker picks its clip up where it was left (`m_animationProgressNormalized`).
    void OnEnable() override;

private:
    void Play(BaseUI& base);
    bool m_enableLogo = true;
};

}  // namespace Tivra3PrimeBaseball
