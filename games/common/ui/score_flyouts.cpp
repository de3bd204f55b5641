#include "games/common/ui/score_flyouts.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeCommon {

namespace {
std::string Signed(int points) {
    return points > 0 ? "+" + std::to_string(points) : std::to_string(points);
}
}  // namespace

void ScoreFlyouts::Give(int points) {
    if (arrive) {
        arrive(points);
    }
}

void ScoreFlyouts::Spawn(int points, tivra::Vec2 at, bool flies) {
    if (points == 0) {
        return;
    }
    if (!flyouts.empty()) {
        Flyout& last = flyouts.back();
        const tivra::Vec2 d = last.start - at;
        if (last.object && last.age < options.mergeWindow &&
            glm::dot(d, d) < options.mergeDistance * options.mergeDistance && last.points + points != 0) {
            last.points += points;
            if (auto* label = last.object->GetComponent<tivra::Label>()) {
                label->SetText(Signed(last.points));
            }
            if (!last.flies) {
                Give(points);
            }
            return;
        }
    }
    tivra::SceneObject* object = Owner().CreateChild("Flyout");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = at;
    rect->sizeDelta = options.size;
    auto* label = object->AddComponent<tivra::Label>();
    label->SetText(Signed(points));
    label->style.family = options.family;
    label->style.weight = tivra::FontWeight::Black;
    label->style.size = options.textSize;
    label->style.align = tivra::TextAlign::Center;
    label->style.valign = tivra::TextVAlign::Middle;
    label->style.color = points > 0 ? options.gain : options.loss;
    label->color = label->style.color;
    label->effects.outlineWidth = 3;
    label->effects.outlineColor = options.outline;
    label->effects.shadow = true;
    label->raycastTarget = false;
    if (!flies) {
        Give(points);
    }
    flyouts.push_back({tivra::Ref<tivra::SceneObject>(object), points, 0, at, flies});
}

void ScoreFlyouts::Clear() {
    for (Flyout& f : flyouts) {
        if (tivra::SceneObject* o = f.object.TryGet()) {
            tivra::Destroy(o);
        }
    }
    flyouts.clear();
}

void ScoreFlyouts::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    tivra::Vec2 goal{0, 0};
    if (target) {
        goal = target();
    } else if (auto* rect = Owner().GetComponent<tivra::RectTransform>()) {
        goal = {rect->Rect().width / 2, rect->Rect().height};
    }
    std::vector<int> arrived;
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
            const float t = std::min(1.0f, (f.age - options.flightStart) / options.flightTime);
            at = at + (goal - at) * (t * t);
            o->SetLocalScale(1 - (1 - options.endScale) * t);
            if (t >= 1) {
                arrived.push_back(f.points);
                tivra::Destroy(o);
                f.object = {};
                continue;
            }
        } else if (!f.flies && f.age > options.fadeAfter) {
            tivra::Destroy(o);
            f.object = {};
            continue;
        }
        rect->anchoredPosition = at;
    }
    std::erase_if(flyouts, [](const Flyout& f) { return !f.object; });
    // Given after the walk: the score's listeners may spawn more.
    for (int points : arrived) {
        Give(points);
    }
}

}  // namespace Tivra3PrimeCommon
