/*
 * Shows a score, a message or a word over the board from a pooled object that lives many times.
 * Each Display method sets the text, begins a new life with Show and leaves a delayed call in
 * `wait`, which later flies the text off, fades it or just gives it back through PoolDespawnStart.
 * The place is kept as a world `position`, which Place turns into canvas points at every late
 * tick, so flights and lifts need only change `position`. The counter `showing` numbers the lives,
 * and delayed callbacks compare it so as not to act on a later one.
 */
#include "games/match3/world/score_flyout.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;

namespace {

constexpr const char* kAlpha = "alpha";
constexpr const char* kShown = "Shown";

tivra::Camera* BoardCamera() {
    GameProtoWorld* w = GameProtoWorld::Find();
    return w ? w->camera.TryGet() : nullptr;
}

}  // namespace

void ScoreFlyout::OnCreate() {
    GamePoolObject::OnCreate();
    anim = tivra::Ref(Owner().GetComponent<tivra::Animator>());
    group = tivra::Ref(Owner().GetComponent<tivra::CanvasGroup>());
    // The template's size is kept here because Place overwrites the label's own size.
    if (const tivra::Label* l = text.TryGet()) {
        scoreTextSize = l->style.size;
    }
    // The pool hands it back stopped: nothing of a past life may move or despawn it again.
    DespawnStart.Add(this, [this] {
        StopTimers();
        standing = false;
    });
    // Placed anew each tick, so the text stays over its board spot when the camera or the canvas
    // scale changes.
    LateTick.Add(this, [this](float) { Place(); });
}

// Each channel, alpha included, goes the share kBonusMix of the way from the tint to the bonus
// colour.
Color ScoreFlyout::BonusColour(Color colour, Color bonus) {
    return {colour.r + (bonus.r - colour.r) * kBonusMix, colour.g + (bonus.g - colour.g) * kBonusMix,
            colour.b + (bonus.b - colour.b) * kBonusMix, colour.a + (bonus.a - colour.a) * kBonusMix};
}

// An object on a canvas is taken by the middle of its screen rectangle, brought into the board
// camera's world. One without a rectangle, or with no camera to convert by, gives its plain
// position.
Vec3 ScoreFlyout::WorldPositionOf(const tivra::SceneObject& object) {
    const auto* rect = object.GetComponent<tivra::RectTransform>();
    tivra::Camera* camera = BoardCamera();
    if (!rect || !camera) {
        return object.Position();
    }
    const tivra::RectF r = rect->ScreenRect();
    return camera->ScreenToWorld({r.x + r.width / 2, r.y + r.height / 2}, 0);
}

void ScoreFlyout::SetScoreDisplay(Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> display) {
    scoreDisplay = display;
    FlyoutScoreDisplay* d = display.TryGet();
    const tivra::SceneObject* spot = d ? d->FlyoutTarget() : nullptr;
    // Worked out once for each showing: a display that moves later is not followed. Without a spot
    // the target is the world's origin.
    target = spot ? WorldPositionOf(*spot) : Vec3(0, 0, 0);
    scoreAnim = tivra::Ref(d ? d->FlyoutScoreAnimator() : nullptr);
}

void ScoreFlyout::StopTimers() {
    // Raising the number disowns callbacks that hold the old one, beside killing their timers.
    ++showing;
    for (tivra::TweenHandle* h : {&wait, &flightX, &flightY, &leave}) {
        h->Kill();
        *h = {};
    }
}

void ScoreFlyout::Show(Vec3 at, Color shown) {
    // Comes first, since it changes `showing`: the callbacks set up after Show must take the new
    // number.
    StopTimers();
    standing = true;
    position = at;
    colour = shown;
    alpha = 1;
    if (tivra::Animator* a = anim.TryGet()) {
        a->Play(kShown);
    }
    Place();
}

void ScoreFlyout::Place() {
    // The whole fly-out fades, its bonus glow with it; without a group the text alone does.
    tivra::CanvasGroup* g = group.TryGet();
    if (g) {
        g->alpha = alpha;
    }
    if (tivra::Label* l = text.TryGet()) {
        // The fade is applied in one place only. Were it on both the group and the label, an alpha
        // of 0.5 would show as 0.25.
        l->color = Color(colour.r, colour.g, colour.b, g ? colour.a : colour.a * alpha);
        l->style.color = l->color;
    }
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const tivra::SceneObject* layer = Owner().Parent();
    const auto* canvas = layer ? layer->GetComponentInParent<tivra::Canvas>() : nullptr;
    tivra::Camera* camera = BoardCamera();
    if (!rect || !canvas || !camera) {
        return;
    }
    const Vec2 screen = camera->WorldToScreen(position);
    const float scale = canvas->ScaleFactor();
    // Screen pixels become canvas points: at a scale factor of 2, pixel 600 is point 300.
    rect->anchoredPosition = scale > 0 ? screen / scale : screen;
    GameProtoWorld* w = GameProtoWorld::Find();
    tivra::Label* l = text.TryGet();
    if (w && l && scale > 0) {
        const float cell = w->CellSize().y;
        // The height of one cell in canvas points, found by projecting a point one cell higher.
        // The text follows the board's size: a cell of half kDesignCell gives text of half
        // textSize.
        const float points = std::abs(camera->WorldToScreen(position + Vec3(0, cell, 0)).y - screen.y) / scale;
        l->style.size = points > 0 ? textSize * points / kDesignCell : textSize;
    }
}

// The text's box centred on its place: a 40 by 20 text at (100, 50) starts at (80, 40). Without a
// label the box has no size.
tivra::RectF ScoreFlyout::CanvasBox() {
    const auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const Vec2 at = rect ? rect->anchoredPosition : Vec2(0, 0);
    tivra::Label* l = text.TryGet();
    const Vec2 size = l ? l->PreferredSize(0) : Vec2(0, 0);
    return {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
}

void ScoreFlyout::Lift(float points) {
    const tivra::SceneObject* layer = Owner().Parent();
    const auto* canvas = layer ? layer->GetComponentInParent<tivra::Canvas>() : nullptr;
    tivra::Camera* camera = BoardCamera();
    if (!canvas || !camera) {
        return;
    }
    // Points go to pixels and back to the world, so the lift looks the same at any cell size. It
    // lasts on a fly-out that stands; a flight under way writes x and y itself and would undo it.
    const Vec2 screen = camera->WorldToScreen(position) + Vec2(0, points * canvas->ScaleFactor());
    const Vec3 lifted = camera->ScreenToWorld(screen, position.z);
    position.x = lifted.x;
    position.y = lifted.y;
    Place();
}

void ScoreFlyout::FlyTo(Vec3 to, std::function<void()> landed) {
    standing = false;
    const Vec3 from = position;
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    // The time follows the distance: 3 across and 4 up is 5 units, half a second at a moveSpeed of
    // 10.
    const float seconds = moveSpeed > 0 ? distance / moveSpeed : 0;
    // Each axis has its own curve, so the path can bend. Both take the same time, and only the
    // upward one reports the landing.
    flightX = tivra::TweenFromTo<float>(this, from.x, to.x, seconds, [this](float x) { position.x = x; });
    flightX.SetEase(xCurve);
    flightY = tivra::TweenFromTo<float>(this, from.y, to.y, seconds, [this](float y) { position.y = y; });
    flightY.SetEase(yCurve).OnComplete([this, life = showing, landed = std::move(landed)] {
        if (life == showing) {
            landed();
        }
    });
}

void ScoreFlyout::FadeAndDespawn() {
    if (tivra::Animator* a = anim.TryGet()) {
        a->SetTrigger(kDespawn);
    }
    // The return to the pool runs on its own timer and does not wait for the animation to report
    // its end.
    leave = tivra::DelayedCall(this, kDespawnDelay, [this, life = showing] {
        if (life == showing) {
            PoolDespawnStart();
        }
    });
}

void ScoreFlyout::DisplayScore(Vec3 at, int score, Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> display,
                               Color tint, bool flyToHud, bool updateScoreOverTime, bool showBonusFX) {
    SetScoreDisplay(display);
    myScore = score;
    if (tivra::Label* l = text.TryGet()) {
        l->SetText(std::to_string(score));
    }
    textSize = scoreTextSize;
    Show(at, showBonusFX ? BonusColour(tint, overrideBonusColor) : tint);
    if (tivra::SceneObject* fx = fxBonus.TryGet()) {
        fx->SetActive(showBonusFX);
    }
    // The display gets the score as the fly-out appears, not only when it leaves.
    if (instantHUDFlash) {
        if (FlyoutScoreDisplay* d = scoreDisplay.TryGet()) {
            d->UpdateScore();
        }
        if (tivra::Animator* a = scoreAnim.TryGet()) {
            a->SetTrigger(kScore);
        }
    }
    // Each arrival or fade hands the display the model's latest score: at once, or counted up with a pulse.
    auto give = [this](bool overTime) {
        // Looked up at the moment of giving, as the display may have gone while the fly-out stood
        // or flew.
        FlyoutScoreDisplay* d = scoreDisplay.TryGet();
        if (!d) {
            return;
        }
        if (overTime) {
            d->UpdateScoreOverTime();
            if (tivra::Animator* a = scoreAnim.TryGet()) {
                a->SetTrigger(kScore);
            }
        } else {
            d->UpdateScore();
        }
    };
    // A fly-out that fades in place stands kStandExtra longer than one that flies.
    const float stand = flyToHud ? lifeTime : lifeTime + kStandExtra;
    wait = tivra::DelayedCall(this, stand, [this, life = showing, give, flyToHud, updateScoreOverTime] {
        if (life != showing) {
            return;
        }
        if (flyToHud) {
            FlyTo(target, [this, give, updateScoreOverTime] {
                // The score is handed over before the despawn ends this life.
                give(updateScoreOverTime);
                PoolDespawnStart();
            });
            return;
        }
        FadeAndDespawn();
        // After an instant flash the display has already pulsed, so the fade updates it plainly,
        // with no second pulse.
        give(updateScoreOverTime && !instantHUDFlash);
    });
}

// Shows a message and leaves the score display alone. The goal is looked up only when the delay
// ends; if it has gone by then, the text fades where it stands.
void ScoreFlyout::DisplayFlyout(Vec3 at, const std::string& message, Color tint, float delay, bool flyToTarget,
                                tivra::Ref<tivra::SceneObject> targetToGo) {
    myScore = 0;
    if (tivra::Label* l = text.TryGet()) {
        l->SetText(message);
    }
    textSize = kMessageSize;
    if (tivra::SceneObject* fx = fxBonus.TryGet()) {
        fx->SetActive(false);
    }
    Show(at, tint);
    wait = tivra::DelayedCall(this, delay, [this, life = showing, flyToTarget, targetToGo] {
        if (life != showing) {
            return;
        }
        const tivra::SceneObject* goal = targetToGo.TryGet();
        if (flyToTarget && goal) {
            FlyTo(WorldPositionOf(*goal), [this] { PoolDespawnStart(); });
        } else {
            FadeAndDespawn();
        }
    });
}

void ScoreFlyout::DisplayWordEffect(Vec3 at, const std::string& word,
                                    Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> display) {
    SetScoreDisplay(display);
    myScore = 0;
    if (tivra::Label* l = text.TryGet()) {
        l->SetText(word);
    }
    // No tint is passed in, so the word takes the colour the object already holds. It goes back
    // after lifeTime with neither flight nor fade.
    Show(at, colour);
    wait = tivra::DelayedCall(this, lifeTime, [this, life = showing] {
        if (life == showing) {
            PoolDespawnStart();
        }
    });
}

// The clips' alpha track arrives here, and Place shows it at once. False means the property is not
// one of this object's.
bool ScoreFlyout::SetAnimatedValue(std::string_view property, float value) {
    if (property != kAlpha) {
        return false;
    }
    alpha = value;
    Place();
    return true;
}

bool ScoreFlyout::GetAnimatedValue(std::string_view property, float& value) const {
    if (property != kAlpha) {
        return false;
    }
    value = alpha;
    return true;
}

std::shared_ptr<const tivra::AnimatorController> ScoreFlyout::BuildAnimation() {
    // It pops in a little larger than it stands; the despawn lifts it and fades it within the second it has left.
    auto shown = std::make_shared<tivra::AnimationClip>();
    shown->name = kShown;
    shown->length = 0.2f;
    tivra::AnimationCurve pop;
    pop.AddKey({.time = 0, .value = 0.6f});
    pop.AddKey({.time = 0.1f, .value = 1.12f});
    pop.AddKey({.time = 0.2f, .value = 1});
    // Alpha is held at 1 through the pop, so the text is fully visible from the clip's first
    // moment.
    shown->Track("", tivra::AnimatedProperty::ScaleX, pop)
        .Track("", tivra::AnimatedProperty::ScaleY, pop)
        .Track("", kAlpha, tivra::AnimationCurve::Constant(0, 0.2f, 1));
    auto despawn = std::make_shared<tivra::AnimationClip>();
    // The clip bears the name of the trigger that FadeAndDespawn sets.
    despawn->name = kDespawn;
    despawn->length = 0.5f;
    // The fade is over at 0.4 of the clip's 0.5 seconds, so the last tenth shows nothing;
    // meanwhile the text grows to 1.15 of its size.
    despawn->Track("", kAlpha, tivra::AnimationCurve::EaseInOut(0, 1, 0.4f, 0))
        .Track("", tivra::AnimatedProperty::ScaleX, tivra::AnimationCurve::EaseInOut(0, 1, 0.4f, 1.15f))
        .Track("", tivra::AnimatedProperty::ScaleY, tivra::AnimationCurve::EaseInOut(0, 1, 0.4f, 1.15f));
    return tivra::AnimatorController::Triggered({shown, despawn}, kShown);
}

}  // namespace Tivra3PrimeMatch3
