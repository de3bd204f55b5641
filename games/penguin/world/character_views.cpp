/*
 * Turns what happens to penguins, their followers, the start line and the traffic lights into what
 * is seen and heard. A character's view asks its director for an animation; the director drives
 * two animators, one for the whole penguin and one for its model, and Step advances both and acts
 * on the clips that end. Pose then works out the shape from those states without changing them. A
 * death's callback runs from Step, when the clip's tail or the feather burst's countdown is over,
 * so a view that is no longer updated never reports its fall. Timers here are off while negative.
 */
#include "games/penguin/world/character_views.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/gfx/material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

using tivra::Color;
using tivra::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// Fast at first, then slowing: 0.5 gives 0.75. It does not clamp, so callers pass 0 to 1; beyond 1
// the value would fall again.
float OutQuad(float x) {
    return 1 - (1 - x) * (1 - x);
}

// Clamps its input, so callers can let their timers run on past the end and still get 1.
float EaseInOutCubic(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

// The state names of the model's clips, by the idle number.
const char* const kIdleStates[] = {"idle0", "idle1", "idle2", "idle3", "idle4"};

// The seconds after its clip's end that each death waits before it calls back, so that every fall plays for about
// as long as the run waits for it.
constexpr float kDrownTail = 0.3f, kSmashTail = 0.6f, kFreezeTail = 0.3f;

}  // namespace

float PenguinAnimator::GetFloat(const std::string& name, float fallback) const {
    const auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

bool PenguinAnimator::GetBool(const std::string& name) const {
    const auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void PenguinAnimEvents::idleComplete() {
    if (animDir) {
        animDir->PlayRandomIdle();
    }
}

void PenguinAnimEvents::ChangeSorting() {
    if (animDir) {
        animDir->UpdateMaterialSorting();
    }
    if (victoryFlashObject) {
        victoryFlashObject->SetActive(true);
    }
}

// Starts the wait before the death's callback, or calls it at once when there is nothing to wait
// for.
void PenguinAnimEvents::DeathComplete(float delay) {
    if (delay <= 0) {
        RunDeathCallback();
        return;
    }
    deathCompleteIn = delay;
}

void PenguinAnimEvents::TriggerDeathComplete() {
    RunDeathCallback();
}

void PenguinAnimEvents::Step(float dt) {
    if (deathCompleteIn >= 0) {
        deathCompleteIn -= dt;
        if (deathCompleteIn < 0) {
            RunDeathCallback();
        }
    }
}

// The timer is cleared and the callback taken out before it is called, so a callback that sets up
// another death does not have its new timer or callback wiped on return. With no callback stored,
// only the timer is cleared.
void PenguinAnimEvents::RunDeathCallback() {
    deathCompleteIn = -1;
    // A death calls back once.
    std::function<void()> callback;
    callback.swap(OnDeathComplete);
    if (callback) {
        callback();
    }
}

// The events point back at this director, so it must stay where it was made. The model has to be
// marked alive here: a flag that was never set reads as false, and Trigger would then refuse
// everything but a fall.
PenguinAnimDirector::PenguinAnimDirector() {
    animEvents.animDir = this;
    rootAnimCon.Play("root");
    meshAnimCon.Play("idle0");
    meshAnimCon.bools["isAlive"] = true;
    randomIdle = [] { return tivra::UnseededRandom::Range(0, 5); };
}

void PenguinAnimDirector::Start(tivra::SceneObject* body) {
    if (auto* r = body ? body->GetComponent<tivra::MeshRenderer>() : nullptr; r && r->material) {
        // The body gets its own copy of the material, so that the later change of its render queue
        // stays with this penguin and does not reach others that share the material.
        penguinMaterial = std::make_shared<tivra::LitMaterial>(*r->material);
        penguinMaterial->renderQueue = -1;
        r->material = penguinMaterial;
        // A fade of an earlier fall goes with the new start.
        r->tint = Color::White();
        // Read after the tint is reset, so that a repeated start does not take a half-faded colour
        // as the base of the next fade.
        baseColor = r->tint;
        bodyRenderer = r;
    }
}

// The table gives each clip its length at speed 1, the name of the animator's float that scales
// its speed (null for none), whether it loops, and the clip that follows it. The pointer returned
// stays valid for the rest of the program, so Step can go on using it after the animator has
// changed state; an unknown name gives null.
const PenguinAnimDirector::Clip* PenguinAnimDirector::ClipOf(const std::string& state) {
    static const std::map<std::string, Clip> kClips = {
        {"idle0", {2.4f, nullptr, false, nullptr}},
        {"idle1", {2.0f, nullptr, false, nullptr}},
        {"idle2", {1.6f, nullptr, false, nullptr}},
        {"idle3", {1.4f, nullptr, false, nullptr}},
        {"idle4", {2.0f, nullptr, false, nullptr}},
        {"hop", {1.0f, "hopSpeed", false, "idle0"}},
        {"slideIntro", {0.5f, "slideSpeed", false, "slideLoop"}},
        {"slideLoop", {0.5f, "slideSpeed", true, nullptr}},
        {"endSlide", {0.25f, nullptr, false, "idle0"}},
        {"knockBack", {1.0f, "knockbackSpeed", false, "idle0"}},
        {"drown", {0.9f, nullptr, false, nullptr}},
        {"smash", {0.6f, nullptr, false, nullptr}},
        {"smashDown", {0.6f, nullptr, false, nullptr}},
        {"freeze", {0.9f, nullptr, false, nullptr}},
        {"cashingOut", {0.6f, nullptr, true, nullptr}},
        {"cashedOut", {0.6f, nullptr, false, "victory"}},
        {"victory", {1.0f, nullptr, true, nullptr}},
        // The whole penguin's: still, flattened, frozen.
        {"root", {1.0f, nullptr, true, nullptr}},
        {"squash", {0.4f, nullptr, false, nullptr}},
        {"frozen", {0.4f, nullptr, false, nullptr}},
    };
    const auto it = kClips.find(state);
    return it == kClips.end() ? nullptr : &it->second;
}

// Maps a trigger to a state. The whole-penguin animator knows only three outcomes, flattened,
// frozen or still, and skips the rules below. For the model, triggers without a case of their own
// are played as the state of the same name, so a new one needs a matching entry in ClipOf.
void PenguinAnimDirector::Trigger(PenguinAnimator& animator, const std::string& trigger) {
    if (&animator == &rootAnimCon) {
        animator.Play(trigger == "smash" ? "squash" : trigger == "freeze" ? "frozen" : "root");
        return;
    }
    // A fallen penguin's clip plays on to its end, whatever else is asked.
    if (!animator.GetBool("isAlive") && trigger != "drown" && trigger != "smash" && trigger != "smashDown" &&
        trigger != "freeze") {
        return;
    }
    if (trigger == "idle") {
        animator.Play(kIdleStates[std::clamp(animator.ints["idleState"], 0, 4)]);
    } else if (trigger == "slide") {
        animator.Play("slideIntro");
    } else if (trigger == "endSlide") {
        // Only a slide has an end.
        if (animator.state == "slideIntro" || animator.state == "slideLoop") {
            animator.Play("endSlide");
        }
    } else {
        animator.Play(trigger);
    }
}

// Each fall clears the alive flag, after which Trigger lets only another fall's clip through. The
// idle cases use the enumerator's own value as the idle number, so idle0 to idle4 must keep the
// values 0 to 4.
void PenguinAnimDirector::PlayAnimation(PenguinAnims anim) {
    PenguinAnimator& m = meshAnimCon;
    switch (anim) {
        case PenguinAnims::idle0:
        case PenguinAnims::idle1:
        case PenguinAnims::idle2:
        case PenguinAnims::idle3:
        case PenguinAnims::idle4:
            m.ints["idleState"] = int(anim);
            Trigger(m, "idle");
            break;
        case PenguinAnims::hop:
            Trigger(m, "hop");
            break;
        case PenguinAnims::slide:
            Trigger(m, "slide");
            break;
        case PenguinAnims::endslide:
            Trigger(m, "endSlide");
            break;
        case PenguinAnims::drown:
        case PenguinAnims::chasm:
            m.bools["isAlive"] = false;
            Trigger(m, "drown");
            // Both falls share the drown clip. This colour is what tells them apart afterwards:
            // Step fades towards it and Pose compares it with the chasm's to choose between
            // toppling and sinking.
            fadeColor = anim == PenguinAnims::drown ? waterColor : chasmColor;
            if (shadowRenderer) {
                shadowRenderer->SetEnabled(false);
            }
            break;
        case PenguinAnims::smash:
            m.bools["isAlive"] = false;
            Trigger(m, tivra::UnseededRandom::Value() < 0.5f ? "smashDown" : "smash");
            fadeColor = Color(0, 0, 0, 0);
            break;
        case PenguinAnims::freeze:
            m.bools["isAlive"] = false;
            Trigger(m, "freeze");
            break;
        case PenguinAnims::knockback:
            Trigger(m, "knockBack");
            break;
        case PenguinAnims::cashingout:
            Trigger(m, "cashingOut");
            break;
        case PenguinAnims::cashedout:
            Trigger(m, "cashedOut");
            break;
    }
}

// Called each time an idle clip ends, which is what keeps the idles going. The two flags hold it
// back once the penguin has fallen and while it cashes out.
void PenguinAnimDirector::PlayRandomIdle() {
    if (!_canPlayRandomIdle || _isCashingOut) {
        return;
    }
    int n = std::clamp(randomIdle(), 0, 4);
    // Never the same idle twice running, but for the plain one.
    if (n == lastRando) {
        n = 0;
    }
    // The idle actually played is remembered, not the one drawn: 3, 3, 3 plays 3, 0, 3.
    lastRando = n;
    PlayAnimation(PenguinAnims(n));
}

void PenguinAnimDirector::PlayHop(float duration) {
    // The clip is 1 long at speed 1, so the speed is one over the duration: a hop of 0.2 s runs at
    // 5. The lower limit keeps a zero duration from dividing by zero.
    meshAnimCon.floats["hopSpeed"] = 1 / std::max(duration, 1e-4f);
    PlayAnimation(PenguinAnims::hop);
}

void PenguinAnimDirector::PlayKnockback(float duration) {
    meshAnimCon.floats["knockbackSpeed"] = 1 / std::max(duration, 1e-4f);
    PlayAnimation(PenguinAnims::knockback);
}

// Starts the clip directly instead of through Trigger, and so checks for itself that the penguin
// is alive. A slide that continues another returns early and keeps the speed of the first.
void PenguinAnimDirector::PlaySlide(float duration) {
    // A slide that follows a slide goes on in its loop, without its start again.
    if (meshAnimCon.state == "slideLoop" || meshAnimCon.state == "slideIntro") {
        return;
    }
    if (!meshAnimCon.GetBool("isAlive")) {
        return;
    }
    // Intro and loop are each 0.5 long, so either lasts half the duration: for 0.2 s the speed is
    // 5 and the intro takes 0.1 s.
    meshAnimCon.floats["slideSpeed"] = 1 / std::max(duration, 1e-4f);
    meshAnimCon.Play("slideIntro");
}

void PenguinAnimDirector::EndSlide() {
    PlayAnimation(PenguinAnims::endslide);
}

// Uses both animators: the whole penguin is flattened while the model plays its own smash. Setting
// the callback replaces one still waiting, which is then never called.
void PenguinAnimDirector::PlaySmash(std::function<void()> callback) {
    animEvents.OnDeathComplete = std::move(callback);
    if (featherBurstEffectGameObject) {
        featherBurstEffectGameObject->SetActive(true);
    }
    Trigger(rootAnimCon, "smash");
    _canPlayRandomIdle = false;
    PlayAnimation(PenguinAnims::smash);
}

void PenguinAnimDirector::PlayFreeze(std::function<void()> callback) {
    animEvents.OnDeathComplete = std::move(callback);
    Trigger(rootAnimCon, "freeze");
    _canPlayRandomIdle = false;
    PlayAnimation(PenguinAnims::freeze);
}

void PenguinAnimDirector::PlayDrown(std::function<void()> callback) {
    animEvents.OnDeathComplete = std::move(callback);
    if (splashEffectGameObject) {
        splashEffectGameObject->SetActive(true);
    }
    _canPlayRandomIdle = false;
    PlayAnimation(PenguinAnims::drown);
}

void PenguinAnimDirector::PlayChasmDeath(std::function<void()> callback) {
    animEvents.OnDeathComplete = std::move(callback);
    if (featherBurstEffectGameObject) {
        featherBurstEffectGameObject->SetActive(true);
    }
    _canPlayRandomIdle = false;
    PlayAnimation(PenguinAnims::chasm);
}

// The one death without a clip of its own: the model is hidden, so no clip's end can report it,
// and Step counts down half a second instead. The alive flag is cleared here because
// PlayAnimation, which does it for the other falls, is not used.
void PenguinAnimDirector::PlayFeatherBurst(std::function<void()> callback) {
    animEvents.OnDeathComplete = std::move(callback);
    if (featherBurstEffectGameObject) {
        featherBurstEffectGameObject->SetActive(true);
    }
    _canPlayRandomIdle = false;
    if (shadowRenderer) {
        shadowRenderer->SetEnabled(false);
    }
    if (mesh) {
        mesh->SetActive(false);
    }
    meshAnimCon.bools["isAlive"] = false;
    featherBurstIn = 0.5f;
}

void PenguinAnimDirector::SetSuspendedOnAir(bool isSuspendedOnAir) {
    rootAnimCon.bools["suspendedOnAir"] = isSuspendedOnAir;
    meshAnimCon.bools["suspendedOnAir"] = isSuspendedOnAir;
}

// The flag is stored first because PlayRandomIdle reads it: with the old value still set, leaving
// the cash-out would choose no idle, and the looping cashing-out clip would play on.
void PenguinAnimDirector::SetCashingOut(bool isCashingOut) {
    _isCashingOut = isCashingOut;
    if (isCashingOut) {
        PlayAnimation(PenguinAnims::cashingout);
    } else {
        PlayRandomIdle();
    }
}

void PenguinAnimDirector::PlayCashOut() {
    PlayAnimation(PenguinAnims::cashedout);
}

void PenguinAnimDirector::UpdateMaterialSorting() {
    if (penguinMaterial) {
        penguinMaterial->renderQueue = 3001;
    }
    sortingScale = 1.3f;
}

void PenguinAnimDirector::ClipEnded(const std::string& state) {
    if (state.rfind("idle", 0) == 0) {
        animEvents.idleComplete();
    } else if (state == "drown") {
        animEvents.DeathComplete(kDrownTail);
    } else if (state == "smash" || state == "smashDown") {
        animEvents.DeathComplete(kSmashTail);
    } else if (state == "freeze") {
        animEvents.DeathComplete(kFreezeTail);
    } else if (state == "cashedOut") {
        animEvents.ChangeSorting();
    }
}

// Advances the clips first, then the fade, then the timers of a death. A tail that starts because
// a clip ended in this step is therefore already shortened by this step's time.
void PenguinAnimDirector::Step(float dt) {
    for (PenguinAnimator* a : {&rootAnimCon, &meshAnimCon}) {
        const Clip* clip = ClipOf(a->state);
        if (!clip) {
            continue;
        }
        const float before = a->time;
        a->time += dt * (clip->speed ? a->GetFloat(clip->speed) : 1.0f);
        // True only in the step that crosses the clip's length, so an end is reported once. A
        // drown clip going from 0.89 to 0.91 ends; from 0.91 on its time just grows, and Pose
        // holds its last shape.
        if (before < clip->length && a->time >= clip->length) {
            // Copied because Play changes the state, while the end must be reported under the old
            // name.
            const std::string ended = a->state;
            if (clip->loop) {
                a->time = std::fmod(a->time, clip->length);
            } else if (clip->next) {
                a->Play(clip->next);
            }
            if (a == &meshAnimCon) {
                ClipEnded(ended);
                // An idle that chose no other plays again.
                if (a->state == ended && !clip->loop && !clip->next && ended.rfind("idle", 0) == 0) {
                    a->Play(ended);
                }
            }
        }
    }
    // A drowning or a chasm fades the body into the water's colour, or the dark's, as it goes down.
    if (bodyRenderer && fadeColor.a > 0 && meshAnimCon.state == "drown") {
        // The fade colour's alpha is how far the fade goes, not a transparency: with 0.5, halfway
        // through the 0.9 s clip the body is a quarter of the way to that colour. The body keeps
        // its own alpha.
        const float f = fadeColor.a * std::clamp(meshAnimCon.time / 0.9f, 0.0f, 1.0f);
        bodyRenderer->tint =
            Color(baseColor.r + (fadeColor.r - baseColor.r) * f, baseColor.g + (fadeColor.g - baseColor.g) * f,
                  baseColor.b + (fadeColor.b - baseColor.b) * f, baseColor.a);
    }
    if (featherBurstIn >= 0) {
        // Once the countdown drops below zero this block is skipped, so the burst reports its end
        // a single time.
        featherBurstIn -= dt;
        if (featherBurstIn < 0) {
            animEvents.TriggerDeathComplete();
        }
    }
    animEvents.Step(dt);
}

// Starts from a neutral pose and lets the model's clip shape it, then the whole penguin's state,
// then the blow hole, each able to override what came before. Movements tied to a clip use its
// progress u, from 0 to 1; the steady flutters use the clock, so they do not jump when a clip
// changes.
PenguinPose PenguinAnimDirector::Pose(float now) const {
    PenguinPose p;
    const std::string& s = meshAnimCon.state;
    const Clip* clip = ClipOf(s);
    const float u = clip ? std::clamp(meshAnimCon.time / clip->length, 0.0f, 1.0f) : 0.0f;
    p.flap = 8 * std::sin(now * 2.5f);
    if (s == "idle1") {
        // Looks about.
        p.yaw = 30 * std::sin(2 * kPi * u);
    } else if (s == "idle2") {
        // Flaps.
        p.flap = 45 * std::fabs(std::sin(3 * kPi * u));
    } else if (s == "idle3") {
        // Bounces twice.
        p.rise = 0.12f * std::max(0.0f, std::sin(4 * kPi * u));
    } else if (s == "idle4") {
        // Preens, bowing.
        p.lean = 18 * std::sin(kPi * u);
    } else if (s == "idle0") {
        // Breathes.
        p.scale.y = 1 + 0.03f * std::sin(2 * kPi * u);
    } else if (s == "hop") {
        // The width shrinks by the square root of the stretch, which keeps the volume: at the top
        // of the hop the height is 1.12 and each side about 0.945, and 1.12 * 0.945 * 0.945 is
        // about 1.
        const float squash = 1 + 0.12f * std::sin(u * kPi);
        p.rise = 0.45f * std::sin(u * kPi);
        p.scale = Vec3(1 / std::sqrt(squash), squash, 1 / std::sqrt(squash));
        p.flap = 55;
    } else if (s == "slideIntro") {
        // It drops onto its belly and pushes off.
        p.lean = 18 * OutQuad(u);
        p.scale.y = 1 - 0.1f * OutQuad(u);
        p.flap = 55;
    } else if (s == "slideLoop") {
        // The same lean, height and flap that the intro ends on and the end of the slide starts
        // from. Change one of the three clips and the others must follow, or the penguin jerks
        // between them.
        p.lean = 18;
        p.scale.y = 0.9f;
        p.flap = 55 + 6 * std::sin(2 * kPi * u);
    } else if (s == "endSlide") {
        p.lean = 18 * (1 - u);
        p.scale.y = 0.9f + 0.1f * u;
        p.flap = 55 * (1 - u);
    } else if (s == "knockBack") {
        // Thrown back, tipping up, flippers out.
        p.rise = 0.25f * std::sin(u * kPi);
        p.lean = -25 * std::sin(u * kPi);
        p.flap = 65;
    } else if (s == "drown") {
        if (fadeColor == chasmColor) {
            // It topples in and falls faster and faster.
            p.rise = -3 * u * u;
            // It is fully head down halfway through, when it has dropped only 0.75 of the 3 units.
            p.lean = 90 * OutQuad(std::min(u * 2, 1.0f));
            p.flap = 0;
        } else {
            // It bobs once and sinks, tipping over.
            const float e = OutQuad(u);
            // The bob lasts for the first third of the clip, while the sinking runs through all of
            // it and ends 0.9 down.
            p.rise = 0.15f * std::sin(std::min(u * 3, 1.0f) * kPi) - 0.9f * e;
            p.lean = 35 * e;
            p.flap = 70 * (1 - e) + 20 * std::sin(now * 16) * (1 - e);
        }
    } else if (s == "smash" || s == "smashDown") {
        p.flap = 80 * OutQuad(std::min(u * 6, 1.0f));
        // Knocked flat on its face, or squashed where it stood.
        if (s == "smashDown") {
            // The lean is complete after a fifth of the clip, 0.12 s; the rest holds it on the
            // ground.
            p.lean = 80 * OutQuad(std::min(u * 5, 1.0f));
        }
    } else if (s == "freeze") {
        p.ice = OutQuad(std::min(u * 3, 1.0f));
        p.flap = 0;
    } else if (s == "cashingOut") {
        // Crouched to leap, flippers working.
        p.scale.y = 0.92f;
        p.flap = 30 + 10 * std::sin(now * 12);
    } else if (s == "cashedOut" || s == "victory") {
        // The cashed-out clip eases the lift in and ends at 1, where victory holds it, so the
        // change between the two does not show.
        const float e = s == "victory" ? 1.0f : EaseInOutCubic(u);
        p.rise = (0.3f + 0.15f * std::sin(now * 6)) * e;
        p.flap = (75 + 15 * std::sin(now * 18)) * e;
    }
    const std::string& root = rootAnimCon.state;
    const Clip* rootClip = ClipOf(root);
    const float r = rootClip ? std::clamp(rootAnimCon.time / rootClip->length, 0.0f, 1.0f) : 0.0f;
    if (root == "squash") {
        // Flattened at once, with a little spring.
        const float e = OutQuad(std::min(r * 2.5f, 1.0f));
        const float spring = 1 + 0.15f * std::sin(r * kPi);
        // Replaces the scale the model's clip set instead of multiplying it. The flattening is
        // complete at 0.4 of the clip, 0.16 s, and the spring has died away by its end, leaving
        // 1.5 wide and 0.15 high.
        p.scale = glm::mix(Vec3(1), Vec3(1.5f * spring, 0.15f, 1.5f * spring), e);
    }
    // The lift is added to the clip's own rise, while the flap is replaced. A fallen penguin is
    // left out, so that its death plays where it fell.
    if (rootAnimCon.GetBool("suspendedOnAir") && meshAnimCon.GetBool("isAlive")) {
        // Held up in the blow hole's spray.
        p.rise += 1.4f + 0.1f * std::sin(now * 9);
        p.flap = 70 + 20 * std::sin(now * 20);
    }
    return p;
}

void PlayerCharacterView::Initialize(tivra::SceneObject* characterTransform, tivra::SceneObject* body,
                                     tivra::Component* shadow) {
    _characterTransform = characterTransform;
    _characterAnimator.mesh = characterTransform;
    _characterAnimator.shadowRenderer = shadow;
    _characterAnimator.Start(body);
}

// The delayed end of a slide is handled before the animator's step, so the end clip starts moving
// in the same frame.
void PlayerCharacterView::Update(float dt) {
    if (EndSlideCoroutine >= 0) {
        EndSlideCoroutine -= dt;
        if (EndSlideCoroutine < 0) {
            _characterAnimator.EndSlide();
        }
    }
    _characterAnimator.Step(dt);
    // Standing on a floating tile, the penguin bobs with it.
    localPosition = _targetStandingPlatform ? _targetStandingPlatform->LocalPosition() : Vec3(0);
}

// The yaw in degrees, measured from straight ahead: (0, 1) gives 0, (1, 0) gives 90, (-1, 0) gives
// -90. A zero direction gives 0 and so faces ahead.
void PlayerCharacterView::LookAt(tivra::Vec2 direction) {
    yaw = std::atan2(direction.x, direction.y) * 57.29578f;
}

// Leaving a platform clears the offset at once, so the penguin does not keep the last bob until
// the next update.
void PlayerCharacterView::SetFloatingPlatform(tivra::SceneObject* platform) {
    _targetStandingPlatform = platform;
    if (!platform) {
        localPosition = Vec3(0);
    }
}

// The reverse of LookAt, on the ground plane: a yaw of 90 gives (1, 0, 0).
Vec3 PlayerCharacterView::CharacterForward() const {
    const float a = yaw / 57.29578f;
    return {std::sin(a), 0, std::cos(a)};
}

void PlayerCharacterView::PlayJump(float jumpDuration, bool) {
    EndSlideCoroutine = -1;
    _characterAnimator.PlayHop(jumpDuration);
}

void PlayerCharacterView::PlaySlide(float slideDuration) {
    // Drops an end still waiting from the slide before; otherwise it would run out during this
    // slide and break its loop.
    EndSlideCoroutine = -1;
    _characterAnimator.PlaySlide(slideDuration);
}

// Only sets a timer, one movement and 0.05 s long. If the next slide starts within that time it
// cancels the timer and the loop goes on unbroken; with a movement of 0.2 s that leaves 0.25 s.
void PlayerCharacterView::EndSlide() {
    EndSlideCoroutine = characterMovementDuration + 0.05f;
}

void PlayerCharacterView::PlayKnockback(float knockbackDuration) {
    EndSlideCoroutine = -1;
    _characterAnimator.PlayKnockback(knockbackDuration);
    // Being thrown back, the penguin faces ahead whatever way it was heading.
    LookAt({0, 1});
}

void PlayerCharacterView::PlayDrownDeath(std::function<void()> onAnimationComplete) {
    _characterAnimator.PlayDrown(std::move(onAnimationComplete));
}

void PlayerCharacterView::PlayCarCollisionDeath(std::function<void()> onAnimationComplete) {
    _characterAnimator.PlaySmash(std::move(onAnimationComplete));
}

void PlayerCharacterView::PlayChasmDeath(std::function<void()> onAnimationComplete) {
    _characterAnimator.PlayChasmDeath(std::move(onAnimationComplete));
}

void PlayerCharacterView::PlayTimeoutDeath(std::function<void()> onAnimationComplete) {
    _characterAnimator.PlayFreeze(std::move(onAnimationComplete));
}

void PlayerCharacterView::PlayFeatherBurstDeath(std::function<void()> onAnimationComplete) {
    _characterAnimator.PlayFeatherBurst(std::move(onAnimationComplete));
}

void PlayerCharacterView::SetSuspendedOnAir(bool isSuspendedOnAir) {
    _characterAnimator.SetSuspendedOnAir(isSuspendedOnAir);
}

void PlayerCharacterView::SetCashingOut(bool isCashingOut) {
    _characterAnimator.SetCashingOut(isCashingOut);
}

void PlayerCharacterView::PlayCashOut() {
    // Lets go of the floating tile first, so that its bobbing no longer moves the penguin as it
    // rises.
    SetFloatingPlatform(nullptr);
    _characterAnimator.PlayCashOut();
}

void LocalPlayerCharacterView::Initialize(tivra::SceneObject* characterTransform, tivra::SceneObject* body,
                                          tivra::Component* shadow) {
    PlayerCharacterView::Initialize(characterTransform, body, shadow);
    _shadowGO = shadow;
}

// Also publishes the position as a global shader value, so a move that bypasses this method would
// leave shaders with the old place.
void LocalPlayerCharacterView::SetWorldPosition(Vec3 position) {
    worldPosition = position;
    tivra::Material::SetGlobalVector("LocalPlayerWorldPosition", {position.x, position.y, position.z, 0});
}

void LocalPlayerCharacterView::Update(float dt) {
    PlayerCharacterView::Update(dt);
    if (cashOutFor >= 0) {
        cashOutFor += dt;
        // Turns to 90 degrees over 0.6 s: from 0 it stands at 45 after 0.3 s. The timer is not
        // stopped, so from then on each update sets 90 again and overrides any LookAt.
        yaw = cashOutFrom + (90 - cashOutFrom) * EaseInOutCubic(cashOutFor / 0.6f);
    }
}

void LocalPlayerCharacterView::PlayJump(float jumpDuration, bool playDodgeSFX) {
    PlayerCharacterView::PlayJump(jumpDuration, playDodgeSFX);
    SetWorldPosition(worldPosition);
}

void LocalPlayerCharacterView::SetShadow(bool shown) {
    if (_shadowGO) {
        _shadowGO->SetEnabled(shown);
    }
}

// False as well when the penguin has no shadow at all.
bool LocalPlayerCharacterView::ShadowShown() const {
    return _shadowGO && _shadowGO->Enabled();
}

void LocalPlayerCharacterView::PlayDrownDeath(std::function<void()> onAnimationComplete) {
    PlayerCharacterView::PlayDrownDeath(std::move(onAnimationComplete));
    SetShadow(false);
}

// The shared smash leaves the shadow on, as does the freeze; for the local penguin both take it
// away here.
void LocalPlayerCharacterView::PlayCarCollisionDeath(std::function<void()> onAnimationComplete) {
    PlayerCharacterView::PlayCarCollisionDeath(std::move(onAnimationComplete));
    SetShadow(false);
}

void LocalPlayerCharacterView::PlayChasmDeath(std::function<void()> onAnimationComplete) {
    PlayerCharacterView::PlayChasmDeath(std::move(onAnimationComplete));
    SetShadow(false);
}

void LocalPlayerCharacterView::PlayTimeoutDeath(std::function<void()> onAnimationComplete) {
    PlayerCharacterView::PlayTimeoutDeath(std::move(onAnimationComplete));
    SetShadow(false);
}

void LocalPlayerCharacterView::PlayFeatherBurstDeath(std::function<void()> onAnimationComplete) {
    PlayerCharacterView::PlayFeatherBurstDeath(std::move(onAnimationComplete));
    SetShadow(false);
}

void LocalPlayerCharacterView::SetSuspendedOnAir(bool isSuspendedOnAir) {
    PlayerCharacterView::SetSuspendedOnAir(isSuspendedOnAir);
    // The shadow goes while the penguin is held up and comes back when it is let down.
    SetShadow(!isSuspendedOnAir);
}

void LocalPlayerCharacterView::SetCashingOut(bool isCashingOut) {
    PlayerCharacterView::SetCashingOut(isCashingOut);
    ringShown = isCashingOut;
    if (_extractionRingGO) {
        _extractionRingGO->SetActive(isCashingOut);
    }
}

void LocalPlayerCharacterView::PlayCashOut() {
    PlayerCharacterView::PlayCashOut();
    SetShadow(false);
    ringShown = false;
    if (_extractionRingGO) {
        _extractionRingGO->SetActive(false);
    }
    cashOutFor = 0;
    // The turn starts from the yaw of this moment, so it begins without a jump.
    cashOutFrom = yaw;
}

void LocalPlayerCharacterView::SetExtractionRingFillAmount(float amount) {
    _extractionRingFillImage.fillAmount = amount;
    // The ring fades in over the first third of its fill: 0.1 gives an alpha of 0.3, and from a
    // third on it is fully opaque.
    _extractionCanvasGroup.alpha = std::clamp(3 * amount, 0.0f, 1.0f);
}

void LocalPlayerCharacterView::SetExtractionRingFillToRed() {
    ringRed = true;
    _extractionRingFillImage.color = _extractionRingRedColor;
    _extractionRingBackingImage.color = _extractionRingBackingEndColor;
}

void RemoteCharacterView::Initialize(tivra::SceneObject* characterTransform, tivra::SceneObject* body,
                                     tivra::Component* shadow) {
    PlayerCharacterView::Initialize(characterTransform, body, shadow);
    deathMarkerShown = false;
    if (_deathMarker) {
        _deathMarker->SetActive(false);
    }
}

void RemoteCharacterView::DisplayDeathMarker() {
    deathMarkerShown = true;
    if (_deathMarker) {
        _deathMarker->SetActive(true);
    }
}

// Each entry is a function that applies its material; a type out of range or an empty entry leaves
// the material as it is. It also picks the burst that PlayDeath will show, so it has to be called
// before a death.
void FollowerView::SetMeshMaterialType(int bodyType) {
    if (bodyType >= 0 && size_t(bodyType) < _availableMaterials.size() && _availableMaterials[size_t(bodyType)]) {
        _availableMaterials[size_t(bodyType)]();
    }
    // A girl's feathers are pink; a boy's, or those of a baby of no type, blue.
    _featherBurstEffectGameObject =
        bodyType == 2 ? _featherBurstEffectPinkGameObject : _featherBurstEffectBlueGameObject;
}

// Makes the view ready for another use. Both bursts are switched off, not just the chosen one,
// since the type may have changed since the last death.
void FollowerView::Clear() {
    dead = false;
    if (_characterGO) {
        _characterGO->SetActive(true);
    }
    for (tivra::SceneObject* effect : {_featherBurstEffectBlueGameObject, _featherBurstEffectPinkGameObject}) {
        if (effect) {
            effect->SetActive(false);
        }
    }
}

void FollowerView::PlayDeath() {
    dead = true;
    if (_characterGO) {
        _characterGO->SetActive(false);
    }
    if (_featherBurstEffectGameObject) {
        _featherBurstEffectGameObject->SetActive(true);
    }
}

void FollowerView::PlayJump(float duration) {
    _characterAnimator.PlayHop(duration);
}

void FollowerView::PlayRescue(float duration) {
    _characterAnimator.PlayHop(duration);
}

void FollowerView::PlayCashout() {
    // The cashing-out clip is replaced at once by the next call; what stays is the flag that keeps
    // random idles away.
    _characterAnimator.SetCashingOut(true);
    _characterAnimator.PlayCashOut();
    cashOutFor = 0;
    cashOutFrom = yaw;
}

void FollowerView::LookAt(tivra::Vec2 direction) {
    yaw = std::atan2(direction.x, direction.y) * 57.29578f;
}

void FollowerView::SetSuspendedOnAir(bool isSuspendedOnAir) {
    _characterAnimator.SetSuspendedOnAir(isSuspendedOnAir);
}

void FollowerView::Update(float dt) {
    _characterAnimator.Step(dt);
    if (cashOutFor >= 0) {
        cashOutFor += dt;
        const float e = EaseInOutCubic(cashOutFor / 0.6f);
        // Turn and rise share one eased value, so the follower reaches 90 degrees and its full
        // height together after 0.6 s.
        yaw = cashOutFrom + (90 - cashOutFrom) * e;
        rise = kCashOutRise * e;
    }
}

void StartLineView::SetGoLineVisible(bool visible) {
    if (_goLineGO) {
        _goLineGO->SetActive(visible);
    }
}

void StartLineView::SetStopLineVisible(bool visible) {
    if (_stopLineGO) {
        _stopLineGO->SetActive(visible);
    }
}

// Does its work only when the state changes. The distance to the local player is thus measured
// once, as the light turns red: the warning sounds if the player is nearer than the hearing
// distance then, and walking closer later does not start it.
void TrafficLightView::SetState(EState state) {
    if (int(state) == _currentState) {
        return;
    }
    _currentState = int(state);
    if (_greenLightGO) {
        _greenLightGO->SetActive(state == EState::Green);
    }
    if (_redLightGO) {
        _redLightGO->SetActive(state == EState::Red);
    }
    if (state != EState::Red || !distanceToLocal || distanceToLocal() >= kWarningHearingDistance) {
        StopLoop();
        return;
    }
    tivra::AudioSource* loop = _audioLoop.TryGet();
    // A loop that is still playing is kept, so the warning is never doubled. If none could be
    // started the reference stays empty.
    if ((!loop || !loop->IsPlaying()) && startLoop) {
        loop = startLoop();
        _audioLoop = loop ? tivra::Ref(loop) : tivra::Ref<tivra::AudioSource>();
    }
}

// The source may have gone by itself, which the reference shows as null; clearing the reference is
// then all that is left to do.
void TrafficLightView::StopLoop() {
    if (tivra::AudioSource* loop = _audioLoop.TryGet(); loop && loop->IsPlaying()) {
        loop->Stop();
    }
    _audioLoop = {};
}

}  // namespace Tivra3PrimeGlaciby
