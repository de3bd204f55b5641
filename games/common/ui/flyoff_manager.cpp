/*
 * Sends text labels from a start point to a destination and reports their arrival. TriggerFlyoff
 * builds a spec, takes a label object from the pool or makes one, and Begin registers it as live.
 * OnUpdate then steps the live ones through waiting, moving and, if tuned so, lingering. While
 * that walk runs, `stepping` holds back two things until it is over: the return of ended fly-offs
 * to the pool, and the finish callbacks, which may start new fly-offs.
 */
#include "games/common/ui/flyoff_manager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

using tivra::Vec2;

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The rectangle an object is laid out in: that of its nearest ancestor (or itself) that has one.
const tivra::RectTransform* LayoutRect(const tivra::SceneObject* o) {
    for (; o; o = o->Parent()) {
        if (const auto* rect = o->GetComponent<tivra::RectTransform>()) {
            return rect;
        }
    }
    return nullptr;
}

// Where a child's pivot lands in its parent's rectangle, from its anchors, pivot and offsets.
Vec2 PivotInParent(const tivra::RectTransform& child, const tivra::RectTransform& parent) {
    const tivra::RectF area = parent.Rect();
    const Vec2 a0 = area.Min() + child.anchorMin * area.Size();
    const Vec2 a1 = area.Min() + child.anchorMax * area.Size();
    // With equal anchors the middle term is zero and the pivot sits at the anchor plus the
    // offsets; with stretched anchors it lies the pivot's share of the way between them.
    return a0 + (a1 - a0) * child.pivot + child.anchoredPosition + Vec2(child.Owner().LocalPosition());
}

}  // namespace

// The first entry of a type wins. The result points into the library's own list, so TriggerFlyoff
// copies it into the spec.
const FlyoffTuning* FlyoffTuningLibrary::GetTuning(FlyoffKind type) const {
    for (const FlyoffTuning& t : Flyoffs) {
        if (t.Type == type) {
            return &t;
        }
    }
    return nullptr;
}

// Reuses the most recently returned fly-off and drops entries whose object is gone. Only the
// active flag and the scale are restored here; Begin sets the text, colour and font size again.
Flyoff* FlyoffManager::Take() {
    while (!pool.empty()) {
        tivra::Ref<Flyoff> kept = pool.back();
        pool.pop_back();
        if (Flyoff* f = kept.TryGet()) {
            f->Owner().SetActive(true);
            f->Owner().SetLocalScale(1);
            return f;
        }
    }
    tivra::SceneObject* object = Owner().CreateChild("Flyoff");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    // Anchored to the bottom-left corner, so that anchoredPosition is directly a point counted
    // from there, as ResolvePoint gives for an interface object.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = {220, 64};
    auto* label = object->AddComponent<tivra::Label>();
    label->style.family = family;
    label->style.weight = tivra::FontWeight::Black;
    label->style.size = textSize;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = outline;
    label->effects.shadow = true;
    label->raycastTarget = false;
    auto* flyoff = object->AddComponent<Flyoff>();
    flyoff->txt_Points = tivra::Ref(label);
    flyoff->rectTransformComp = tivra::Ref(rect);
    return flyoff;
}

void FlyoffManager::Register(Flyoff& flyoff) {
    LiveFlyoffs.push_back(tivra::Ref(&flyoff));
}

void FlyoffManager::Unregister(Flyoff& flyoff) {
    std::erase_if(LiveFlyoffs, [&flyoff](const tivra::Ref<Flyoff>& f) { return f.TryGet() == &flyoff; });
}

// The pool does not look for duplicates, so a fly-off may be handed back only once for each run.
void FlyoffManager::Despawn(Flyoff& flyoff) {
    if (tivra::Label* label = flyoff.txt_Points.TryGet()) {
        label->color.a = 1;
    }
    flyoff.Owner().SetActive(false);
    Unregister(flyoff);
    pool.push_back(tivra::Ref(&flyoff));
}

// During the walk the callback waits in the queue that OnUpdate empties; at other times it runs
// before this returns.
void FlyoffManager::Arrived(std::function<void()> finish) {
    if (stepping) {
        arrivals.push_back(std::move(finish));
    } else {
        finish();
    }
}

void FlyoffManager::ResetFlyoffTrackers() {
    usedOffsets.clear();
    openQuadrants.clear();
}

Vec2 FlyoffManager::GetValidRandomOffset() {
    // Keeps the six latest offsets at most, the oldest going first.
    if (usedOffsets.size() >= 6) {
        usedOffsets.erase(usedOffsets.begin());
    }
    // Quadrants are drawn without putting them back, so four draws from a full set start in four
    // different ones before a new set is opened.
    if (openQuadrants.empty()) {
        openQuadrants = {0, 1, 2, 3};
    }
    // Purely a look: the engine's unseeded generator, never a stream of the game's.
    const int at = tivra::UnseededRandom::Range(0, int(openQuadrants.size()));
    const int quadrant = openQuadrants[size_t(at)];
    openQuadrants.erase(openQuadrants.begin() + at);
    const float x = tivra::UnseededRandom::Range(targetRange.x, targetRange.y);
    const float y = tivra::UnseededRandom::Range(targetRange.x, targetRange.y);
    // Quadrants 0 and 1 negate x, 0 and 2 negate y: for x 30 and y 20, quadrant 1 gives (-30, 20).
    Vec2 offset{quadrant < 2 ? -x : x, quadrant % 2 == 0 ? -y : y};
    // Set after x and y are drawn, so the range assigned here first counts in the next call, while
    // the distance already counts in the passes below.
    targetDist = preferredDist;
    targetRange = preferredRange;
    // Pushed away from the recent offsets until a pass moves it no more, at most 200 passes.
    for (int pass = 0; pass < 200; ++pass) {
        Vec2 push{0, 0};
        bool moved = false;
        for (const Vec2& used : usedOffsets) {
            const Vec2 d = offset - used;
            const float distance = std::sqrt(d.x * d.x + d.y * d.y);
            if (distance < targetDist) {
                moved = true;
                // Two equal offsets give no direction to push in, and dividing by their distance
                // would spoil the sum.
                if (distance > 0) {
                    push += d / distance * adjustSpringCurve.Evaluate(distance);
                }
            }
        }
        if (!moved) {
            break;
        }
        // Applied once the whole pass is summed, so the pushes of one pass are all measured from
        // the same point.
        offset += push;
    }
    usedOffsets.push_back(offset);
    return offset;
}

void FlyoffManager::TriggerFlyoff(FlyoffParameters parameters) {
    // An ignored type ends here: no object is taken and its OnFinish is not called.
    if (library.ignored && parameters.Type == *library.ignored) {
        return;
    }
    FlyoffSpec spec;
    if (const FlyoffTuning* tuning = library.GetTuning(parameters.Type)) {
        spec.Tuning = *tuning;
    } else {
        // A type without an entry still flies, on the default tuning.
        spec.Tuning.Type = parameters.Type;
    }
    // Has to be read before the parameters are moved into the spec on the next line.
    spec.StartOffset = parameters.AddRandomStartOffset ? GetValidRandomOffset() : Vec2{0, 0};
    spec.Parameters = std::move(parameters);
    Take()->Begin(*this, std::move(spec));
}

void FlyoffManager::AbortAllFlyoffs(bool finish) {
    // A copy, because Despawn takes entries out of LiveFlyoffs during the loop.
    const std::vector<tivra::Ref<Flyoff>> gone = LiveFlyoffs;
    std::vector<std::function<void()>> told;
    for (const tivra::Ref<Flyoff>& ref : gone) {
        Flyoff* f = ref.TryGet();
        if (!f) {
            continue;
        }
        // A lingering fly-off gave its callback when it arrived, so only those still on their way
        // are collected.
        if (finish && f->State != Flyoff::EState::Lingering && f->State != Flyoff::EState::Finished &&
            f->spec.Parameters.OnFinish) {
            told.push_back(std::move(f->spec.Parameters.OnFinish));
        }
        f->spec.Parameters.OnFinish = nullptr;
        f->State = Flyoff::EState::Finished;
        Despawn(*f);
    }
    LiveFlyoffs.clear();
    // Called last, when the live list is already empty, so that a fly-off started by a callback is
    // not wiped along with the old ones.
    for (std::function<void()>& tell : told) {
        tell();
    }
}

size_t FlyoffManager::LiveCount() const {
    return LiveFlyoffs.size();
}

void FlyoffManager::Play(const std::string& sound) {
    if (!sound.empty() && playSound) {
        playSound(sound);
    }
}

void FlyoffManager::OnUpdate() {
    const float dt = unscaledTime ? tivra::Time::UnscaledDeltaTime() : tivra::Time::DeltaTime();
    stepping = true;
    // The walk goes over a copy, so changes to the live list cannot disturb it; a fly-off added
    // meanwhile takes its first step next frame.
    const std::vector<tivra::Ref<Flyoff>> walk = LiveFlyoffs;
    for (const tivra::Ref<Flyoff>& ref : walk) {
        if (Flyoff* f = ref.TryGet()) {
            f->Step(dt);
        }
    }
    // Cleared before the callbacks run, so that whatever they end is returned to the pool at once
    // and not left for a later walk.
    stepping = false;
    // Ended fly-offs go back before the callbacks are told, so a callback that triggers a new one
    // can reuse their objects.
    for (const tivra::Ref<Flyoff>& ref : walk) {
        if (Flyoff* f = ref.TryGet(); f && f->State == Flyoff::EState::Finished) {
            Despawn(*f);
        }
    }
    std::erase_if(LiveFlyoffs, [](const tivra::Ref<Flyoff>& f) { return !f.TryGet(); });
    // Told after the walk: the score's listeners may start more.
    std::vector<std::function<void()>> told = std::move(arrivals);
    arrivals.clear();
    for (std::function<void()>& finish : told) {
        finish();
    }
}

// ---- one fly-off

void Flyoff::Begin(FlyoffManager& manager, FlyoffSpec flyoffSpec) {
    // The manager and the spec must be in place before StartPoint is asked at the end, as it reads
    // both.
    Mgr = &manager;
    manager.Register(*this);
    spec = std::move(flyoffSpec);
    timeAccum = 0;
    State = EState::Init;
    isSkippingStartDelay = spec.Parameters.SkipStartDelay;
    if (tivra::Label* label = txt_Points.TryGet()) {
        const FlyoffParameters& p = spec.Parameters;
        label->SetText(p.Str);
        // Text without a scalar counts as a gain and keeps the manager's text size; FontSize is
        // read only when there is a scalar.
        const bool loss = p.Scalar && *p.Scalar < 0;
        label->style.color = label->color = loss ? manager.loss : manager.gain;
        float size = manager.textSize;
        if (p.Scalar) {
            if (p.FontSize > 0) {
                size = p.FontSize;
            } else {
                // The points choose the size: more points, a bigger text, rounded halves to even.
                const Vec2 points = manager.pointRangeMinMax, sizes = manager.fontSizeMinMax;
                // For points from 10 to 110 and sizes from 20 to 40, 60 points give a ratio of 0.5
                // and size 30. Scores outside the range take the nearest end. The two ends of the
                // point range must differ, as their difference divides.
                const float ratio = Clamp01((*p.Scalar - points.x) / (points.y - points.x));
                size = std::nearbyint(sizes.x + ratio * (sizes.y - sizes.x));
            }
        }
        label->style.size = size;
        // Kept because Step shrinks the font from this size, not from the one last set.
        startingFontSize = size;
    }
    if (manager.dressFlyoff) {
        manager.dressFlyoff(Owner());
    }
    // Placed now, not at the first step, so that a reused object does not show up where its last
    // flight ended.
    Place(StartPoint() + spec.StartOffset);
}

// Worked out anew at each call, so a start tied to an object or a function is followed while it
// moves.
Vec2 Flyoff::StartPoint() const {
    const FlyoffParameters& p = spec.Parameters;
    // A canvas point start given a function follows the function.
    const EFlyoffPointPattern pattern = p.StartPattern == EFlyoffPointPattern::UIPosition && p.CustomStartPosition
                                            ? EFlyoffPointPattern::CustomPosition
                                            : p.StartPattern;
    return Mgr ? Mgr->ResolvePoint(pattern, p.StartPosition, p.StartTransform, p.CustomStartPosition) : p.StartPosition;
}

// The pattern comes first, then the destination function, then the manager's score target. With
// none of them the fly-off ends at its own start point.
Vec2 Flyoff::Destination() const {
    const FlyoffParameters& p = spec.Parameters;
    if (p.DestPattern && Mgr) {
        if (*p.DestPattern == EFlyoffPointPattern::CustomPosition) {
            throw std::out_of_range("a fly-off's destination is never given by a function");
        }
        return Mgr->ResolvePoint(*p.DestPattern, p.DestPosition, p.DestTransform, nullptr);
    }
    if (p.destination) {
        return p.destination();
    }
    return Mgr && Mgr->scoreTarget ? Mgr->scoreTarget() : StartPoint();
}

Vec2 FlyoffManager::ResolvePoint(EFlyoffPointPattern pattern, Vec2 position,
                                 const tivra::Ref<tivra::SceneObject>& object,
                                 const std::function<Vec2()>& custom) const {
    // Without a conversion function, world x and y are used as canvas points unchanged.
    const auto world = [this](tivra::Vec3 at) { return worldToCanvas ? worldToCanvas(at) : Vec2{at.x, at.y}; };
    switch (pattern) {
        case EFlyoffPointPattern::UIPosition:
            return position;
        case EFlyoffPointPattern::WorldPosition:
            return world(tivra::Vec3(position.x, position.y, 0));
        case EFlyoffPointPattern::WorldTransform: {
            const tivra::SceneObject* o = object.TryGet();
            // If the object is gone, the plain position stands in; the interface case below does
            // the same.
            return o ? world(o->Position()) : position;
        }
        case EFlyoffPointPattern::UITransform: {
            const tivra::SceneObject* o = object.TryGet();
            const auto* rect = o ? o->GetComponent<tivra::RectTransform>() : nullptr;
            const tivra::RectTransform* layer = LayoutRect(&Owner());
            if (!rect || !layer) {
                return position;
            }
            // The object's middle on screen, as a point of the layer from its bottom-left corner.
            const tivra::RectF r = rect->ScreenRect();
            // Taking off the corner turns a point of the layer's local space into one counted from
            // its bottom-left: if Min().x is -270, local x 0 becomes 270.
            return layer->ScreenToLocal(Vec2{r.x + r.width / 2, r.y + r.height / 2}) - layer->Rect().Min();
        }
        case EFlyoffPointPattern::CustomPosition:
            return custom ? custom() : Vec2{0, 0};
    }
    throw std::out_of_range("a fly-off's point is given by an unknown pattern");
}

void Flyoff::Place(Vec2 at) {
    if (tivra::RectTransform* rect = rectTransformComp.TryGet()) {
        rect->anchoredPosition = at;
    }
}

// Moves the carried element by the gap between its pivot and the fly-off's, which leaves its
// anchors and parent alone. It does nothing until both parents have been laid out, since their
// screen matrices are needed.
void Flyoff::Carry() const {
    tivra::SceneObject* carried = spec.Parameters.TransformToCarry.TryGet();
    const tivra::RectTransform* own = rectTransformComp.TryGet();
    if (!carried || !own) {
        return;
    }
    auto* rect = carried->GetComponent<tivra::RectTransform>();
    const tivra::RectTransform* from = LayoutRect(Owner().Parent());
    const tivra::RectTransform* to = LayoutRect(carried->Parent());
    if (!rect || !from || !to || !from->laidOut || !to->laidOut) {
        return;
    }
    // The fly-off's pivot on screen, then in the carried element's parent, as the last layout placed the parents.
    const Vec2 screen = Vec2(from->ScreenMatrix() * tivra::Vec4(PivotInParent(*own, *from), 0, 1));
    rect->anchoredPosition += to->ScreenToLocal(screen) - PivotInParent(*rect, *to);
}

// Moves the callback out and empties the field, so a second call finds nothing and the arrival is
// told once.
void Flyoff::Arrive() {
    if (std::function<void()> finish = std::move(spec.Parameters.OnFinish)) {
        spec.Parameters.OnFinish = nullptr;
        if (Mgr) {
            Mgr->Arrived(std::move(finish));
        } else {
            finish();
        }
    }
}

void Flyoff::End() {
    // Inside the walk this mark is all that is done; OnUpdate looks for it afterwards and despawns
    // the fly-off.
    State = EState::Finished;
    // In the manager's walk it goes once the walk is over; otherwise at once.
    if (Mgr && !Mgr->stepping) {
        Mgr->Despawn(*this);
    }
}

void Flyoff::Linger() {
    // The callback belongs to the arrival, so it does not wait for the fade.
    Arrive();
    State = EState::Lingering;
}

void Flyoff::Finish() {
    Arrive();
    End();
}

// Drops a callback not yet given, so ending this way tells nobody; Abort relies on that.
void Flyoff::LingerFinish() {
    spec.Parameters.OnFinish = nullptr;
    End();
}

void Flyoff::Abort() {
    LingerFinish();
}

// The first states fall through: with no delay, one call plays the start sound, leaves the wait
// and makes the first move. Begin must have run, because the manager is used here without a check.
void Flyoff::Step(float dt) {
    const FlyoffTuning& t = spec.Tuning;
    timeAccum += dt;
    if (State == EState::Init) {
        Mgr->Play(t.StartSound);
        State = EState::StartWait;
    }
    if (State == EState::StartWait) {
        const float delay = isSkippingStartDelay ? 0 : t.MoveStartDelay;
        if (timeAccum < delay) {
            // It follows a start that moves.
            Place(StartPoint() + spec.StartOffset);
            return;
        }
        // The move is timed from zero; time beyond the delay is not carried over.
        timeAccum = 0;
        State = EState::Move;
        Mgr->Play(t.StartMovingSound);
    }
    tivra::Label* label = txt_Points.TryGet();
    if (State == EState::Move) {
        // A duration of 0 gives 1, which puts the fly-off at its destination on the first move.
        const float p = t.Duration > 0 ? timeAccum / t.Duration : 1;
        if (staysInPlace) {
            // It stays where it began.
        } else if (t.MovementPattern == EFlyoffMovementPattern::ToUIElement) {
            const Vec2 s = StartPoint() + spec.StartOffset;
            // Asked again at each step, so a moving target is followed.
            const Vec2 e = Destination();
            const float x = t.LerpXCurve.Empty() ? p : t.LerpXCurve.Evaluate(p);
            const float y = t.LerpYCurve.Empty() ? p : t.LerpYCurve.Evaluate(p);
            const float a = (x + y) / 2;
            // Rises from 0 to 1 at the halfway point and falls back to 0, so the drift bends the
            // path without shifting its ends: a quarter of the way gives 0.5.
            const float bulge = 2 * a <= 1 ? 2 * a : 2 - 2 * a;
            Place(Vec2{s.x + Clamp01(x) * (e.x - s.x), s.y + Clamp01(y) * (e.y - s.y)} + t.DriftVel * bulge);
            if (label && spec.Parameters.FontShrink > 0) {
                // From size 40 with a shrink of 0.5, halfway gives 40 + 0.5 * (20 - 40) = 30.
                label->style.size =
                    startingFontSize + Clamp01(a) * (spec.Parameters.FontShrink * startingFontSize - startingFontSize);
            }
        } else if (t.MovementPattern == EFlyoffMovementPattern::DriftFromWorldPos) {
            if (tivra::RectTransform* rect = rectTransformComp.TryGet()) {
                // Adds to the current position and reads no destination.
                rect->anchoredPosition += t.DriftVel * dt;
            }
        }
        // After the move, so that the carried element gets this step's position.
        Carry();
        // Strictly greater, so even a duration of 0 ends one step after the move began.
        if (timeAccum > t.Duration) {
            Mgr->Play(t.FinishSound);
            if (t.LingerTime > 0) {
                Linger();
            } else {
                Finish();
            }
        }
    } else if (State == EState::Lingering) {
        // It stays where it arrived and fades out over its linger.
        if (label) {
            // The clock still runs from the start of the move: with a duration of 1 and a linger
            // of 0.5, a time of 1.25 gives alpha 0.5.
            label->color.a = 1 - Clamp01((timeAccum - t.Duration) / t.LingerTime);
        }
        if (timeAccum > t.Duration + t.LingerTime) {
            End();
        }
    }
}

}  // namespace Tivra3PrimeCommon
