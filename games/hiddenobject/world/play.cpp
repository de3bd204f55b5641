// The world during play: the frame's clock, camera and movers, taps resolved to one object.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/util/proto_utility.h"
#include "games/common/world/while_alive.h"
#include "games/hiddenobject/world/animated_object.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/input_handler.h"
#include "games/hiddenobject/world/level_view.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeHiddenObject {

using TivProto::ProtoUtility;
using Tivra3PrimeCommon::WhileAlive;

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Projects p onto the line and clamps to the ends: with a = (0, 0, 0), b = (4, 0, 0) and p at x =
// 6 the fraction is 1.5, clamped to 1, so b comes back. A segment without length returns a, which
// avoids dividing by zero.
glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (!(len2 > 0)) {
        return a;
    }
    return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// A tap's priority by the kind of what it met; a tuning without the kind's definition says so and gives 0.
int GetPriorityValue(const Tuning& tuning, PriorityType type) {
    if (tuning.priorityDefinitions.empty()) {
        tivra::Log::Warning("Click priorities not defined");
        return 0;
    }
    // The first definition of a type wins if the tuning lists it twice.
    for (const PriorityDefinition& p : tuning.priorityDefinitions) {
        if (p.Type == type) {
            return p.Value;
        }
    }
    tivra::Log::Warning(std::string("No priority defined for ") + PriorityTypeName(type));
    return 0;
}

}  // namespace

// Runs one frame in a fixed order: the pause flag is set before the clock ticks, the camera logic
// and the mode come next, then movers, power-ups and hints, and last the drops, the camera's
// position and the fish. The second block runs only in play and until the game has ended, while
// drops, camera and fish carry on in every state.
void HiddenWorld::OnUpdate() {
    frameTime = double(tivra::Time::UnscaledDeltaTime());
    const bool playing = flowState == FlowState::GamePlay;
    if (playing && clock) {
        timer.IsGamePaused.SetValue(View().PauseOpen());
        clock->Tick(frameTime);
        if (LevelView* view = levelView.TryGet()) {
            view->SetShaderTime(clock->ShaderTime());
        }
    }
    if (playing && !ended) {
        if (cameraLogic) {
            cameraLogic->Update(frameTime, camera.Forward(), float(double(config->MaxZoom)), camera.yaw);
        }
        mode->Update(frameTime);
        // Wandering objects run on the timer's full scale, bubbles on TimeScale alone and
        // power-ups on the raw frame time, so the three can advance by different amounts in one
        // frame.
        const double moverDelta = frameTime * timer.Scale();
        movingGoalObjects.Update(moverDelta);
        bubbleSystem.Update(frameTime * timer.TimeScale.Value());
        powerUps.Tick(frameTime);
        hints.Update();
    }
    UpdateDrops(frameTime);
    UpdateCamera();
    // The fish swim on the camera's new pose, whatever the state, as long as the level stands.
    movingObjectsHandler.Update(frameTime * timer.Scale());
}

// The rig is the base, to which the camera logic adds its pan and its own offset. Without camera
// logic the camera stands 55 units behind the rig along its view direction.
void HiddenWorld::UpdateCamera() {
    const glm::vec3 local = cameraLogic ? cameraLogic->CameraLocal() : -camera.Forward() * 55.0f;
    const glm::vec3 pan = cameraLogic ? cameraLogic->PanLocal() : glm::vec3(0);
    camera.position = rig + pan + local;
}

// Runs the action after a wait in game time. The scale is passed as a function, not as a number,
// so the wait can follow its changes, and both callbacks go through WhileAlive because the world
// may be gone by the time they are called.
void HiddenWorld::AfterGameTime(double seconds, std::function<void()> action) {
    Start(Tivra3PrimeCommon::Wait(seconds, WhileAlive(this, [](HiddenWorld& w) { return w.timer.TimeScale.Value(); }),
                                  WhileAlive(this, [action](HiddenWorld& w) {
                                      // A continuation that comes after the game has ended is ignored: the game
                                      // ends once.
                                      if (!w.IsGameOver()) {
                                          action();
                                      }
                                  })));
}

void HiddenWorld::Vibrate(Tivra3PrimeAPI::Tivra3VibrationType type) {
    haptics.VibrationEvent.Raise(type);
}

// Tests against the whole play column with a threshold of 0, while taps use the detection bounds
// and the tuned thresholds.
bool HiddenWorld::IsVisibleOnScreen(const SpriteBox& box) const {
    return IsObjectOnScreen(box, camera, ScreenBox::FromCorners({0, 0}, tuning->column), 0);
}

// ---- Movers ----

void HiddenWorld::PopBubbleAtTheEnd(int object) {
    HiddenObject& o = level.objects[size_t(object)];
    // Cleared even when there is no view or the object does not drop, so from here on a tap ranks
    // it by its own kind and not as a bubble.
    o.IsInBubble = false;
    if (LevelView* view = levelView.TryGet()) {
        view->PopBubble(object);
    }
    Drop(object);
}

// Besides being visible, the picture's maximum corner must project into the column, so an object
// cut off at that corner stays where it is. A corner without a screen point counts as outside.
bool HiddenWorld::ShouldDrop(int object) const {
    const SpriteBox box = level.objects[size_t(object)].Box(level.tilt);
    const std::optional<glm::vec2> top = camera.WorldToScreen(box.Local(box.LocalMax()));
    return IsVisibleOnScreen(box) && top && ScreenBox::FromCorners({0, 0}, tuning->column).Contains(*top);
}

void HiddenWorld::Drop(int object) {
    if (!ShouldDrop(object)) {
        return;
    }
    const HiddenObject& o = level.objects[size_t(object)];
    // Down its own leaning axis to the floor.
    const float a = level.tilt * kDegToRad;
    const glm::vec3 up{0, tivra::exact::Cos(a), tivra::exact::Sin(a)};
    ObjectDrop d;
    d.object = object;
    d.start = o.position;
    // With a tilt of 60 degrees up is about (0, 0.5, 0.866), so an object at (3, 2, 5) slides 4
    // units along it to (3, 0, 1.54). When the axis lies flat the division has no answer, and the
    // target is the floor point straight below.
    d.target =
        Approximately(up.y, 0) ? glm::vec3(o.position.x, 0, o.position.z) : o.position - up * (o.position.y / up.y);
    // 4 units at a dropSpeed of 8 take half a second; a speed of 0 or less gives a duration of 0,
    // which lands the object on the next UpdateDrops.
    d.duration = tuning->dropSpeed > 0 ? glm::length(d.target - d.start) / tuning->dropSpeed : 0;
    drops.push_back(d);
}

void HiddenWorld::UpdateDrops(double delta) {
    for (ObjectDrop& d : drops) {
        HiddenObject& o = level.objects[size_t(d.object)];
        d.elapsed += float(delta);
        const float t = d.duration > 0 ? d.elapsed / d.duration : 1;
        if (o.active) {
            o.position = d.start + (d.target - d.start) * Ease(t);
        }
        // Finished drops are marked with -1 and erased after the loop, so the vector does not
        // change while it is walked. An object that went inactive in mid-fall ends its drop
        // without being moved again.
        if (t >= 1 || !o.active) {
            d.duration = -1;
        }
    }
    drops.erase(std::remove_if(drops.begin(), drops.end(), [](const ObjectDrop& d) { return d.duration < 0; }),
                drops.end());
}

// ---- Objects ----

void HiddenWorld::Despawn(int object) {
    level.Despawn(object);
}

// A wrong tap on an object in a bubble removes it at once; any other stays in the level and only
// the view reacts.
void HiddenWorld::HandleWrongObjectClicked(int object) {
    HiddenObject& o = level.objects[size_t(object)];
    if (o.IsInBubble) {
        Despawn(object);
        return;
    }
    if (LevelView* view = levelView.TryGet()) {
        view->Wrong(object);
    }
}

void HiddenWorld::HighlightAndDespawn(int object) {
    HiddenObject& o = level.objects[size_t(object)];
    if (!o.active) {
        return;
    }
    // The collider goes off while active stays set, so the object remains in the level as it
    // shakes and glows.
    o.colliderEnabled = false;
    // A missed goal shakes as a wrong tap does, then stands out in its glow for a moment.
    if (LevelView* view = levelView.TryGet()) {
        view->Wrong(object);
        view->Highlight(object);
    }
}

// ---- Taps ----

PriorityType HiddenWorld::GetPriorityType(ColliderRef collider, const GoalList& goals) const {
    // The order of these tests decides the rank. A prop must return first because its index does
    // not refer to level.objects; after that a power-up in a bubble still ranks as Powerup, but a
    // goal in a bubble ranks as Bubble.
    if (collider.kind == ColliderKind::Prop) {
        return PriorityType::Interactive;
    }
    const HiddenObject& o = level.objects[size_t(collider.index)];
    if (o.ObjectInfo.powerUp != PowerUpKind::None) {
        return PriorityType::Powerup;
    }
    if (o.IsInBubble) {
        return PriorityType::Bubble;
    }
    if (o.ObjectInfo.Id == BONUS_OBJECT_ID) {
        return PriorityType::Treasure;
    }
    const bool goal =
        std::any_of(goals.begin(), goals.end(), [&](const GoalPtr& g) { return g->GoalInfo.Id == o.ObjectInfo.Id; });
    return goal ? PriorityType::Goal : PriorityType::Mistake;
}

// Resolves a tap to at most one thing and passes it on. True means something was hit, a mistake
// included; false means that play is not on or that nothing qualified.
bool HiddenWorld::Tap(glm::vec2 p) {
    if (flowState != FlowState::GamePlay || ended || !mode) {
        return false;
    }
    // The tap's ray reaches the floor, or the tap reaches nothing; the stretch of ray up to the floor is kept.
    glm::vec3 floor{0};
    if (!InputHandler::GetWorldPoint(camera, p, floor)) {
        return false;
    }
    const Ray ray = camera.ScreenRay(p);
    const float radius = cameraSO.IsCameraMoving.Value() ? tuning->movingClickRadius : tuning->defaultClickRadius;
    const GoalList goals = flow.CurrentGoals.Value();
    // What the tap met, of which the highest priority wins, then the nearest to the tap's ray, then the one met later.
    std::vector<ClickedObject> met;
    for (const CastHit& hit : level.SphereCastAll(ray, radius, kInteractableLayer)) {
        const PriorityType type = GetPriorityType(hit.collider, goals);
        // The type has to be known before the visibility test, since mistakes are held to a
        // threshold of their own.
        const float threshold =
            type == PriorityType::Mistake ? tuning->mistakeVisibilityThreshold : tuning->defaultVisibilityThreshold;
        if (!IsObjectOnScreen(level.RendererOf(hit.collider), camera, tuning->areas.DetectionBounds, threshold)) {
            continue;
        }
        // The distance runs from the collider's centre to the nearest point of the ray between its
        // origin and the floor, so the part of the ray beyond the floor never counts.
        met.push_back({hit.collider,
                       glm::length(level.ColliderCentre(hit.collider) -
                                   ClosestOnSegment(ray.origin, floor, level.ColliderCentre(hit.collider))),
                       GetPriorityValue(*tuning, type)});
    }
    const std::optional<ClickedObject> best = ChooseClickedObject(met);
    if (!best) {
        return false;
    }
    if (best->Interactable.kind == ColliderKind::Prop) {
        AnimatedObject(*this, best->Interactable.index).Interact(&input, p);
    } else {
        const int object = best->Interactable.index;
        if (level.objects[size_t(object)].ObjectInfo.powerUp != PowerUpKind::None) {
            input.PowerUpClicked.Raise(object, p);
        } else {
            input.HiddenObjectClicked.Raise(object, p);
        }
    }
    // Raised after the tap has been handled, and only for taps that hit something.
    antiCheat.ObjectClicked.Raise(p);
    return true;
}

// Press and release reach the mode in any flow state, while the click further down is dropped once
// the game is over.
void HiddenWorld::ModeButtonPressed(glm::vec2 at) {
    if (mode) {
        mode->ModeButtonPressed(at);
    }
}

void HiddenWorld::ModeButtonReleased(glm::vec2 at) {
    if (mode) {
        mode->ModeButtonReleased(at);
    }
}

void HiddenWorld::ModeButtonClicked() {
    if (!IsGameOver()) {
        mode->ModeButtonClicked();
    }
}

}  // namespace Tivra3PrimeHiddenObject
