/*
 * Animates the menu artwork as a small state machine. Each update adds the frame's time to one
 * timer, from which the current state works out a rise, scale and opacity for Pose to apply. Intro
 * passes to Idle by itself, while Exit waits for its trigger.
 */
#include "games/homerun/presentation/main_menu_hero.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/exact_math.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeBaseball {

void MainMenuHero::OnStart() {
    Tivra3PrimeAppKit::AudioManager* a = audio.TryGet();
    if (!a) {
        return;
    }
    m_gameBootHandle = a->PlaySound(m_gameBootSFX);
    const float delay = m_gameBootHandle.IsPlayingOrDelayed() ? m_bootMusicDelay : 0;
    a->PlayMusic("Music_MainMenu", false, delay, 0, true, false, 0);
}

void MainMenuHero::OnUpdate() {
    Step(tivra::Time::DeltaTime());
}

void MainMenuHero::SetTrigger(const std::string& trigger) {
    // A repeated trigger is ignored, so the flight is never restarted halfway.
    if (trigger == "Exit" && state != "Exit" && state != "None") {
        state = "Exit";
        timer = 0;
    }
}

void MainMenuHero::Pose(float rise, float scale, float alpha) {
    auto* rt = Owner().GetComponent<tivra::RectTransform>();
    // The resting place is taken once, before any rise is added; reading it every frame would pile
    // the rises up.
    if (rt && !placed) {
        placed = true;
        home = rt->anchoredPosition;
    }
    if (rt) {
        rt->anchoredPosition = home + tivra::Vec2(0, rise);
    }
    Owner().SetLocalScale(scale);
    auto* group = Owner().GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = Owner().AddComponent<tivra::CanvasGroup>();
        group->blocksRaycasts = false;
    }
    group->alpha = alpha;
}

void MainMenuHero::Step(float dt) {
    timer += dt;
    if (state == "Intro") {
        const float t = std::clamp(timer / introTime, 0.0f, 1.0f);
        Pose(0, 0.8f + 0.2f * tivra::Evaluate(tivra::Ease::OutBack, t), t);
        if (t >= 1) {
            state = "Idle";
            timer = 0;
        }
    } else if (state == "Idle") {
        // A slow breath while the menu waits.
        Pose(0, 1 + 0.015f * float(tivra::exact::Sin(timer * 2.2)), 1);
    } else if (state == "Exit") {
        // Halfway, at 0.225 of 0.45 seconds, t is 0.5 and the cubic ease 0.125: risen 17.5 of 140,
        // scale 1.05, alpha 0.5.
        const float t = std::clamp(timer / exitTime, 0.0f, 1.0f);
        Pose(exitRise * tivra::Evaluate(tivra::Ease::InCubic, t), 1 + 0.1f * t, 1 - t);
        if (t >= 1) {
            state = "None";
        }
    }
}

}  // namespace Tivra3PrimeBaseball
