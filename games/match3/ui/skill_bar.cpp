/*
 * Turns the powerup meter's fill into clips and draws them by hand. A changed fill sets the
 * booleans and fires triggers, SetTrigger picks the clip and its start time, OnUpdate advances
 * that time and ends or loops the clip, and ShowClip paints the shimmer, the ring and the glows
 * from the two. The end of a charge and each ready loop are reported through SkillBarAnimEvents,
 * which calls back into the bar or plays the sound.
 */
#include "games/match3/ui/skill_bar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/common/audio/sound_player.h"
#include "games/match3/world/board_view.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

namespace {

constexpr float kChargeSeconds = 0.5f, kReadyLoopSeconds = 0.8f, kUseSeconds = 0.3f;

}  // namespace

// Keeps the component once it is found on the animated object; until then each call searches again
// and may return null, so callers check the result.
SkillBarAnimEvents* SkillBar::Events() {
    if (!skillBarAnimEvents && animCon) {
        if (auto* e = animCon->GetComponent<SkillBarAnimEvents>()) {
            skillBarAnimEvents = tivra::Ref(e);
        }
    }
    return skillBarAnimEvents.TryGet();
}

void SkillBar::SetAnimStateByFill(float fill) {
    // A repeated fill must not restart the shimmer, so only a change goes further.
    if (fill == lastKnownFill) {
        return;
    }
    lastKnownFill = fill;
    if (fill >= 1) {
        if (SkillBarAnimEvents* e = Events()) {
            // The count starts over so that the first loop of a full meter sounds.
            e->currentPUReadyLoops = 0;
        }
    }
    isReady = fill >= 1;
    isCharging = fill < 1;
    SetTrigger("Update");
    // "Update" has already dropped a ready loop to idle, so "Charge" starts from there. A fill of
    // 0.4 plays the shimmer; a fill of 0 does not.
    if (fill > 0 && fill < 1) {
        allowUpdate = false;
        SetTrigger("Charge");
    }
    if (fill >= 1) {
        SetGlows(4, false);
    }
}

void SkillBar::SetGlows(int glowIndex, bool showOnly) {
    for (size_t i = 0; i < powerupPreviewGlows.size(); ++i) {
        if (tivra::Image* g = powerupPreviewGlows[i].TryGet()) {
            // For index 2, `showOnly` lights glow 2 alone; otherwise glows 0, 1 and 2 light up.
            g->Owner().SetActive(showOnly ? int(i) == glowIndex : int(i) <= glowIndex);
        }
    }
}

void SkillBar::SetUse(int glowIndex) {
    SetGlows(glowIndex, true);
    // With `isReady` down, a later "Update" leaves the use clip to run out.
    isReady = isCharging = allowUpdate = false;
    SetTrigger("Use");
}

void SkillBar::AllowUpdate() {
    allowUpdate = true;
}

bool SkillBar::GetBool(const std::string& name) const {
    return name == "isReady" ? isReady : name == "isCharging" ? isCharging : name == "allowUpdate" && allowUpdate;
}

void SkillBar::SetTrigger(const std::string& name) {
    // "Update" moves to the state the booleans name; "Charge" and "Use" play their own clips.
    if (name == "Update") {
        // A ready loop already playing keeps its time; only entering it from another clip starts
        // it at 0.
        if (isReady && clip != Clip::Ready) {
            clip = Clip::Ready;
            clipTime = 0;
        } else if (!isReady && clip == Clip::Ready) {
            clip = Clip::Idle;
        }
    } else if (name == "Charge") {
        clip = Clip::Charge;
        clipTime = 0;
    } else if (name == "Use") {
        clip = Clip::Use;
        clipTime = 0;
    }
    ShowClip();
}

void SkillBar::OnUpdate() {
    if (clip == Clip::Idle) {
        return;
    }
    const float before = clipTime;
    clipTime += tivra::Time::DeltaTime();
    switch (clip) {
        case Clip::Charge:
            if (clipTime >= kChargeSeconds) {
                clip = Clip::Idle;
                if (SkillBarAnimEvents* e = Events()) {
                    e->AE_AllowUpdate();
                } else {
                    AllowUpdate();
                }
            }
            break;
        case Clip::Ready:
            // Each loop raises its event as it begins, the first one at once.
            if (before == 0 || std::floor(clipTime / kReadyLoopSeconds) > std::floor(before / kReadyLoopSeconds)) {
                // With loops of 0.8 seconds, a step from 0.79 to 0.81 moves the floor from 0 to 1
                // and raises the event once.
                if (SkillBarAnimEvents* e = Events()) {
                    e->PlayPowerUpgradeReady();
                }
            }
            break;
        case Clip::Use:
            if (clipTime >= kUseSeconds) {
                clip = Clip::Idle;
                // No glow has an index of -1 or less, so this turns them all off.
                SetGlows(-1, false);
            }
            break;
        case Clip::Idle:
            break;
    }
    // Drawn also in the frame that falls back to idle: later updates return early, so this call is
    // what hides the shimmer and the ring.
    ShowClip();
}

void SkillBar::ShowClip() {
    if (tivra::Image* s = shimmer.TryGet()) {
        // A bright band that runs along the bar and fades at its end.
        const bool on = clip == Clip::Charge;
        s->Owner().SetActive(on);
        if (on) {
            const float u = std::clamp(clipTime / kChargeSeconds, 0.0f, 1.0f);
            if (auto* rect = s->Owner().GetComponent<tivra::RectTransform>()) {
                rect->anchorMin.x = rect->anchorMax.x = u;
            }
            // The sine is 0 at both ends of the run and lifts the alpha to 0.9 halfway.
            s->color = s->color.WithAlpha(0.9f * std::sin(u * std::numbers::pi_v<float>));
        }
    }
    const float phase = clip == Clip::Ready ? std::fmod(clipTime, kReadyLoopSeconds) / kReadyLoopSeconds : 0;
    const float pulse = 0.5f - 0.5f * std::cos(phase * 2 * std::numbers::pi_v<float>);
    if (tivra::Image* r = readyRing.TryGet()) {
        r->Owner().SetActive(clip == Clip::Ready || clip == Clip::Use);
        // In use the ring goes from opaque to clear while it grows to 1.3; when ready its alpha
        // swings between 0.35 and 1.
        const float fade =
            clip == Clip::Use ? 1 - std::clamp(clipTime / kUseSeconds, 0.0f, 1.0f) : 0.35f + 0.65f * pulse;
        r->color = r->color.WithAlpha(fade);
        r->Owner().SetLocalScale(clip == Clip::Use ? 1 + 0.3f * (1 - fade) : 1 + 0.06f * pulse);
    }
    for (size_t i = 0; i < powerupPreviewGlows.size(); ++i) {
        if (tivra::Image* g = powerupPreviewGlows[i].TryGet(); g && clip == Clip::Ready) {
            // The glows pulse in a wave along the bar.
            const float wave = 0.5f - 0.5f * std::cos((phase - float(i) * 0.12f) * 2 * std::numbers::pi_v<float>);
            // Each glow trails the one before by 0.12 of a loop: glow 0 peaks at phase 0.5, glow 4
            // at 0.98.
            g->color = g->color.WithAlpha(0.45f + 0.55f * wave);
            g->Owner().SetLocalScale(0.85f + 0.3f * wave);
        }
    }
}

void SkillBarAnimEvents::PlayPowerUpgradeReady() {
    GameProtoWorld* world = GameProtoWorld::Find();
    const bool ended = !world || !world->currentGame || world->currentGame->GameEnded;
    if (world && world->sound && !ended && currentPUReadyLoops == 0) {
        world->PlaySound("SoundPowerUpgradeReady");
    }
    ++currentPUReadyLoops;
    // With a setting of 3 the count runs 0, 1, 2 and wraps, so loops 1, 4 and 7 sound. Loops after
    // the game has ended are counted but silent.
    if (!world || currentPUReadyLoops >= world->tuning.LoopsToPlayPowerUpReadySound) {
        currentPUReadyLoops = 0;
    }
}

void SkillBarAnimEvents::AE_AllowUpdate() {
    if (SkillBar* bar = skillBar.TryGet()) {
        bar->AllowUpdate();
    }
}

}  // namespace Tivra3PrimeMatch3
