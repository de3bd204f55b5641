/*
 * Turns numbers and table events into the look of four HUD displays: the game clock, the
 * quick-shot meter, the streak badge and the row of balls pocketed on the break. Event calls such
 * as ValueUpdated or BallGetsToPocket store the new state, and the per-frame calls that take dt
 * play the motion that follows from it. Setup or Reset must come before a new run, because
 * thresholds already passed and a closed panel stay so until then. Widgets are reached through
 * references tested at each use, so an absent one is skipped while the state still moves on.
 */
#include "games/pool/ui/hud_displays.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/pool/table/ball_texture.h"

namespace Tivra3PrimePool {

using tivra::Color;

NeonTextColour StreakNeonColour(int shown) {
    return NeonTextColorsLibrarySO::Pool().GetMaterialAndColorForGivenId(shown).colour;
}

// Band and disc are switched both ways, so an icon that last showed a stripe can be reused for a
// solid. Ball 0 takes the solid path.
void ApplyBallIcon(tivra::RoundedBox& face, int id) {
    const Color c = BallColor(id);
    const bool stripe = id > 8;
    face.look.top = stripe ? Color::Hex(0xf7f4ea) : c;
    face.look.bottom = stripe ? Color::Hex(0xd9d4c6) : Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1);
    face.look.border = Color(1, 1, 1, 0.35f);
    face.look.borderWidth = 1.5f;
    // A stripe's band and the white disc of its number, where the icon has them.
    if (tivra::SceneObject* band = face.Owner().FindDeep("Stripe")) {
        band->SetActive(stripe);
        if (auto* box = band->GetComponent<tivra::RoundedBox>()) {
            box->look.top = c;
            box->look.bottom = Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1);
        }
    }
    if (tivra::SceneObject* disc = face.Owner().FindDeep("Disc")) {
        disc->SetActive(stripe);
    }
}

// --- the game clock

void UITimerDisplay::Reset() {
    firstThresholdDone = secondThresholdDone = false;
    pulseIndex = 0;
    pulseAge = 0;
}

void UITimerDisplay::UpdateTime(double seconds, float dt) {
    const float t = float(seconds);
    // Each alarm fires once and is held by its flag, so time added later does not turn the clock
    // white again; only Reset does. If one call finds the time under both limits, the second test
    // runs last and its alarm wins.
    if (!firstThresholdDone && t <= leftTimeToAlarm) {
        firstThresholdDone = true;
        pulseIndex = 2;
        pulseAge = 0;
    }
    if (!secondThresholdDone && t <= leftTimeLastAlarm) {
        secondThresholdDone = true;
        pulseIndex = 3;
        pulseAge = 0;
    }
    pulseAge += dt;
    tivra::Label* label = timerLabel.TryGet();
    if (!label) {
        return;
    }
    // Whole minutes and seconds, counted down: 65.5 s left shows 1:05.
    const float left = std::max(0.0f, t);
    // Time below zero was clamped above, so an overrun shows 0:00.
    const int minutes = int(std::floor(left / 60));
    const int secs = int(std::floor(std::fmod(left, 60.0f)));
    label->SetText(tivra::Format("{0:D1}:{1:D2}", minutes, secs));
    // The first alarm beats three times in amber and stays amber; the last one beats red every half second.
    float scale = 1;
    Color colour = Color::White();
    if (pulseIndex == 2) {
        colour = Color::Hex(0xffc857);
        // The absolute sine peaks twice a second, so 1.5 s holds three beats and ends where the
        // sine is zero, without a jump in size.
        if (pulseAge < 1.5f) {
            scale = 1 + 0.14f * std::abs(std::sin(pulseAge * 3.14159265f * 2));
        }
    } else if (pulseIndex == 3) {
        colour = Color::Hex(0xff5a72);
        scale = 1 + 0.16f * std::abs(std::sin(pulseAge * 3.14159265f * 2));
    }
    label->style.color = colour;
    label->color = colour;
    label->Owner().SetLocalScale({scale, scale, 1});
}

// --- the quick-shot meter

void UIQuickShotBonusDisplay::Setup(int value, float max) {
    maxPoints = max;
    // No value from zero up equals -1, so the call below redraws even if the meter last showed the
    // same number.
    shown = -1;
    ValueUpdated(value);
}

void UIQuickShotBonusDisplay::ValueUpdated(int value) {
    if (value == shown) {
        return;
    }
    shown = value;
    // An empty or full meter arms the three thresholds again and returns to the first colour.
    if (value == 0 || float(value) == maxPoints) {
        firstTresholdDone = secondTresholdDone = thirdTresholdDone = false;
        index = 0;
    }
    const int before = index;
    if (value != 0) {
        // The tests are not exclusive: with thresholds of 30, 20 and 10, a fall from 40 to 15
        // passes two of them, ends at index 2 and pops once.
        if (firstAnimationThreshold >= value && !firstTresholdDone) {
            firstTresholdDone = true;
            index = 1;
        }
        if (secondAnimationThreshold >= value && !secondTresholdDone) {
            secondTresholdDone = true;
            index = 2;
        }
        if (thirdAnimationThreshold >= value && !thirdTresholdDone) {
            thirdTresholdDone = true;
            index = 3;
        }
    }
    if (index > before) {
        pop = 1;
    }
    if (tivra::Label* l = numberLabel.TryGet()) {
        l->SetText(tivra::Format("QUICK SHOT +{0}", value));
    }
    if (tivra::Image* fill = filledImage.TryGet()) {
        fill->fillAmount = value == 0 || maxPoints <= 0 ? 0 : std::clamp(float(value) / maxPoints, 0.0f, 1.0f);
        // Cyan while the bonus is high, then green, amber and red as it runs out.
        static const Color kLevels[] = {Color::Hex(0x3ff0ff, 0.45f), Color::Hex(0x3cff9a, 0.45f),
                                        Color::Hex(0xffc857, 0.5f), Color::Hex(0xff5a72, 0.55f)};
        fill->color = kLevels[index];
    }
}

void UIQuickShotBonusDisplay::Step(float dt) {
    // The pop lasts a third of a second; the sine is zero at both ends, so the panel swells to
    // 1.12 halfway and returns to its own size.
    pop = std::max(0.0f, pop - dt * 3);
    if (tivra::SceneObject* p = panel.TryGet()) {
        const float s = 1 + 0.12f * std::sin(pop * 3.14159265f);
        p->SetLocalScale({s, s, 1});
    }
}

// --- the streak badge

void UIStreakBonusDisplay::ChangeSprite(int counter) {
    // The badge shows one more than the counter: a counter of 1 reads "Streak x2".
    const NeonTextColour c = StreakNeonColour(counter + 1);
    shownText = tivra::Format("Streak x{0}", counter + 1);
    if (tivra::Label* l = text.TryGet()) {
        l->SetText(shownText);
        l->style.color = c.text;
        l->color = c.text;
        l->effects.outlineColor = Color(c.glow.r, c.glow.g, c.glow.b, 0.9f);
    }
    if (tivra::RoundedBox* g = glowImage.TryGet()) {
        g->look.border = c.glow;
        g->look.top = Color(c.glow.r * 0.35f, c.glow.g * 0.35f, c.glow.b * 0.35f, 0.9f);
        g->look.bottom = Color(c.glow.r * 0.18f, c.glow.g * 0.18f, c.glow.b * 0.18f, 0.9f);
    }
}

void UIStreakBonusDisplay::ValueUpdated(int v) {
    if (v == value) {
        return;
    }
    value = v;
    // A counter of 1 sets the text at once, while higher ones wait for Step to swap it during the
    // swell. At zero the old text stays on the badge as it fades.
    if (v == 1) {
        ChangeSprite(1);
        isVisible = true;
        changePending = false;
        age = 0;
    } else if (v > 1) {
        nextStreakNumber = v;
        isVisible = true;
        changePending = true;
        age = 0;
    } else if (isVisible) {
        isVisible = false;
        changePending = false;
    }
}

void UIStreakBonusDisplay::Step(float dt) {
    age += dt;
    // A change swells the badge and swaps its colours at the swell's height.
    if (changePending && age >= 0.12f) {
        ChangeSprite(nextStreakNumber);
        changePending = false;
    }
    // Fading in takes a sixth of a second, fading out a third.
    alpha = std::clamp(alpha + (isVisible ? dt * 6 : -dt * 3), 0.0f, 1.0f);
    tivra::SceneObject* b = badge.TryGet();
    if (!b) {
        return;
    }
    b->SetActive(alpha > 0);
    const float swell = age < 0.35f ? std::sin(age / 0.35f * 3.14159265f) : 0.0f;
    const float s = (0.7f + 0.3f * alpha) * (1 + 0.25f * swell);
    b->SetLocalScale({s, s, 1});
    if (auto* group = b->GetComponent<tivra::CanvasGroup>()) {
        group->alpha = alpha;
    }
}

// --- the balls pocketed on the break

void UIOpenTablePanel::Setup() {
    balls.clear();
    listening = true;
    shown = false;
    hideIn = -1;
    Refresh();
}

void UIOpenTablePanel::BallGetsToPocket(int ball) {
    // The cue ball, id 0, is not listed.
    if (!listening || ball == 0) {
        return;
    }
    balls.push_back(ball);
    Refresh();
}

void UIOpenTablePanel::BallsStoppedMoving(bool gameEnded) {
    // The panel opens only once the balls rest, and stays hidden if none was pocketed.
    if (!listening || gameEnded || balls.empty()) {
        return;
    }
    shown = true;
    Refresh();
}

void UIOpenTablePanel::BallStartMoving(bool breakTurn) {
    if (!listening || breakTurn) {
        return;
    }
    // It fades out and empties half a second of game time later; then it hears the table no more.
    hideIn = 0.5f;
    shown = false;
    Refresh();
}

void UIOpenTablePanel::Step(float dt, double timeScale) {
    if (hideIn < 0) {
        return;
    }
    // Scaled by game speed: a timeScale of 0.5 doubles the wait, and 0 holds it.
    hideIn -= dt * float(timeScale);
    if (hideIn <= 0) {
        Hide();
    }
}

void UIOpenTablePanel::RemoveBallWithId(int id) {
    balls.erase(std::remove(balls.begin(), balls.end(), id), balls.end());
    Refresh();
}

void UIOpenTablePanel::Hide() {
    balls.clear();
    listening = false;
    shown = false;
    hideIn = -1;
    Refresh();
}

void UIOpenTablePanel::Refresh() {
    if (tivra::SceneObject* p = sunkBallsPanel.TryGet()) {
        p->SetActive(shown && !balls.empty());
    }
    for (size_t i = 0; i < icons.size(); ++i) {
        tivra::SceneObject* o = icons[i].TryGet();
        if (!o) {
            continue;
        }
        // Icons past the end of the list are switched off; balls beyond the last icon stay listed
        // but undrawn.
        o->SetActive(i < balls.size());
        if (i >= balls.size()) {
            continue;
        }
        const int id = balls[i];
        if (tivra::RoundedBox* face = i < faces.size() ? faces[i].TryGet() : nullptr) {
            ApplyBallIcon(*face, id);
        }
        if (tivra::Label* n = i < numbers.size() ? numbers[i].TryGet() : nullptr) {
            n->SetText(std::to_string(id));
            n->style.color = id > 8 || id == 1 ? Color::Hex(0x14161c) : Color::White();
            n->color = n->style.color;
        }
    }
}

}  // namespace Tivra3PrimePool
