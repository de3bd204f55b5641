/*
 * Moves the narwhal along its track in one of two ways: following the clock during a round, or
 * hurrying to the end while a time bonus counts up. Step drives both, and also notices camera
 * moves, prepares each new round and decides whether the object is active. MoveToBubble only sets
 * up the hurry; later calls to Step carry it out and then run the callback it was given. SetSlider
 * holds the one position, from 0 to 1, that both ways write.
 */
#include "games/hiddenobject/ui/narwhal_display.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/gfx/material.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/hiddenobject/ui/hidden_screens.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/level_view.h"

namespace Tivra3PrimeHiddenObject {

using tivra::Vec2;

namespace {

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

}  // namespace

void UINarwhalDisplay::Init() {
    SetWave(regularWaveSpeed);
}

void UINarwhalDisplay::OnShow() {
    SetWave(regularWaveSpeed);
    ended = false;
    if (HiddenWorld* w = hud ? hud->world.TryGet() : nullptr) {
        // The game's end takes the track away (a hurry already on its way still runs its course unseen).
        w->flow.GameEndedEvent.Add(this, [this] { ended = true; });
    }
    appeared = false;
    zooming = false;
    // A callback left over from an earlier hurry is dropped without being run, here and in OnHide.
    zoomDone = nullptr;
    SetSlider(0);
    if (tivra::Label* b = scoreText.TryGet()) {
        b->Owner().SetActive(false);
    }
}

void UINarwhalDisplay::OnHide() {
    if (HiddenWorld* w = hud ? hud->world.TryGet() : nullptr) {
        // Pairs with the Add in OnShow, so showing the display again does not leave two listeners.
        w->flow.GameEndedEvent.RemoveAll(this);
    }
    zooming = false;
    zoomDone = nullptr;
}

float UINarwhalDisplay::WaveSpeed() const {
    return wave ? wave->GetFloat("_WaveSpped") : 0;
}

void UINarwhalDisplay::SetWave(float waveSpeed) {
    tivra::Image* n = narwhalImage.TryGet();
    if (!n || !n->sprite) {
        return;
    }
    // The material is made on the first call that finds a sprite; before that, calls do nothing.
    // The sprite's corner coordinates are read at that time only, so a sprite swapped in later
    // would keep the old _UvRect.
    if (!wave) {
        // Its own material, so that its ripple's speed is its own.
        wave = std::make_shared<tivra::Material>(WaveShader());
        const Vec2 lo = n->sprite->Uv({0, 0}), hi = n->sprite->Uv({1, 1});
        wave->SetVector("_UvRect", {lo.x, lo.y, hi.x, hi.y});
        n->material = wave;
    }
    wave->SetFloat("_WaveSpped", waveSpeed);
}

void UINarwhalDisplay::SetSlider(float value) {
    slider = value;
    if (tivra::Image* n = narwhalImage.TryGet()) {
        // The picture fills its spot on the track; the spot moves.
        if (tivra::RectTransform* spot = RectOf(n->Owner().Parent())) {
            // The track runs from -210 at slider 0 through -10 at 0.5 to 190 at 1.
            spot->anchoredPosition = {-210 + 400 * slider, 0};
        }
    }
}

void UINarwhalDisplay::PlaySound(const std::string& key) {
    if (hud) {
        hud->PlaySound(key);
    }
}

bool UINarwhalDisplay::ByGameTime() const {
    const HiddenWorld* w = hud ? hud->world.TryGet() : nullptr;
    if (!w || !w->config) {
        return true;
    }
    const double rt = double(int(w->config->RoundTime));
    // Relies on PrepareForNewRound having recorded the time left. With a RoundTime of 60 and 45
    // seconds left, the game's clock ends first and the track spans 45 seconds; with 60 or more
    // left it spans the round.
    return rt < 0 || timeLeftAtStartOfRound < rt;
}

void UINarwhalDisplay::PrepareForNewRound() {
    const HiddenWorld* w = hud ? hud->world.TryGet() : nullptr;
    if (!w || !w->config) {
        return;
    }
    // The track runs over the round's time, or over the game's time that is left when the clock will end the game
    // sooner (a last round cut short), or over the whole game without rounds.
    const double rt = double(int(w->config->RoundTime));
    timeLeftAtStartOfRound = w->timer.RemainingGameTime();
    // This start point makes the game's elapsed time count from the round's beginning: with Time
    // 180 and 45 seconds left it is 135, which Step subtracts to start from 0.
    elapsedTimeAtStartOfRound = rt < 0 ? 0.0 : double(int(w->config->Time)) - timeLeftAtStartOfRound;
}

void UINarwhalDisplay::Appear() {
    appeared = true;
    speed = 0;
    SetSlider(0);
    SetWave(regularWaveSpeed);
    for (SoundWarning& warning : warnings) {
        // Rearmed for each round, since HandleMovement fires a warning only once until this is
        // cleared.
        warning.Triggered = false;
    }
}

void UINarwhalDisplay::OnCameraMoveChanged(bool isMoving) {
    moving = isMoving;
    if (isMoving) {
        // Between rounds it waits out of sight at the start of its track.
        appeared = false;
        // Clearing `appeared` is what makes Step prepare a new round once the camera rests and a
        // round is in progress.
        speed = 0;
        SetSlider(0);
    }
}

void UINarwhalDisplay::HandleMovement(double elapsed, double total, float dt) {
    // It swims at the pace of the clock, hurrying while it lags, and changes its speed smoothly.
    const float goal = total > 0 ? float(elapsed / total) : 1.0f;
    // Speed here is track length per step, not per second. With dt 0.02 and a total of 60 the
    // normal pace is about 0.00033; a lag above 0.06 switches to 0.02 * zoomSpeed instead.
    const float wanted = goal - slider > 3 * dt ? dt * zoomSpeed : (total > 0 ? dt / float(total) : dt);
    speed += std::clamp(wanted - speed, -dt * acceleration, dt * acceleration);
    // The inner clamp limits the move to the distance left, so the narwhal stops at the goal
    // instead of swinging past it.
    SetSlider(std::clamp(slider + std::clamp(goal - slider, -speed, speed), 0.0f, 1.0f));
    for (SoundWarning& warning : warnings) {
        // Compared with >= because the slider moves in steps and may jump over the exact point.
        // Several warnings can fire in one step, but none during a hurry, which does not come
        // through here.
        if (!warning.Triggered && slider >= warning.PointInTime) {
            warning.Triggered = true;
            PlaySound(warning.SoundKey);
            Bubbles(warning.Particle);
        }
    }
}

// Starts from wherever the narwhal is now. Calling it again before the end replaces the bonus and
// the callback, and the earlier callback is not run.
void UINarwhalDisplay::MoveToBubble(int timeBonus, std::function<void()> onFinish) {
    zooming = true;
    zoomValue = slider;
    zoomBonus = timeBonus;
    zoomDone = std::move(onFinish);
    PlaySound(soundNarwhalZoomStart);
    SetWave(zoomWaveSpeed);
    if (tivra::Label* b = scoreText.TryGet()) {
        b->Owner().SetActive(timeBonus > 0);
        b->SetText("+ " + tivra::Format("{0:N0}", 0));
    }
}

void UINarwhalDisplay::Step(float dt) {
    HiddenWorld* w = hud ? hud->world.TryGet() : nullptr;
    if (!w || !w->config) {
        return;
    }
    const float scale = float(w->timer.TimeScale.Value());
    // Checked before any movement, so that a position reset by a camera move is not followed by a
    // step of the old round.
    if (const bool cameraMoving = w->cameraSO.IsCameraMoving.Value(); cameraMoving != moving) {
        OnCameraMoveChanged(cameraMoving);
    }
    if (zooming) {
        // zoomValue is kept apart from slider because a camera move starting in this same step
        // sets slider to 0; the hurry then goes on from its own value.
        zoomValue = std::min(1.0f, zoomValue + zoomSpeed * dt * scale);
        SetSlider(zoomValue);
        // It hurries in a trail of bubbles.
        trail += dt * scale;
        if (trail >= 0.07f && zoomValue < 1) {
            trail = 0;
            Bubbles(1);
        }
        if (tivra::Label* b = scoreText.TryGet()) {
            b->Owner().SetActive(zoomBonus > 0);
            // The count follows the position on the track, not the time since the start: a bonus
            // of 500 reads 250 at the halfway point, and a hurry that begins there starts from
            // about that number.
            b->SetText("+ " + tivra::Format("{0:N0}", int(float(zoomBonus) * zoomValue)));
        }
        if (zoomValue >= 1) {
            zooming = false;
            PlaySound(soundNarwhalZoomEnd);
            SetWave(regularWaveSpeed);
            if (tivra::Label* b = scoreText.TryGet()) {
                b->Owner().SetActive(false);
            }
            if (zoomDone) {
                // Moved out and cleared before the call, so that a callback which starts another
                // hurry through MoveToBubble does not have its new zoomDone wiped.
                auto done = std::move(zoomDone);
                zoomDone = nullptr;
                done();
            }
        }
    } else if (!moving && w->flow.RoundInProgress.Value()) {
        if (!appeared) {
            PrepareForNewRound();
            Appear();
        }
        const double total = ByGameTime() ? timeLeftAtStartOfRound : double(int(w->config->RoundTime));
        const double elapsed = ByGameTime() ? w->timer.ElapsedGameTime.Value() - elapsedTimeAtStartOfRound
                                            : w->timer.ElapsedRoundTime.Value();
        HandleMovement(elapsed, total, dt * scale);
    }
    // Decided last, after a finished hurry has cleared `zooming`. A hurry keeps the narwhal in
    // view during a camera move, but once the game has ended it stays hidden until the next
    // OnShow.
    Owner().SetActive(!ended && (!moving || zooming));
}

void UINarwhalDisplay::Bubbles(int count) {
    tivra::Image* n = narwhalImage.TryGet();
    if (!n) {
        return;
    }
    const tivra::RectTransform* spot = RectOf(n->Owner().Parent());
    const Vec2 tail = (spot ? spot->anchoredPosition : Vec2(0, 0)) + Vec2(-30, 0);
    for (int b = 0; b < count; ++b) {
        ++trailBubbles;
        // Bubbles are children of the display, not of the moving spot, so they stay behind as the
        // narwhal swims on.
        tivra::Ui bubble = tivra::Ui(&Owner()).Child("NarwhalBubble");
        // Variety comes from the running counter, not from a random generator: bubble 4 is 9
        // across, starts 1 above the tail's height and rises 6.
        const float size = 6 + float(trailBubbles % 3) * 3;
        const Vec2 from = tail + Vec2(float(b) * -6, float((trailBubbles * 7) % 11) - 5);
        bubble.At({0.5f, 0.5f}, from, {size, size});
        tivra::Image* image = bubble.Picture(Tivra3PrimeCommon::ArtLibrary::Ui("fx_bubble"), "Bubble").TryGet();
        image->raycastTarget = false;
        tivra::SceneObject* o = bubble.Object();
        tivra::RectTransform* rt = RectOf(o);
        const float drift = 24 + float(b) * 6, rise = 6 + float(trailBubbles % 4) * 3;
        tivra::TweenProgress(o, 0.5f, [rt, image, from, drift, rise](float k) {
            if (rt) {
                rt->anchoredPosition = from + Vec2(-drift * k, rise * k);
            }
            image->color.a = 0.9f * (1 - k);
        }).OnComplete([o] { tivra::Destroy(o); });
    }
}

int UINarwhalDisplay::BubblesShowing() const {
    int count = 0;
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        // Matches the name given in Bubbles, so the two must change together; a fading bubble
        // counts until it is destroyed.
        count += Owner().Child(i)->Name() == "NarwhalBubble";
    }
    return count;
}

}  // namespace Tivra3PrimeHiddenObject
