#include "framework/core/tivra3prime_shader_prewarm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/trail_renderer.h"
#include "engine/render3d/mesh.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/render_quality.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace TivProto {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// ---- The component in the game scene ----

std::vector<Tivra3PrimeShaderPrewarm::Entry> Tivra3PrimeShaderPrewarm::BuildPlan(const std::vector<Entry>& entries) {
    std::vector<Entry> plan = entries;
    std::vector<const void*> seen;
    // Walking from the back keeps the last entry of each material key: keys A, B, A leave B, A.
    // Erasing at i moves only entries already visited, so the indexes still to come stay right.
    // Entries without a material, such as a label with just a font, are all kept.
    for (size_t i = plan.size(); i-- > 0;) {
        if (!plan[i].HasMaterial()) {
            continue;
        }
        const void* key = plan[i].MaterialKey();
        if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
            plan.erase(plan.begin() + std::ptrdiff_t(i));
        } else {
            seen.push_back(key);
        }
    }
    return plan;
}

void Tivra3PrimeShaderPrewarm::OnStart() {
    std::vector<Entry> plan = BuildPlan(entries);
    if (plan.empty()) {
        return;
    }
    // The rig is made in the scene rather than as a child of the owner, so hiding the owner in
    // OnLoadScreenHide does not switch the rig off halfway.
    tivra::SceneObject* rig = Owner().GetScene()->CreateObject("Tivra3PrimeShaderPrewarm_Rig");
    rig->AddComponent<PrewarmRig>()->Init(std::move(plan), proxyViewportSize, renderTime, verboseLogging);
}

void Tivra3PrimeShaderPrewarm::OnLoadScreenHide() {
    if (hideOnLoadScreenHide && Owner().ActiveSelf()) {
        Owner().SetActive(false);
    }
}

// ---- The rig ----

void PrewarmRig::Init(std::vector<Entry> entries, float viewportSize, float time, bool verboseLog) {
    plan = std::move(entries);
    proxyViewportSize = viewportSize;
    renderTime = time;
    verbose = verboseLog;
    // Started last, because Run reads the plan, viewport size, time and logging flag set above.
    Start(Run());
}

tivra::Routine PrewarmRig::Run() {
    try {
        int made = Build();
        if (verbose) {
            tivra::Log::Info("Tivra3PrimeShaderPrewarm: " + std::to_string(made) + " proxies");
        }
    } catch (const std::exception& error) {
        // A proxy that can't be made warms nothing; the rest still do.
        if (verbose) {
            tivra::Log::Info(std::string("Tivra3PrimeShaderPrewarm: ") + error.what());
        }
    }
    co_await tivra::EndOfFrame();
    RenderOnce();
    // Without trails the rig ends after the single render above. With trails it renders until the
    // time is used up: a renderTime of 0.5 with frames of 0.2 goes 0.5, 0.3, 0.1, -0.1, which is
    // three more renders.
    float remaining = trails.empty() ? 0 : renderTime;
    while (remaining > 0) {
        float dt = tivra::Time::DeltaTime();
        remaining -= dt;
        StepTrails(dt);
        co_await tivra::EndOfFrame();
        RenderOnce();
    }
    Teardown();
    tivra::Destroy(&Owner());
}

void PrewarmRig::RenderOnce() {
    // Counts attempts: it goes up even when there is no camera or target, or when drawing throws.
    ++renders;
    tivra::Camera* camera = warmCam.TryGet();
    if (!camera || !warmTarget) {
        return;
    }
    try {
        tivra::Graphics::DrawCameras({camera}, *warmTarget, false);
    } catch (const std::exception&) {
        // ignored: a material that fails to draw has still been tried; nothing else depends on it.
    }
}

void PrewarmRig::StepTrails(float dt) {
    for (const auto& trail : trails) {
        if (tivra::TrailRenderer* t = trail.TryGet()) {
            tivra::SceneObject& o = t->Owner();
            tivra::Vec3 p = o.LocalPosition();
            // A trail has length only if its object moves, so each one is pushed along local x.
            // Scaling by dt makes trailStep a speed per second, whatever the frame rate.
            o.SetLocalPosition({p.x + trailStep * dt, p.y, p.z});
        }
    }
}

std::shared_ptr<tivra::Mesh> PrewarmRig::BuildQuad() {
    auto mesh = std::make_shared<tivra::Mesh>();
    const tivra::Vec3 corners[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const tivra::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        mesh->AddVertex(corners[i], {0, 0, -1}, uvs[i]);
    }
    // Both triangles are wound so that the cross product of their edges points to -z, the same way
    // as the vertex normals and back toward the camera the proxies are placed in front of.
    mesh->AddTriangle(0, 2, 1);
    mesh->AddTriangle(0, 3, 2);
    return mesh;
}

void PrewarmRig::CreateWarmCamera() {
    const tivra::RenderQuality& quality = tivra::RenderQuality::Current();
    // Multisampled as the quality asks, so that the multisampled variants are the ones warmed.
    int samples = quality.antiAliasing >= 2 ? quality.antiAliasing : 1;
    warmTarget = tivra::RenderTexture::Create(Tivra3PrimeShaderPrewarm::kWarmTargetSize,
                                              Tivra3PrimeShaderPrewarm::kWarmTargetSize, samples);
    tivra::SceneObject* object = Owner().CreateChild("WarmCamera");
    float offset = Tivra3PrimeShaderPrewarm::kWarmOriginOffset;
    // Far out on all three axes, away from the origin; the mesh root copies this position, so the
    // world proxies follow the camera there.
    object->SetPosition({offset, offset, offset});
    auto* camera = object->AddComponent<tivra::Camera>();
    // It renders only when asked, into the warm target.
    camera->SetEnabled(false);
    camera->projection = tivra::Camera::Projection::Perspective;
    camera->fieldOfView = 60;
    camera->nearPlane = Tivra3PrimeShaderPrewarm::kWarmNearClip;
    // Leaves room for proxies placed past the shadow distance: a shadow distance of 600 gives
    // 1210, while 150 gives 310 and is raised to 1000.
    camera->farPlane = std::max(2 * quality.shadowDistance + 10, 1000.0f);
    camera->clear = tivra::Camera::Clear::SolidColor;
    camera->background = tivra::Color(0, 0, 0, 1);
    warmCam = camera;
}

int PrewarmRig::Build() {
    // A first pass finds which kinds of proxy are needed, so the mesh root and the canvas are made
    // only when used. A UI entry counts even without a material, since it may be a label.
    bool world = false, interface = false;
    for (const Entry& entry : plan) {
        world = world || (entry.path != Tivra3PrimeShaderPrewarm::DrawPath::UI && entry.HasMaterial());
        interface = interface || entry.path == Tivra3PrimeShaderPrewarm::DrawPath::UI;
    }
    CreateWarmCamera();
    tivra::Camera& camera = *warmCam;
    tivra::SceneObject* meshRoot = nullptr;
    float sizePerUnit = 0;
    bool farAllowed = false;
    if (world) {
        quad = BuildQuad();
        meshRoot = Owner().CreateChild("Mesh");
        // With the camera's own position and rotation, a proxy's local z is its depth in front of
        // the camera.
        meshRoot->SetPosition(camera.Owner().Position());
        meshRoot->SetRotation(camera.Owner().Rotation());
        // Just past the near plane, so that the near proxies are not clipped.
        nearDist = camera.nearPlane + 0.01f;
        // Past the shadow distance but inside the far plane: a shadow distance of 40 with a far
        // plane of 1000 gives 51. If that is not more than twice the near distance, far entries
        // are placed near instead.
        farDist = std::min(tivra::RenderQuality::Current().shadowDistance * 1.25f + 1, camera.farPlane * 0.9f);
        farAllowed = farDist > 2 * nearDist;
        // The height the camera sees, at depth 1 for a perspective one: 60 degrees gives 2 *
        // tan(30 degrees), about 1.155. A viewport size of 0.01 then makes sizePerUnit about
        // 0.0115; the floor keeps a size of zero from collapsing the quads.
        float span = camera.projection == tivra::Camera::Projection::Orthographic
                         ? 2 * camera.orthographicSize
                         : 2 * std::tan(camera.fieldOfView * kPi / 360.0f);
        sizePerUnit = std::max(span * proxyViewportSize, 0.0001f);
    }
    tivra::SceneObject *plain = nullptr, *clipped = nullptr, *masked = nullptr;
    if (interface) {
        BuildCanvas(plain, clipped, masked);
    }

    // w numbers the world proxies and picks their grid cell; n counts proxies of every kind and is
    // the result. A trail entry, quad and trail together, counts once.
    int w = 0, n = 0;
    for (const Entry& entry : plan) {
        tivra::MaterialPtr mat = entry.material;
        tivra::LitMaterialPtr lit = entry.litMaterial;
        if (!entry.enableKeywords.empty()) {
            if (mat) {
                // Keywords are set on a copy, so the entry's own material, which others may share,
                // is unchanged. The temp lists hold the copies until Teardown.
                mat = std::make_shared<tivra::Material>(*mat);
                for (const std::string& keyword : entry.enableKeywords) {
                    if (!keyword.empty()) {
                        mat->SetFloat(keyword, 1);
                    }
                }
                temps.push_back(mat);
            }
            if (lit) {
                lit = std::make_shared<tivra::LitMaterial>(*lit);
                for (const std::string& keyword : entry.enableKeywords) {
                    // Only these two keywords matter to a lit material, and they only switch a
                    // flag on; one already set on the source stays set.
                    lit->unlit = lit->unlit || keyword == "UNLIT";
                    lit->doubleSided = lit->doubleSided || keyword == "DOUBLE_SIDED";
                }
                litTemps.push_back(lit);
            }
        }
        switch (entry.path) {
            case Tivra3PrimeShaderPrewarm::DrawPath::Mesh:
                if (world && entry.HasMaterial()) {
                    AddMeshProxy(meshRoot, entry, mat, lit, w, sizePerUnit, entry.beyondShadowDistance && farAllowed);
                    ++w;
                    ++n;
                }
                break;
            case Tivra3PrimeShaderPrewarm::DrawPath::Trail:
                if (world && entry.HasMaterial()) {
                    // Trails draw with the engine's own shader; the trail's material is warmed on a quad beside it.
                    AddMeshProxy(meshRoot, entry, mat, lit, w, sizePerUnit, false);
                    AddTrailProxy(meshRoot, w, sizePerUnit);
                    ++w;
                    ++n;
                }
                break;
            case Tivra3PrimeShaderPrewarm::DrawPath::UI:
                if (interface) {
                    // The rect mask wins when an entry asks for both masks.
                    tivra::SceneObject* host = entry.underRectMask ? clipped : entry.underStencilMask ? masked : plain;
                    if (tivra::Graphic* graphic = AddUiProxy(host, mat, entry.labelFont, n)) {
                        uiGraphics.emplace_back(graphic);
                        ++n;
                    }
                }
                break;
        }
    }
    return n;
}

void PrewarmRig::AddMeshProxy(tivra::SceneObject* parent, const Entry& entry, const tivra::MaterialPtr& mat,
                              const tivra::LitMaterialPtr& lit, int index, float sizePerUnit,
                              bool beyondShadowDistance) {
    tivra::SceneObject* object = parent->CreateChild("warm_mesh_" + std::to_string(index));
    float d = beyondShadowDistance ? farDist : nearDist;
    // Size grows with depth, so a proxy covers the same share of the view near or far: with
    // sizePerUnit 0.0115, depth 10 gives 0.115 and depth 100 gives 1.15.
    float s = d * sizePerUnit;
    int columns = Tivra3PrimeShaderPrewarm::kGridColumns;
    // Cells are 1.5 sizes apart, leaving half a size between quads; index 0 sits at -2.25 s on
    // both axes.
    object->SetLocalPosition(
        {s * (float(index % columns) - 1.5f) * 1.5f, s * (float(index / columns) - 1.5f) * 1.5f, d});
    object->SetLocalScale({s, s, s});
    // A lit material takes precedence when an entry has both kinds.
    if (lit) {
        auto* renderer = object->AddComponent<tivra::MeshRenderer>();
        renderer->mesh = quad;
        renderer->material = lit;
        renderer->castShadows = false;
    } else if (mat) {
        // A 2D material draws on a white quad of one unit.
        static std::shared_ptr<const tivra::Sprite> white = tivra::Sprite::FromTexture(tivra::Texture::White(), 1);
        auto* renderer = object->AddComponent<tivra::SpriteRenderer>();
        renderer->sprite = white;
        renderer->material = mat;
    }
    (void)entry;
}

void PrewarmRig::AddTrailProxy(tivra::SceneObject* parent, int index, float sizePerUnit) {
    tivra::SceneObject* object = parent->CreateChild("warm_trail_" + std::to_string(index));
    float d = std::max(4 * nearDist, Tivra3PrimeShaderPrewarm::kTrailDepth);
    // Dividing the viewport size back out leaves the visible height at this depth. The trail
    // starts a quarter of that left of centre, and StepTrails carries it to the right.
    float s = sizePerUnit / proxyViewportSize * d;
    object->SetLocalPosition(
        {-0.25f * s, (float(index % Tivra3PrimeShaderPrewarm::kGridColumns) - 1.5f) * 0.2f * s, d});
    auto* trail = object->AddComponent<tivra::TrailRenderer>();
    trail->time = 100;
    trail->minVertexDistance = 0.001f;
    trail->startWidth = trail->endWidth = 0.08f * s;
    trail->emitting = true;
    trails.emplace_back(trail);
}

tivra::Graphic* PrewarmRig::AddUiProxy(tivra::SceneObject* host, const tivra::MaterialPtr& mat, const std::string& font,
                                       int index) {
    if (!host) {
        return nullptr;
    }
    tivra::SceneObject* object = host->CreateChild("warm_ui_" + std::to_string(index));
    auto* rect = object->AddComponent<tivra::RectTransform>();
    float size = Tivra3PrimeShaderPrewarm::kUiGraphicSize;
    rect->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    // A font makes this a text proxy and the material is then not used; one dot is enough to have
    // a glyph drawn.
    if (!font.empty()) {
        auto* label = object->AddComponent<tivra::Label>();
        label->style.family = font;
        label->style.size = 8;
        label->style.wrap = false;
        label->SetText(".");
        return label;
    }
    auto* image = object->AddComponent<tivra::Image>();
    image->material = mat;
    image->raycastTarget = false;
    return image;
}

void PrewarmRig::BuildCanvas(tivra::SceneObject*& plain, tivra::SceneObject*& clipped, tivra::SceneObject*& masked) {
    tivra::SceneObject* canvasObject = Owner().CreateChild("Canvas");
    canvasObject->AddComponent<tivra::RectTransform>();
    auto* canvas = canvasObject->AddComponent<tivra::Canvas>();
    // Beneath every other canvas: the game's own background covers the proxies.
    canvas->sortingOrder = Tivra3PrimeShaderPrewarm::kCanvasSortingOrder;
    float offset = Tivra3PrimeShaderPrewarm::kUiHostOffset;
    auto host = [&](const char* name, tivra::Vec2 at, int mask) {
        tivra::SceneObject* object = canvasObject->CreateChild(name);
        object->AddComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, at, {32, 32});
        // The mask number: 0 is a plain host, 1 masks and shows its own image, 2 masks and hides
        // it. The mask takes its shape from the image, so the image is added with it.
        if (mask > 0) {
            auto* image = object->AddComponent<tivra::Image>();
            image->raycastTarget = false;
            object->AddComponent<tivra::Mask>()->showGraphic = mask == 1;
        }
        return object;
    };
    plain = host("Plain", {-offset, offset}, 0);
    clipped = host("Clipped", {offset, offset}, 1);
    masked = host("Masked", {-offset, -offset}, 2);
}

void PrewarmRig::Teardown() {
    // Runs at the end of Run and again from OnDestroy, which also covers a rig destroyed early;
    // every step here can be repeated without effect.
    if (tivra::Camera* camera = warmCam.TryGet()) {
        camera->target = nullptr;
    }
    warmTarget.reset();
    quad.reset();
    temps.clear();
    litTemps.clear();
    tornDown = true;
}

void PrewarmRig::OnDestroy() {
    Teardown();
}

// ---- Variant collections ----

bool ShaderVariantCollection::WarmUp(const std::vector<std::shared_ptr<tivra::Shader>>& only) const {
    bool all = true;
    // An empty list means the whole collection. A shader outside the collection, or a null one, is
    // passed over and does not make the result false.
    for (const auto& shader : only.empty() ? shaders : only) {
        if (shader && std::find(shaders.begin(), shaders.end(), shader) != shaders.end()) {
            // Program() stands before all, so it is called for each shader even after one has
            // returned 0; the other way round, the first failure would skip the rest.
            all = shader->Program() != 0 && all;
        }
    }
    return all;
}

void ShaderPreWarmer::PreWarmShaders() {
    if (!m_SVC) {
        return;
    }
    tivra::Log::Info("shader count: " + std::to_string(m_SVC->shaders.size()) +
                     ", variant count: " + std::to_string(m_SVC->variantCount));
    m_SVC->WarmUp();
}

void ShaderPreWarmer::PreWarmSelectedShaders(const std::vector<std::shared_ptr<tivra::Shader>>* a_Shaders,
                                             const std::shared_ptr<ShaderVariantCollection>& a_SVC) {
    std::shared_ptr<ShaderVariantCollection> collection = a_SVC ? a_SVC : m_SVC;
    if (!collection) {
        return;
    }
    // A null list falls back to m_Shaders, while a list that is given but empty warms nothing.
    const std::vector<std::shared_ptr<tivra::Shader>>& shaders = a_Shaders ? *a_Shaders : m_Shaders;
    tivra::Log::Info("shader count: " + std::to_string(collection->shaders.size()) +
                     ", variant count: " + std::to_string(collection->variantCount));
    // Only whether there is a setup matters here; its attributes are not used.
    if (!GetSetup()) {
        return;
    }
    // Shaders go in one at a time, as WarmUp would take an empty list for the whole collection.
    for (const auto& shader : shaders) {
        if (shader) {
            collection->WarmUp({shader});
        }
    }
}

std::optional<std::vector<ShaderPreWarmer::VertexAttribute>> ShaderPreWarmer::GetSetup() const {
    switch (m_GAPI) {
        case GraphicsAPI::DX11:
            return std::vector<VertexAttribute>{{"position", 3, 0}, {"texcoord0", 2, 0}, {"normal", 3, 0}};
        case GraphicsAPI::DX12:
        case GraphicsAPI::OPENGL:
        case GraphicsAPI::VULKAN:
        case GraphicsAPI::METAL:
            // An empty list is still a value, so these APIs pass the check in
            // PreWarmSelectedShaders; only an API outside the cases gives nullopt and stops it.
            return std::vector<VertexAttribute>{};
    }
    return std::nullopt;
}

}  // namespace TivProto
