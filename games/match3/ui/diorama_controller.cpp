/*
 * Drives the backdrop through three routine slots, one for changing pictures, one for scrubbing
 * and one for the warp; starting a routine in a slot first stops the one it held. The routines
 * only send triggers and a scrub value to a background, which turns them into alpha, scale and
 * rotation itself. Two floats outlive the routines: currentPct, from which a new scrub carries on,
 * and simulationSpeed, which the warp sets and the late update spends. The late update also keeps
 * the backdrop over the camera and runs the test hooks.
 */
#include "games/match3/ui/diorama_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeMatch3 {

using tivra::Vec3;

namespace {

// The pictures' own size in the world, drawn for a tall screen.
constexpr float kPictureWidth = 5.4f, kPictureHeight = 11.7f;
// The warp's positions are authored in hundredths of a world unit.
constexpr float kWarpUnit = 0.01f;
// ChangeBackground waits out the same kOutroSeconds before it switches a picture off, so a change
// here keeps fade and switch together. The wait after an intro is its own 0.5 there and has to be
// changed by hand.
constexpr float kIntroSeconds = 0.5f, kOutroSeconds = 0.75f;

}  // namespace

// ---- One background

void DioramaBackground::OnEnable() {
    // Trigger state survives being switched off: a picture that finished its outro comes back at
    // alpha 0 and stays unseen until "Intro" is set.
    Apply();
}

// A trigger starts over from 0 wherever the last one stood, so "Outro" begins at full alpha. An
// unknown name changes nothing.
void DioramaBackground::SetTrigger(const std::string& name) {
    if (name == "Intro") {
        moving = 1;
        u = 0;
    } else if (name == "Outro") {
        moving = -1;
        u = 0;
    }
    Apply();
}

void DioramaBackground::SetBool(const std::string& name, bool value) {
    if (name == "ScrubMotion") {
        scrubMotion = value;
        Apply();
    }
}

void DioramaBackground::SetFloat(const std::string& name, float value) {
    if (name == "Scrub") {
        scrub = value;
        Apply();
    }
}

void DioramaBackground::OnUpdate() {
    if (moving != 0 && u < 1) {
        u = std::min(1.0f, u + tivra::Time::DeltaTime() / (moving > 0 ? kIntroSeconds : kOutroSeconds));
        Apply();
    }
}

// Works everything out afresh from moving, u, scrubMotion and scrub, so the setters may be called
// in any order without errors adding up.
void DioramaBackground::Apply() {
    tivra::SpriteRenderer* r = picture.TryGet();
    if (!r) {
        return;
    }
    // Coming in it settles from a little near; going out it swells past the viewer as it fades.
    const float e = tivra::Evaluate(tivra::Ease::OutCubic, u);
    // Halfway in time the cubic ease is already at 0.875: an intro then has alpha 0.875 and scale
    // 1.015, an outro alpha 0.125 and scale 1.2625.
    float alpha = 1, scale = 1;
    if (moving > 0) {
        alpha = e;
        scale = 1.12f - 0.12f * e;
    } else if (moving < 0) {
        alpha = 1 - e;
        scale = 1 + 0.3f * e;
    }
    float turn = 0;
    if (scrubMotion) {
        // Multiplied onto the trigger's scale, so an intro and a scrub can run together. A scrub
        // of 0.5 gives 1.3 times the size and a turn of -20 degrees.
        scale *= 1 + 0.6f * scrub;
        turn = -40 * scrub;
    }
    r->color = r->color.WithAlpha(alpha);
    r->Owner().SetLocalScale(scale);
    r->Owner().SetLocalRotation(tivra::AngleAxis(turn, {0, 0, 1}));
}

// ---- The controller

void DioramaController::OnCreate() {
    // Keeps the authored values, because SetWarpMultipliers overwrites the effect's own; scaling
    // those instead would compound with each warp.
    if (tivra::ParticleSystem* fx = warpFX.TryGet()) {
        emissionRate = fx->rate;
        lifetimeMin = fx->lifetime.min;
        lifetimeMax = fx->lifetime.max;
    }
}

void DioramaController::Initialize(bool jewelSkin, bool legacy, int maxLevel, bool landscape) {
    for (const auto& b : backgrounds) {
        Show(b.TryGet(), false);
    }
    Show(wrappingBackground.TryGet(), false);
    // Background 1 only in the legacy rules under the gem skin, background 4 only with more than five levels under
    // the space skin.
    backgroundMapping = {0};
    // A background left out moves the later ones down a level. With jewelSkin and no legacy the
    // list is 0, 2, 3, 4, 5, 6, so level 1 shows background 2.
    if (!jewelSkin || legacy) {
        backgroundMapping.push_back(1);
    }
    backgroundMapping.push_back(2);
    backgroundMapping.push_back(3);
    if (jewelSkin || maxLevel > 5) {
        backgroundMapping.push_back(4);
    }
    backgroundMapping.push_back(5);
    backgroundMapping.push_back(6);
    testLevel = testWrappingLevel = -1;
    testWarpIn = testWarpOut = false;
    // Current but switched off, so the first ChangeBackground finds nothing to fade out and goes
    // straight to the intro.
    currentBackground = backgrounds.empty() ? tivra::Ref<DioramaBackground>() : backgrounds.front();
    SetMode(landscape);
    if (tivra::ParticleSystem* fx = warpFX.TryGet()) {
        fx->Stop(true);
        fx->Owner().SetActive(false);
    }
}

// Levels past the list take its last entry, and an entry past the scene's pictures takes the last
// picture: with seven entries and four pictures, level 9 maps to 6 and then to 3. With no pictures
// it still returns 0, so callers must check for that before indexing.
int DioramaController::BackgroundIndexOf(int level) const {
    if (backgroundMapping.empty()) {
        return 0;
    }
    const int index = std::clamp(level, 0, int(backgroundMapping.size()) - 1);
    return std::clamp(backgroundMapping[size_t(index)], 0, std::max(0, int(backgrounds.size()) - 1));
}

void DioramaController::SetMode(bool landscape) {
    isLandscape = landscape;
}

void DioramaController::OnLateUpdate() {
    // The pictures cover the camera's view, whatever its shape, turned a quarter on a wide screen.
    tivra::Camera* cam = camera.TryGet();
    if (tivra::SceneObject* s = scaler.TryGet(); s && cam && Owner().ActiveInHierarchy()) {
        const float height = 2 * cam->orthographicSize, width = height * cam->Aspect();
        const float across = isLandscape ? kPictureHeight : kPictureWidth;
        const float up = isLandscape ? kPictureWidth : kPictureHeight;
        // The larger ratio covers both directions; the smaller would leave a bare strip. A view 5
        // by 10 on a tall screen gives 0.926 and 0.855, so the scale is 0.926 plus two percent to
        // spare.
        const float scale = std::max(width / across, height / up) * 1.02f;
        s->SetLocalScale({scale, scale, 1});
        s->SetLocalRotation(tivra::AngleAxis(isLandscape ? 90.0f : 0.0f, {0, 0, 1}));
        const Vec3 at = cam->Owner().Position();
        Owner().SetPosition({at.x, at.y, 0});
    }
    if (testWrappingLevel >= 0) {
        const int level = testWrappingLevel;
        testWrappingLevel = -1;
        // Hook values 0 to 6 are plain depths of 8, 7 is also the final party time, and 8 wraps at
        // once to depth 1.
        SetWrappingBackround(level == 8 ? 1 : level, 8, level == 7, level == 8);
    }
    if (testLevel >= 0) {
        const int level = testLevel;
        testLevel = -1;
        GoToBackground(level);
    }
    if (testWarpIn) {
        testWarpIn = false;
        Warp(1, 0);
    }
    if (testWarpOut) {
        testWarpOut = false;
        Warp(0, 1);
    }
    // The warp's simulation speed: time runs faster for the stars already out while it streams away.
    if (tivra::ParticleSystem* fx = warpFX.TryGet(); fx && simulationSpeed > 1 && fx->Owner().ActiveInHierarchy()) {
        // Only the surplus over normal speed is added here: at speed 11 it is ten more frame
        // times.
        fx->Simulate(tivra::Time::DeltaTime() * (simulationSpeed - 1));
    }
}

void DioramaController::Show(DioramaBackground* background, bool on) {
    if (background) {
        background->Owner().SetActive(on);
    }
}

void DioramaController::GoToBackground(int index, bool enterPartyTime, bool exitPartyTime) {
    changeBackgroundCo.Stop();
    changeBackgroundCo = Start(ChangeBackground(index, enterPartyTime, exitPartyTime));
}

// With neither flag the old picture goes out and the new one comes in. Entering alone stops after
// the outro, leaving the warp running; exiting alone skips the outro and brings the next picture
// in.
tivra::Routine DioramaController::ChangeBackground(int index, bool enterPartyTime, bool exitPartyTime) {
    if (enterPartyTime || !exitPartyTime) {
        if (DioramaBackground* current = currentBackground.TryGet(); current && current->Owner().ActiveSelf()) {
            current->SetTrigger("Outro");
            Warp(1, 0);
            co_await tivra::WaitSeconds(kOutroSeconds);
            Show(currentBackground.TryGet(), false);
        }
    }
    if (enterPartyTime && !exitPartyTime) {
        // Party time: the warp drifts on with no background until it ends.
        co_return;
    }
    // A scrub at rest loops without end and would go on writing currentPct and the wrapping
    // picture's scrub.
    scrubCo.Stop();
    Show(currentBackground.TryGet(), false);
    if (backgrounds.empty()) {
        co_return;
    }
    currentBackground = backgrounds[size_t(BackgroundIndexOf(index))];
    if (DioramaBackground* next = currentBackground.TryGet()) {
        Show(next, true);
        next->SetBool("ScrubMotion", false);
        next->SetTrigger("Intro");
    }
    Warp(0, 1);
    co_await tivra::WaitSeconds(0.5);
}

void DioramaController::SetWrappingBackround(int currentDepth, int totalDepths, bool finalPartyTime, bool wrapNow) {
    DioramaBackground* wrapping = wrappingBackground.TryGet();
    if (!wrapping) {
        return;
    }
    // Only the first call swaps pictures, at once and without an outro; later calls just move the
    // scrub.
    if (currentBackground.TryGet() != wrapping) {
        changeBackgroundCo.Stop();
        Show(currentBackground.TryGet(), false);
        currentBackground = wrappingBackground;
        Show(wrapping, true);
        wrapping->SetTrigger("Intro");
        wrapping->SetBool("ScrubMotion", true);
    }
    // Each depth owns an equal slice: depth 2 of 8 runs from 0.25 to 0.375. The floor of 1 avoids
    // dividing by zero.
    const float total = float(std::max(1, totalDepths));
    scrubCo.Stop();
    scrubCo = Start(ScrubRoutine(float(currentDepth) / total, float(currentDepth + 1) / total, finalPartyTime, wrapNow,
                                 currentDepth != 0));
}

tivra::Routine DioramaController::ScrubRoutine(float start, float end, bool finalPartyTime, bool wrapNow, bool warp) {
    const float warpTime = wrapNow ? 0.25f : 2.0f;
    if (warp) {
        Warp(warpTime / 2, warpTime / 2);
    }
    const tivra::AnimationCurve& curve = start == 0 || wrapNow ? smoothCurve : warpCurve;
    const float from = currentPct;
    float elapsed = 0;
    for (;;) {
        elapsed += tivra::Time::DeltaTime();
        const float t = std::min(elapsed / warpTime, 1.0f);
        // From where the picture stands to the end of the stage's range.
        currentPct = from + (end - from) * curve.Evaluate(t);
        if (DioramaBackground* w = wrappingBackground.TryGet()) {
            w->SetFloat("Scrub", currentPct);
        }
        if (t >= 1) {
            break;
        }
        co_await tivra::NextFrame();
    }
    // Final party time holds the picture at the end of its range.
    if (finalPartyTime) {
        co_return;
    }
    // At rest the picture breathes within its stage's range, a cycle every hundred seconds.
    elapsed = 0;
    for (;;) {
        co_await tivra::NextFrame();
        elapsed += tivra::Time::DeltaTime();
        if (elapsed >= 100) {
            elapsed = 0;
        }
        // The move above stops at the range's end, which is a curve value of 1 here; a scrubCurve
        // starting lower makes the picture jump as the breathing begins.
        currentPct = start + std::clamp(scrubCurve.Evaluate(elapsed / 100), 0.0f, 1.0f) * (end - start);
        if (DioramaBackground* w = wrappingBackground.TryGet()) {
            w->SetFloat("Scrub", currentPct);
        }
    }
}

void DioramaController::Warp(float warpInTime, float warpOutTime) {
    warpCo.Stop();
    warpCo = Start(WarpRoutine(warpInTime, warpOutTime));
}

Vec3 DioramaController::RandomPoint(float range) const {
    return {tivra::UnseededRandom::Range(-range, range) * kWarpUnit,
            tivra::UnseededRandom::Range(-range, range) * kWarpUnit, 0};
}

void DioramaController::SetWarpMultipliers(float lifetime, float emission) {
    if (tivra::ParticleSystem* fx = warpFX.TryGet()) {
        fx->lifetime = {lifetimeMin * lifetime, lifetimeMax * lifetime};
        fx->rate = emissionRate * emission;
    }
}

// A warp-in time alone ramps up and then drifts until another Warp replaces it. Any warp-out time
// makes it finish and switch the effect off, after a ramp if both are given.
tivra::Routine DioramaController::WarpRoutine(float warpInTime, float warpOutTime) {
    tivra::ParticleSystem* fx = warpFX.TryGet();
    if (!fx) {
        co_return;
    }
    // The effect may be gone after any wait, so past the first one it is reached through this
    // reference and not through fx.
    tivra::Ref<tivra::ParticleSystem> effect(fx);
    auto place = [this, effect](Vec3 from, Vec3 to, float pct) {
        if (tivra::ParticleSystem* f = effect.TryGet(); f && animtateWarpPos) {
            f->Owner().SetLocalPosition(from + (to - from) * std::clamp(pct, 0.0f, 1.0f));
        }
    };
    simulationSpeed = 1;
    if (warpInTime > 0) {
        fx->Owner().SetActive(true);
        if (!fx->IsPlaying()) {
            fx->Play();
        }
        const Vec3 from = Vec3(25, 25, 0) * kWarpUnit, to = RandomPoint(50);
        SetWarpMultipliers(2, 100);
        float elapsed = 0;
        for (;;) {
            elapsed += tivra::Time::DeltaTime();
            const float pct = smoothCurve.Evaluate(std::min(elapsed / warpInTime, 1.0f));
            place(from, to, pct);
            // Leaves on the curve's value and not on the time, so smoothCurve has to reach 1 at
            // its end; the warp-out loop depends on this too.
            if (pct >= 1) {
                break;
            }
            co_await tivra::NextFrame();
        }
    }
    if (warpOutTime > 0) {
        if (tivra::ParticleSystem* f = effect.TryGet()) {
            f->Owner().SetActive(true);
        }
        // No new stars from here on; those already out are hurried off by the rising speed, which
        // is 6 when the curve is at 0.5 and 11 at the end.
        SetWarpMultipliers(0, 0);
        float elapsed = 0;
        for (;;) {
            co_await tivra::NextFrame();
            elapsed += tivra::Time::DeltaTime();
            const float pct = smoothCurve.Evaluate(std::min(elapsed / warpOutTime, 1.0f));
            simulationSpeed = pct * 10 + 1;
            if (pct >= 1) {
                break;
            }
        }
        // The speed stays at 11 through this wait, giving the last stars time to leave before the
        // effect is cleared.
        co_await tivra::WaitSeconds(2);
        simulationSpeed = 1;
        if (tivra::ParticleSystem* f = effect.TryGet()) {
            f->Stop(true);
            f->Owner().SetActive(false);
        }
        co_return;
    }
    // No end: the warp drifts about the view, a new leg every seven seconds.
    Vec3 from = effect.TryGet() ? effect.TryGet()->Owner().LocalPosition() : Vec3(0, 0, 0);
    Vec3 to = RandomPoint(100);
    float elapsed = 0;
    for (;;) {
        co_await tivra::NextFrame();
        elapsed += tivra::Time::DeltaTime();
        if (elapsed >= 7) {
            elapsed = 0;
            // The new leg starts where the effect stands, so the legs join without a jump. Later
            // targets lie within 3 world units on each axis, the first within 1.
            from = effect.TryGet() ? effect.TryGet()->Owner().LocalPosition() : from;
            to = RandomPoint(300);
        }
        place(from, to, smoothCurve.Evaluate(elapsed / 7));
    }
}

}  // namespace Tivra3PrimeMatch3
