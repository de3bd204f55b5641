/*
 * Redraws the swing meter each frame from the round's controller and the pull pad. OnUpdate first
 * lets UpdateResult react to a change of game state, then places the pull area, needle, power text
 * and arrows from the controller's current values. The static helpers turn a state or number into
 * a look without touching an object, and the setters apply it to whichever references are filled
 * in. UpdateResult hides the band and guides on release, while OnUpdate calls ShowParts only at
 * address, so the two don't undo each other.
 */
#include "games/golf/ui/execute_hud.h"

#include <algorithm>
#include <cmath>

#include <stdexcept>
#include <string>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/graphic.h"
#include "games/common/audio/sound_player.h"
#include "games/golf/ui/pull_area_ball.h"
#include "games/golf/ui/pull_pad.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

namespace {
// NaN and both infinities give 0, so even plus infinity fades a look out rather than lighting it
// fully.
float Clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void Tint(const tivra::Ref<tivra::Graphic>& g, tivra::Color c) {
    if (tivra::Graphic* graphic = g.TryGet()) {
        graphic->color = c;
    }
}

void Show(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

void PlaceAt(const tivra::Ref<tivra::SceneObject>& object, tivra::Vec2 at) {
    if (tivra::SceneObject* o = object.TryGet()) {
        if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
            rect->anchoredPosition = at;
        }
    }
}
}  // namespace

// InvalidPull shares the idle look but keeps the guides on. An overpull shows the same parts as a
// valid pull, so the parts alone don't tell those two apart.
ExecuteHUD::Parts ExecuteHUD::PartsFor(ExecuteState state) {
    switch (state) {
        case ExecuteState::Idle:
            return {false, true, false, false, false};
        case ExecuteState::ShortPull:
            return {false, false, true, true, true};
        case ExecuteState::ValidPull:
        case ExecuteState::Overpull:
            return {true, false, true, true, true};
        case ExecuteState::InvalidPull:
            return {false, true, false, false, true};
    }
    throw std::out_of_range("state: " + std::to_string(int(state)));
}

int ExecuteHUD::ResultStateFor(EState state, float needle) {
    switch (state) {
        case EState::ExecuteIdle:
        case EState::ExecuteEngaged:
            return 1;
        case EState::PracticeSwingSuccess:
            return 6;
        case EState::PracticeSwingFail:
            return 5;
        case EState::PreShot:
        case EState::LiveShot: {
            // A needle that isn't finite counts as 1, and so as wide. The bounds are exclusive on
            // both sides of the centre: 0.09 gives 2, 0.1 gives 3 and 0.5 gives 4.
            const float a = std::isfinite(needle) ? std::abs(needle) : 1.0f;
            return a < 0.1f ? 2 : a < 0.5f ? 3 : 4;
        }
        default:
            return 0;
    }
}

tivra::Quat ExecuteHUD::SpinBall(tivra::Quat rotation, float s, float w, float dt) {
    if (!std::isfinite(s) || !std::isfinite(w) || !std::isfinite(dt)) {
        return rotation;
    }
    // Multiplying on the left turns the ball about fixed axes, not its own tilted ones. A vertical
    // spin of 1 over 0.02 s adds 12 degrees about x, and a twist of 1 takes off 6 about y.
    return tivra::EulerDegrees({600 * s * dt, -300 * w * dt, 0}) * rotation;
}

void ExecuteHUD::SetTwist(float degrees) {
    twist = std::isfinite(degrees) ? degrees : 0.0f;
    if (tivra::SceneObject* jig = RainbowJig.TryGet()) {
        jig->SetLocalRotation(tivra::AngleAxis(-twist, {0, 0, 1}));
    }
}

void ExecuteHUD::ShowParts(ExecuteState state) {
    const Parts parts = PartsFor(state);
    Show(TopElements, parts.top);
    Show(pullAreaAbstract, parts.abstract);
    Show(pullAreaConcrete, parts.concrete);
    Show(PullLink, parts.link);
    Show(GuideRoot, parts.guides);
    Show(PullHandle, true);
}

ExecuteHUD::Placement ExecuteHUD::PlaceNeedle(const EllipseSegment& inner, const EllipseSegment& outer, float n) {
    // Maps n to a fraction along both ellipses: 1 gives 0, the centre gives 0.5 and -1 gives 1.
    const float r = (n - 1) / (-1 - 1.0f);
    const tivra::Vec3 in = inner.GetRelativePoint(r), out = outer.GetRelativePoint(r);
    // atan2 measures from the x axis while an unturned needle stands along y, hence the 90 degrees
    // taken off: an outer point straight above the inner one gives 0.
    const float degrees = std::atan2(out.y - in.y, out.x - in.x) * 57.29578f - 90;
    return {(in + out) * 0.5f, degrees, glm::length(out - in)};
}

float ExecuteHUD::PerfectGlowAlpha(float n) {
    // The negated comparison hides the glow for NaN as well.
    if (!(std::abs(n) < 0.5f)) {
        return -1;
    }
    // d is 1 at the centre and 0 at the zone's edges. A needle at 0.25 gives d = 0.5 and alpha
    // 0.3; the factor 1.2 with its cap holds full strength to about 0.04 from the centre.
    const float d = 1 - std::abs(2 * n);
    return std::min(1.2f * d * d, 1.0f);
}

float ExecuteHUD::ErrorAlpha(float n) {
    // Stays 0 up to 0.5, where the perfect glow ends, then rises: 0.75 gives 0.5.
    return Clamp01((std::abs(n) - 0.5f) * 2);
}

ExecuteHUD::PowerLook ExecuteHUD::PowerReadout(float power, float min0, float max0) const {
    if (!std::isfinite(power)) {
        power = min0;
    }
    // The narrow band absorbs rounding error around full power. Outside it the text rounds away
    // from 100, so 0.998 reads 99% and 1.002 reads 101%, and neither can pass for a perfect pull.
    if (power >= 0.999f && power <= 1.001f) {
        return {"100%", clr_Perfect};
    }
    if (power < 0.999f) {
        const float t = Clamp01((power - min0) / (0.999f - min0));
        return {std::to_string(int(std::floor(power * 100))) + "%",
                tivra::Lerp(clr_PowerUnder[0], clr_PowerUnder[1], t)};
    }
    // A curve that ends inside the perfect band leaves no range to divide by, so the last
    // overpower colour is used at once.
    const float t = max0 > 1.001f ? Clamp01((power - 1.001f) / (max0 - 1.001f)) : 1.0f;
    return {std::to_string(int(std::ceil(power * 100))) + "%", tivra::Lerp(clr_PowerOver[0], clr_PowerOver[1], t)};
}

void ExecuteHUD::SetNeedlePosition(float n) {
    if (!std::isfinite(n)) {
        n = 0;
    }
    needlePosition = n;
    if (tivra::RectTransform* w = Wagger.TryGet()) {
        const Placement p = PlaceNeedle(InnerEllipse, OuterEllipse, n);
        w->anchoredPosition = {p.position.x, p.position.y};
        w->Owner().SetLocalRotation(tivra::AngleAxis(p.degrees, {0, 0, 1}));
        // Scaling by length over height makes the needle span the gap: 50 high and 75 long gives
        // 1.5. The floor of 1 keeps a zero height out of the division.
        const float height = std::max(w->sizeDelta.y, 1.0f);
        w->Owner().SetLocalScale(tivra::Vec3(1, p.length / height, 1));
    }
    if (tivra::Graphic* glow = PerfectIndicator.TryGet()) {
        const float a = PerfectGlowAlpha(n);
        glow->Owner().SetActive(a >= 0);
        glow->color = tivra::Color(0.75f, 1, 0, std::max(a, 0.0f));
    }
    SetError(n < 0, ErrorAlpha(n));
}

void ExecuteHUD::SetError(bool leftOrRight, float amt) {
    Tint(img_ErrorL, tivra::Color(1, 1, 1, leftOrRight ? amt : 0));
    Tint(img_ErrorR, tivra::Color(1, 1, 1, leftOrRight ? 0 : amt));
}

void ExecuteHUD::PulsePerfectIndicator() {
    perfectTimeAccum = 0;
    if (Tivra3PrimeCommon::SoundPlayer* player = sounds.TryGet()) {
        player->Play(kPerfectIndicatorSound);
    }
}

void ExecuteHUD::ShowPower(float power, ExecuteState state) {
    // This range stands when there is no controller or the pull-to-power curve has no keys.
    float min0 = 0, max0 = 1;
    if (GWorld* w = world.TryGet(); w && w->controller) {
        const auto& keys = w->controller->Tunings().flow.executePullToPowerCurve.Keys();
        if (!keys.empty()) {
            min0 = keys.front().value;
            max0 = keys.back().value;
        }
    }
    if (state == ExecuteState::Idle || state == ExecuteState::ShortPull || state == ExecuteState::InvalidPull) {
        power = min0;
    }
    shownPower = power;
    const PowerLook look = PowerReadout(power, min0, max0);
    if (tivra::Label* text = PowerText.TryGet()) {
        text->SetText(look.text);
        text->color = look.color;
    }
    Tint(img_PowerFullColorize, look.color);
    for (const tivra::Ref<tivra::Graphic>& image : img_PowerColorize) {
        Tint(image, tivra::Lerp(look.color, clr_Zero, 0.66f));
    }
}

void ExecuteHUD::UpdateResult() {
    const GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    if (!c) {
        return;
    }
    const EState state = c->State();
    // lastGameState starts at -1, so the first update with a controller counts as a change. The
    // result is worked out only on a change, from the needle as it stands at that moment.
    if (int(state) != lastGameState) {
        lastGameState = int(state);
        if (state == EState::PreShot || state == EState::LiveShot) {
            Show(pullAreaConcrete, false);
        }
        // A released swing lets the band go: the ball springs back into the pull area.
        if (ResultStateFor(state, 0) >= 2) {
            // The needle of 0 in the test above makes it ask about the state alone: 2 or more
            // means a released swing or a practice swing's result.
            Show(PullLink, false);
            Show(GuideRoot, false);
            if (const PullPad* p = pad.TryGet()) {
                PlaceAt(PullHandle, p->RestPoint());
            }
        }
        const int next = ResultStateFor(state, c->CurrentShotParams().needle);
        // PreShot passing to LiveShot with the needle in the same band gives the same result, so
        // the flash carries on instead of starting again.
        if (next != resultState) {
            if (resultState != 0 && next == 0) {
                AnimEvent_Idled();
            }
            resultState = next;
            resultAge = 0;
            practiceEnded = false;
        }
    }
    resultAge += tivra::Time::DeltaTime();
    // A practice swing's result (good or missed) plays its length, then hands the swing back.
    if ((resultState == 5 || resultState == 6) && !practiceEnded && resultAge >= practiceAnimationSeconds) {
        // The age keeps growing past the limit, so this flag is what limits the event to one per
        // result.
        practiceEnded = true;
        AnimEvent_FinishTutorialMiss();
    }
    // The frame flashes the result and fades: green through the centre, amber near it, red wide or a missed
    // practice swing; at address and elsewhere it stays dark.
    tivra::Color glow = tivra::Color::Clear();
    switch (resultState) {
        case 2:
        case 6:
            glow = clr_Perfect;
            break;
        case 3:
            glow = clr_PowerUnder[1];
            break;
        case 4:
        case 5:
            glow = clr_PowerOver[1];
            break;
        default:
            break;
    }
    glow.a *= std::max(0.0f, 1 - resultAge / 0.9f);
    Tint(resultGlow, glow);
}

void ExecuteHUD::OnStart() {
    OuterEllipse.Recalculate();
    InnerEllipse.Recalculate();
    SetNeedlePosition(0);
}

void ExecuteHUD::OnUpdate() {
    UpdateResult();
    GWorld* w = world.TryGet();
    GameController* c = w ? w->controller.get() : nullptr;
    const PullPad* p = pad.TryGet();
    if (!c || !p) {
        return;
    }
    // The subscription waits for a frame with a controller and a pad. The flag keeps it to one,
    // since a second would play the pulse's sound twice.
    if (!subscribed) {
        // The round says when the needle is about to reach the centre: the perfect arrows pulse then.
        subscribed = true;
        tivra::Ref<ExecuteHUD> self(this);
        c->Delegates().perfectNeedlePredicted.Subscribe([self] {
            if (ExecuteHUD* hud = self.TryGet(); hud && hud->Owner().ActiveInHierarchy()) {
                hud->PulsePerfectIndicator();
            }
        });
    }
    const bool engaged = c->State() == EState::ExecuteEngaged;
    // The controller's execute state is carried over by number, so the two enumerations must keep
    // matching values. Outside ExecuteEngaged it counts as Idle, whatever the controller still
    // holds.
    ExecuteState state = engaged ? ExecuteState(int(c->ExecuteState())) : ExecuteState::Idle;
    if (state != lastExecuteState) {
        lastExecuteState = state;
        executeStateChanged.Raise(state);
    }
    // The pull area's parts follow the pull only while the golfer stands at address.
    if (c->State() == EState::ExecuteIdle || engaged) {
        ShowParts(state);
        PlaceAt(pullAreaConcrete, p->RestPoint());
        PlaceAt(GuideRoot, p->RestPoint());
        PlaceAt(PullHandle, engaged ? c->PullHandleLocation() : p->RestPoint());
        float degrees = 0;
        if (engaged && c->CurrentHole()) {
            degrees = GolfPhysics::CalculateTwistAngle(c->World(), c->CurrentTwist());
        }
        SetTwist(degrees);
    } else if (c->State() == EState::PreShot) {
        // The handle glides back to rest before the golfer strikes.
        PlaceAt(PullHandle, c->PullHandleLocation());
    }
    if (Tivra3PrimeGolf::PullAreaBall* ball = PullAreaBall.TryGet(); ball && ball->Owner().ActiveInHierarchy()) {
        ballRotation = SpinBall(ballRotation, c->CurrentShotParams().spin.y, engaged ? c->CurrentTwist() : 0.0f,
                                tivra::Time::DeltaTime());
        ball->rotation = ballRotation;
    }
    // Over a released swing the needle and the power stay where the release left them.
    const bool released = ResultStateFor(c->State(), 0) >= 2;
    const float n = engaged || released ? c->CurrentNeedle() : 0.0f;
    SetNeedlePosition(n);
    float power = c->CurrentPower();
    // Once the pull is no longer engaged, state is Idle, which would make ShowPower fall back to
    // the curve's first value. Treating PreShot as a valid pull keeps the released power on show.
    if (released && c->State() == EState::PreShot) {
        state = ExecuteState::ValidPull;
    }
    ShowPower(power, state);

    // Read before the clock advances, so a new pulse draws its first frame at full strength, and
    // the arrows go off on the frame that finds the clock at 1. Their alpha already reaches 0 at
    // 0.5 s.
    const bool pulsing = perfectTimeAccum < 1;
    for (const auto* arrow : {&PerfectL, &PerfectR}) {
        if (tivra::Graphic* g = arrow->TryGet()) {
            g->Owner().SetActive(pulsing);
            tivra::Color c = clr_PerfectArrow;
            c.a = std::max(1 - 2 * perfectTimeAccum, 0.0f);
            g->color = c;
        }
    }
    if (pulsing) {
        perfectTimeAccum = std::min(perfectTimeAccum + tivra::Time::DeltaTime(), 1.0f);
    }
}

}  // namespace Tivra3PrimeGolf
