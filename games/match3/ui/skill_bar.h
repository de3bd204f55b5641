#pragma once
// The animated bar over the powerup meter. Each fill that does not complete it sends a shimmer along the bar;
// a full meter lights the five preview glows and pulses in loops, the ready sound on the first of every few loops,
// until the powerup is used. The bar's animation is driven by named parameters ("isReady", "isCharging",
// "allowUpdate"; triggers "Update", "Charge", "Use") and raises its events on `SkillBarAnimEvents`.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tivra {
class Image;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

class SkillBarAnimEvents;

class SkillBar : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::Image>> powerupPreviewGlows;
    // The animated object: its shimmer and the ring that pulses while the powerup is ready.
    tivra::Ref<tivra::SceneObject> animCon;
    tivra::Ref<tivra::Image> shimmer, readyRing;
    tivra::Ref<SkillBarAnimEvents> skillBarAnimEvents;
    float lastKnownFill = 0;

    void SetAnimStateByFill(float fill);
    void SetGlows(int glowIndex, bool showOnly);
    void UpdateGlows() { SetGlows(4, false); }
    void SetUse(int glowIndex);
    void AllowUpdate();
    bool GetBool(const std::string& name) const;

protected:
    void OnUpdate() override;

private:
    bool isReady = false, isCharging = false, allowUpdate = false;
    // The clip playing: none, the charge's shimmer, the ready loop or the use.
    enum class Clip { Idle, Charge, Ready, Use };
    Clip clip = Clip::Idle;
    float clipTime = 0;
    void SetTrigger(const std::string& name);
    void ShowClip();
    SkillBarAnimEvents* Events();
};

// The bar's animation events: the ready loop's sound on the first of every `LoopsToPlayPowerUpReadySound` loops.
class SkillBarAnimEvents : public tivra::Component {
public:
    int currentPUReadyLoops = 0;
    tivra::Ref<SkillBar> skillBar;
    void PlayPowerUpgradeReady();
    void AE_AllowUpdate();
    void ResetPUReadyLoopsCounter() { currentPUReadyLoops = 0; }
};

}  // namespace Tivra3PrimeMatch3
