/*
 * Redraws the table's aids from the state of PoolWorld after the frame's updates: nearly all of it
 * is worked out afresh and set on scene objects that already exist, which are shown or hidden as
 * needed. OnLateUpdate leads: it poses the stick, hands the guide and the rings to DrawGuide and
 * DrawTargetRings, then places the markers for turning the cue and for the ball in hand. The rings
 * do carry state from frame to frame, as they fade and pulse, and their lists of balls are filled
 * by the events hooked up in OnStart. An object that isn't set is passed over.
 */
#include "games/pool/ui/table_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/inspect.h"
#include "games/pool/flow/pool_world.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {

using tivra::Vec3;

namespace {

// The shortest turn from a to b, both of unit length. Cross product and 1 + dot make a quaternion
// of the right axis and half the angle once normalized: up to +x gives w 1 and axis (0, 0, -1), a
// quarter turn about z. For opposite vectors both parts vanish, so a half turn about x is
// returned; that fits only an `a` at right angles to x, such as the up vector passed here.
tivra::Quat FromTo(Vec3 a, Vec3 b) {
    const Vec3 axis = glm::cross(a, b);
    const float w = 1 + glm::dot(a, b);
    if (w < 1e-6f) {
        return tivra::Quat(0, 1, 0, 0);
    }
    return glm::normalize(tivra::Quat(w, axis.x, axis.y, axis.z));
}

// Turns local z onto `forward`, which must be neither zero nor parallel to `up`.
tivra::Quat LookRotation(Vec3 forward, Vec3 up) {
    return glm::quatLookAtLH(glm::normalize(forward), up);
}

// Lays a unit-long bar (along its local z) from a to b.
void Bar(tivra::SceneObject* bar, Vec3 a, Vec3 b, float width) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // Ends this close give no direction to normalize, so the bar is hidden instead.
    if (length < 1e-4f) {
        bar->SetActive(false);
        return;
    }
    bar->SetActive(true);
    bar->SetLocalPosition((a + b) * 0.5f);
    bar->SetLocalRotation(LookRotation(d, Vec3(0, 1, 0)));
    // The bar is one unit long and centred between the ends, so its z scale is simply the
    // distance.
    bar->SetLocalScale({width, 1, length});
}

tivra::Color Colour(AimColour c) {
    switch (c) {
        case AimColour::Wrong:
            return {1, 0.22f, 0.28f, 0.95f};
        case AimColour::Target:
            return {0.25f, 0.94f, 1, 0.85f};
        case AimColour::TargetMax:
            return {0.7f, 1, 1, 1};
        case AimColour::Main:
            break;
    }
    // Main ends up here, as would a value the switch doesn't name.
    return {1, 1, 1, 0.8f};
}

// Takes either kind of object, a mesh with a lit material or a sprite, and leaves anything else as
// it is.
void Tint(tivra::SceneObject* o, tivra::Color colour) {
    if (auto* mesh = o->GetComponent<tivra::MeshRenderer>()) {
        if (auto* lit = dynamic_cast<tivra::LitMaterial*>(mesh->material.get())) {
            lit->baseColor = colour;
        }
    }
    if (auto* sprite = o->GetComponent<tivra::SpriteRenderer>()) {
        sprite->color = colour;
    }
}

// Lays a flat sprite on the cloth along a direction: its picture's up runs along `along`.
void LayFlat(tivra::SceneObject* o, Vec3 at, Vec3 along) {
    o->SetLocalPosition(at);
    // Only the level part of `along` counts: (1, 0, 0) gives a yaw of 90 degrees. The right-hand
    // rotation acts first, tipping the picture's up from y to z, and the yaw then swings z round
    // to `along`. Swapped, the two would no longer leave it flat.
    const float yaw = std::atan2(along.x, along.z);
    o->SetLocalRotation(glm::angleAxis(yaw, Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
}

}  // namespace

void TableView::DrawGuide(PoolWorld& w, bool aiming) {
    static const AimDrawing kNone;
    // Off aim, a default-made drawing goes through the same steps, so the objects from the last
    // aim don't need hiding in a separate path.
    const AimDrawing& d = aiming ? w.CurrentAimDrawing() : kNone;
    const AimLineTuning tuning;
    const float y = TableInfo::kBallRadius;
    // The guide is drawn at the height of a resting ball's centre, whatever height its points
    // carry.
    const auto level = [&](Vec3 p) { return Vec3(p.x, y, p.z); };
    const AimGuideLine* lines[] = {&d.main, &d.reflection, &d.target};
    // The order must match `lines`: index i also picks the arrow strip and the shine, whose lists
    // may be shorter than three.
    tivra::SceneObject* bars[] = {aimLine.TryGet(), cueLine.TryGet(), objectLine.TryGet()};
    for (int i = 0; i < 3; ++i) {
        const AimGuideLine& line = *lines[i];
        if (tivra::SceneObject* bar = bars[i]) {
            if (line.shown && line.Length() > 1e-4f) {
                Bar(bar, level(line.from), level(line.to), i == 0 ? 0.006f : 0.005f);
                Tint(bar, Colour(line.colour));
            } else {
                bar->SetActive(false);
            }
        }
        tivra::SceneObject* strip = i < int(arrowStrips.size()) ? arrowStrips[size_t(i)].TryGet() : nullptr;
        tivra::SceneObject* shine = i < int(arrowShines.size()) ? arrowShines[size_t(i)].TryGet() : nullptr;
        const bool arrows = line.shown && line.arrows > 0;
        if (strip) {
            strip->SetActive(arrows);
        }
        if (shine) {
            shine->SetActive(arrows);
        }
        if (!arrows) {
            continue;
        }
        Vec3 u = line.to - line.from;
        u.y = 0;
        // A line too short for a direction falls back to +z, as normalizing zero would give no
        // usable numbers.
        u = glm::length(u) > 1e-6f ? glm::normalize(u) : Vec3(0, 0, 1);
        const tivra::Color c = Colour(line.colour);
        if (strip) {
            // The strip is placed by its middle, so half its length along the line makes it begin
            // at `from`: 0.3 of arrows is centred 0.15 out. It lies a hair above the bar, and the
            // shine a hair above it, so that no two share a plane.
            LayFlat(strip, level(line.from) + u * (line.arrows / 2) + Vec3(0, 0.0004f, 0), u);
            auto* sprite = strip->GetComponent<tivra::SpriteRenderer>();
            sprite->size = {tuning.arrowWidth, line.arrows};
            sprite->color = tivra::Color(c.r, c.g, c.b, c.a * 0.75f);
        }
        if (shine) {
            // The shine runs along the arrows in 0.8 s, brightest in their middle, every 2.5 s. Between its runs
            // nothing on the cloth moves, and the camera keeps its picture.
            const float cycle = std::fmod(float(tivra::Time::FrameCount()) / 60.0f, 2.5f);
            const bool running = cycle < 0.8f;
            shine->SetActive(running);
            if (running) {
                // At 0.2 s into a run t is 0.25: the shine is a quarter of the way along with an
                // alpha of 0.9 * sin(45 degrees), about 0.64. The sine is 0 at both ends, so it
                // neither pops in nor out.
                const float t = cycle / 0.8f;
                LayFlat(shine, level(line.from) + u * (line.arrows * t) + Vec3(0, 0.0008f, 0), u);
                tivra::Color sc = c;
                sc.a = 0.9f * std::sin(t * 3.14159265f);
                shine->GetComponent<tivra::SpriteRenderer>()->color = sc;
            }
        }
    }
    if (tivra::SceneObject* fan = railFan.TryGet()) {
        if (d.railFan.shown && d.railFan.Length() > 1e-4f) {
            const Vec3 a = level(d.railFan.from), b = level(d.railFan.to);
            fan->SetActive(true);
            // Unlike a bar, the fan is placed by its start and stretched from there.
            fan->SetLocalPosition(a);
            fan->SetLocalRotation(LookRotation(b - a, Vec3(0, 1, 0)));
            fan->SetLocalScale({tuning.railFanWidth, 1, glm::length(b - a)});
            Tint(fan, Colour(d.railFan.colour));
        } else {
            fan->SetActive(false);
        }
    }
    if (tivra::SceneObject* g = ghost.TryGet()) {
        g->SetActive(d.ghostShown);
        if (d.ghostShown) {
            g->SetLocalPosition(level(d.ghostAt));
            Tint(g, Colour(d.ghostColour));
        }
    }
    if (tivra::SceneObject* m = targetMarker.TryGet()) {
        m->SetActive(d.markerShown);
        if (d.markerShown) {
            m->SetLocalPosition({d.markerAt.x, 0.0025f, d.markerAt.z});
            Tint(m, Colour(d.markerColour));
        }
    }
}

void TableView::OnStart() {
    if (PoolWorld* w = world.TryGet()) {
        w->tableSO.UnderBallCircleIdsEvent.Add(this, &TableView::OnCircleIds);
        w->tableSO.BallInPocketEvent.Add(this, &TableView::OnBallPocketed);
        w->tableSO.ReturnSpottedBallToTableEvent.Add(this, &TableView::OnBallReturned);
        w->tableSO.ReturnCueBallToTableEvent.Add(this, &TableView::OnBallReturned);
        w->gameParameters.GameStartedEvent.Add(this, [this] {
            // Ball ids come round again in the next game, so a ball dropped in the last one would
            // otherwise be refused its ring.
            circleIds.clear();
            pocketed.clear();
        });
    }
}

void TableView::OnBallPocketed(BallInfo& ball, int) {
    if (std::find(pocketed.begin(), pocketed.end(), ball.id) == pocketed.end()) {
        pocketed.push_back(ball.id);
    }
}

void TableView::OnBallReturned(BallInfo& ball) {
    // An id that isn't in the list changes nothing, so a ball may be returned without having been
    // noted as dropped.
    pocketed.erase(std::remove(pocketed.begin(), pocketed.end(), ball.id), pocketed.end());
}

void TableView::DrawTargetRings(PoolWorld& w, bool aiming) {
    // The sprites' own colours are taken once, before the first tint. Tint overwrites them below,
    // and reading them back would multiply the fade into itself frame after frame.
    if (rings.size() != targetRings.size()) {
        rings.assign(targetRings.size(), RingState{});
        ringColours.clear();
        for (const auto& ref : targetRings) {
            const tivra::SceneObject* ring = ref.TryGet();
            const auto* sprite = ring ? ring->GetComponent<tivra::SpriteRenderer>() : nullptr;
            ringColours.push_back(sprite ? sprite->color : tivra::Color::White());
        }
    }
    // The balls to aim at while the table is still; the one the aim meets, while the player aims and no ball is
    // being placed.
    const bool still = w.State() == FlowState::Gameplay && !w.tableSO.BallsInMoveValue.Value();
    const std::vector<int> onTable = w.ObjectBallsOnTable();
    std::vector<int> wanted;
    // With the balls in motion the list is empty, which is what sends the rings into their fade.
    for (int id : still ? circleIds : std::vector<int>{}) {
        if (std::find(pocketed.begin(), pocketed.end(), id) == pocketed.end() &&
            std::find(onTable.begin(), onTable.end(), id) != onTable.end()) {
            wanted.push_back(id);
        }
    }
    int aimed = -1;
    if (aiming && !w.tableSO.IsBallDraggedValue.Value()) {
        const AimCollision aim = w.CurrentAim();
        aimed = aim.kind == AimCollision::Kind::Ball ? aim.TargetBall : -1;
    }
    const auto held = [&](int id) { return std::find(wanted.begin(), wanted.end(), id) != wanted.end(); };
    // A ball keeps the ring it has; a new one takes the first free ring. When none is free it goes
    // without and is tried again next frame, as rings come free when their fade ends.
    for (int id : wanted) {
        const bool placed = std::any_of(rings.begin(), rings.end(), [&](const RingState& r) { return r.ball == id; });
        if (placed) {
            continue;
        }
        for (RingState& r : rings) {
            if (r.ball < 0) {
                r = RingState{id, 0, 0};
                break;
            }
        }
    }
    const float dt = tivra::Time::DeltaTime();
    // The change of alpha in this frame: 0.02 s of a 0.1 s fade is 0.2, so five such frames do it.
    // A fade time of zero does it in one.
    const float step = timeToChangeAlphaUnderCircle > 0 ? dt / timeToChangeAlphaUnderCircle : 1;
    for (size_t i = 0; i < rings.size(); ++i) {
        RingState& r = rings[i];
        tivra::SceneObject* ring = targetRings[i].TryGet();
        if (r.ball < 0 || !ring) {
            if (ring) {
                ring->SetActive(false);
            }
            continue;
        }
        const bool shown = held(r.ball);
        // The aimed ball's ring fades to 0 but stays bound to its ball, so it comes back with its
        // pulse where it stopped.
        const float target = shown && r.ball != aimed ? 1.0f : 0.0f;
        // The min and max stop at the target, so a long frame can't overshoot it.
        r.alpha = target > r.alpha ? std::min(target, r.alpha + step) : std::max(target, r.alpha - step);
        // Only a ball no longer wanted gives up its ring, and only once the ring is invisible.
        if (!shown && r.alpha <= 0) {
            r.ball = -1;
            ring->SetActive(false);
            continue;
        }
        // The pulse stands still while the aim rests on the ball.
        if (r.ball != aimed) {
            r.pulse += dt;
        }
        ring->SetActive(true);
        // A ring on its way out stays where it was and doesn't follow the rolling ball.
        if (shown) {
            const Vec3 p = w.BallPosition(r.ball);
            ring->SetLocalPosition({p.x, 0.002f, p.z});
        }
        // The wave swings from -1 to 1, which keeps the scale between 1 and 1 + ringPulseGrowth:
        // with 0.12 a new ring starts at 1.06, peaks at 1.12 and never goes below its own size.
        const float wave = ringPulseSeconds > 0 ? std::sin(r.pulse / ringPulseSeconds * 6.2831853f) : 0;
        const float s = 1 + ringPulseGrowth * 0.5f * (1 + wave);
        ring->SetLocalScale({s, s, 1});
        tivra::Color c = ringColours[i];
        c.a *= r.alpha;
        Tint(ring, c);
    }
}

void TableView::OnLateUpdate() {
    PoolWorld* w = world.TryGet();
    if (!w) {
        return;
    }
    // The release counts as aiming, so the guide stays up during the stroke.
    const bool aiming = w->cueVisible && (w->CanShoot() || w->Releasing());
    const Vec3 cueBall = w->BallPosition(0);
    const Vec3 dir = DirectionFromRotation(w->CueRotation());
    // The stick: drawn back with the power, turned and tilted by the spin with its tip on the spin point, and after
    // a release its stroke through the ball, where the ball stood.
    if (tivra::SceneObject* stick = cue.TryGet()) {
        const bool show = w->cueVisible || w->Releasing();
        stick->SetActive(show && w->State() == FlowState::Gameplay);
        if (show) {
            const PoolWorld::StickPose pose = w->Stick();
            const Vec3 side = glm::normalize(glm::cross(dir, Vec3(0, 1, 0)));
            // From the pivot, back along the shot by the ball's radius and the draw, then across
            // and up to the spin point. The stick's origin is its tip, so this is its position as
            // it stands.
            const Vec3 tip = pose.pivot - dir * (TableInfo::kBallRadius + pose.offset) + side * pose.tip.x +
                             Vec3(0, 0.004f + pose.tip.y, 0);
            // The butt rises a little over the rail, as a real cue does, and more for a bottom spin; a side spin
            // turns it about its tip.
            const float yaw = glm::radians(pose.yaw), pitch = glm::radians(pose.pitch);
            // A yaw of 0 points the butt straight back from the shot; a positive one swings it
            // towards `side`. The vector is of unit length, so the height added next acts as a
            // slope: 0.09 alone is a rise of about 5 degrees, and the pitch adds its tangent.
            const Vec3 turned = glm::normalize(-dir * std::cos(yaw) + side * std::sin(yaw));
            const Vec3 along = glm::normalize(turned + Vec3(0, 0.09f + std::tan(pitch), 0));
            stick->SetLocalPosition(tip);
            // The stick's model runs from tip to butt along its local y.
            stick->SetLocalRotation(FromTo(Vec3(0, 1, 0), along));
        }
    }
    // Both are called whether or not the player aims, since they also do the hiding and the
    // fading.
    DrawGuide(*w, aiming);
    DrawTargetRings(*w, aiming);
    if (BallMovementSystem* t = w->table.TryGet()) {
        if (BallInfo* c = t->CueBall()) {
            if (auto* inspectable = c->GetComponent<tivra::Inspectable>()) {
                // The cue ball answers touches only while it is in hand.
                inspectable->takesTouches = w->ballInHand;
            }
        }
    }
    if (tivra::SceneObject* marker = rotationMarker.TryGet()) {
        const bool shown = w->rotationMarkerShown && w->cueVisible && !w->ballInHand;
        marker->SetActive(shown);
        if (shown) {
            // Flat on the cloth round the ball, turned with the cue; mirrored when the cue turns back.
            marker->SetLocalPosition({cueBall.x, 0.003f, cueBall.z});
            marker->SetLocalRotation(glm::angleAxis(glm::radians(w->rotationMarkerRotation), Vec3(0, 1, 0)) *
                                     glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)));
            marker->SetLocalScale({w->rotationMarkerMirrored ? -1.0f : 1.0f, 1, 1});
        }
    }
    // In hand but not being dragged is not yet placing; the grab ring below shows for that.
    const bool placing = w->ballInHand && w->tableSO.IsBallDraggedValue.Value() && !w->GameEnded();
    if (tivra::SceneObject* cross = placementCross.TryGet()) {
        cross->SetActive(placing);
        if (placing) {
            // It turns by frames on the game's clock, so it stands still while the game is paused.
            const double scale = w->timer.TimeScaleValue.Value();
            // Half a degree a frame is a full turn in 720 frames at normal speed; the remainder
            // keeps the angle from growing without end.
            crossAngle = std::fmod(crossAngle + crossDegreesPerFrame * float(scale), 360.0f);
            // Holding the ball resets the pulse, so on letting go the cross starts from its plain
            // size without a jump. A swing then takes about a second.
            crossPulse = w->ballInHandHeld ? 0.0f : crossPulse + tivra::Time::DeltaTime() * float(scale);
            const float s = 1 + (w->ballInHandHeld ? 0.0f : 0.12f * std::sin(crossPulse * 6.0f));
            cross->SetLocalPosition({cueBall.x, 0.004f, cueBall.z});
            // The spin about the picture's own z acts first and the tilt onto the cloth second, so
            // the cross turns within the plane of the cloth.
            cross->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0)) *
                                    glm::angleAxis(glm::radians(crossAngle), Vec3(0, 0, 1)));
            cross->SetLocalScale({s, s, 1});
        }
    }
    if (tivra::SceneObject* area = moveArea.TryGet()) {
        // From the offer on, as the card and the hint under the table name the line the ball stays behind.
        area->SetActive(w->ballInHand && !w->GameEnded() && w->ballInHandArea == MoveAreaType::Initial);
    }
    if (tivra::SceneObject* hand = handRing.TryGet()) {
        // The grab ring offers the ball; once it is picked up the cross takes its place.
        hand->SetActive(w->ballInHand && !placing);
        if (w->ballInHand && !placing) {
            hand->SetLocalPosition({cueBall.x, 0.003f, cueBall.z});
            // The grab indicator is largest fully zoomed out and shrinks as the camera comes in.
            const float zoom = std::clamp(float(w->input.CurrentZoomInputValue.Value()), 0.0f, 1.0f);
            // With the default sizes a zoom of 0 gives 1.2, 0.5 gives 1 and 1 gives 0.8; the clamp
            // keeps the size between the two. The pulse on top runs by frames, about 42 to a
            // swing.
            const float size = grabMaxScale + (grabMinScale - grabMaxScale) * zoom;
            const float s = size * (1 + 0.12f * std::sin(float(tivra::Time::FrameCount()) * 0.15f));
            hand->SetLocalScale({s, s, 1});
        }
    }
}

}  // namespace Tivra3PrimePool
