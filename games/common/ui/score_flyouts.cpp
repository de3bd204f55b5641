/*
 * Runs each fly-out from spawn to end. Spawn either adds the points to the newest fly-out or takes
 * a label from the pool, and OnUpdate ages, moves and fades the fly-outs and hands ended labels
 * back through Release. Points reach the score through Give: in Spawn for a fly-out that stays in
 * place, at the end of its flight for one that flies. An ended fly-out is marked by its emptied
 * object reference, and the list is trimmed only after the walk. Listeners may spawn from inside
 * Give, so it is called only when no loop over the live list is running.
 */
#include "games/common/ui/score_flyouts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

namespace {
// A negative number brings its own minus from to_string, and 0 stays a bare "0".
std::string Signed(int points) {
    return points > 0 ? "+" + std::to_string(points) : std::to_string(points);
}
}  // namespace

void ScoreFlyouts::Give(const Flyout& f, int points) {
    if (arrive && f.gives) {
        arrive(points);
    }
}

// A kept label may have been destroyed along with its parent, so dead references are dropped until
// a live one turns up. The scale goes back to 1 because a flight leaves the label shrunk to
// endScale; Spawn resets the text, size and colour, which also undoes a fade.
tivra::SceneObject* ScoreFlyouts::Take() {
    while (!pool.empty()) {
        tivra::Ref<tivra::SceneObject> kept = pool.back();
        pool.pop_back();
        if (tivra::SceneObject* o = kept.TryGet()) {
            o->SetActive(true);
            o->SetLocalScale(1);
            return o;
        }
    }
    return Make();
}

tivra::SceneObject* ScoreFlyouts::Make() {
    tivra::SceneObject* object = Owner().CreateChild("Flyout");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    // Both anchors sit in the layer's bottom-left corner, so anchoredPosition can take canvas
    // points as they are.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = options.size;
    auto* label = object->AddComponent<tivra::Label>();
    label->style.family = options.family;
    label->style.weight = tivra::FontWeight::Black;
    label->style.size = options.textSize;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = options.outline;
    label->effects.shadow = true;
    label->raycastTarget = false;
    return object;
}

void ScoreFlyouts::WarmUp(size_t count) {
    // Calls Make rather than Take, which would empty the pool this loop is filling.
    while (pool.size() < count) {
        tivra::SceneObject* object = Make();
        object->SetActive(false);
        pool.emplace_back(object);
    }
}

void ScoreFlyouts::Release(Flyout& f) {
    if (tivra::SceneObject* o = f.object.TryGet()) {
        o->SetActive(false);
        pool.push_back(f.object);
    }
    // The empty reference is what OnUpdate's erase looks for, so a caller that needs the points
    // afterwards must copy them first.
    f.object = {};
}

tivra::Vec2 ScoreFlyouts::ClearOfRising(tivra::Vec2 at, float width, float height) const {
    // Texts closer than half a line read as one number. Each step up can only meet fly-outs above it, so a row
    // of them settles after a few passes.
    const float gap = height / 2;
    // Two 40-point texts at the same spot: the new one moves to 40 above the other's start, where
    // the distance is no longer below (40 + 40) / 2, so the next pass leaves it there. The pass
    // count is bounded so the loop ends even if the positions never settle.
    for (size_t pass = 0; pass <= flyouts.size(); ++pass) {
        bool moved = false;
        for (const Flyout& f : flyouts) {
            if (!f.object || f.age >= options.riseTime) {
                continue;
            }
            const tivra::Vec2 d = at - f.start;
            if (std::abs(d.x) < (width + f.extent.x) / 2 + gap && std::abs(d.y) < (height + f.extent.y) / 2) {
                at.y = f.start.y + (height + f.extent.y) / 2;
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    return at;
}

void ScoreFlyouts::Spawn(int points, tivra::Vec2 at, bool flies, bool gives, float textScale) {
    Spawn(points, at, flies, gives, FlyoutLook{.textScale = textScale});
}

void ScoreFlyouts::Spawn(int points, tivra::Vec2 at, bool flies, bool gives, const FlyoutLook& look) {
    const float textScale = look.textScale;
    auto text = [this](int p) { return options.text ? options.text(p) : Signed(p); };
    if (points == 0 && !options.showZero) {
        return;
    }
    if (!flyouts.empty()) {
        // Only the newest fly-out can take more points. The distance is measured from where its
        // points were won, since spreading may have lifted its start. A sum of 0 is not merged:
        // +10 followed by -10 shows as two fly-outs.
        Flyout& last = flyouts.back();
        const tivra::Vec2 d = last.from - at;
        if (last.object && last.gives == gives && last.age < options.mergeWindow &&
            glm::dot(d, d) < options.mergeDistance * options.mergeDistance && last.points + points != 0) {
            last.points += points;
            if (auto* label = last.object->GetComponent<tivra::Label>()) {
                label->SetText(text(last.points));
            }
            // The earlier points of a fly-out that stays were given when it spawned, so only the
            // new ones are handed over. One that flies gives the whole sum on arrival.
            if (!last.flies) {
                Give(last, points);
            }
            return;
        }
    }
    tivra::SceneObject* object = Take();
    auto* rect = object->GetComponent<tivra::RectTransform>();
    auto* label = object->GetComponent<tivra::Label>();
    label->SetText(text(points));
    label->style.size = options.textSize * textScale;
    label->style.color = points > 0 ? options.gain : options.loss;
    label->color = label->style.color;
    const tivra::Vec2 from = at;
    tivra::Vec2 extent{0, 0};
    // The text and its size must be set before this, as the width is measured from them.
    if (options.spread) {
        extent = {label->PreferredSize(0).x, label->style.size};
        at = ClearOfRising(at, extent.x, extent.y);
    }
    rect->anchoredPosition = at;
    Flyout f{tivra::Ref<tivra::SceneObject>(object),
             points,
             0,
             at,
             from,
             extent,
             flies,
             gives,
             look.lifeTime < 0 ? options.fadeAfter : look.lifeTime,
             look.fadeOut < 0 ? options.fadeOut : look.fadeOut};
    if (!flies) {
        Give(f, points);
    }
    flyouts.push_back(f);
}

void ScoreFlyouts::Clear(bool give) {
    // The list is moved out first, so fly-outs spawned by a listener during the giving land in the
    // fresh list and survive the clearing.
    std::vector<Flyout> gone = std::move(flyouts);
    flyouts.clear();
    for (Flyout& f : gone) {
        Release(f);
    }
    if (give) {
        for (const Flyout& f : gone) {
            // The others gave their points when they spawned; giving them here would count them
            // twice.
            if (f.flies) {
                Give(f, f.points);
            }
        }
    }
}

void ScoreFlyouts::OnUpdate() {
    // A negative time scale counts as 0, so ages never run backwards.
    const float dt = tivra::Time::UnscaledDeltaTime() * (timeScale ? std::max(0.0f, timeScale()) : 1.0f);
    tivra::Vec2 goal{0, 0};
    if (target) {
        goal = target();
    } else if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        goal = {rect->Rect().width / 2, rect->Rect().height};
    }
    std::vector<std::pair<Flyout, int>> arrived;
    for (Flyout& f : flyouts) {
        tivra::SceneObject* o = f.object.TryGet();
        if (!o) {
            continue;
        }
        f.age += dt;
        auto* rect = o->GetComponent<tivra::RectTransform>();
        const float rise = std::min(f.age, options.riseTime) / options.riseTime;
        tivra::Vec2 at = f.start + tivra::Vec2(0, options.rise * rise);
        if (f.flies && f.age > options.flightStart) {
            // Squaring t makes the flight start slowly and speed up. With the default times, at
            // age 1.175 t is 0.5: the label is a quarter of the way to the goal and its scale is
            // 0.8.
            const float t = std::min(1.0f, (f.age - options.flightStart) / options.flightTime);
            at = at + (goal - at) * (t * t);
            o->SetLocalScale(1 - (1 - options.endScale) * t);
            if (t >= 1) {
                // Copied before Release empties the reference, because the points are given only
                // after the list has been trimmed.
                arrived.emplace_back(f, f.points);
                Release(f);
                continue;
            }
        } else if (!f.flies && f.age > f.lifeTime + f.fadeOut) {
            Release(f);
            continue;
        } else if (!f.flies && f.age > f.lifeTime) {
            // A fadeOut of 0 never reaches this division: the branch above has already released
            // such a fly-out once its age passes lifeTime.
            if (auto* label = o->GetComponent<tivra::Label>()) {
                label->color.a = label->style.color.a * std::max(0.0f, 1 - (f.age - f.lifeTime) / f.fadeOut);
            }
        }
        rect->anchoredPosition = at;
    }
    std::erase_if(flyouts, [](const Flyout& f) { return !f.object; });
    // Given after the walk: the score's listeners may spawn more.
    for (const auto& [f, points] : arrived) {
        Give(f, points);
    }
}

}  // namespace Tivra3PrimeCommon
