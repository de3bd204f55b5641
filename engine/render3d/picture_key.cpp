// What a screen camera's 3D picture is drawn from, written out in full, so that a frame can tell whether the picture
// it kept is still the one it would draw.
#include <string>

#include "engine/core/byte_key.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gpu.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/renderer.h"
#include "engine/render3d/blob_shadow.h"
#include "engine/render3d/light.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/pass_3d.h"
#include "engine/render3d/render_quality.h"
#include "engine/render3d/world_label.h"
#include "engine/scene/scene_object.h"

namespace tivra::pass3d {

namespace {

// Appends values as their bytes (AppendKey), and what meshes, textures and materials are drawn from.
class KeyWriter {
public:
    explicit KeyWriter(std::string& out) : out(out) {}

    template <typename T>
    KeyWriter& operator<<(const T& value) {
        AppendKey(out, value);
        return *this;
    }
    KeyWriter& operator<<(const TexturePtr& texture) { return *this << (texture ? texture->Revision() : 0); }
    KeyWriter& operator<<(const MeshPtr& mesh) { return *this << (mesh ? mesh->Version() : 0); }
    KeyWriter& operator<<(const Bounds& b) { return *this << b.min << b.max; }
    KeyWriter& operator<<(const LitMaterial& m) {
        return *this << m.baseColor << m.texture << m.textureScale << m.textureOffset << m.metallic << m.roughness
                     << m.emissive << m.rim << m.mode << m.unlit << m.doubleSided << m.receiveShadows << m.stillLight
                     << m.instancing << m.instancedAlone << m.alwaysVertexLights << m.renderQueue << m.holePosition
                     << m.holeRadius << m.depthFade << m.vertexLit << m.vertexLitUnderShadows << m.vertexDiffuse;
    }

private:
    std::string& out;
};

}  // namespace

PictureRecord RecordPicture(const Camera& camera) {
    const State& s = S();
    PictureRecord record;
    // What the camera leaves under its meshes would have to be read from the frame.
    if (camera.clear != Camera::Clear::SolidColor)
        return record;
    // Text in the world is laid out and painted anew each frame.
    for (const WorldLabel* l : s.labels)
        if (l->IsActiveAndEnabled() && Sees(camera, l->Owner()) && !l->text.empty())
            return record;

    std::string& key = record.fixed;
    KeyWriter out(key);
    // The flat renderers drawn in its queues, as they tell what they paint.
    for (Renderer* r : Graphics::Renderers()) {
        if (r->RenderQueue() < 0 || !r->IsActiveAndEnabled() || r->InCanvas() || !Sees(camera, r->Owner()))
            continue;
        out << r << r->Sequence() << r->RenderQueue() << r->sortingOrder << r->Owner().LocalToWorld();
        if (!r->AppendPaintKey(key)) {
            key.clear();
            return record;
        }
    }
    const RectF px = camera.PixelRect();
    out << gpu::Generation() << &camera << camera.ViewProjection() << camera.Owner().Position() << px.x << px.y
        << px.width << px.height << camera.background << camera.cullingMask << camera.depthTextureMode;
    const RenderQuality& q = RenderQuality::Current();
    out << q.shadows << q.shadowResolution << q.shadowDistance << q.antiAliasing << q.edgeSmoothing;
    for (const Environment* e : s.environments) {
        out << e << e->IsActiveAndEnabled() << e->skyLight << e->groundLight << e->ambientIntensity << e->fogColor
            << e->fogStart << e->fogEnd << e->drawSky << e->skyTop << e->skyHorizon << e->skyBottom
            << int(e->ambientMode) << int(e->fogMode) << e->fogDensity << e->cloudColor << e->cloudShadowColor
            << e->cloudOffset;
    }
    bool pointLights = false;
    for (const Light* l : s.lights) {
        out << l << l->IsActiveAndEnabled() << l->type << l->color << l->intensity << l->range << l->castShadows
            << l->shadowStrength << l->cullingMask << l->Owner().LocalToWorld();
        pointLights = pointLights || (l->IsActiveAndEnabled() && l->type == Light::Type::Point);
    }
    // The shadow map as the frame drew it: its view follows the casters' bounds.
    out << s.shadowReady << (s.shadowReady ? s.lightViewProjection : Mat4(0)) << s.shadowSize;
    // Every renderer of the camera's layers that draws, in view or not: those out of view still cast into its
    // shadow map. Those of other layers neither draw nor cast here (an inset camera's own meshes). Where each
    // stands, its tint and its mesh's vertices go apart: a picture that differs from another in those alone
    // differs only in the pixels that such a renderer and its shadow cover. A kept scene depth is copied whole
    // after the opaque queues, so it may come in part from the picture before only if nothing drawn after them
    // writes depth.
    const bool keepsDepth = camera.depthTextureMode == Camera::DepthTextureMode::Depth;
    bool inPart = !pointLights;
    for (const MeshRenderer* r : s.renderers) {
        if (!Drawable(r) || !Sees(camera, r->Owner()))
            continue;
        // Which mesh it is matters apart from what the mesh holds only to the copies drawn together with it.
        const LitMaterial& m = MaterialOf(r);
        out << r << r->Sequence() << r->Owner().layer << (m.instancing ? r->mesh.get() : nullptr) << bool(r->shadowMesh)
            << r->castShadows << r->drawn << r->sortingOrder << r->shadowRegions << r->regionsLookedUpWhole
            << r->lightBounds << m;
        const Mat4 model = r->Owner().LocalToWorld();
        const Mesh& casting = r->shadowMesh ? *r->shadowMesh : *r->mesh;
        record.places.push_back({r, model, r->tint, r->mesh->Version(), r->shadowMesh ? r->shadowMesh->Version() : 0,
                                 r->mesh->LocalBounds().Transformed(model), casting.LocalBounds().Transformed(model)});
        inPart = inPart && !r->shadowRegions &&
                 !(keepsDepth && m.mode == SurfaceMode::Opaque && m.RenderQueue() > kRenderQueueLastOpaque);
    }
    for (const BlobShadow* b : s.blobs) {
        if (!b->IsActiveAndEnabled() || !Sees(camera, b->Owner()))
            continue;
        out << b << b->Owner().layer << b->Owner().LocalToWorld() << b->radius << b->strength << b->groundHeight
            << b->fadeHeight;
    }
    record.inPart = inPart;
    return record;
}

std::string PictureKey(const Camera& camera) {
    PictureRecord record = RecordPicture(camera);
    if (record.fixed.empty())
        return {};
    std::string key = std::move(record.fixed);
    KeyWriter out(key);
    for (const PicturePlace& p : record.places)
        out << p.model << p.tint << p.meshVersion << p.shadowMeshVersion;
    return key;
}

}  // namespace tivra::pass3d
