/*
 * Runs the fall of night across a game and keeps the tinted objects in step with it. An animator
 * plays a curve named night from 0 to 1, and DayNightBackground and NightTint receive its values
 * and mix their day and night colours. The background's own animator is the clock: others sign up
 * through Follow, and CatchUpFollowers sets them to its time. For short games DayNightFastForward
 * speeds an animator through a third of its state. BackgroundAnimatorPauseListener starts the
 * cycle, stops it on an intentional pause and has the followers catch up on resume.
 */
#include "games/blocks/view/day_night.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/view/game_model_host.h"
#include "games/blocks/view/listening.h"
#include "games/blocks/view/palette.h"
#include "games/blocks/view/tuning.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

namespace {

// The background created last takes this place. The reference can come up empty, so users of
// Current have to check for null.
tivra::Ref<DayNightBackground>& TheSky() {
    static tivra::Ref<DayNightBackground> sky;
    return sky;
}

tivra::Color Mix(tivra::Color a, tivra::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Dusk comes on slowly and night falls faster towards the end.
tivra::AnimationCurve NightCurve(float length) {
    // In a cycle of 100 seconds night stands at 0.35 after 60 and covers the other 0.65 in the
    // last 40. Dividing the slopes by the length keeps that shape for longer and shorter cycles.
    return tivra::AnimationCurve(
        {{0, 0, 0, 0}, {length * 0.6f, 0.35f, 0.8f / length, 0.8f / length}, {length, 1, 1.6f / length, 0}});
}

}  // namespace

std::shared_ptr<tivra::AnimatorController> DayNightBackground::Controller(float cycleSeconds) {
    auto controller = std::make_shared<tivra::AnimatorController>();
    tivra::AnimatorLayer base;
    base.states.push_back({"Idle", nullptr, 1, {}});
    auto cycle = std::make_shared<tivra::AnimationClip>();
    cycle->name = kState;
    cycle->length = cycleSeconds;
    cycle->Track("", "night", NightCurve(cycleSeconds));
    // Idle has no clip, so the night value doesn't move until kState is played. Layers are
    // addressed by their position in the list, so kLayer has to match the place of Sky.
    tivra::AnimatorLayer sky;
    sky.name = "Sky";
    sky.states.push_back({"Idle", nullptr, 1, {}});
    sky.states.push_back({kState, cycle, 1, {}});
    controller->layers = {std::move(base), std::move(sky)};
    return controller;
}

void DayNightBackground::OnCreate() {
    TheSky() = tivra::Ref<DayNightBackground>(this);
}

DayNightBackground* DayNightBackground::Current() {
    return TheSky().TryGet();
}

float DayNightBackground::CycleTime() const {
    const tivra::Animator* animator = GetComponent<tivra::Animator>();
    // A negative result means that no cycle is running, and callers test for it. Otherwise the
    // time is held at 1 once night has fallen, however long the animator goes on counting.
    if (!animator || !animator->IsInState(kState, kLayer)) {
        return -1;
    }
    return std::min(animator->NormalizedTime(kLayer), 1.0f);
}

void DayNightBackground::CatchUp(const Follower& follower, float time) const {
    tivra::Animator* animator = follower.animator.TryGet();
    if (animator && animator->Owner().ActiveInHierarchy() && animator->IsInState(follower.state, follower.layer)) {
        animator->Play(follower.state, follower.layer, time);
    }
}

void DayNightBackground::Follow(tivra::Animator& animator, const char* state, int layer) {
    // Drops dead entries and an earlier one for this animator, so it is listed once, with its
    // latest state and layer.
    std::erase_if(followers,
                  [&](const Follower& f) { return !f.animator.TryGet() || f.animator.TryGet() == &animator; });
    followers.push_back({tivra::Ref<tivra::Animator>(&animator), state, layer});
}

void DayNightBackground::CatchUpFollowers() {
    const float time = CycleTime();
    if (time < 0) {
        return;
    }
    std::erase_if(followers, [](const Follower& f) { return !f.animator.TryGet(); });
    for (const Follower& follower : followers) {
        CatchUp(follower, time);
    }
}

bool DayNightBackground::SetAnimatedValue(std::string_view property, float value) {
    if (property != "night") {
        return false;
    }
    shownNight = value;
    if (auto* box = GetComponent<tivra::RoundedBox>()) {
        // Mixed from the palette's looks each time, not from what the box shows now, so repeated
        // calls don't add up.
        tivra::BoxLook day = Palette::BackgroundLook(false);
        tivra::BoxLook dark = Palette::BackgroundLook(true);
        box->look.top = Mix(day.top, dark.top, value);
        box->look.bottom = Mix(day.bottom, dark.bottom, value);
    }
    if (tivra::Image* sky = night.TryGet()) {
        sky->color.a = value;
    }
    return true;
}

bool NightTint::SetAnimatedValue(std::string_view property, float value) {
    if (property != "night") {
        return false;
    }
    auto* box = GetComponent<tivra::RoundedBox>();
    auto* image = GetComponent<tivra::Image>();
    // The day colours are read once, at the first night value, so they must be set by then.
    // Reading them again later would pick up a colour already mixed, and the object would drift
    // towards night.
    if (!captured) {
        if (box) {
            dayTop = box->look.top;
            dayBottom = box->look.bottom;
        }
        if (image) {
            dayColor = image->color;
        }
        captured = true;
    }
    if (box) {
        box->look.top = Mix(dayTop, nightTop, value);
        box->look.bottom = Mix(dayBottom, nightBottom, value);
    }
    if (image) {
        image->color = Mix(dayColor, nightColor, value);
    }
    return true;
}

tivra::AnimatorState DayNightClips::State(const char* name, const std::string& path, float length) {
    auto clip = std::make_shared<tivra::AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->Track(path, "night", NightCurve(length));
    return {name, clip, 1, {}};
}

std::shared_ptr<const tivra::AnimatorController> DayNightClips::TileController() {
    // Built on the first call and shared by all callers, hence const: a change would reach every
    // mark that uses it.
    static const std::shared_ptr<const tivra::AnimatorController> kController = [] {
        auto made = std::make_shared<tivra::AnimatorController>();
        tivra::AnimatorLayer layer;
        layer.states.push_back(State(kTileState, "", Tuning::kDayNightCycleSeconds));
        made->layers.push_back(std::move(layer));
        return made;
    }();
    return kController;
}

bool DayNightFastForward::ShortGame() {
    GameModel* model = GameModelHost::SceneModel();
    return model && model->Timer() && model->Timer()->GetGameDuration() < kShortGameMs;
}

float DayNightFastForward::StateLength(const tivra::Animator& animator, int layer) {
    const auto& controller = animator.controller;
    if (!controller || layer < 0 || layer >= int(controller->layers.size())) {
        return 0;
    }
    const std::string current = animator.CurrentState(layer);
    for (const auto& state : controller->layers[size_t(layer)].states) {
        if (state.name == current && state.clip) {
            // A state's own speed changes how long it lasts: 90 seconds at speed 2 take 45. Zero
            // or negative speeds count as 1, which also avoids dividing by zero.
            return state.clip->length / (state.speed > 0 ? state.speed : 1);
        }
    }
    return 0;
}

void DayNightFastForward::Run(tivra::Animator& animator, int layer, float speed) {
    DayNightFastForward* run = nullptr;
    // Looks for a component already serving this animator: a new run restarts its countdown, so
    // two of them don't compete over the speed.
    for (auto* existing : animator.Owner().GetComponents<DayNightFastForward>()) {
        if (existing->animator.TryGet() == &animator) {
            run = existing;
        }
    }
    if (!run) {
        run = animator.Owner().AddComponent<DayNightFastForward>();
        run->animator = tivra::Ref<tivra::Animator>(&animator);
    }
    animator.speed = speed;
    // Seconds needed to cover a third of the state: 90 seconds at speed 10 give 3, in which 30 are
    // played.
    run->left = StateLength(animator, layer) / 3 / speed;
}

void DayNightFastForward::OnUpdate() {
    if (left <= 0) {
        return;
    }
    left -= tivra::Time::DeltaTime();
    if (left <= 0) {
        if (tivra::Animator* target = animator.TryGet()) {
            target->speed = 1;
        }
    }
}

void BackgroundAnimatorPauseListener::OnCreate() {
    tivra::Animator* animator = _animator.TryGet();
    if (animator) {
        _startSpeed = animator->speed;
    }
    if (!listening) {
        Listen(this, listening, Tivra3GameEventsTypes::endOfGameEventType, &BackgroundAnimatorPauseListener::OnEnd);
    }
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->GetPauseHandler().AddPauseListener(this);
        registered = true;
    }
    if (!animator) {
        return;
    }
    // Must come before Run, which measures the layer's current state; Idle has no clip and would
    // give a length of 0.
    animator->Play(DayNightBackground::kState, DayNightBackground::kLayer, 0);
    if (DayNightFastForward::ShortGame()) {
        DayNightFastForward::Run(*animator, DayNightBackground::kLayer, kFastForwardSpeed);
    }
}

void BackgroundAnimatorPauseListener::OnGamePaused(bool intentional, int) {
    tivra::Animator* animator = _animator.TryGet();
    // Only an intentional pause stops the sky; the speed it had is kept for the resume.
    if (intentional && animator) {
        _startSpeed = animator->speed;
        animator->speed = 0;
    }
}

void BackgroundAnimatorPauseListener::OnGameResumed(bool) {
    if (tivra::Animator* animator = _animator.TryGet()) {
        animator->speed = _startSpeed;
    }
    // The board, the tray and the tile marks went on through the pause: they rejoin the sky.
    if (DayNightBackground* sky = DayNightBackground::Current()) {
        sky->CatchUpFollowers();
    }
}

void BackgroundAnimatorPauseListener::Unregister() {
    // Reached at the end of the game and again on destruction; the flag makes the second call do
    // nothing. Once the game has ended, pauses no longer stop the sky.
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && registered) {
        runtime->GetPauseHandler().RemovePauseListener(this);
    }
    registered = false;
}

void BackgroundAnimatorPauseListener::OnEnd(const EndOfGameEvent&) {
    Unregister();
}

void BackgroundAnimatorPauseListener::OnDestroy() {
    Unregister();
    Leave(this, listening, Tivra3GameEventsTypes::endOfGameEventType, &BackgroundAnimatorPauseListener::OnEnd);
}

}  // namespace Tivra3PrimeTilepath
