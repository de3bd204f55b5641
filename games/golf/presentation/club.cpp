/*
 * Draws the bands that follow a swinging club head and ties them to the round's swing events.
 * Fitting gives each club model a club component and, on the tropical skin, two trails, then
 * subscribes it to the controller. A swing's start and the strike each begin a short wait, after
 * which the trails are set from the current shot or stopped. Meanwhile each trail samples its club
 * every late update, ages its points and rebuilds its mesh, so a stopped trail still fades.
 */
#include "games/golf/presentation/club.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/render3d/lit_material.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "games/common/systems/wait_routines.h"
#include "games/golf/course/golf_vector.h"
#include "games/golf/presentation/golf_meshes.h"
#include "games/golf/presentation/golfer.h"

namespace Tivra3PrimeGolf {

SwingTrail* SwingTrail::Build(tivra::SceneObject& parent, const std::string& name) {
    auto material = tivra::LitMaterial::Make(tivra::Color::White(), 0.5f);
    material->unlit = true;
    material->mode = tivra::SurfaceMode::Transparent;
    material->doubleSided = true;
    auto mesh = std::make_shared<tivra::Mesh>();
    mesh->name = name;
    tivra::SceneObject* object = MeshChild(parent, name, mesh, material, false);
    auto* trail = object->AddComponent<SwingTrail>();
    // The component shares this mesh with the drawn object, so rewriting it in Rebuild changes
    // what is shown.
    trail->mesh = mesh;
    return trail;
}

void SwingTrail::SetEmitting(bool on) {
    emitting = on;
}

void SwingTrail::Sample(Vec3 headWorld, Vec3 shaftWorld, float deltaTime) {
    for (Point& p : points) {
        p.age += std::max(deltaTime, 0.0f);
    }
    // Points are laid in order of age, so the oldest is at the front and the loop can stop at the
    // first one still young enough. A time of zero or less drops them all, which also keeps
    // Rebuild from dividing by it.
    while (!points.empty() && (time <= 0 || points.front().age >= time)) {
        points.pop_front();
    }
    if (emitting && time > 0) {
        const Vec3 up = shaftWorld - headWorld;
        // Width and colour are stored with the point, so a later swing's look does not alter
        // points already laid. A shaft point lying on the head has no direction, and world up
        // stands in.
        points.push_back({headWorld, Length(up) > 1e-5f ? Normalized(up) : Vec3(0, 1, 0), 0, startWidth, startColor});
        if (points.size() > kMostPoints) {
            points.pop_front();
        }
    }
    Rebuild();
}

void SwingTrail::Rebuild() {
    if (!mesh) {
        return;
    }
    mesh->positions.clear();
    mesh->normals.clear();
    mesh->uvs.clear();
    mesh->colors.clear();
    mesh->indices.clear();
    // With fewer than two points there is no band; the mesh stays empty and is still marked
    // changed, so the last sliver disappears.
    if (points.size() >= 2) {
        // The band is laid in the trail's own frame, whatever the golfer's stand does.
        const tivra::SceneObject& frame = Owner();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& p = points[i];
            // Falls from 1 when laid to 0 at the end of its time: at age 0.05 of 0.2 it is 0.75,
            // so a 0.2 m width has shrunk to 0.15 m.
            const float left = 1 - std::clamp(p.age / time, 0.0f, 1.0f);
            tivra::Color color = tivra::Lerp(endColor, p.color, left);
            color.a *= left;
            const Vec3 inner = p.head + p.up * (p.width * left);
            // Runs from the previous point to the next; at either end the point itself replaces
            // the missing neighbour.
            const Vec3 along = points[i + 1 < points.size() ? i + 1 : i].head - points[i > 0 ? i - 1 : i].head;
            Vec3 normal = Cross(along, p.up);
            normal = Length(normal) > 1e-6f ? Normalized(normal) : Vec3(0, 0, 1);
            for (const Vec3 at : {p.head, inner}) {
                mesh->positions.push_back(frame.InverseTransformPoint(at));
                mesh->normals.push_back(normal);
                mesh->colors.push_back(color);
            }
        }
        for (uint32_t i = 0; i + 1 < uint32_t(points.size()); ++i) {
            // Each point gave two vertices, head then inner, so the quad goes round its edge: the
            // first is 0, 1, 3, 2.
            const uint32_t v = i * 2;
            mesh->AddQuad(v, v + 1, v + 3, v + 2);
        }
    }
    mesh->Changed();
}

void SwingTrail::OnLateUpdate() {
    const tivra::SceneObject* model = club.TryGet();
    if (!model) {
        return;
    }
    Sample(model->TransformPoint(headPoint), model->TransformPoint(shaftPoint), tivra::Time::DeltaTime());
}

Club::TrailLook Club::LookFor(float power, float needle) {
    // Full power with the needle at exactly 0 gives 1.25 * 0.25 = 0.3125 m and 0.3 s; half power
    // off centre gives 0.2 m and 0.2 s.
    const float width = (needle == 0 ? 1.25f : 1.0f) * (0.15f + (0.25f - 0.15f) * power);
    return {width, 0.1f + (0.3f - 0.1f) * power};
}

void Club::FitTrails(tivra::SceneObject& character, GWorld& world, ESkin skin,
                     const std::function<tivra::Color()>& powerColor) {
    for (int index = 0; index < 5; ++index) {
        tivra::SceneObject* model = character.FindDeep(ClubModelName(index));
        // A model that already has its club is passed over, so fitting again adds no second pair
        // of trails.
        if (!model || model->GetComponent<Club>()) {
            continue;
        }
        tivra::SceneObject* hands = model->Parent();
        // The trails hang beside the swing, so that the band stays where the head passed.
        tivra::SceneObject& holder = hands && hands->Parent() ? *hands->Parent() : character;
        auto* club = model->AddComponent<Club>();
        club->powerColor = powerColor;
        if (skin != ESkin::PN) {
            continue;  // the classic skin's clubs swing without trails
        }
        const Vec3 head = ClubHeadPoint(index);
        const Vec3 shaft(0, head.y * 0.5f, 0);
        SwingTrail* main = SwingTrail::Build(holder, std::string("SwingVFX_") + ClubModelName(index));
        SwingTrail* core = SwingTrail::Build(holder, std::string("SwingVFXCore_") + ClubModelName(index));
        for (SwingTrail* trail : {main, core}) {
            trail->club = tivra::Ref(model);
            trail->headPoint = head;
            trail->shaftPoint = shaft;
        }
        club->swingVFX = tivra::Ref(main);
        club->swingVFXCore = tivra::Ref(core);
        // Comes after the trails are assigned, since Attach turns away a club without its main
        // trail.
        club->Attach(world, skin);
    }
}

void Club::OnCreate() {
    StopTrails();
}

void Club::Attach(GWorld& w, ESkin skin) {
    StopTrails();
    // The attached flag keeps a repeated call from subscribing twice, which would start two waits
    // for each event.
    if (attached || skin != ESkin::PN || !swingVFX.TryGet() || !w.controller) {
        return;
    }
    attached = true;
    world = tivra::Ref(&w);
    const tivra::Ref<Club> self(this);
    w.controller->playerAvatarBeginSwing.Subscribe([self] {
        if (Club* c = self.TryGet()) {
            c->OnBeginSwing();
        }
    });
    w.controller->playerAvatarStrikeBall.Subscribe([self] {
        if (Club* c = self.TryGet()) {
            c->OnCompleteSwing();
        }
    });
}

void Club::OnBeginSwing() {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    // This delay is shorter than the one after the strike, so the stop falls due after the start
    // even if the strike follows at once.
    Start(Tivra3PrimeCommon::Wait(kBeginDelay, [this] { StartTrails(); }));
}

void Club::OnCompleteSwing() {
    if (!Owner().ActiveInHierarchy()) {
        return;
    }
    Start(Tivra3PrimeCommon::Wait(kCompleteDelay, [this] { StopTrails(); }));
}

void Club::StartTrails() {
    const GWorld* w = world.TryGet();
    if (!w || !w->controller || w->controller->State() == EState::Init) {
        return;
    }
    const ShotParams& shot = w->controller->CurrentShotParams();
    const TrailLook look = LookFor(shot.power, shot.needle);
    const tivra::Color color = powerColor ? powerColor() : tivra::Color::White();
    if (SwingTrail* main = swingVFX.TryGet()) {
        // Both ends take the one colour, so the band keeps its hue and fades by alpha and width
        // alone.
        main->startColor = main->endColor = color;
        main->startWidth = look.width;
        main->time = look.time;
        main->SetEmitting(true);
    }
    if (SwingTrail* core = swingVFXCore.TryGet()) {
        // The core keeps its own bright colour.
        core->startWidth = look.width * 0.5f;
        core->time = look.time * 0.7f;
        core->SetEmitting(true);
    }
}

void Club::StopTrails() {
    for (const tivra::Ref<SwingTrail>& ref : {swingVFX, swingVFXCore}) {
        if (SwingTrail* trail = ref.TryGet()) {
            trail->SetEmitting(false);
        }
    }
}

}  // namespace Tivra3PrimeGolf
