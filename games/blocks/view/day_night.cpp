#include "games/blocks/view/day_night.h"

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rounded_box.h"
#include "games/blocks/model/game_model.h"
#include "games/blocks/view/listening.h"
#include "games/blocks/view/palette.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

std::shared_ptr<tivra::AnimatorController> DayNightBackground::Controller(float cycleSeconds) {
    auto controller = std::make_shared<tivra::AnimatorController>();
    tivra::AnimatorLayer base;
    base.states.push_back({"Idle", nullptr, 1, {}});
    auto cycle = std::make_shared<tivra::AnimationClip>();
    cycle->name = STATE;
    cycle->length = cycleSeconds;
    // Dusk comes on slowly and night falls faster towards the end.
    cycle->Track("", "night",
                 tivra::AnimationCurve({{0, 0, 0, 0},
                                        {cycleSeconds * 0.6f, 0.35f, 0.8f / cycleSeconds, 0.8f / cycleSeconds},
                                        {cycleSeconds, 1, 1.6f / cycleSeconds, 0}}));
    tivra::AnimatorLayer sky;
    sky.name = "Sky";
    sky.states.push_back({"Idle", nullptr, 1, {}});
    sky.states.push_back({STATE, cycle, 1, {}});
    controller->layers = {std::move(base), std::move(sky)};
    return controller;
}

bool DayNightBackground::SetAnimatedValue(std::string_view property, float value) {
    if (property != "night") {
        return false;
    }
    shownNight = value;
    if (auto* box = GetComponent<tivra::RoundedBox>()) {
        tivra::BoxLook day = Palette::BackgroundLook(false);
        tivra::BoxLook dark = Palette::BackgroundLook(true);
        auto mix = [value](tivra::Color a, tivra::Color b) {
            return tivra::Color{a.r + (b.r - a.r) * value, a.g + (b.g - a.g) * value, a.b + (b.b - a.b) * value, 1};
        };
        box->look.top = mix(day.top, dark.top);
        box->look.bottom = mix(day.bottom, dark.bottom);
    }
    if (tivra::Image* sky = night.TryGet()) {
        sky->color.a = value;
    }
    return true;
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
    animator->Play(DayNightBackground::STATE, DayNightBackground::LAYER, 0);
    GameModel* model = GameModel::GetModel();
    const int duration = model && model->Timer() ? model->Timer()->GetGameDuration() : 0;
    if (duration < SHORT_GAME_MS) {
        // A third of the cycle at 99 times its speed: a short game starts in the afternoon.
        float length = 0;
        if (const auto& controller = animator->controller; controller && controller->layers.size() > 1) {
            for (const auto& state : controller->layers[DayNightBackground::LAYER].states) {
                if (state.name == DayNightBackground::STATE && state.clip) {
                    length = state.clip->length / (state.speed > 0 ? state.speed : 1);
                }
            }
        }
        animator->speed = FAST_FORWARD_SPEED;
        fastForwardLeft = length / 3 / FAST_FORWARD_SPEED;
    }
}

void BackgroundAnimatorPauseListener::OnUpdate() {
    if (fastForwardLeft <= 0) {
        return;
    }
    fastForwardLeft -= tivra::Time::DeltaTime();
    if (fastForwardLeft <= 0) {
        if (tivra::Animator* animator = _animator.TryGet()) {
            animator->speed = 1;
        }
    }
}

void BackgroundAnimatorPauseListener::OnGamePaused(bool intentional, int) {
    tivra::Animator* animator = _animator.TryGet();
    if (intentional && animator) {
        _startSpeed = animator->speed;
        animator->speed = 0;
    }
}

void BackgroundAnimatorPauseListener::OnGameResumed(bool) {
    if (tivra::Animator* animator = _animator.TryGet()) {
        animator->speed = _startSpeed;
    }
}

void BackgroundAnimatorPauseListener::Unregister() {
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
