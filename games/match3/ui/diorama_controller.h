#pragma once
// The sky behind the board: a picture a level that comes in and goes out, the wrapping mode's picture scrubbed
// deeper with the board's stage, and the warp of stars that streams between them (and on through party time).
// The pictures are drawn for a tall screen; on a wide one they stand turned a quarter, covering it.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace tivra {
class Camera;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeMatch3 {

// One background and its animation: "Intro" fades and settles it in, "Outro" swells and fades it out, and while
// "ScrubMotion" is on, "Scrub" (0 to 1) takes it deeper: nearer and turning.
class DioramaBackground : public tivra::Component {
public:
    tivra::Ref<tivra::SpriteRenderer> picture;
    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    bool ScrubMotion() const { return scrubMotion; }
    float Scrub() const { return scrub; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool scrubMotion = false;
    float scrub = 0;
    // The running trigger: 1 coming in, -1 going out, 0 at rest; and how far it is.
    int moving = 0;
    float u = 1;
    void Apply();
};

class DioramaController : public tivra::Component {
public:
    // Set by the scene.
    tivra::Ref<tivra::SceneObject> scaler;
    std::vector<tivra::Ref<DioramaBackground>> backgrounds;
    tivra::Ref<DioramaBackground> wrappingBackground;
    tivra::Ref<tivra::ParticleSystem> warpFX;
    tivra::Ref<tivra::Camera> camera;
    tivra::AnimationCurve scrubCurve, warpCurve, smoothCurve;
    bool animtateWarpPos = true;
    // Editor test hooks, each run once and reset.
    int testLevel = -1, testWrappingLevel = -1;
    bool testWarpIn = false, testWarpOut = false;

    std::vector<int> backgroundMapping;
    tivra::Ref<DioramaBackground> currentBackground;
    float currentPct = 0;

    // The mapping from levels to backgrounds for the skin and rules of the run; every background off.
    void Initialize(bool jewelSkin, bool legacy, int maxLevel, bool isLandscape);
    void SetMode(bool isLandscape);
    void GoToBackground(int index, bool enterPartyTime = false, bool exitPartyTime = false);
    void SetWrappingBackround(int currentDepth, int totalDepths, bool finalPartyTime, bool wrapNow);
    void Warp(float warpInTime, float warpOutTime);
    void GoToWarp() { Warp(1, 0); }
    void EndWarp() { Warp(0, 1); }
    bool IsWarping() const { return warpCo.IsRunning(); }
    int BackgroundIndexOf(int level) const;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    bool isLandscape = false;
    tivra::RoutineHandle changeBackgroundCo, scrubCo, warpCo;
    float simulationSpeed = 1;
    float emissionRate = 0;
    float lifetimeMin = 0, lifetimeMax = 0;
    void Show(DioramaBackground* background, bool on);
    void SetWarpMultipliers(float lifetime, float emission);
    tivra::Routine ChangeBackground(int index, bool enterPartyTime, bool exitPartyTime);
    tivra::Routine ScrubRoutine(float start, float end, bool finalPartyTime, bool wrapNow, bool warp);
    tivra::Routine WarpRoutine(float warpInTime, float warpOutTime);
    tivra::Vec3 RandomPoint(float range) const;
};

}  // namespace Tivra3PrimeMatch3
