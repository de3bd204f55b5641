#include "games/pool/scene/scene_warm_up.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/ball_texture.h"
#include "games/pool/table/table_builder.h"

namespace Tivra3PrimePool {

void SceneWarmUp::OnLoadScreenHide() {
    // The balls' pictures, drawn here rather than in the frame that racks the balls.
    ballPictures.clear();
    for (int id = 0; id < kBallPictures; ++id) {
        ballPictures.push_back(BallTexture(id));
    }
    if (auto found = tivra::Bundles::Find(bundle)) {
        toRead = found->SoundNames();
        soundsToRead = toRead.size();
        std::vector<std::string> ordered;
        for (const std::string& name : readFirst) {
            if (std::find(toRead.begin(), toRead.end(), name) != toRead.end()) {
                ordered.push_back(name);
            }
        }
        for (std::string& name : toRead) {
            if (std::find(readFirst.begin(), readFirst.end(), name) == readFirst.end()) {
                ordered.push_back(std::move(name));
            }
        }
        toRead = std::move(ordered);
        for (std::string& tune : found->MusicNames()) {
            toRead.push_back(std::move(tune));
        }
        read = 0;
        // The first frame after the load makes the sky ready, the warm-up's first case: the reading starts a frame
        // later.
        framesToWait = 1;
    }
    tivra::Camera* c = camera.TryGet();
    tivra::Scene* scene = Owner().GetScene();
    if (!c || !scene) {
        return;
    }
    // The floor as the lamps and the table's shadow light it, drawn unlit with that picture from here on. Its soft
    // highlight is the one seen from above the table, where play looks at it most.
    if (tivra::MeshRenderer* f = floor.TryGet(); f && f->material && !f->material->unlit) {
        tivra::SceneObject& eye = c->Owner();
        const tivra::Vec3 menuPosition = eye.Position();
        eye.SetPosition(kTopEye);
        tivra::TexturePtr light = tivra::World3D::BakeLight(*c, *f, kFloorLight);
        eye.SetPosition(menuPosition);
        if (light) {
            auto baked = std::make_shared<tivra::LitMaterial>(*f->material);
            baked->unlit = true;
            baked->baseColor = tivra::Color::White();
            baked->emissive = tivra::Color::Black();
            baked->texture = std::move(light);
            baked->textureScale = {1, 1};
            baked->textureOffset = {0, 0};
            f->material = std::move(baked);
        }
    }
    tivra::MeshRenderer* clothRenderer = cloth.TryGet();
    if (clothRenderer && clothRenderer->material && !clothRenderer->material->stillLight) {
        clothRenderer->material->stillLight = tivra::World3D::BakeStillLight(*c, *clothRenderer, kClothLight);
    }
    // The load's view draws all of the cloth by the program with the lookup; the cloth's case, the last of those
    // left for the menu's frames, builds the other, and the frame after it gives the cloth its two programs back.
    clothHeld = clothRenderer && clothRenderer->shadowRegions;
    if (clothHeld) {
        clothRenderer->regionsLookedUpWhole = true;
    }
    // Every mesh of the scene, shown or not yet (the cue, the guides, the pocket glows, the lamps over the table).
    // First the sky: the views from above see the floor alone and leave it out, and the break's view is the first
    // to show it.
    std::vector<tivra::WarmCase> cases(1);
    cases[0].sky = true;
    for (tivra::MeshRenderer* r : scene->FindComponents<tivra::MeshRenderer>(true)) {
        if (!clothHeld || r != clothRenderer) {
            cases.push_back(tivra::WarmCase::Of(*r));
        }
    }
    // The balls are racked when play starts: the cue ball stands in for them, solid and faded out of the aim's way,
    // and each other ball for its picture, so that every picture is on the GPU by then (on the coarser sphere: the
    // program and state are the cue ball's).
    for (int id = 0; id <= kBallPictures; ++id) {
        const bool faded = id == kBallPictures;
        tivra::WarmCase ball;
        ball.mesh = id == 0 || faded ? BallMesh() : BallShadowMesh();
        ball.shadowMesh = BallShadowMesh();
        ball.material = BallMaterial(faded ? 0 : id);
        if (faded) {
            ball.material->baseColor.a = 0.5f;
            ball.material->mode = tivra::SurfaceMode::Transparent;
        }
        ball.model =
            glm::translate(tivra::Mat4(1), TableInfo::RackCentre() + tivra::Vec3(0, TableInfo::kBallRadius, 0));
        ball.lightBounds = PlayArea();
        ball.blobShadow = true;
        cases.push_back(ball);
    }
    // The cloth's case last: on a first launch it then has a frame of its own (the balls' cases before it each
    // build their own), where among the first it met the edge filter's first build for the screen.
    if (clothHeld) {
        cases.push_back(tivra::WarmCase::Of(*clothRenderer));
    }
    // The menu's view is made ready now, for the first frames; the rest over the menu's frames, before play.
    tivra::World3D::WarmUp(*c, std::move(cases), tivra::World3D::WarmTiming::CasesOverFrames);
}

void SceneWarmUp::OnUpdate() {
    // The cases are drawn before a frame draws: once none are left (or none were, as without a display), the
    // cloth's program without the lookup is built.
    if (clothHeld && tivra::World3D::PendingWarmCases() == 0) {
        clothHeld = false;
        if (tivra::MeshRenderer* r = cloth.TryGet()) {
            r->regionsLookedUpWhole = false;
        }
    }
    if (read >= toRead.size()) {
        return;
    }
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    auto found = tivra::Bundles::Find(bundle);
    if (!found) {
        toRead.clear();
        return;
    }
    const size_t next = read++;
    try {
        // Decoded once and kept by the bundle, which hands the same clip to whatever plays it.
        if (next < soundsToRead) {
            found->LoadSound(toRead[next]);
        } else {
            found->LoadMusic(toRead[next]);
        }
    } catch (const tivra::BundleError&) {
        // Left for the frame that plays it, which reports it.
    }
}

}  // namespace Tivra3PrimePool
