/*
 * Runs the opening as one coroutine that steps alphas and scales and plays a sound at each beat.
 * Play hides every group, lays the cover and starts Run. The opening ends in Finish, reached from
 * Run's last line or from Skip, so both ways leave the same final state. The hum is held through
 * listeners on killLoopingSoundEvent, one for each handle received.
 */
#include "games/pool/ui/menu_intro.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "games/common/ui/skip_overlay.h"

namespace Tivra3PrimePool {

void MenuIntro::Sound(const std::string& key) {
    // An empty std::function throws when called, so an opening with no sound callback runs
    // silently instead.
    if (playSound) {
        playSound(key);
    }
}

void MenuIntro::PlayLoopingNeonHum() {
    if (playLoopingSound) {
        playLoopingSound("neon_hum", [this](const SoundHandle& handle) {
            // The listener keeps its own copy of the handle, so raising the event is enough to
            // kill the loop, and Humming can count listeners.
            killLoopingSoundEvent.Add(this, [handle] { handle.Kill(); });
        });
    }
}

void MenuIntro::StopNeonHum() {
    // Raise comes before RemoveAll: with the listeners gone first, nothing would be left to kill
    // the loop.
    killLoopingSoundEvent.Raise();
    killLoopingSoundEvent.RemoveAll(this);
}

void MenuIntro::Show(tivra::Ref<tivra::CanvasGroup>& group, float alpha) {
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = alpha;
    }
}

void MenuIntro::Play() {
    // A routine left from an earlier Play would go on writing the same alphas as the new one.
    routine.Stop();
    // An opening played again starts its hum afresh, never over the last one's.
    StopNeonHum();
    running = true;
    Show(logo, 0);
    Show(sign, 0);
    Show(buttons, 0);
    Show(menuButton, 0);
    Interactable(false);
    if (Tivra3PrimeCommon::SkipOverlay* cover = skipPanel.TryGet()) {
        cover->CoverWithOverlay([this] { Skip(); }, false);
    }
    routine = Start(Run());
}

void MenuIntro::Skip() {
    // Once the opening has ended, a late press must not play menu_open again.
    if (!running) {
        return;
    }
    // Finish doesn't stop the routine, since Run calls it too; left going, Run would dim the
    // groups again.
    routine.Stop();
    Finish();
}

void MenuIntro::Interactable(bool on) {
    if (tivra::CanvasGroup* g = buttons.TryGet()) {
        g->interactable = on;
    }
}

void MenuIntro::Finish() {
    running = false;
    Interactable(true);
    if (Tivra3PrimeCommon::SkipOverlay* cover = skipPanel.TryGet()) {
        cover->HideOverlay();
    }
    Show(logo, 1);
    Show(sign, 1);
    Show(buttons, 1);
    Show(menuButton, 1);
    // A skip can land mid-swell, and only these two groups are ever scaled.
    for (tivra::Ref<tivra::CanvasGroup>* group : {&logo, &menuButton}) {
        if (tivra::CanvasGroup* g = group->TryGet()) {
            g->Owner().SetLocalScale({1, 1, 1});
        }
    }
    StopNeonHum();
    Sound("menu_open");
}

// With the default timings this takes about 2.2 seconds, plus frame rounding.
tivra::Routine MenuIntro::Run() {
    co_await tivra::WaitSeconds(logoDelay);
    Sound("intro_logo");
    PlayLoopingNeonHum();
    for (float t = 0; t < logoSeconds; t += tivra::Time::UnscaledDeltaTime()) {
        const float k = std::clamp(t / logoSeconds, 0.0f, 1.0f);
        Show(logo, k);
        if (tivra::CanvasGroup* g = logo.TryGet()) {
            const float s = 0.85f + 0.15f * tivra::Evaluate(tivra::Ease::OutBack, k);
            g->Owner().SetLocalScale({s, s, 1});
        }
        co_await tivra::NextFrame();
    }
    // The loop ends before k reaches 1: with 0.1 s frames over 0.45 s, the last k is about 0.89.
    Show(logo, 1);
    if (tivra::CanvasGroup* g = logo.TryGet()) {
        g->Owner().SetLocalScale({1, 1, 1});
    }
    // The sign catches, drops out once, and holds.
    co_await tivra::WaitSeconds(signDelay);
    Show(sign, 1);
    Sound("neon_flicker_on");
    co_await tivra::WaitSeconds(flickerSeconds);
    Show(sign, 0.2f);
    Sound("neon_flicker_off");
    co_await tivra::WaitSeconds(flickerSeconds);
    Show(sign, 1);
    Sound("neon_flicker_on");
    co_await tivra::WaitSeconds(buttonsDelay);
    // The hum gives way to the buttons' sweep.
    StopNeonHum();
    Sound("whoosh_small");
    // The last step can stop just short of 1 here; Finish sets the full alpha.
    for (float t = 0; t < buttonsSeconds; t += tivra::Time::UnscaledDeltaTime()) {
        Show(buttons, std::clamp(t / buttonsSeconds, 0.0f, 1.0f));
        co_await tivra::NextFrame();
    }
    Sound("menu_button_appear");
    for (float t = 0; t < menuButtonSeconds; t += tivra::Time::UnscaledDeltaTime()) {
        const float k = std::clamp(t / menuButtonSeconds, 0.0f, 1.0f);
        Show(menuButton, k);
        if (tivra::CanvasGroup* g = menuButton.TryGet()) {
            const float s = 0.7f + 0.3f * tivra::Evaluate(tivra::Ease::OutBack, k);
            g->Owner().SetLocalScale({s, s, 1});
        }
        co_await tivra::NextFrame();
    }
    Show(menuButton, 1);
    if (tivra::CanvasGroup* g = menuButton.TryGet()) {
        g->Owner().SetLocalScale({1, 1, 1});
    }
    Sound("whoosh_heavy");
    co_await tivra::WaitSeconds(0.15f);
    Finish();
}

}  // namespace Tivra3PrimePool
