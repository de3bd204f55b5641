#include "games/common/ui/flyoff_manager.h"

#include <algorithm>
#include <cmath>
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
    return a0 + (a1 - a0) * child.pivot + child.anchoredPosition + Vec2(child.Owner().LocalPosition());
}

}  // namespace

const FlyoffTuning* FlyoffTuningLibrary::GetTuning(FlyoffKind type) const {
    for (const FlyoffTuning& t : Flyoffs) {
        if (t.Type == type) {
            return &t;
        }
    }
    return nullptr;
}

tivra::SceneObject* FlyoffManager::Take() {
    while (!pool.empty()) {
        tivra::Ref<tivra::SceneObject> kept = pool.back();
        pool.pop_back();
        if (tivra::SceneObject* o = kept.TryGet()) {
            o->SetActive(true);
            o->SetLocalScale(1);
            return o;
        }
    }
    tivra::SceneObject* object = Owner().CreateChild("Flyoff");
    auto* rect = object->AddComponent<tivra::RectTransform>();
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
    return object;
}

void FlyoffManager::Release(Flyoff& f) {
    if (tivra::SceneObject* o = f.object.TryGet()) {
        o->SetActive(false);
        pool.push_back(f.object);
    }
    f.object = {};
}

void FlyoffManager::ResetFlyoffTrackers() {
    usedOffsets.clear();
    openQuadrants.clear();
}

Vec2 FlyoffManager::GetValidRandomOffset() {
    if (usedOffsets.size() >= 6) {
        usedOffsets.erase(usedOffsets.begin());
    }
    if (openQuadrants.empty()) {
        openQuadrants = {0, 1, 2, 3};
    }
    // Purely a look: the engine's unseeded generator, never a stream of the game's.
    const int at = tivra::UnseededRandom::Range(0, int(openQuadrants.size()));
    const int quadrant = openQuadrants[size_t(at)];
    openQuadrants.erase(openQuadrants.begin() + at);
    const float x = tivra::UnseededRandom::Range(targetRange.x, targetRange.y);
    const float y = tivra::UnseededRandom::Range(targetRange.x, targetRange.y);
    Vec2 offset{quadrant < 2 ? -x : x, quadrant % 2 == 0 ? -y : y};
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
                if (distance > 0) {
                    push += d / distance * adjustSpringCurve.Evaluate(distance);
                }
            }
        }
        if (!moved) {
            break;
        }
        offset += push;
    }
    usedOffsets.push_back(offset);
    return offset;
}

void FlyoffManager::TriggerFlyoff(FlyoffParameters parameters) {
    if (library.ignored && parameters.Type == *library.ignored) {
        return;
    }
    Flyoff f;
    const FlyoffTuning* tuning = library.GetTuning(parameters.Type);
    if (tuning) {
        f.tuning = *tuning;
    } else {
        f.tuning.Type = parameters.Type;
    }
    f.startOffset = parameters.AddRandomStartOffset ? GetValidRandomOffset() : Vec2{0, 0};
    f.parameters = std::move(parameters);
    f.object = tivra::Ref(Take());
    if (auto* label = f.object->GetComponent<tivra::Label>()) {
        label->SetText(f.parameters.Str);
        const bool loss = f.parameters.Scalar && *f.parameters.Scalar < 0;
        label->style.color = label->color = loss ? this->loss : gain;
        float size = textSize;
        if (f.parameters.Scalar) {
            if (f.parameters.FontSize > 0) {
                size = f.parameters.FontSize;
            } else {
                // The points choose the size: more points, a bigger text, rounded halves to even.
                const float ratio =
                    Clamp01((*f.parameters.Scalar - pointRangeMinMax.x) / (pointRangeMinMax.y - pointRangeMinMax.x));
                size = std::nearbyint(fontSizeMinMax.x + ratio * (fontSizeMinMax.y - fontSizeMinMax.x));
            }
        }
        label->style.size = size;
        f.startingFontSize = size;
    }
    if (dressFlyoff) {
        dressFlyoff(*f.object);
    }
    Place(f, StartPoint(f) + f.startOffset);
    live.push_back(std::move(f));
}

void FlyoffManager::AbortAllFlyoffs(bool finish) {
    std::vector<Flyoff> gone = std::move(live);
    live.clear();
    for (Flyoff& f : gone) {
        Release(f);
    }
    if (finish) {
        for (Flyoff& f : gone) {
            if (f.state != EState::Lingering && f.state != EState::Finished) {
                Arrive(f);
            }
        }
    }
}

size_t FlyoffManager::LiveCount() const {
    return live.size();
}

Vec2 FlyoffManager::StartPoint(const Flyoff& f) const {
    return f.parameters.CustomStartPosition ? f.parameters.CustomStartPosition() : f.parameters.StartPosition;
}

Vec2 FlyoffManager::Destination(const Flyoff& f) const {
    if (f.parameters.destination) {
        return f.parameters.destination();
    }
    return scoreTarget ? scoreTarget() : StartPoint(f);
}

void FlyoffManager::Place(Flyoff& f, Vec2 at) {
    if (tivra::SceneObject* o = f.object.TryGet()) {
        o->GetComponent<tivra::RectTransform>()->anchoredPosition = at;
    }
}

void FlyoffManager::Carry(const Flyoff& f) {
    tivra::SceneObject* carried = f.parameters.TransformToCarry.TryGet();
    const tivra::SceneObject* flyoff = f.object.TryGet();
    if (!carried || !flyoff) {
        return;
    }
    auto* rect = carried->GetComponent<tivra::RectTransform>();
    const auto* own = flyoff->GetComponent<tivra::RectTransform>();
    const tivra::RectTransform* from = LayoutRect(flyoff->Parent());
    const tivra::RectTransform* to = LayoutRect(carried->Parent());
    if (!rect || !own || !from || !to || !from->laidOut || !to->laidOut) {
        return;
    }
    // The fly-off's pivot on screen, then in the carried element's parent, as the last layout placed the parents.
    const Vec2 screen = Vec2(from->ScreenMatrix() * tivra::Vec4(PivotInParent(*own, *from), 0, 1));
    rect->anchoredPosition += to->ScreenToLocal(screen) - PivotInParent(*rect, *to);
}

void FlyoffManager::Play(const std::string& sound) {
    if (!sound.empty() && playSound) {
        playSound(sound);
    }
}

void FlyoffManager::Arrive(Flyoff& f) {
    if (std::function<void()> finish = std::move(f.parameters.OnFinish)) {
        f.parameters.OnFinish = nullptr;
        finish();
    }
}

void FlyoffManager::OnUpdate() {
    const float dt = unscaledTime ? tivra::Time::UnscaledDeltaTime() : tivra::Time::DeltaTime();
    std::vector<std::function<void()>> arrived;
    for (Flyoff& f : live) {
        tivra::SceneObject* o = f.object.TryGet();
        if (!o) {
            f.state = EState::Finished;
            continue;
        }
        const FlyoffTuning& t = f.tuning;
        f.timeAccum += dt;
        if (f.state == EState::Init) {
            Play(t.StartSound);
            f.state = EState::StartWait;
        }
        if (f.state == EState::StartWait) {
            const float delay = f.parameters.SkipStartDelay ? 0 : t.MoveStartDelay;
            if (f.timeAccum < delay) {
                // It follows a start that moves.
                Place(f, StartPoint(f) + f.startOffset);
                continue;
            }
            f.timeAccum = 0;
            f.state = EState::Move;
            Play(t.StartMovingSound);
        }
        auto* label = o->GetComponent<tivra::Label>();
        if (f.state == EState::Move) {
            const float p = t.Duration > 0 ? f.timeAccum / t.Duration : 1;
            if (t.MovementPattern == EFlyoffMovementPattern::ToUIElement) {
                const Vec2 s = StartPoint(f) + f.startOffset;
                const Vec2 e = Destination(f);
                const float x = t.LerpXCurve.Empty() ? p : t.LerpXCurve.Evaluate(p);
                const float y = t.LerpYCurve.Empty() ? p : t.LerpYCurve.Evaluate(p);
                const float a = (x + y) / 2;
                const float bulge = 2 * a <= 1 ? 2 * a : 2 - 2 * a;
                Place(f, Vec2{s.x + Clamp01(x) * (e.x - s.x), s.y + Clamp01(y) * (e.y - s.y)} + t.DriftVel * bulge);
                if (label && f.parameters.FontShrink > 0) {
                    label->style.size =
                        f.startingFontSize +
                        Clamp01(a) * (f.parameters.FontShrink * f.startingFontSize - f.startingFontSize);
                }
            } else if (t.MovementPattern == EFlyoffMovementPattern::DriftFromWorldPos) {
                if (auto* rect = o->GetComponent<tivra::RectTransform>()) {
                    rect->anchoredPosition += t.DriftVel * dt;
                }
            }
            Carry(f);
            if (f.timeAccum > t.Duration) {
                Play(t.FinishSound);
                if (f.parameters.OnFinish) {
                    arrived.push_back(std::move(f.parameters.OnFinish));
                    f.parameters.OnFinish = nullptr;
                }
                f.state = t.LingerTime > 0 ? EState::Lingering : EState::Finished;
            }
        } else if (f.state == EState::Lingering) {
            // It stays where it arrived and fades out over its linger.
            if (label) {
                const float left = 1 - Clamp01((f.timeAccum - t.Duration) / t.LingerTime);
                label->color.a = left;
            }
            if (f.timeAccum > t.Duration + t.LingerTime) {
                f.state = EState::Finished;
            }
        }
    }
    for (Flyoff& f : live) {
        if (f.state == EState::Finished) {
            if (auto* label = f.object.TryGet() ? f.object->GetComponent<tivra::Label>() : nullptr) {
                label->color.a = 1;
            }
            Release(f);
        }
    }
    std::erase_if(live, [](const Flyoff& f) { return !f.object; });
    // Told after the walk: the score's listeners may start more.
    for (std::function<void()>& finish : arrived) {
        finish();
    }
}

}  // namespace Tivra3PrimeCommon
