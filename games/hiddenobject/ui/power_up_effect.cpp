/*
 * Shows running power-ups as a row of bars and as effects over the play area, driven by the events
 * each power-up raises. The display hears an activation, has its factories make the pieces, and
 * hands each piece the power-up to follow. From then on a piece gets its time and its end straight
 * from the power-up, while the display only lays out the bars and drops references to pieces that
 * have gone. A bar that ends goes through a hide clip before it is destroyed; the bubbles and the
 * gradient are destroyed at once, having wound down beforehand as the time ran low.
 */
#include "games/hiddenobject/ui/power_up_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/art/art_library.h"
#include "games/hiddenobject/rules/view.h"
#include "games/hiddenobject/world/power_ups.h"

namespace Tivra3PrimeHiddenObject {

// ---- A piece that follows its power-up ----

void UIPowerUp::Initialize(const std::string&, PowerUp* followed) {
    // Stored even when null, so that Followed and StopFollowing find nothing to act on.
    powerUp = tivra::Ref<PowerUp>(followed);
    if (!followed) {
        return;
    }
    // Both handlers are registered under `this`, the key StopFollowing removes them by. The calls
    // inside are virtual, so a subclass's override receives the events.
    followed->OnUpdate.Add(this, [this](double timeRemaining, double duration) { OnUpdate(timeRemaining, duration); });
    followed->OnDetach.Add(this, [this] { OnDetach(); });
}

void UIPowerUp::StopFollowing() {
    if (PowerUp* followed = powerUp.TryGet()) {
        followed->OnUpdate.RemoveAll(this);
        followed->OnDetach.RemoveAll(this);
    }
}

void UIPowerUp::OnDetach() {
    // The handlers go before the object does, so that no further event of the power-up calls into
    // a piece on its way out.
    StopFollowing();
    tivra::Destroy(&Owner());
}

// ---- The bar ----

void UIPowerUpBar::Initialize(const std::string& sprite, PowerUp* followed) {
    // Taken before the piece starts following, as OnDetach measures the bar's age from it.
    spawnTime = tivra::Time::UnscaledNow();
    if (tivra::Animator* a = animator.TryGet()) {
        a->OnEvent(this, "Anim_OnHidden", [this](const tivra::Value&) { Anim_OnHidden(); });
    }
    if (tivra::Image* i = icon.TryGet()) {
        i->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(sprite);
    }
    UIPowerUp::Initialize(sprite, followed);
    if (followed && audioSO) {
        // The power-up's loop plays while it runs; once the loop has started, the power-up's end stops it.
        tivra::Ref<UIPowerUpBar> self(this);
        audioSO->Sound2DLoopingEvent.Raise(followed->Config().SoundEffect, [self](LoopingSound started) {
            // The loop may be handed over after the bar has gone or begun to hide. That is why a
            // reference is captured instead of `this`, and why a loop that comes too late is
            // stopped here: no later step would know of it.
            UIPowerUpBar* bar = self.TryGet();
            if (!bar || bar->hiding || !bar->Followed()) {
                StopLoopingSound(started);
                return;
            }
            bar->loop = started;
        });
    }
}

void UIPowerUpBar::OnUpdate(double timeRemaining, double duration) {
    // A duration of zero counts as no time left, which avoids the division. With 3 of 12 seconds
    // left the ring is filled to 0.25 and the beat is read at 0.75, a speed of 1.8 on the default
    // curve.
    const double share = Approximately(duration, 0.0) ? 0.0 : timeRemaining / duration;
    if (tivra::Image* t = timer.TryGet()) {
        t->fillAmount = float(share);
    }
    // The beat quickens as the time runs out.
    if (tivra::Animator* a = animator.TryGet()) {
        a->speed = pulseCurve.Evaluate(float(1 - share));
    }
}

void UIPowerUpBar::OnDetach() {
    StopLoopingSound(loop);
    if (tivra::Time::UnscaledNow() - spawnTime < 0.1) {
        // Ended as it began: it goes at once, without its hide or its pop.
        UIPowerUp::OnDetach();
        return;
    }
    // The base OnDetach would destroy the bar at once, so only its first half runs here;
    // Anim_OnHidden does the rest when the clip is over.
    StopFollowing();
    hiding = true;
    if (tivra::Animator* a = animator.TryGet()) {
        // The beat may have left the animator running fast or slow; the hide clip plays at its own
        // speed.
        a->speed = 1;
        a->SetTrigger(HIDE);
    } else {
        // With no animator no clip event would come, and the bar would stay in the row.
        Anim_OnHidden();
    }
}

void UIPowerUpBar::Anim_OnHidden() {
    // A repeated call must not make a second pop or a second sound.
    if (Owner().IsBeingDestroyed()) {
        return;
    }
    tivra::SceneObject* parent = Owner().Parent();
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    if (popParticle && parent && rect) {
        // The anchored position is where the pivot lies, so the pop is moved from there to the
        // bar's middle. A bar 70 wide with its pivot at the left edge (0) pops 35 to the right of
        // it.
        popParticle(parent, rect->anchoredPosition + rect->sizeDelta * (tivra::Vec2(0.5f, 0.5f) - rect->pivot));
    }
    if (audioSO && audioConfig) {
        audioSO->Sound2DEvent.Raise(audioConfig->SoundNarwhalBubblePop, 0);
    }
    UIPowerUp::OnDetach();
}

// Covers a bar destroyed while its power-up still runs, as when the display hides: OnDetach has
// not been called then, and the handlers and the loop would remain.
void UIPowerUpBar::OnDestroy() {
    StopFollowing();
    StopLoopingSound(loop);
}

void UIPowerUpPop::OnUpdate() {
    age += tivra::Time::UnscaledDeltaTime();
    if (age >= lifeTime) {
        tivra::Destroy(&Owner());
        return;
    }
    // With the default life of 0.3 seconds the bubble swells from 1 to just under 1.75 while its
    // alpha falls towards 0.
    Owner().SetLocalScale(1 + 2.5f * age);
    if (auto* image = Owner().GetComponentInChildren<tivra::Image>()) {
        image->color.a = 1 - age / lifeTime;
    }
}

// ---- The display ----

void UIPowerupsDisplay::OnShow() {
    // The flag keeps a second OnShow from subscribing twice, which would give each power-up two
    // bars.
    if (powerUpSO && !listening) {
        powerUpSO->PowerUpActivated.Add(
            this, [this](PowerUp* power, std::string sprite) { OnPowerUpActivated(power, std::move(sprite)); });
        listening = true;
    }
}

void UIPowerupsDisplay::OnHide() {
    if (powerUpSO && listening) {
        powerUpSO->PowerUpActivated.RemoveAll(this);
    }
    listening = false;
    // Effects and Bars return fresh lists, so destroying pieces cannot disturb the loops.
    for (UIPowerUp* piece : Effects()) {
        tivra::Destroy(&piece->Owner());
    }
    for (UIPowerUpBar* bar : Bars()) {
        tivra::Destroy(&bar->Owner());
    }
    bars.clear();
    effects.clear();
}

void UIPowerupsDisplay::OnDestroy() {
    OnHide();
}

void UIPowerupsDisplay::OnPowerUpActivated(PowerUp* power, std::string sprite) {
    if (!power) {
        return;
    }
    if (displayTemplate) {
        if (UIPowerUpBar* bar = displayTemplate(&Owner())) {
            bars.emplace_back(bar);
            bar->Initialize(sprite, power);
        }
    }
    const PowerUpKind effect = power->Config().VisualEffect;
    if (visualEffect && effect != PowerUpKind::None) {
        if (UIPowerUp* piece = visualEffect(effectRoot.TryGet(), effect)) {
            effects.emplace_back(piece);
            piece->Initialize(sprite, power);
        }
    }
    // Laid out now, so that the new bar does not spend a frame wherever the template put it.
    OnUpdate();
}

std::vector<UIPowerUpBar*> UIPowerupsDisplay::Bars() const {
    std::vector<UIPowerUpBar*> live;
    for (const auto& b : bars) {
        // A piece can be marked for destruction while its reference still resolves; it no longer
        // counts as showing.
        if (UIPowerUpBar* bar = b.TryGet(); bar && !bar->Owner().IsBeingDestroyed()) {
            live.push_back(bar);
        }
    }
    return live;
}

std::vector<UIPowerUp*> UIPowerupsDisplay::Effects() const {
    std::vector<UIPowerUp*> live;
    for (const auto& e : effects) {
        if (UIPowerUp* piece = e.TryGet(); piece && !piece->Owner().IsBeingDestroyed()) {
            live.push_back(piece);
        }
    }
    return live;
}

void UIPowerupsDisplay::OnUpdate() {
    // Pruning comes first: the layout below uses each reference unchecked, and a bar's index
    // decides its place.
    std::erase_if(bars, [](const tivra::Ref<UIPowerUpBar>& b) { return !b.TryGet() || b->Owner().IsBeingDestroyed(); });
    std::erase_if(effects, [](const tivra::Ref<UIPowerUp>& e) { return !e.TryGet() || e->Owner().IsBeingDestroyed(); });
    // A bar that hides keeps its place until it pops; the others close up after it.
    for (size_t i = 0; i < bars.size(); ++i) {
        if (auto* rect = bars[i]->Owner().GetComponent<tivra::RectTransform>()) {
            // With the default spacing the bars stand at 2, 76 and 150.
            rect->anchoredPosition.x = float(i) * barSpacing + 2;
        }
    }
}

// ---- The screen effects ----

void UIPowerUpBubbles::OnUpdate(double timeRemaining, double) {
    // The flag makes each change happen once, not on each update. With a life of 1 second, the
    // update that reports 0.9 left stops the pictures; one that then reports 10 starts them again.
    if (timeRemaining < particleLifeTime && !particlesStoped) {
        StopParticles();
    } else if (timeRemaining >= particleLifeTime && particlesStoped) {
        ReplayParticles();
    }
}

void UIPowerUpBubbles::StopParticles() {
    // Only new pictures are held back; those already rising play out their lives in the per-frame
    // OnUpdate.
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
        // Adding to the vector may move its storage, so the iterator is taken afresh.
        it = particles.end() - 1;
    }
    Particle& p = *it;
    p.age = 0;
    // At most `particleLifeTime`, the same limit the stop is judged by, so the stop allows for the
    // longest life a picture can draw.
    p.life = particleLifeTime * tivra::UnseededRandom::Range(0.7f, 1.0f);
    p.speed = tivra::UnseededRandom::Range(rise.x, rise.y);
    p.x = tivra::UnseededRandom::Range(0.03f, 0.97f) * width;
    // Anywhere over the sea's lower three quarters, clear of the display's bottom panel.
    p.y = tivra::UnseededRandom::Range(0.18f, 0.75f) * height;
    p.sway = tivra::UnseededRandom::Range(0.0f, 6.28f);
    if (tivra::Image* image = p.image.TryGet()) {
        const float s = tivra::UnseededRandom::Range(size.x, size.y);
        image->Owner().GetComponent<tivra::RectTransform>()->sizeDelta = {s, s};
        // A picture used again was switched off when its last life ended.
        image->Owner().SetActive(true);
    }
}

void UIPowerUpBubbles::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    if (!particlesStoped) {
        // The fraction left over is carried to the next frame, so the rate holds at any frame
        // length. At 14 a second, frames of 0.05 add 0.7 each: none on the first, one on the
        // second with 0.4 kept.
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
        // The whole colour is set again each frame, so the fade works from the tint's own alpha
        // and does not build on the last frame's. A tenth into its life a picture has 0.594 of
        // that alpha, halfway 0.75.
        image->color = tint;
        // In quickly, out towards the end of its life.
        image->color.a = tint.a * std::min(1.0f, t * 6) * (1 - t * t);
    }
}

void UIPowerUpGradient::Initialize(const std::string& picture, PowerUp* followed) {
    UIPowerUpBubbles::Initialize(picture, followed);
    for (const tivra::Ref<tivra::Image>& bar : bars) {
        if (tivra::Image* b = bar.TryGet()) {
            // Made clear before the fade starts, because FadeBars runs from whatever colour a bar
            // has.
            b->color = tivra::Color(0, 0, 0, 0);
        }
    }
    FadeBars(color, fadeInTime);
}

void UIPowerUpGradient::StopParticles() {
    UIPowerUpBubbles::StopParticles();
    // The fade lasts as long as a picture can live, so bars and last pictures go out together.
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
        // Read after the old tween is cancelled, so a replay halfway through a fade out turns
        // round without a jump.
        const tivra::Color from = b->color;
        // The tween holds a reference and not the pointer, so a step that finds the image gone
        // does nothing.
        tivra::Ref<tivra::Image> ref = bar;
        tivra::TweenProgress(&b->Owner(), seconds, [ref, from, to](float t) {
            if (tivra::Image* image = ref.TryGet()) {
                image->color = from + (to - from) * t;
            }
        });
    }
}

}  // namespace Tivra3PrimeHiddenObject
