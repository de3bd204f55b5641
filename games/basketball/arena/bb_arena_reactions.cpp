/*
 * Turns the game's excitement into crowd motion, camera flashes and lamp brightness around the
 * court. OnUpdate runs it all: it reads the excitement every frame, spreads it to the crowd, lamp
 * and flash levels about ten times a second, then moves the fans, pops the flashes and sets the
 * lamps. Shot streaks and perfect racks arrive between those steps through the game's hub and
 * start a flurry, a short burst of flashes that holds back ordinary intensity changes until it
 * ends.
 */
#include "games/basketball/arena/bb_arena_reactions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "games/basketball/core/bb_world.h"

namespace Tivra3PrimeBasketball {

namespace {

constexpr float kFlashLife = 0.09f;

}  // namespace

// Linear and unclamped: rates 2 and 10 at intensity 0.5 give 6, and an intensity above 1 goes past
// maxRate.
float CameraFlashesController::EmissionFor(float minRate, float maxRate, float intensity) {
    return minRate + (maxRate - minRate) * intensity;
}

void CameraFlashesController::SetFlashIntensity(float intensity) {
    // A level set during a flurry is parked, or the regular updates from Apply would cut the burst
    // short.
    if (isFlurrying) {
        pendingIntensity = intensity;
        return;
    }
    currentIntensity = intensity;
    Emit(intensity);
}

void CameraFlashesController::StartFlurry(float flurryTime, bool canInterrupt) {
    if (!active || (isFlurrying && doNotInterrupt)) {
        return;
    }
    // Set only by a flurry that was accepted, and cleared when it ends, so a protected burst turns
    // away later ones while an interruptible one restarts from step 0.
    doNotInterrupt = !canInterrupt;
    isFlurrying = true;
    Emit(currentIntensity * flurryMultiplier);
    flurryStep = 0;
    flurryWait = flurryTime;
}

void CameraFlashesController::Advance(float dt) {
    // A negative step means no flurry is running; step 0 is the full burst and step 1 the
    // one-second tail at a quarter of it.
    if (flurryStep < 0) {
        return;
    }
    flurryWait -= dt;
    if (flurryWait > 0) {
        return;
    }
    if (flurryStep == 0) {
        Emit(currentIntensity * flurryMultiplier * 0.25f);
        flurryStep = 1;
        flurryWait = 1;
        return;
    }
    Emit(currentIntensity);
    isFlurrying = false;
    // The newest level parked during the flurry takes over here.
    currentIntensity = pendingIntensity;
    Emit(currentIntensity);
    doNotInterrupt = false;
    flurryStep = -1;
}

void MetricReactiveBackgroundStatesController::Attach(BBGameController& g) {
    // Without a world the pointer stays empty, and OnUpdate attaches again once the world has a
    // controller.
    game = std::weak_ptr<BBGameController>();
    if (BBWorld* w = world.TryGet()) {
        game = w->GameController;
    }
    tivra::Ref<MetricReactiveBackgroundStatesController> self(this);
    g.hub.ShotStreak.Add(this, [self](int streak) {
        if (auto* s = self.TryGet()) {
            s->ShotStreakSpike(streak);
        }
    });
    g.hub.PerfectRack.Add(this, [self] {
        if (auto* s = self.TryGet()) {
            s->RackStreakSpike();
        }
    });
}

float MetricReactiveBackgroundStatesController::ReadExcitement() const {
    auto g = game.lock();
    if (!g) {
        // The start screen's crowd is kept lively.
        return 0.8f;
    }
    return std::max(g->excitement.GetChannelEnergy01(EExcitementChannel::CrowdEnergyShort),
                    g->excitement.GetChannelEnergy01(EExcitementChannel::CrowdEnergyLong));
}

void MetricReactiveBackgroundStatesController::ShotStreakSpike(int currentStreak) {
    auto g = game.lock();
    // Only the table's last entry counts: if it asks for 10 shots, the streak's 10th, 11th and
    // later shots each spike.
    if (!g || g->tuning.ShotStreaks.empty() || currentStreak < g->tuning.ShotStreaks.back().NumShots) {
        return;
    }
    Spike();
    if (playSound) {
        playSound("CameraFlashShort", 0);
    }
}

void MetricReactiveBackgroundStatesController::RackStreakSpike() {
    Spike();
    if (playSound) {
        playSound("CameraFlashLong", 0.5f);
    }
}

void MetricReactiveBackgroundStatesController::Spike() {
    // The level goes in before the flurry starts, since afterwards it would only be parked. The
    // floor of 0.5 gives a quiet crowd a visible burst too.
    fxCameraFlashes.SetFlashIntensity(std::max(currentExcitement, 0.5f));
    fxCameraFlashes.StartFlurry(0.25f, true);
}

void MetricReactiveBackgroundStatesController::Apply(float applied) {
    // The floor keeps the fans moving slightly at zero excitement; the lamps and flashes take the
    // value without it.
    excitement = std::max(applied, 0.15f);
    crowdLight =
        minCrowdLightIntensity + std::clamp(applied, 0.0f, 1.0f) * (maxCrowdLightIntensity - minCrowdLightIntensity);
    discoLight = applied;
    fxCameraFlashes.SetFlashIntensity(applied);
}

void MetricReactiveBackgroundStatesController::MoveCrowd(float dt) {
    // The fans' sway and jump run on two clocks that speed up with the excitement.
    const float s = std::min(excitement * maxMoveSpeed, 0.7f);
    timeX += dt * (0.75f + 0.5f * s) * 0.1f * 60;
    timeY += dt * (0.2f + 1.5f * s) * 0.1f * 60;
    // Rest heights are taken once per crowd size, because the motion below is an offset from them;
    // reading the moved height each frame would make the fans drift.
    if (crowdRest.size() != crowd.size()) {
        crowdRest.clear();
        for (const auto& fan : crowd) {
            crowdRest.push_back(fan.TryGet() ? fan->LocalPosition().y : 0);
        }
    }
    // Squared, so jumping stays small until the crowd is excited: half the excitement gives a
    // quarter of the height.
    const float jump = 0.22f * maxJumpHeight * excitement * excitement;
    for (size_t i = 0; i < crowd.size(); ++i) {
        tivra::SceneObject* fan = crowd[i].TryGet();
        if (!fan) {
            continue;
        }
        // Offsets by index keep neighbours out of step; the pattern repeats after 65 fans.
        const float phase = float(i % 13) * 0.7f + float(i % 5) * 1.3f;
        tivra::Vec3 p = fan->LocalPosition();
        p.y = crowdRest[i] + 0.02f * std::sin(timeX + phase) + jump * std::fabs(std::sin(timeY + phase));
        fan->SetLocalPosition(p);
    }
}

void MetricReactiveBackgroundStatesController::PopFlashes(float dt) {
    if (flashAge.size() != flashes.size()) {
        // Starting at full age keeps every flash dark until it is picked.
        flashAge.assign(flashes.size(), kFlashLife);
    }
    // Carries fractions of a flash between frames: a rate of 20 at 60 frames a second adds a third
    // each frame, so one pops about every third frame.
    flashDebt += fxCameraFlashes.Rate() * dt;
    std::uniform_real_distribution<float> spin(0, 360);
    while (flashDebt >= 1 && !flashes.empty()) {
        flashDebt -= 1;
        // A random fan's flash, not the same one twice running.
        nextFlash = (nextFlash + 1 + size_t(flashRandom() % 7)) % flashes.size();
        flashAge[nextFlash] = 0;
        if (tivra::SceneObject* f = flashes[nextFlash].TryGet()) {
            f->SetLocalRotation(tivra::EulerDegrees({0, 0, spin(flashRandom)}));
        }
    }
    for (size_t i = 0; i < flashes.size(); ++i) {
        tivra::SceneObject* f = flashes[i].TryGet();
        if (!f) {
            continue;
        }
        flashAge[i] += dt;
        const bool lit = flashAge[i] < kFlashLife;
        f->SetActive(lit);
        if (lit) {
            // Shrinks from 1.4 to 0.6 over the flash's life, passing 1.0 halfway.
            f->SetLocalScale(1.4f - 0.8f * flashAge[i] / kFlashLife);
        }
    }
}

void MetricReactiveBackgroundStatesController::OnUpdate() {
    // Runs before the excitement is read, so a newly found controller counts in this same frame.
    if (BBWorld* w = world.TryGet(); w && game.expired() && w->GameController) {
        Attach(*w->GameController);
    }
    const float dt = tivra::Time::DeltaTime();
    currentExcitement = ReadExcitement();
    const double now = tivra::Time::Now();
    if (now - lastUpdateTime > 0.1) {
        lastUpdateTime = now;
        Apply(currentExcitement);
    }
    fxCameraFlashes.Advance(dt);
    MoveCrowd(dt);
    PopFlashes(dt);
    // The stand lamps brighten with the crowd, from a third of their rest up to half again.
    const float lamp = 0.33f + 0.4f * (crowdLight - minCrowdLightIntensity);
    for (size_t i = 0; i < crowdLights.size() && i < crowdLightBase.size(); ++i) {
        if (tivra::Light* l = crowdLights[i].TryGet()) {
            // Scaled from the stored base, not the current intensity, so the change doesn't
            // compound over frames.
            l->intensity = crowdLightBase[i] * std::clamp(lamp, 0.33f, 1.5f);
        }
    }
    // The disco lamps turn faster with the crowd and strobe once it goes wild.
    const float speed = 0.5f + 0.75f * std::clamp(discoLight, 0.0f, 1.0f);
    // The speed is added up in a clock, so a change of excitement alters the pace without making
    // the wave jump.
    discoClock += dt * speed * 6;
    const bool nuts = goingNutsThreshold < discoLight;
    for (size_t i = 0; i < discoLights.size(); ++i) {
        if (tivra::Light* l = discoLights[i].TryGet()) {
            // A shift of 3.1, close to half a turn, makes neighbouring lamps swell in near
            // opposition.
            const float wave = 0.5f + 0.5f * std::sin(discoClock + float(i) * 3.1f);
            const float strobe = nuts ? (std::fmod(discoClock * 2 + float(i), 1.0f) < 0.5f ? 1.0f : 0.2f) : 1.0f;
            l->intensity = 1.6f * std::clamp(discoLight, 0.0f, 1.0f) * wave * strobe;
        }
    }
}

}  // namespace Tivra3PrimeBasketball
