/*
 * Shows the player's pull through a family of widgets on one base. The base turns the world's
 * events into hook calls, and in each update it also checks the current throw for a new loft
 * before it calls `Tick`. The widgets decide from the controller's state and its H1 state whether
 * they are shown, and place their parts from the wagger, the thumb and the loft. The world must be
 * set before `Listen`, which otherwise subscribes to nothing.
 */
#include "games/cornhole/ui/pull_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "games/cornhole/rules/throw_data.h"
#include "games/cornhole/rules/throw_math.h"
#include "games/cornhole/world/ch_world.h"
#include "games/cornhole/world/game_controller.h"

namespace Tivra3PrimeCornhole {

using tivra::Color;
using tivra::Vec2;
using tivra::Vec3;

namespace {

bool IsPullValid(EH1State h) {
    return h == EH1State::ValidPull || h == EH1State::PotentialThrowPull;
}

bool InPull(EState s) {
    return s == EState::ThrowH1 || s == EState::ThrowHoldPost || s == EState::PreThrow;
}

// Setting only a changed state spares the object needless switching, as the refreshes repeat the
// same answer often. Null is allowed.
void Activate(tivra::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) {
        o->SetActive(on);
    }
}

tivra::RectTransform* RectOf(tivra::SceneObject* o) {
    return o ? o->GetComponent<tivra::RectTransform>() : nullptr;
}

// Places `target` between two of its siblings, by their anchors and offsets.
void PlaceBetween(tivra::SceneObject* target, tivra::SceneObject* from, tivra::SceneObject* to, float t) {
    // At t = 0 the target lies on `from` and at 1 on `to`; anchors at 0.2 and 0.6 with t = 0.25
    // give 0.3. t isn't clamped here, so callers keep it within 0 to 1.
    tivra::RectTransform* r = RectOf(target);
    const tivra::RectTransform* a = RectOf(from);
    const tivra::RectTransform* b = RectOf(to);
    if (!r || !a || !b) {
        return;
    }
    r->anchorMin = glm::mix(a->anchorMin, b->anchorMin, t);
    r->anchorMax = glm::mix(a->anchorMax, b->anchorMax, t);
    r->anchoredPosition = glm::mix(a->anchoredPosition, b->anchoredPosition, t);
}

}  // namespace

// Scales the colour so that its largest channel becomes v, which keeps the hue: (0.5, 0.25, 0) at
// v = 1 is doubled to (1, 0.5, 0). Black has no hue to keep and would divide by zero, so it turns
// into a grey of v.
Color WithBrightness(Color c, float v, float a) {
    const float top = std::max({c.r, c.g, c.b});
    if (top <= 0) {
        return Color(v, v, v, a);
    }
    const float k = v / top;
    return Color(c.r * k, c.g * k, c.b * k, a);
}

// --- The base -----------------------------------------------------------------------------------------------------

CHWorld* PullWidget::World() const {
    return world.TryGet();
}

void PullWidget::Listen() {
    CHWorld* w = World();
    if (!w) {
        return;
    }
    GameDelegates& d = w->Delegates();
    GameState& gs = w->State();
    d.GameControllerStateChanged.Add(this, [this](EState s) { OnControllerState(s); });
    d.GameControllerH1StateChanged.Add(this, [this](EH1State s) { OnH1State(s); });
    d.TutorialStateChanged.Add(this, [this](int s) { OnTutorialState(s); });
    d.FlipBag.Add(this, [this] { OnFlipBag(); });
    gs.WorkingWaggerPosition.Changed.Add(this, [this](float p) { OnWagger(p); });
    gs.PullThumbPositionN.Changed.Add(this, [this](Vec2 t) { OnThumb(t); });
    gs.PowerTarget.Changed.Add(this, [this](float t) { OnPowerTarget(t); });
}

void PullWidget::OnUpdate() {
    CHWorld* w = World();
    ThrowData* t = w ? w->State().CurrentPlayerThrow.Get() : nullptr;
    // The current throw's loft is followed here rather than through its own event, so that no listener outlives
    // the rounds that hold the throws.
    if (t != followed) {
        followed = t;
        // The reset to -1 makes a new throw's loft of 0 count as a change, so `OnThrowLoft` runs
        // in this same frame, after `OnCurrentThrow`.
        followedLoft = -1;
        OnCurrentThrow(t);
    }
    if (t && t->WorkingLoftN() != followedLoft) {
        followedLoft = t->WorkingLoftN();
        OnThrowLoft(followedLoft);
    }
    Tick(tivra::Time::DeltaTime());
}

// Without a world or controller the state reads as `Init`, which the refreshes built on it treat
// as a time to stay hidden.
EState PullWidget::ControllerState() const {
    CHWorld* w = World();
    return w && w->gameController ? w->gameController->State() : EState::Init;
}

EH1State PullWidget::ControllerH1State() const {
    CHWorld* w = World();
    return w && w->gameController ? w->gameController->H1State() : EH1State::Idle;
}

bool PullWidget::InTutorial() const {
    CHWorld* w = World();
    return w && w->gameController && w->gameController->IsInTutorial;
}

void PullWidget::SetShown(bool on) {
    Activate(&Owner(), on);
}

// --- The gate -----------------------------------------------------------------------------------------------------

void H1Gate::Refresh() {
    const EState s = ControllerState();
    bool shown = false;
    if (InPull(s)) {
        shown = IsPullValid(ControllerH1State());
    } else if (s == EState::LiveThrow) {
        shown = true;
        if (CHWorld* w = World()) {
            ttl = w->Tuning().FauxPreShotDuration;
        }
    } else if (s == EState::BadThrow) {
        shown = true;
    }
    SetShown(shown);
    if (shown) {
        if (CHWorld* w = World()) {
            // The waggers are placed at once from the current position, so the gate doesn't appear
            // with them where they last stood.
            PlaceWaggers(w->State().WorkingWaggerPosition.Get());
        }
    }
}

// The waggers mirror each other about the centre: p = -0.5 puts the left one at 0 and the right
// one at 1, both meet at 0.5 when p = 0, and at p = 0.25 they have crossed to 0.75 and 0.25. The
// anchors do all the placing, so the offsets are zeroed.
void H1Gate::PlaceWaggers(float p) {
    CHWorld* w = World();
    if (tivra::RectTransform* l = WaggerL.TryGet()) {
        l->anchorMin = l->anchorMax = Vec2(p + 0.5f, 0.5f);
        l->anchoredPosition = Vec2(0);
    }
    if (tivra::RectTransform* r = WaggerR.TryGet()) {
        r->anchorMin = r->anchorMax = Vec2(1 - (p + 0.5f), 0.5f);
        r->anchoredPosition = Vec2(0);
    }
    // The blink's age is counted in frames, not seconds. Each value below is the larger of the
    // wagger's curve and the blink's, so a blink can brighten or enlarge the parts but never dim
    // or shrink them.
    const float d = w ? float(tivra::Time::FrameCount() - w->State().GateBlinkFrame) : 0;
    const float v = std::max(WaggerToBarValue.Evaluate(p), FrameDeltaToBarValue.Evaluate(d));
    const float a = std::max(WaggerToBarAlpha.Evaluate(p), FrameDeltaToBarAlpha.Evaluate(d));
    if (tivra::Graphic* bar = BarImage.TryGet()) {
        bar->color = WithBrightness(bar->color, v, a);
    }
    if (tivra::Graphic* left = Target2LImage.TryGet()) {
        // The right target copies the left one's tint, so the pair stays the same colour.
        const Color tint = WithBrightness(left->color, v, a);
        left->color = tint;
        if (tivra::Graphic* right = Target2RImage.TryGet()) {
            right->color = tint;
        }
    }
    const float alpha = std::max(WaggerToWaggerAlpha.Evaluate(p), FrameDeltaToWaggerAlpha.Evaluate(d));
    const float scale = std::max(WaggerToWaggerScale.Evaluate(p), FrameDeltaToWaggerScale.Evaluate(d));
    for (tivra::Graphic* image : {WaggerLImage.TryGet(), WaggerRImage.TryGet()}) {
        if (image) {
            image->color = WaggerLColor.WithAlpha(alpha);
            image->Owner().SetLocalScale(scale);
        }
    }
    waggerPositionLast = p;
    // The shift turns a wagger position from -0.5 to 0.5 into a progress from 0 to 1.
    pulseProgress = p + 0.5f;
    pulse.Play(pulseProgress);
}

void H1Gate::Tick(float dt) {
    // A negative `ttl` means that no countdown runs. Once it drops below zero the gate hides, and
    // the spin is skipped for that tick.
    if (ttl >= 0) {
        ttl -= dt;
        if (ttl < 0) {
            SetShown(false);
            return;
        }
    }
    // The angle grows with time, not frames, and the two icons take it with opposite signs.
    spin += dt * spinSpeed;
    if (tivra::SceneObject* cw = SpinIconCW.TryGet()) {
        cw->SetLocalRotation(tivra::AngleAxis(spin, Vec3(0, 0, 1)));
    }
    if (tivra::SceneObject* ccw = SpinIconCCW.TryGet()) {
        ccw->SetLocalRotation(tivra::AngleAxis(-spin, Vec3(0, 0, 1)));
    }
}

void H1GateLine::Place(float p) {
    CHWorld* w = World();
    const int count = w ? w->State().WaggerCount : 0;
    // The remainder gives each line its own step in the wave: a count of 5, an offset of 1 and a
    // stride of 4 give 6 % 4 = 2, and p = 0.25 makes the position 2.25. A stride of 0 can't be
    // divided by, so the plain sum is used then.
    const int k = WaveStride != 0 ? (count + WaveOffset) % WaveStride : count + WaveOffset;
    wavePosition = float(k) + p;
    tivra::RectTransform* r = Owner().GetComponent<tivra::RectTransform>();
    if (r) {
        // Only the vertical anchors move; the horizontal ones stay as laid out. The position 2.25
        // anchors the line at 2.75 of its parent's height.
        r->anchorMin.y = r->anchorMax.y = wavePosition + 0.5f;
    }
    if (tivra::Graphic* bar = BarImage.TryGet()) {
        bar->color = bar->color.WithAlpha(AlphaCurve.Evaluate(wavePosition));
    }
}

// --- The loft marker and the power bar ----------------------------------------------------------------------------

void H1LoftBar::OnControllerState(EState s) {
    if (InPull(s)) {
        // During a pull this only ever turns the marker on. Another H1 state leaves it as it is,
        // so it doesn't flicker when a valid pull moves on.
        if (ControllerH1State() == EH1State::ValidPull) {
            SetShown(true);
        }
    } else if (s == EState::LiveThrow) {
        SetShown(true);
        if (CHWorld* w = World()) {
            ttl = w->Tuning().FauxPreShotDuration;
        }
    } else {
        SetShown(false);
    }
}

void H1LoftBar::OnCurrentThrow(ThrowData* t) {
    if (t) {
        OnThrowLoft(t->WorkingLoftN());
    }
}

void H1LoftBar::OnThrowLoft(float n) {
    // The marker uses the normalized loft, held within 0 to 1 so that it can't leave the span
    // between its two ends. The label shows the loft worked out from the throw and the tuning,
    // without decimals.
    PlaceBetween(&Owner(), pullMin.TryGet(), pullMax.TryGet(), tivra::Clamp01(n));
    CHWorld* w = World();
    const ThrowData* t = w ? w->State().CurrentPlayerThrow.Get() : nullptr;
    if (tivra::Label* text = LoftTxt.TryGet(); text && t) {
        text->SetText(tivra::Format("{0:F0}", double(GetWorkingLoft(*t, w->Tuning()))));
    }
}

void H1LoftBar::Tick(float dt) {
    if (ttl > 0) {
        ttl -= dt;
        if (ttl < 0) {
            SetShown(false);
        }
    }
}

// Keeps the whole marker inside the bar for x from 0 to 1: a marker 20 high in a bar of 200 has
// its centre at 10 for 0, 100 for 0.5 and 190 for 1. x isn't clamped.
float H1PowerBar::MarkerCentre(float x, float markerHeight, float barHeight) {
    return markerHeight / 2 + x * (barHeight - markerHeight);
}

void H1PowerBar::PlaceMarker(tivra::RectTransform& bar, tivra::RectTransform& marker, float x) {
    const Vec2 size = marker.Size();
    const float y = MarkerCentre(x, size.y, bar.Size().y);
    // Anchored at the bar's foot; the offset moves the marker's centre to y whatever its pivot.
    marker.anchorMin = marker.anchorMax = Vec2(0.5f, 0);
    // With a height of 20, a pivot at the marker's foot and y = 10, the vertical offset is 10 -
    // 0.5 * 20 = 0, so the marker stands on the bar's foot.
    marker.anchoredPosition = Vec2((marker.pivot.x - 0.5f) * size.x, y + (marker.pivot.y - 0.5f) * size.y);
}

void H1PowerBar::OnControllerState(EState s) {
    const bool shown = s == EState::ThrowH1 || s == EState::PreThrow;
    SetShown(shown);
    // Both markers are placed from the current values when the bar appears, without waiting for
    // the next change.
    if (shown) {
        Place();
    }
}

void H1PowerBar::Place() {
    CHWorld* w = World();
    // An unset `RT` means that the widget's own rectangle is the bar.
    tivra::RectTransform* bar = RT ? RT.TryGet() : Owner().GetComponent<tivra::RectTransform>();
    if (!w || !bar) {
        return;
    }
    if (tivra::RectTransform* target = TargetRT.TryGet()) {
        PlaceMarker(*bar, *target, w->State().PowerTarget.Get());
    }
    if (tivra::RectTransform* wagger = WaggerRT.TryGet()) {
        PlaceMarker(*bar, *wagger, w->State().WorkingWaggerPosition.Get());
    }
}

void H1PullMarker::OnControllerState(EState s) {
    SetShown(s == EState::ThrowIdle || s == EState::ThrowH1 || s == EState::PreThrow || s == EState::BadThrow);
}

// --- The pull area, its box and its handle ------------------------------------------------------------------------

std::string H1PullArea::FlipSideText(const ThrowData* t) {
    if (!t) {
        return "";
    }
    return t->IsFlipped() ? "SMOOTH" : "STICKY";
}

void H1PullArea::RefreshFlipSide() {
    CHWorld* w = World();
    if (tivra::Label* text = val_FlipSide.TryGet(); text && w && w->State().CurrentPlayerThrow.Get()) {
        text->SetText(FlipSideText(w->State().CurrentPlayerThrow.Get()));
    }
}

void H1PullArea::Refresh() {
    const EState s = ControllerState();
    // The bubble stands while the throw waits and through the intro pull, then goes once the pull
    // gets further. The tutorial keeps it hidden throughout.
    const bool shown = s == EState::ThrowIdle || (s == EState::ThrowH1 && ControllerH1State() == EH1State::IntroPull);
    if (s == EState::ThrowIdle) {
        RefreshFlipSide();
    }
    Activate(BubbleRoot.TryGet(), shown && !InTutorial());
}

void H1PullBox::Refresh() {
    CHWorld* w = World();
    const GameController* c = w ? w->gameController.TryGet() : nullptr;
    // The tutorial's flag shows the box in any state, and the label appears with that flag alone.
    const bool force = c && c->Tutorial_ForcePullBox;
    const EState s = ControllerState();
    const EH1State h = ControllerH1State();
    bool shown = force;
    if (s == EState::ThrowH1 || s == EState::PreThrow || s == EState::BadThrow) {
        // This relies on the order of `EH1State`: `ShortPull` and whatever is listed after it show
        // the box, so reordering the values changes when it appears. The intro pull shows it only
        // in the tutorial or when forced.
        if (h >= EH1State::ShortPull) {
            shown = true;
        } else if (h == EH1State::IntroPull) {
            shown = force || InTutorial();
        }
    }
    SetShown(shown);
    Activate(LabelRoot.TryGet(), force);
}

void H1PullBox::OnThumb(Vec2 thumb) {
    ArcX = thumb.x;
    ArcY = thumb.y;
    // The arc leans with the twist and opens as the thumb pulls down (y runs from 1 at rest to -1 at full pull).
    if (tivra::SceneObject* a = arc.TryGet()) {
        // At rest y = 1 gives a pull of 0 and a scale of (0.8, 0.6); full pull at y = -1 gives 1
        // and (1.1, 1.2). A twist of 0.5 leans the arc by -10 degrees.
        const float pull = tivra::Clamp01(0.5f - 0.5f * ArcY);
        a->SetLocalRotation(tivra::AngleAxis(-20 * std::clamp(ArcX, -1.0f, 1.0f), Vec3(0, 0, 1)));
        a->SetLocalScale(Vec3(0.8f + 0.3f * pull, 0.6f + 0.6f * pull, 1));
    }
}

// Exact halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14.
int H1PullHandle::RoundedDegrees(float degrees) {
    return int(tivra::RoundHalfEven(double(degrees)));
}

// `EState` here is the handle's own, with `Ready`, `Pulling` and `Active`. It hides the
// controller's enum of the same name, which the handle's methods must therefore write with its
// namespace.
void H1PullHandle::SetState(EState s) {
    state = s;
    // The handle's face shows its state: dim at rest, lit while pulled, full once the pull can throw.
    if (tivra::SceneObject* f = face.TryGet()) {
        const float scale = s == EState::Active ? 1.08f : s == EState::Pulling ? 1.0f : 0.94f;
        f->SetLocalScale(scale);
    }
}

// `BeforeFirstRound` only puts away the degrees bubble and leaves the handle's own visibility
// alone. The states not named here hide the handle.
void H1PullHandle::OnControllerState(Tivra3PrimeCornhole::EState s) {
    if (s == Tivra3PrimeCornhole::EState::ThrowH1) {
        SetShown(true);
        Refresh();
    } else if (s == Tivra3PrimeCornhole::EState::ThrowIdle) {
        SetShown(true);
        SetState(EState::Ready);
        Activate(BubbleRoot.TryGet(), false);
    } else if (s == Tivra3PrimeCornhole::EState::BeforeFirstRound) {
        Activate(obj_BubbleDegrees.TryGet(), false);
    } else {
        SetShown(false);
    }
}

void H1PullHandle::OnH1State(EH1State) {
    Refresh();
}

void H1PullHandle::Refresh() {
    // H1 changes can be reported outside `ThrowH1` too, and must not light the face or bring back
    // the bubbles then.
    if (ControllerState() != Tivra3PrimeCornhole::EState::ThrowH1) {
        return;
    }
    SetState(IsPullValid(ControllerH1State()) ? EState::Active : EState::Pulling);
    Activate(BubbleRoot.TryGet(), !InTutorial());
    Activate(obj_BubbleDegrees.TryGet(), true);
}

void H1PullHandle::OnWagger(float p) {
    pulseProgress = p + 0.5f;
    pulse.Play(pulseProgress);
}

// Draws one moment of the pulse directly from the progress, so playing it again with the same
// value gives the same picture. The curve's alpha is clamped before it scales the tint's: 1.4 with
// a tint alpha of 0.5 still gives 0.5. The scale is kept from going negative, which would mirror
// the plate.
void PulseClip::Play(float at) {
    progress = at;
    tivra::Graphic* plate = image.TryGet();
    if (!plate) {
        return;
    }
    plate->color = tint.WithAlpha(tint.a * tivra::Clamp01(alpha.Evaluate(at)));
    plate->Owner().SetLocalScale(std::max(0.0f, scale.Evaluate(at)));
}

void H1PullHandle::OnThrowLoft(float) {
    CHWorld* w = World();
    const ThrowData* t = w ? w->State().CurrentPlayerThrow.Get() : nullptr;
    if (!t) {
        return;
    }
    const GameTuning& tuning = w->Tuning();
    float tilt = tuning.TwistToRoll.Evaluate(t->WorkingTwist());
    if (w->State().CurrentFieldSide.Get() == EFieldSide::West) {
        tilt = -tilt;
    }
    if (tivra::Label* label = val_Tilt.TryGet()) {
        label->SetText(tivra::Format("{0}", RoundedDegrees(std::fabs(tilt))));
        // The colour blends by tilt: 0 degrees gives `clr_LowArc`, 11 gives 0.8 of the way towards
        // it, and 55 or more gives `clr_HighArc`.
        label->color = clr_HighArc + (clr_LowArc - clr_HighArc) * std::clamp(1 - std::fabs(tilt) / 55, 0.0f, 1.0f);
    }
    if (tivra::Label* label = val_Loft.TryGet()) {
        label->SetText(tivra::Format("{0}", RoundedDegrees(GetWorkingLoft(*t, tuning))));
    }
}

// The sign of the twist picks the bubble that moves. To the left the degrees bubble slides from
// loose to tight and turns from 4 to -25 degrees, while the type bubble rests at loose and 15; to
// the right the type bubble slides and turns from 15 to -29, while the other rests at 4. Both
// branches give the same pose at x = 0, so nothing jumps as the thumb crosses the middle.
void H1PullHandle::OnThumb(Vec2 thumb) {
    const float m = std::min(std::fabs(thumb.x), 1.0f);
    auto turn = [](tivra::SceneObject* o, float degrees) {
        if (o) {
            o->SetLocalRotation(tivra::AngleAxis(degrees, Vec3(0, 0, 1)));
        }
    };
    tivra::SceneObject* degreesBubble = obj_BubbleDegrees.TryGet();
    tivra::SceneObject* typeBubble = obj_BubbleThrowType.TryGet();
    if (thumb.x <= 0) {
        PlaceBetween(degreesBubble, obj_DegreesLoose.TryGet(), obj_DegreesTight.TryGet(), m);
        // With the same sibling at both ends, the call simply lays the bubble on it.
        PlaceBetween(typeBubble, obj_TypeLoose.TryGet(), obj_TypeLoose.TryGet(), 0);
        turn(obj_BubbleDegreesBubble.TryGet(), 4 - 29 * m);
        turn(obj_BubbleThrowTypeBubble.TryGet(), 15);
    } else {
        PlaceBetween(degreesBubble, obj_DegreesLoose.TryGet(), obj_DegreesLoose.TryGet(), 0);
        PlaceBetween(typeBubble, obj_TypeLoose.TryGet(), obj_TypeTight.TryGet(), m);
        turn(obj_BubbleDegreesBubble.TryGet(), 4);
        turn(obj_BubbleThrowTypeBubble.TryGet(), 15 - 44 * m);
    }
    if (tivra::Label* label = val_Loft.TryGet()) {
        // The loft's colour follows the height of the thumb: y = 1 gives `clr_LowArc` and y = -1
        // gives `clr_HighArc`.
        label->color = clr_HighArc + (clr_LowArc - clr_HighArc) * std::clamp(0.5f * thumb.y + 0.5f, 0.0f, 1.0f);
    }
    // The kind of throw the pull makes, read from the throw itself so that it names what the callout will.
    CHWorld* w = World();
    const ThrowData* t = w ? w->State().CurrentPlayerThrow.Get() : nullptr;
    if (tivra::Label* label = val_ThrowTypes.TryGet(); label && w) {
        // Without a current throw, the kind is worked out from the thumb's position instead.
        const EThrowType type = t ? CategorizeThrow(*t, w->Tuning()) : CategorizeThrow(thumb.x, thumb.y, w->Tuning());
        label->SetText(w->Tuning().GetThrowTypeTuning(type).Text);
    }
}

// --- The stance slider --------------------------------------------------------------------------------------------

void PositionSlider::Refresh() {
    CHWorld* w = World();
    const GameController* c = w ? w->gameController.TryGet() : nullptr;
    const EState s = ControllerState();
    // The stance can be set while aiming and until the pull leaves its intro. The tutorial can
    // withhold the slider even then.
    const bool phase = s == EState::AimingIdle || s == EState::AimingDrag || s == EState::ThrowIdle ||
                       (s == EState::ThrowH1 && ControllerH1State() == EH1State::IntroPull);
    SetShown(phase && !(c && c->Tutorial_DisablePitchPosition));
}

void PositionSlider::UserChanged(float value) {
    CHWorld* w = World();
    ThrowData* t = w ? w->State().CurrentPlayerThrow.Get() : nullptr;
    // Changes that arrive while `Tick` writes to the slider are ignored, and so are changes with
    // no throw to receive them.
    if (writing || !t) {
        return;
    }
    t->SetWorkingPitchPosition(value);
    const double now = tivra::Time::RealtimeSinceStartup();
    // The sound starts again only after `soundLength` has passed: at 0.3 s, a play at 10.0 holds
    // back the next until 10.3, however often a drag reports. The stance itself is set on every
    // change.
    if (now >= soundRef) {
        w->PlaySound("StanceSlider");
        soundRef = now + double(soundLength);
    }
}

void PositionSlider::Tick(float) {
    CHWorld* w = World();
    const ThrowData* t = w ? w->State().CurrentPlayerThrow.Get() : nullptr;
    tivra::Slider* slider = SliderComp.TryGet();
    // Follows the throw without raising its own change.
    if (t && slider && slider->Value() != t->WorkingPitchPosition()) {
        // The flag stands only around this write, so a change reported during it can't set the
        // throw again or play the sound as if the player had dragged.
        writing = true;
        slider->SetValue(t->WorkingPitchPosition(), false);
        writing = false;
    }
}

}  // namespace Tivra3PrimeCornhole
