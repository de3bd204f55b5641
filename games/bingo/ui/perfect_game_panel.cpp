/*
 * Runs the perfect game's show as a small state machine that the caller's Tick drives. StartAnim
 * resets the counters and enters phase 1, and each phase then lasts a second, with the fireworks
 * of phases 1 to 3 drawn from a pool that Build makes once. The points leave exactly once per
 * show, at the end of phase 3 or earlier through Skip, guarded by a flag they share. After phase 4
 * the crackles stop, the accelerate button is let go and the panel shrinks away.
 */
#include "games/bingo/ui/perfect_game_panel.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/bingo/ui/accel_button.h"
#include "games/bingo/ui/screen_style.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"

namespace Tivra3PrimeLoteria {

using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using tivra::Vec3;
using Tivra3PrimeCommon::TextLabel;

using namespace Style;

namespace {

// With eight fireworks of 0.6 s each, any pace quicker than one every 0.075 s finds the whole pool
// alight before long.
constexpr float kFlashTime = 0.6f;
constexpr int kFireworks = 8;
// The fireworks light in the panel's colours.
const uint32_t kColours[] = {0xffd54a, 0xff4f7b, 0x4fd1c5, 0x7d8cff, 0x7ee081, 0xffffff};

}  // namespace

// The closing Step(0) sets the starting size and full opacity at once. Without it the ring would
// show for a frame at the size its last flash ended with.
void PanelFirework::Fire(Vec2 at, Color color) {
    life = kFlashTime;
    Owner().SetActive(true);
    Owner().GetComponent<tivra::RectTransform>()->anchoredPosition = at;
    if (tivra::Image* image = ring.TryGet()) {
        image->color = color;
    }
    Step(0);
}

void PanelFirework::Step(float dt) {
    if (life <= 0) {
        return;
    }
    life = std::max(0.0f, life - dt);
    const float t = 1 - life / kFlashTime;
    Owner().SetLocalScale(scale * (0.3f + 1.2f * t));
    if (tivra::Image* image = ring.TryGet()) {
        image->color.a = 1 - t * t;
    }
    if (life <= 0) {
        Owner().SetActive(false);
    }
}

// Builds the whole panel hidden, to wait for StartAnim. The fireworks hang under the root beside
// the plate, not inside it, so the plate's growing and shrinking leaves their size alone.
PerfectGamePanel* PerfectGamePanel::Build(Ui over) {
    Ui root = over.Child("PerfectGamePanel");
    root.Fill();
    auto* panel = root.Object()->AddComponent<PerfectGamePanel>();
    Ui plate = root.Child("Panel");
    plate.At({0.5f, 0.5f}, {0, 0}, {460, 220});
    panel->panel = Ref(plate.Object());
    Box(plate, {.top = Color::Hex(0x1f8f6a),
                .bottom = Color::Hex(0x0b4d3a),
                .radius = 34,
                .borderWidth = 5,
                .border = kGold,
                .shadow = true,
                .gloss = 0.2f});
    panel->title = Tivra3PrimeCommon::BigNumber(plate.Child("Title").At({0.5f, 1}, {0, -16}, {430, 96}), "Label", "",
                                                64, Color::Hex(0xfff1a6), kGoldDeep, tivra::TextAlign::Center);
    panel->title->style.autoSize = true;
    panel->title->style.minSize = 28;
    Ui start = plate.Child("Points");
    start.At({0.5f, 0}, {0, 24}, {400, 64});
    panel->_flyoffStart = Ref(start.Object());
    panel->points = TextLabel(start, "Label", "", 50, kGold, tivra::TextAlign::Center);
    panel->points->Owner().GetComponent<tivra::RectTransform>()->Stretch(0, 0, 0, 0);
    panel->points->style.family = "League Spartan";
    panel->points->effects.outlineWidth = 3;
    panel->points->effects.outlineColor = kInk;
    // Over the panel, so the show is seen all round it.
    Ui sky = root.Child("Fireworks");
    sky.Fill();
    for (int i = 0; i < kFireworks; ++i) {
        Ui f = sky.Child("Firework" + std::to_string(i));
        f.At({0.5f, 0.5f}, {0, 0}, {190, 190});
        auto* firework = f.Object()->AddComponent<PanelFirework>();
        firework->ring = f.Add<tivra::Image>();
        firework->ring->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("timer_burst");
        // The rings lie over the panel and must not catch touches meant for what is below.
        firework->ring->raycastTarget = false;
        f.Object()->SetActive(false);
        panel->_fireworks.push_back(Ref(firework));
    }
    root.Object()->SetActive(false);
    return panel;
}

void PerfectGamePanel::StartAnim(int score) {
    scoreValue = score;
    isFlyoffTrigered = false;
    Owner().SetActive(true);
    points->Owner().SetActive(true);
    points->SetText(tivra::Format("+{0:N0}", score));
    if (tivra::SceneObject* p = panel.TryGet()) {
        // The closing shrink of an earlier show may still be running and would fight the new one
        // over the scale.
        tivra::KillTweens(p);
        p->SetActive(true);
        p->SetLocalScale(0.2f);
        tivra::ScaleTo(p, Vec3(1, 1, 1), 0.35f).SetEase(tivra::Ease::OutBack);
    }
    // Firing up: a firework every 0.3 s at first, each pause a hundredth shorter.
    sequenceIndex = 1;
    left = 1;
    sinceLast = 0;
    pause = 0.3f;
    fired = 0;
}

// Does nothing when idle. In phase 4 the points have already left, so only the hiding remains.
void PerfectGamePanel::Skip() {
    if (sequenceIndex == 0) {
        return;
    }
    if (!isFlyoffTrigered) {
        TriggerFlyoff();
    }
    sequenceIndex = 0;
    Owner().SetActive(false);
}

// The fireworks step before the idle check, so those still alight when the show ends can finish
// their flash.
void PerfectGamePanel::Tick(float dt) {
    for (const Ref<PanelFirework>& f : _fireworks) {
        if (PanelFirework* firework = f.TryGet()) {
            firework->Step(dt);
        }
    }
    if (TEST) {
        TEST = false;
        StartAnim(123456);
    }
    if (sequenceIndex == 0) {
        return;
    }
    if (sequenceIndex <= 3) {
        // At most one firework lights per tick, and time beyond the pause is dropped. At 60 frames
        // a second a pause of 0.03 s therefore lights one every second frame.
        if (sinceLast > pause) {
            RandomFirework();
            // Phase 1 has time for about three fireworks, which bring the pause from 0.3 to about
            // 0.27 before phase 2 sets it to 0.03. In phase 3 the pauses grow by 0.01 from there,
            // so about a dozen fit into the second.
            if (sequenceIndex == 1 && pause > 0.03f) {
                pause -= 0.01f;
            } else if (sequenceIndex == 3 && pause < 0.3f) {
                pause += 0.01f;
            }
            sinceLast = 0;
        }
        sinceLast += dt;
    }
    // A tick ends one phase at most, however long it is, and the overrun is not carried into the
    // next.
    left -= dt;
    if (left > 0) {
        return;
    }
    switch (sequenceIndex) {
        case 1:
            // At full pace for a second.
            sequenceIndex = 2;
            pause = 0.03f;
            break;
        case 2:
            // Firing down, with the caller's voice.
            sequenceIndex = 3;
            pause = 0.03f;
            if (voiceLine) {
                voiceLine();
            }
            break;
        case 3:
            sequenceIndex = 4;
            TriggerFlyoff();
            break;
        default:
            // A second after the points left, the crackles stop and the show is over.
            sequenceIndex = 0;
            StopFireworksLoops();
            AnimTrigger_DeactivateAccel();
            if (tivra::SceneObject* p = panel.TryGet()) {
                // Running is already false while the plate shrinks, so a new show may start in
                // those 0.2 s. The check keeps this callback from hiding it.
                tivra::ScaleTo(p, Vec3(0, 0, 1), 0.2f).OnComplete([self = Ref(this)] {
                    if (PerfectGamePanel* s = self.TryGet(); s && !s->Running()) {
                        s->Owner().SetActive(false);
                    }
                });
            }
            return;
    }
    left = 1;
    sinceLast = 0;
}

void PerfectGamePanel::RandomFirework() {
    if (_fireworks.empty()) {
        return;
    }
    const int count = int(_fireworks.size());
    PanelFirework* chosen = nullptr;
    // Draws up to nine times from a pool of eight and stops at the first free firework. If none of
    // the draws finds one, the last drawn is lit again from the start. The small amount off the
    // range and the clamp keep the index below the count.
    for (int draws = 0; draws <= count; ++draws) {
        chosen =
            _fireworks[size_t(std::clamp(int(tivra::UnseededRandom::Range(0.0f, float(count) - 0.001f)), 0, count - 1))]
                .TryGet();
        if (chosen && chosen->life <= 0) {
            break;
        }
    }
    if (!chosen) {
        return;
    }
    // Chosen again and again, a firework grows.
    chosen->scale *= 1.1f;
    const Vec2 at{tivra::UnseededRandom::Range(-240.0f, 240.0f), tivra::UnseededRandom::Range(-360.0f, 360.0f)};
    // The place is random but the colours go in order, so the seventh firework has the first one's
    // colour again.
    chosen->Fire(at, Color::Hex(kColours[size_t(fired) % std::size(kColours)]));
    ++fired;
    // Each of the first fireworks adds one crackle until the limit is reached. An empty result is
    // not stored, so the next firework tries again.
    if (int(_loopingFireworksAudioSource.size()) < _maxFireworkAudioSource && playFireworksLoop) {
        if (tivra::Ref<tivra::AudioSource> loop = playFireworksLoop()) {
            _loopingFireworksAudioSource.push_back(loop);
        }
    }
}

void PerfectGamePanel::AnimTrigger_DeactivateAccel() {
    if (AccelButton* button = accelBtn.TryGet()) {
        button->CancelAccel();
    }
}

void PerfectGamePanel::StopFireworksLoops() {
    for (const Ref<tivra::AudioSource>& loop : _loopingFireworksAudioSource) {
        if (tivra::AudioSource* source = loop.TryGet()) {
            source->Stop();
        }
    }
    _loopingFireworksAudioSource.clear();
}

// Covers the panel being switched off in mid-show, as Skip does without stopping the crackles
// itself.
void PerfectGamePanel::OnDisable() {
    StopFireworksLoops();
}

// Only the label is hidden. Its parent, the start object, stays in place, so its position can
// still be read for the flight. Without that object or the converter the points leave from the
// fixed point (270, 480).
void PerfectGamePanel::TriggerFlyoff() {
    isFlyoffTrigered = true;
    tivra::Label* label = points.TryGet();
    if (label) {
        label->Owner().SetActive(false);
    }
    if (flyout) {
        tivra::SceneObject* start = _flyoffStart.TryGet();
        flyout(scoreValue, start && canvasPointOf ? canvasPointOf(*start) : Vec2{270, 480});
    }
}

}  // namespace Tivra3PrimeLoteria
