/*
 * Keeps a list of score plates in step with the controller's target events and pins them over
 * their targets on the canvas. `Build` makes the layer, and `Attach` must follow it, since plates
 * are created and destroyed only by the event handlers. Collecting changes just a plate's stored
 * text and state; `OnLateUpdate` copies these to the label and the backing, decides what shows and
 * projects the positions. Targets carry no id here, so an event finds its plate by type and place.
 */
#include "games/golf/ui/target_plates.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/ui/labels.h"
#include "games/golf/ui/aim_touch.h"

namespace Tivra3PrimeGolf {

float TargetPlate::BackgroundAlpha(EState state) {
    switch (state) {
        case EState::Idle:
            return kIdleAlpha;
        case EState::Collected:
            return 1;
    }
    throw std::out_of_range("State");
}

// Matches by type and by ground distance under 0.01, so height plays no part. The plate holds the
// position given to `Bind`; a target reported later from another spot on the ground would find no
// plate.
bool TargetPlate::Is(const RangeTarget& target) const {
    return target.type == type && DistanceXZ(target.position, position) < 0.01f;
}

void TargetPlate::Bind(const RangeTarget& target) {
    position = target.position;
    type = target.type;
    state = EState::Idle;
    // The most it can pay: a target that pays only for a bounce or a rest in it would read 0 by its flight's value.
    const TargetTuning& t = target.tuning;
    // With maxima of 50, 100 and 250 the plate reads "250".
    scoreTxt = tivra::Format("{0:F0}", std::max({t.flythroughValueMax, t.bounceValueMax, t.stopValueMax}));
}

void TargetPlate::Collected(int points) {
    scoreTxt = tivra::Format("{0:F0}", float(points));
    state = EState::Collected;
}

// An empty result means "no change", which differs from false: after the last hole the plates stay
// as the previous state left them.
std::optional<bool> TargetPlateMgr::ShownIn(EState state) {
    switch (state) {
        case EState::Init:
        case EState::Ready:
        case EState::StartScreen:
        case EState::LoadingHole:
            return false;
        case EState::Interhole:
        case EState::PreFini:
        case EState::Fini:
            return std::nullopt;
        default:
            return true;
    }
}

TargetPlateMgr* TargetPlateMgr::Build(tivra::Ui canvas, GWorld& world, tivra::Camera& camera) {
    tivra::Ui layer = canvas.Child("TargetPlates");
    layer.Fill();
    auto* mgr = layer.Object()->AddComponent<TargetPlateMgr>();
    mgr->world = tivra::Ref(&world);
    mgr->camera = tivra::Ref(&camera);
    mgr->layer = tivra::Ref(layer.Object());
    return mgr;
}

void TargetPlateMgr::Attach(GameController& controller) {
    // The callbacks hold a `Ref` rather than `this`, so an event that arrives after the component
    // is gone does nothing.
    tivra::Ref<TargetPlateMgr> self(this);
    controller.targetRegistered.Subscribe([self](const RangeTarget& target) {
        if (TargetPlateMgr* m = self.TryGet()) {
            m->Registered(target);
        }
    });
    controller.targetUnregistered.Subscribe([self](const RangeTarget& target) {
        if (TargetPlateMgr* m = self.TryGet()) {
            m->Unregistered(target);
        }
    });
    controller.targetCollected.Subscribe([self](const RangeTarget& target, int points) {
        if (TargetPlateMgr* m = self.TryGet()) {
            m->Collected(target, points);
        }
    });
}

void TargetPlateMgr::Registered(const RangeTarget& target) {
    tivra::SceneObject* parent = layer.TryGet();
    if (!parent) {
        return;
    }
    TargetPlate plate;
    plate.Bind(target);
    tivra::Ui ui = tivra::Ui(parent).Child(tivra::Format("TargetPlate{0}", plates.size()));
    // Anchored to the layer's lower left corner, which is the origin `OnLateUpdate` measures from;
    // the two must change together.
    ui.At({0, 0}, {0, 0}, {72, 34});
    // The pivot is the middle of the bottom edge, so the plate stands on its projected point.
    ui.Rect().pivot = {0.5f, 0};
    plate.background = ui.Box(tivra::BoxLook{.top = tivra::Color(1, 1, 1, TargetPlate::kIdleAlpha),
                                             .bottom = tivra::Color(1, 1, 1, TargetPlate::kIdleAlpha),
                                             .radius = 14,
                                             .borderWidth = 2,
                                             .border = tivra::Color::Hex(0xffffff, 0.85f),
                                             .shadow = true});
    plate.label = Tivra3PrimeCommon::TextLabel(ui, "ScoreTxt", plate.scoreTxt, 20, tivra::Color::Hex(0x1d3f2a),
                                               tivra::TextAlign::Center);
    plate.root = tivra::Ref(ui.Object());
    // Hidden until `OnLateUpdate` has placed it, or it could be seen in the corner first.
    ui.Object()->SetActive(false);
    plates.push_back(std::move(plate));
}

void TargetPlateMgr::Unregistered(const RangeTarget& target) {
    for (auto it = plates.begin(); it != plates.end(); ++it) {
        if (it->Is(target)) {
            // The scene object goes first, because the list entry holds the reference used to
            // reach it. Erasing invalidates the iterator, so the loop has to end here.
            if (tivra::SceneObject* o = it->root.TryGet()) {
                tivra::Destroy(o);
            }
            plates.erase(it);
            return;
        }
    }
}

void TargetPlateMgr::Collected(const RangeTarget& target, int points) {
    for (TargetPlate& plate : plates) {
        if (plate.Is(target)) {
            plate.Collected(points);
        }
    }
}

void TargetPlateMgr::OnLateUpdate() {
    GWorld* w = world.TryGet();
    const GameController* c = w ? w->controller.get() : nullptr;
    if (c) {
        // This tests whether there is an answer, not whether the answer is true: a false still
        // gets stored, and an empty one leaves `shown` alone.
        if (const std::optional<bool> seen = ShownIn(c->State())) {
            shown = *seen;
        }
    }
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* canvas = Owner().GetComponentInParent<tivra::Canvas>();
    const bool inGame = w && w->interfaceInGame;
    for (TargetPlate& plate : plates) {
        tivra::SceneObject* root = plate.root.TryGet();
        if (!root) {
            continue;
        }
        // Text and opacity are refreshed before the visibility test, so a hidden plate is already
        // up to date when it returns.
        if (tivra::Label* l = plate.label.TryGet()) {
            l->SetText(plate.scoreTxt);
        }
        if (tivra::RoundedBox* b = plate.background.TryGet()) {
            const float alpha = TargetPlate::BackgroundAlpha(plate.state);
            b->look.top.a = b->look.bottom.a = alpha;
        }
        if (!shown || !inGame || !cam || !canvas) {
            root->SetActive(false);
            continue;
        }
        const tivra::Vec3 s = AimTouch::ToScreen(*cam, plate.position + Vec3(0, kPlateHeight, 0));
        // A negative z means the point is behind the camera, where its projection would put the
        // plate at a misleading spot.
        root->SetActive(s.z >= 0);
        const tivra::RectF px = cam->PixelRect();
        const float scale = std::max(canvas->ScaleFactor(), 1e-6f);
        if (auto* rect = root->GetComponent<tivra::RectTransform>()) {
            // Screen pixels become canvas points: with the view starting at 0 and a scale of 2, a
            // point at pixel 960 lands at 480. The floor on the scale avoids dividing by zero.
            rect->anchoredPosition = {(s.x - px.x) / scale, (s.y - px.y) / scale};
        }
    }
}

}  // namespace Tivra3PrimeGolf
