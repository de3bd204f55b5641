#include "games/hiddenobject/ui/power_up_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeHiddenObject {

void UIPowerUpBubbles::OnPowerUpUpdate(double timeRemaining, double duration) {
    (void)duration;
    if (timeRemaining < particleLifeTime && !particlesStoped) {
        StopParticles();
    } else if (timeRemaining >= particleLifeTime && particlesStoped) {
        ReplayParticles();
    }
}

void UIPowerUpBubbles::StopParticles() {
    particlesStoped = true;
}

void UIPowerUpBubbles::ReplayParticles() {
    particlesStoped = false;
}

int UIPowerUpBubbles::Alive() const {
    return int(std::count_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age < p.life; }));
}

void UIPowerUpBubbles::Spawn() {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const float width = rect ? rect->Rect().width : 540;
    const float height = rect ? rect->Rect().height : 960;
    // A finished picture is used again before a new one is made.
    auto it = std::find_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.life; });
    if (it == particles.end()) {
        tivra::SceneObject* o = Owner().CreateChild("Particle");
        auto* r = o->AddComponent<tivra::RectTransform>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0.5f, 0.5f};
        auto* image = o->AddComponent<tivra::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        image->preserveAspect = true;
        particles.push_back({tivra::Ref(image)});
        it = particles.end() - 1;
    }
    Particle& p = *it;
    p.age = 0;
    p.life = particleLifeTime * tivra::UnseededRandom::Range(0.7f, 1.0f);
    p.speed = tivra::UnseededRandom::Range(rise.x, rise.y);
    p.x = tivra::UnseededRandom::Range(0.03f, 0.97f) * width;
    // Anywhere over the sea's lower three quarters, clear of the display's bottom panel.
    p.y = tivra::UnseededRandom::Range(0.18f, 0.75f) * height;
    p.sway = tivra::UnseededRandom::Range(0.0f, 6.28f);
    if (tivra::Image* image = p.image.TryGet()) {
        const float s = tivra::UnseededRandom::Range(size.x, size.y);
        image->Owner().GetComponent<tivra::RectTransform>()->sizeDelta = {s, s};
        image->Owner().SetActive(true);
    }
}

void UIPowerUpBubbles::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (!particlesStoped) {
        toEmit += rate * dt;
        for (; toEmit >= 1; toEmit -= 1) {
            Spawn();
        }
    }
    for (Particle& p : particles) {
        tivra::Image* image = p.image.TryGet();
        if (!image || p.age >= p.life) {
            continue;
        }
        p.age += dt;
        if (p.age >= p.life) {
            image->Owner().SetActive(false);
            continue;
        }
        const float t = p.age / p.life;
        image->Owner().GetComponent<tivra::RectTransform>()->anchoredPosition = {p.x + 10 * std::sin(p.sway + 7 * t),
                                                                                 p.y + p.speed * p.age};
        image->color = tint;
        // In quickly, out towards the end of its life.
        image->color.a = tint.a * std::min(1.0f, t * 6) * (1 - t * t);
    }
}

void UIPowerUpGradient::Begin() {
    for (const tivra::Ref<tivra::Image>& bar : bars) {
        if (tivra::Image* b = bar.TryGet()) {
            b->color = tivra::Color(0, 0, 0, 0);
        }
    }
    FadeBars(color, fadeInTime);
}

void UIPowerUpGradient::StopParticles() {
    UIPowerUpBubbles::StopParticles();
    FadeBars(tivra::Color(0, 0, 0, 0), particleLifeTime);
}

void UIPowerUpGradient::ReplayParticles() {
    UIPowerUpBubbles::ReplayParticles();
    FadeBars(color, fadeInTime);
}

void UIPowerUpGradient::FadeBars(tivra::Color to, float seconds) {
    for (const tivra::Ref<tivra::Image>& bar : bars) {
        tivra::Image* b = bar.TryGet();
        if (!b) {
            continue;
        }
        // Only this bar's own tweens are cancelled: the colour runs from where it stands.
        tivra::KillTweens(&b->Owner());
        const tivra::Color from = b->color;
        tivra::Ref<tivra::Image> ref = bar;
        tivra::TweenProgress(&b->Owner(), seconds, [ref, from, to](float t) {
            if (tivra::Image* image = ref.TryGet()) {
                image->color = from + (to - from) * t;
            }
        });
    }
}

}  // namespace Tivra3PrimeHiddenObject
