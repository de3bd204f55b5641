/*
 * Dresses one locker, fills it with a prize and plays its motion as coroutines that advance a
 * frame at a time. OnSpawn puts on the week's paint and the question mark, SetPrize chooses what
 * stands inside by switching parts on or off, and the opening routines grow whichever parts are
 * on, so SetPrize has to run before the reveal begins. Anticipate and OpenSlow start RevealInside
 * alongside SwingDoor and wait only for the door. The parts are held as Refs and looked up with
 * TryGet, so a missing one is skipped.
 */
#include "sdk/container/locker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render3d/camera_rig.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "sdk/container/daily_reward_sounds.h"
#include "sdk/container/daily_reward_ui.h"

namespace Container {

using tivra::Ref;
using tivra::Vec2;
using tivra::Vec3;
using Type = RewardOption::RewardType;

namespace {

constexpr float kPi = 3.14159265358979f;

// Unscaled time keeps the locker moving at its own rate when game time is slowed or paused.
float Dt() {
    return tivra::Time::UnscaledDeltaTime();
}

// A copy of a material showing the whole of a sprite as its texture (the property block of one locker's shield).
tivra::LitMaterialPtr WithPicture(const tivra::LitMaterialPtr& base, const tivra::SpritePtr& picture) {
    // Working on a copy leaves the base as it was for others that share it; a null base gives
    // default settings. The sprite may be one region of a larger texture: corners at (0.25, 0.5)
    // and (0.5, 0.75) give offset (0.25, 0.5) and scale (0.25, 0.25).
    auto m = std::make_shared<tivra::LitMaterial>(base ? *base : tivra::LitMaterial{});
    if (picture && picture->texture) {
        Vec2 lo = picture->Uv({0, 0}), hi = picture->Uv({1, 1});
        m->texture = picture->texture;
        m->textureOffset = lo;
        m->textureScale = hi - lo;
    }
    return m;
}

void Show(const Ref<tivra::MeshRenderer>& r, bool shown) {
    if (auto* renderer = r.TryGet()) {
        renderer->Owner().SetActive(shown);
    }
}

}  // namespace

void Locker::OnSpawn(Ref<DailyRewardSounds> sounds, int weekIndex) {
    sound = sounds;
    if (!lockerMaterialsByWeek.empty()) {
        // With four paints, week 7 uses index 3 and week -1 uses index 0. The check for an empty
        // list also protects the clamp, whose upper bound would otherwise be -1.
        auto& material = lockerMaterialsByWeek[size_t(std::clamp(weekIndex, 0, int(lockerMaterialsByWeek.size()) - 1))];
        for (auto* r : {meshRenderer.TryGet(), doorPanel.TryGet()}) {
            if (r) {
                r->material = material;
            }
        }
    }
    // The door goes back to its question mark here, so SetPreChoiceGameShieldLogo has to come
    // after this call or its emblem is hidden again.
    Show(gameShield, false);
    if (auto* mark = doorMark.TryGet()) {
        mark->Owner().SetActive(true);
    }
}

void Locker::SetPreChoiceGameShieldLogo(const tivra::SpritePtr& icon) {
    // Without an icon the question mark stays, so the door is not left blank.
    if (!icon) {
        return;
    }
    if (auto* g = gameShield.TryGet()) {
        g->material = WithPicture(g->material, icon);
        g->Owner().SetActive(true);
    }
    if (auto* mark = doorMark.TryGet()) {
        mark->Owner().SetActive(false);
    }
}

void Locker::SetPrize(const DailyRewardsUIAssetsConfig* config, const RewardOption* reward, bool earned) {
    // A null reward clears the stored prize and leaves text and parts as they were.
    // AnimEvent_OpenBig then plays its sound for the Unknown type.
    if (!reward) {
        tivra::Log::Info("PRIZE IS NULL");
        prize.reset();
        return;
    }
    prize = *reward;
    auto* text = prizeText.TryGet();
    if (text) {
        text->text = earned ? reward->GetLockerTitle() + "\n" + reward->GetLockerOpeningDescription("#FFDC2E")
                            : reward->GetLockerOpeningDescription("#FFFFFF");
        text->style.size = earned ? 0.2f : 0.15f;
        if (auto* anchor = badPrizePosition.TryGet(); anchor && !earned) {
            text->Owner().SetPosition(anchor->Position());
        }
    }
    bool entry = reward->isTournamentReward();
    if (!entry) {
        if (auto* coins = dollarSignMesh.TryGet()) {
            coins->SetActive(true);
        }
        if (auto* t = ticket.TryGet()) {
            t->SetActive(false);
        }
        if (auto* s = shield.TryGet()) {
            // With no config or no cash icon the shield is hidden rather than shown without a
            // picture.
            tivra::SpritePtr coin = config ? config->CashIcon : nullptr;
            s->material = WithPicture(cashMaterial, coin);
            s->Owner().SetActive(coin != nullptr);
        }
        if (text) {
            text->style.lineSpacing = 0.95f;
        }
        return;
    }
    if (text) {
        text->style.lineSpacing = 0.88f;
    }
    if (auto* coins = dollarSignMesh.TryGet()) {
        coins->SetActive(false);
    }
    tivra::SpritePtr icon;
    if (config && reward->tournament_value) {
        icon = config->GameIcon(reward->tournament_value->game_name);
    }
    if (auto* s = shield.TryGet()) {
        tivra::LitMaterialPtr base =
            config ? (earned ? config->WinShieldMaterial : config->LoseShieldMaterial) : nullptr;
        s->material = WithPicture(base, icon);
        s->Owner().SetActive(icon != nullptr);
    }
    if (auto* t = ticket.TryGet()) {
        t->SetActive(earned);
    }
    if (auto* ti = ticketIcon.TryGet(); ti && icon) {
        ti->material = WithPicture(ti->material, icon);
    }
    if (text) {
        // A lost entry shows its emblem alone, dropping the description written above; a won one
        // keeps its text and moves it to the centred anchor.
        if (!earned) {
            text->text.clear();
        } else if (auto* anchor = centeredTextPosition.TryGet()) {
            text->Owner().SetPosition(anchor->Position());
        }
    }
}

std::vector<tivra::LitMaterialPtr> Locker::GetWarmupMaterials() const {
    std::vector<tivra::LitMaterialPtr> out(lockerMaterialsByWeek.begin(), lockerMaterialsByWeek.end());
    out.push_back(cashMaterial);
    return out;
}

// doorAngle stores the opening without the hinge's sign, which goes into the rotation alone: 108
// with hingeSign -1 turns the door by -108 about Y.
void Locker::SetDoorAngle(float degrees) {
    doorAngle = degrees;
    if (auto* d = door.TryGet()) {
        // Hinged on the left, a positive turn about Y brings the free edge towards the camera.
        d->SetLocalRotation(tivra::AngleAxis(degrees * hingeSign, {0, 1, 0}));
    }
}

tivra::Routine Locker::Spawn() {
    tivra::SceneObject& o = Owner();
    // A fall from above with a squash on landing and a little settle.
    float t = 0;
    o.SetLocalPosition({o.LocalPosition().x, 4.5f, 0});
    o.SetLocalScale(1.0f);
    while (t < 1) {
        // Clamping t makes the last frame land exactly on y = 0 however long it was. Squaring t
        // makes the fall gather speed: at half time the locker is still at 3.375 of 4.5.
        t = std::min(1.0f, t + Dt() / 0.42f);
        o.SetLocalPosition({o.LocalPosition().x, 4.5f * (1 - t * t), 0});
        co_await tivra::NextFrame();
    }
    t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + Dt() / 0.35f);
        // The squash is zero at both ends. At t = 0.5 it is 0.11, so the height is 0.89 while
        // width and depth swell to 1.055.
        float squash = std::sin(t * kPi) * (1 - t) * 0.22f;
        o.SetLocalScale({1 + squash * 0.5f, 1 - squash, 1 + squash * 0.5f});
        co_await tivra::NextFrame();
    }
    o.SetLocalScale(1.0f);
}

void Locker::AnimEvent_EndAnticipation() {
    if (speed < MAX_SPEED) {
        speed += 0.15f;
    }
}

void Locker::AnimEvent_LockerShake() {
    if (auto* s = sound.TryGet()) {
        s->PlayLockerShake(speed / MAX_SPEED);
    }
}

void Locker::AnimEvent_OpenBig() {
    if (auto* s = sound.TryGet()) {
        s->PlayLockerOpen(prize ? prize->rewardType() : Type::Unknown);
    }
}

void Locker::AnimEvent_OpenSmall() {
    if (auto* s = sound.TryGet()) {
        s->PlayInternal(s->openSFX_noPrize, false, 0.35f);
    }
}

tivra::Routine Locker::SwingDoor(float duration, float angle, bool overshoot) {
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + Dt() / duration);
        float e = overshoot ? tivra::Evaluate(tivra::Ease::OutBack, t) : tivra::Evaluate(tivra::Ease::OutCubic, t);
        SetDoorAngle(angle * e);
        co_await tivra::NextFrame();
    }
    // Set after the loop, so Opened() turns true when the door has reached its final angle, not
    // when it starts to move.
    opened = true;
}

tivra::Routine Locker::RevealInside(float seconds, float lightTo) {
    // The inside lights up and the reward grows out of the dark.
    tivra::Light* light = glow.TryGet();
    std::vector<tivra::SceneObject*> items;
    for (auto* o : {dollarSignMesh.TryGet(), ticket.TryGet()}) {
        if (o && o->ActiveSelf()) {
            items.push_back(o);
        }
    }
    if (auto* s = shield.TryGet(); s && s->Owner().ActiveSelf()) {
        items.push_back(&s->Owner());
    }
    // The scales found here are the targets, such as the shield's 0.5. They are saved first
    // because the loop overwrites them every frame.
    std::vector<Vec3> scales;
    scales.reserve(items.size());
    for (auto* o : items) {
        scales.push_back(o->LocalScale());
    }
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + Dt() / seconds);
        if (light) {
            light->intensity = lightTo * t;
        }
        // OutBack runs past 1 before settling, so the reward briefly swells beyond its size; the
        // floor of 0.05 keeps it from being scaled to nothing at the start.
        float grow = tivra::Evaluate(tivra::Ease::OutBack, t);
        for (size_t i = 0; i < items.size(); ++i) {
            items[i]->SetLocalScale(scales[i] * std::max(0.05f, grow));
        }
        co_await tivra::NextFrame();
    }
}

tivra::Routine Locker::Anticipate(std::function<bool()> ready, std::function<bool()> empty) {
    tivra::SceneObject& o = Owner();
    Vec3 home = o.LocalPosition();
    // Shake loops that speed up until the reward is known, then the door flies open.
    speed = 1;
    for (;;) {
        AnimEvent_LockerShake();
        // A loop lasts 0.5 s at speed 1 and 0.25 s at speed 2. ready is asked only between loops,
        // so the locker shakes at least once and never opens halfway through a shake.
        float length = 0.5f / speed;
        float t = 0;
        while (t < length) {
            t += Dt();
            // The phase covers two full turns per loop: one yaw sway, two rolls, three sideways
            // shifts and four door rattles, all in whole cycles so that the loop ends near its
            // rest pose.
            float phase = t / length * kPi * 4;
            float strength = std::min(speed, 2.0f);
            o.SetLocalRotation(
                tivra::EulerDegrees({0, std::sin(phase * 0.5f) * 1.2f * strength, std::sin(phase) * 2.2f * strength}));
            o.SetLocalPosition(home + Vec3(std::sin(phase * 1.5f) * 0.012f * strength, 0, 0));
            // The door rattles against its lock.
            SetDoorAngle(std::max(0.0f, std::sin(phase * 2)) * 2.5f * strength);
            co_await tivra::NextFrame();
        }
        // The last frame can run past the loop's length, so the pose is put back exactly before
        // the next loop or the opening.
        o.SetLocalRotation(tivra::Quat(1, 0, 0, 0));
        o.SetLocalPosition(home);
        SetDoorAngle(0);
        AnimEvent_EndAnticipation();
        if (ready()) {
            break;
        }
    }
    if (empty()) {
        AnimEvent_OpenSmall();
        Start(RevealInside(0.6f, 0.35f));
        co_await SwingDoor(0.6f, 38, false);
    } else {
        AnimEvent_OpenBig();
        // The reveal outlasts the 0.35 s door swing by 0.1 s, so the glow is still rising when
        // this routine ends.
        Start(RevealInside(0.45f, 1.6f));
        tivra::PunchScale(&o, {0.06f, 0.06f, 0.06f}, 0.4f);
        co_await SwingDoor(0.35f, 108, true);
    }
}

tivra::Routine Locker::OpenSlow(bool game) {
    // Entry days reveal the other games' emblems more slowly, for a look at each.
    Start(RevealInside(game ? 1.1f : 0.9f, 0.6f));
    co_await SwingDoor(game ? 1.2f : 0.9f, 98, false);
}

}  // namespace Container
