/*
 * Filters the given materials down to distinct ones and hangs a small temporary set of objects on
 * the active scene: a root far from the origin, a camera and a grid of quads. The root carries a
 * component that owns the texture and the mesh and waits for the end of the frame to take them
 * down. A failure halfway ends in that same teardown, so both paths release the same things. The
 * warmed flag is the state that outlives the call.
 */
#include "sdk/container/daily_reward_shader_warmer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/render_texture.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Container {

namespace {

// Lives on the warm-up's root: takes it all down at the end of the frame that drew it.
class WarmupTeardown : public tivra::Component {
public:
    std::shared_ptr<tivra::RenderTexture> texture;
    tivra::MeshPtr quad;

    tivra::Routine TearDownAfterDrawing() {
        co_await tivra::EndOfFrame();
        TearDown();
    }
    // Also runs on a half-built root, so the camera may not exist yet. The camera refers to the
    // texture too, hence its target is cleared before the texture is let go.
    void TearDown() {
        if (auto* camera = Owner().GetComponentInChildren<tivra::Camera>()) {
            camera->target.reset();
        }
        texture.reset();
        quad.reset();
        tivra::Destroy(&Owner());
    }
};

tivra::MeshPtr WarmupQuad() {
    auto quad = std::make_shared<tivra::Mesh>();
    quad->name = "DailyRewardWarmupQuad";
    const tivra::Vec3 corners[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const tivra::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        quad->AddVertex(corners[i], {0, 0, -1}, uvs[i]);
    }
    // The winding agrees with the normals: for 0, 2, 1 the cross product of the edges (1, 1, 0)
    // and (1, 0, 0) is (0, 0, -1), the side on which the camera stands.
    quad->AddTriangle(0, 2, 1);
    quad->AddTriangle(0, 3, 2);
    return quad;
}

}  // namespace

void DailyRewardShaderWarmer::WarmUp(const std::vector<tivra::LitMaterialPtr>& materials) {
    if (_warmed) {
        return;
    }
    std::vector<tivra::LitMaterialPtr> distinct;
    for (const auto& m : materials) {
        if (m && std::find(distinct.begin(), distinct.end(), m) == distinct.end()) {
            distinct.push_back(m);
        }
    }
    // Set before the checks below, so a list of nulls or a missing scene uses up the one warm-up
    // as well.
    _warmed = true;
    if (distinct.empty()) {
        return;
    }
    tivra::Scene* scene = tivra::Engine::Get().Scenes().Active();
    if (!scene) {
        return;
    }
    // Declared outside the try so that the catch knows how far the build came and what there is to
    // undo.
    tivra::SceneObject* root = nullptr;
    WarmupTeardown* teardown = nullptr;
    try {
        root = scene->CreateObject("DailyRewardShaderWarmer");
        root->SetPosition({100000, 100000, 100000});
        teardown = root->AddComponent<WarmupTeardown>();
        teardown->texture = tivra::RenderTexture::Create(32, 32);
        tivra::SceneObject* camObject = root->CreateChild("WarmupCam");
        camObject->SetLocalPosition({0, 0, -5});
        auto* camera = camObject->AddComponent<tivra::Camera>();
        camera->projection = tivra::Camera::Projection::Orthographic;
        camera->orthographicSize = 2;
        camera->clear = tivra::Camera::Clear::SolidColor;
        camera->background = tivra::Color(0, 0, 0, 1);
        camera->nearPlane = 0.01f;
        camera->farPlane = 20;
        camera->target = teardown->texture;
        teardown->quad = WarmupQuad();
        int n = int(distinct.size());
        // The side of the smallest square grid that holds n quads. Five materials give g = 3 and
        // half = 1.5, so number 4 lands in column 1, row 1, at (-0.1, -0.1).
        int g = int(std::ceil(std::sqrt(float(n))));
        for (int i = 0; i < n; ++i) {
            tivra::SceneObject* o = root->CreateChild(tivra::Format("warm_{0}", i));
            float half = float(g) / 2;
            o->SetLocalPosition({(float(i % g) - half) * 0.2f, (float(i / g) - half) * 0.2f, 0});
            o->SetLocalScale(0.18f);
            auto* r = o->AddComponent<tivra::MeshRenderer>();
            r->mesh = teardown->quad;
            r->material = distinct[size_t(i)];
            r->castShadows = false;
        }
        // Drawn with this frame, when there is a display to draw; gone at its end either way.
        teardown->Start(teardown->TearDownAfterDrawing());
    } catch (const std::exception& e) {
        tivra::Log::Warning(std::string("[DailyRewardShaderWarmer] Warmup failed (harmless): ") + e.what());
        if (teardown) {
            teardown->TearDown();
        } else if (root) {
            tivra::Destroy(root);
        }
    }
}

}  // namespace Container
