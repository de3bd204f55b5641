#include "engine/gfx/graphics.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <optional>
#include <typeinfo>

#include "engine/core/clock.h"
#include "engine/core/stable_sort.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/gfx/gpu.h"
#include "engine/gfx/material.h"
#include "engine/gfx/render_texture.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/sprite_mask.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"

namespace tivra {
namespace {

// Glyphs made ahead that a frame puts on their pages before it draws, at most: those still being made as the load
// ends are spread over the first frames.
constexpr size_t kGlyphsPlacedAFrame = 24;

struct State {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    struct Overlay {
        int id;
        std::function<void(Painter&)> draw;
        std::function<bool(int, int)> covers;
    };
    std::vector<Overlay> overlays;
    bool lastCovered = false;
    int nextOverlay = 1;
    int lastDrawCalls = 0;
    bool drawing = true;
    uint64_t framesDrawn = 0;
    Graphics::WorldPass world;
    // The pictures of cameras drawn through a material, by camera.
    std::vector<std::pair<Camera*, std::shared_ptr<RenderTexture>>> postPictures;
    // What WarmUpAlso asked for: a material and a picture it draws later.
    std::vector<std::pair<std::weak_ptr<Material>, std::weak_ptr<Texture>>> laterMaterials;
};
State& S() {
    static State state;
    return state;
}

template <typename T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

struct SortKey {
    int groupLayer, groupOrder;
    uint64_t groupSeq;
    int layer, order;
    float z;
    uint64_t seq;
};

float DistanceAlong(Vec3 position, Vec3 axis) {
    if (axis == Vec3(0, 0, 1))
        return position.z;
    return position.x * axis.x + position.y * axis.y + position.z * axis.z;
}

// `groups`: whether any sorting group exists, so that one may stand above the renderer.
SortKey KeyOf(Renderer* r, Vec3 axis, bool groups) {
    SortKey key{0, 0, 0, r->sortingLayer, r->sortingOrder, DistanceAlong(r->Owner().Position(), axis), r->Sequence()};
    // A distance that is not a number would leave the order undefined; such a renderer sorts as if at 0.
    if (std::isnan(key.z))
        key.z = 0;
    if (!groups) {
        key.groupLayer = r->sortingLayer;
        key.groupOrder = r->sortingOrder;
        return key;
    }
    // The outermost sorting group decides first.
    for (SceneObject* at = r->Owner().Parent(); at; at = at->Parent())
        if (auto* g = at->GetComponent<SortingGroup>(); g && g->IsActiveAndEnabled()) {
            key.groupLayer = g->sortingLayer;
            key.groupOrder = g->sortingOrder;
            key.groupSeq = at->Id().slot;
        }
    if (auto* own = r->Owner().GetComponent<SortingGroup>(); own && own->IsActiveAndEnabled() && key.groupSeq == 0) {
        key.groupLayer = own->sortingLayer;
        key.groupOrder = own->sortingOrder;
        key.groupSeq = r->Owner().Id().slot;
    }
    if (key.groupSeq == 0) {
        key.groupLayer = r->sortingLayer;
        key.groupOrder = r->sortingOrder;
    }
    return key;
}

bool Before(const SortKey& a, const SortKey& b) {
    if (a.groupLayer != b.groupLayer)
        return a.groupLayer < b.groupLayer;
    if (a.groupOrder != b.groupOrder)
        return a.groupOrder < b.groupOrder;
    if (a.groupSeq != b.groupSeq)
        return a.groupSeq < b.groupSeq;
    if (a.layer != b.layer)
        return a.layer < b.layer;
    if (a.order != b.order)
        return a.order < b.order;
    if (a.z != b.z)
        return a.z > b.z;  // farther first
    return a.seq < b.seq;
}

// The renderers the camera draws, in drawing order, of those that `keep` keeps: it is asked before they are sorted.
template <typename Keep>
std::vector<Renderer*> SortedIf(const Camera& camera, Keep keep) {
    std::vector<std::pair<SortKey, Renderer*>> keyed;
    keyed.reserve(S().renderers.size());
    const bool groups = SortingGroup::Count() > 0;
    for (Renderer* r : S().renderers) {
        if (!r->IsActiveAndEnabled() || r->InCanvas())
            continue;
        int layer = r->Owner().layer;
        if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer)) || !keep(*r))
            continue;
        keyed.emplace_back(KeyOf(r, camera.sortAxis, groups), r);
    }
    // The keys end in each renderer's own sequence, which no two share, so a plain sort gives the stable order.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return Before(a.first, b.first); });
    std::vector<Renderer*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed)
        out.push_back(k.second);
    return out;
}

// Whether a plain sprite lies wholly outside what the camera sees, so that painting it would draw nothing: it
// paints its bounds' quad where the default shader leaves it. Other renderers may paint beyond their bounds.
bool OutOfView(Renderer& r, const Mat4& viewProjection) {
    if (typeid(r) != typeid(SpriteRenderer))
        return false;
    const auto& sprite = static_cast<SpriteRenderer&>(r);
    if (sprite.material && sprite.material->GetShader() != Shader::Default())
        return false;
    RectF bounds;
    return sprite.LocalBounds(bounds) && !sprite.IsVisibleTo(viewProjection);
}

// One camera's pass: into its own target, or into `screen` (the frame, or a picture of it). A camera of the screen
// draws its pixel rectangle `scale` times as large (the warm-up's small picture of the frame).
// A box of whole pixels on the screen: x, y from the bottom left, width, height.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};

// `cleared`: the frame already holds the camera's clear over its box.
void DrawCamera(Camera& cameraRef, unsigned screen, Painter& painter, float time, float scale = 1,
                const PixelBox* within = nullptr, bool cleared = false);

std::shared_ptr<RenderTexture> PostPicture(Camera* camera, int width, int height) {
    for (auto& [owner, picture] : S().postPictures)
        if (owner == camera) {
            if (picture->Width() != width || picture->Height() != height)
                picture = RenderTexture::Create(width, height);
            return picture;
        }
    S().postPictures.emplace_back(camera, RenderTexture::Create(width, height));
    return S().postPictures.back().second;
}

// A camera drawn through a material: into its picture as a camera of that picture, then the picture onto the
// screen's part of the camera.
void DrawThroughMaterial(Camera& camera, unsigned screen, Painter& painter, float time, RectF px) {
    int cw = int(px.width), ch = int(px.height);
    if (cw <= 0 || ch <= 0)
        return;
    std::shared_ptr<RenderTexture> picture = PostPicture(&camera, cw, ch);
    RectF viewport = camera.viewport;
    camera.target = picture;
    camera.viewport = {0, 0, 1, 1};
    struct Restore {
        Camera& camera;
        RectF viewport;
        ~Restore() {
            camera.target = nullptr;
            camera.viewport = viewport;
        }
    } restore{camera, viewport};
    DrawCamera(camera, screen, painter, time);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(int(px.x), int(px.y), cw, ch);
    glEnable(GL_SCISSOR_TEST);
    glScissor(int(px.x), int(px.y), cw, ch);
    painter.Begin(glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f), time);
    auto whole = Sprite::FromTexture(picture->GetTexture(), float(cw));
    SpriteMeshOptions options;
    options.unitsPerPixel = 1.0f / float(cw);
    PaintSprite(painter, *whole, {0, 0, 1, 1}, Mat4(1), Color::White(), options, camera.postMaterial.get());
    painter.End();
    glDisable(GL_SCISSOR_TEST);
}

void DrawCamera(Camera& cameraRef, unsigned screen, Painter& painter, float time, float scale, const PixelBox* within,
                bool cleared) {
    Camera* camera = &cameraRef;
    RectF px = camera->PixelRect();
    if (!camera->target && scale != 1)
        px = {px.x * scale, px.y * scale, px.width * scale, px.height * scale};
    if (camera->postMaterial && !camera->target) {
        DrawThroughMaterial(*camera, screen, painter, time, px);
        return;
    }
    if (S().world.prepare)
        S().world.prepare(*camera);
    if (camera->target) {
        if (!camera->target->Bind())
            return;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
    }
    int x = int(px.x), y = int(px.y), cw = int(px.width), ch = int(px.height);
    if (cw <= 0 || ch <= 0)
        return;
    glViewport(x, y, cw, ch);
    glEnable(GL_SCISSOR_TEST);
    if (within)
        glScissor(within->x, within->y, within->w, within->h);
    else
        glScissor(x, y, cw, ch);
    if (camera->clear == Camera::Clear::SolidColor && !cleared) {
        glClearColor(camera->background.r, camera->background.g, camera->background.b, camera->background.a);
        // A clear inside a scissor box draws with the driver's own code, built on first use.
        gpu::DriverScope driverCalls;
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    if (S().world.draw)
        S().world.draw(*camera);
    const Mat4 viewProjection = camera->ViewProjection();
    painter.Begin(viewProjection, time);
    // A run of renderers seen only inside the masks draws within the masks' shapes, written once for the run.
    std::vector<SpriteMask*> masks = SpriteMask::SeenBy(*camera);
    auto maskShapes = [&masks](Painter& p) {
        for (SpriteMask* mask : masks)
            mask->PaintShape(p);
    };
    bool masking = false;
    // The 3D pass drew those that asked for a render queue of its own; what lies out of view is left out before
    // the sort.
    const bool world = bool(S().world.draw);
    for (Renderer* r : SortedIf(
             *camera, [&](Renderer& r) { return !(world && r.RenderQueue() >= 0) && !OutOfView(r, viewProjection); })) {
        bool inside = r->maskInteraction == MaskInteraction::VisibleInsideMask;
        if (inside && masks.empty())
            continue;
        // The shapes are written once for the pass: the runs drawn outside them only pause their test.
        if (inside && !masking) {
            painter.PushMask(maskShapes);
            masking = true;
        } else if (inside) {
            painter.ResumeMasks();
        } else if (masking) {
            painter.PauseMasks();
        }
        PaintContext context;
        context.matrix = r->Owner().LocalToWorld();
        r->Paint(painter, context);
    }
    if (masking)
        painter.PopMask(maskShapes);  // resumes them first, to wipe what was written
    painter.End();
    glDisable(GL_SCISSOR_TEST);
    if (camera->target)
        camera->target->Resolve();
}

// Overlays from `first` on, in canvas space of w x h pixels over the bound viewport.
void DrawOverlays(Painter& painter, int w, int h, float time, size_t first = 0) {
    if (S().overlays.size() <= first)
        return;
    painter.Begin(glm::ortho(0.0f, float(w), 0.0f, float(h), -1000.0f, 1000.0f), time);
    auto overlays = S().overlays;
    for (size_t i = first; i < overlays.size(); ++i)
        overlays[i].draw(painter);
    painter.End();
}

// The last overlay that hides the whole screen, or none.
std::optional<size_t> CoveringOverlay(int w, int h) {
    std::optional<size_t> found;
    for (size_t i = 0; i < S().overlays.size(); ++i)
        if (S().overlays[i].covers && S().overlays[i].covers(w, h))
            found = i;
    return found;
}

// Clears the bound picture to the background, scissor off, and lets the 3D pass begin its frame. `clear` false
// leaves the pixels to a camera that clears every one of them first; `as` clears them to that camera's background.
void BeginPicture(bool clear = true, const Camera* as = nullptr) {
    glDisable(GL_SCISSOR_TEST);
    if (as)
        glClearColor(as->background.r, as->background.g, as->background.b, as->background.a);
    else
        glClearColor(Graphics::clearColor.r, Graphics::clearColor.g, Graphics::clearColor.b, 1);
    glClearStencil(0);
    if (clear)
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (S().world.beginFrame)
        S().world.beginFrame();
}

PixelBox ScreenBox(const Camera& camera) {
    RectF px = camera.PixelRect();
    return {int(px.x), int(px.y), int(px.width), int(px.height)};
}

// The parts of the screen camera `cameras[at]` that stay in view: a later camera of the screen that clears its own
// box overwrites every pixel drawn there before it, so what this one draws there is never seen. Empty when all of
// it is hidden; the whole box when nothing is or when the camera must draw whole (a picture of its own to fill,
// one drawn through a material, or anything of the 3D pass, which leaves its depth for the cameras after and whose
// edge filter writes the whole box).
std::vector<PixelBox> ShownParts(const std::vector<Camera*>& cameras, size_t at, bool (*showsWorld)(Camera&)) {
    Camera& camera = *cameras[at];
    const PixelBox box = ScreenBox(camera);
    if (camera.target || camera.postMaterial || showsWorld(camera) || box.w <= 0 || box.h <= 0)
        return {box};
    // The later clearing camera that hides the most of this one.
    PixelBox hidden;
    long hiddenArea = 0;
    for (size_t k = at + 1; k < cameras.size(); ++k) {
        const Camera& later = *cameras[k];
        if (later.target || later.postMaterial || later.clear != Camera::Clear::SolidColor)
            continue;
        const PixelBox b = ScreenBox(later);
        const int x0 = std::max(box.x, b.x), y0 = std::max(box.y, b.y);
        const int x1 = std::min(box.x + box.w, b.x + b.w), y1 = std::min(box.y + box.h, b.y + b.h);
        if (x1 <= x0 || y1 <= y0 || long(x1 - x0) * (y1 - y0) <= hiddenArea)
            continue;
        hidden = {x0, y0, x1 - x0, y1 - y0};
        hiddenArea = long(hidden.w) * hidden.h;
    }
    if (hiddenArea == 0)
        return {box};
    // What is left around the hidden box: the bands below and above it, and the sides beside it.
    std::vector<PixelBox> parts;
    auto add = [&parts](PixelBox b) {
        if (b.w > 0 && b.h > 0)
            parts.push_back(b);
    };
    add({box.x, box.y, box.w, hidden.y - box.y});
    add({box.x, hidden.y + hidden.h, box.w, box.y + box.h - (hidden.y + hidden.h)});
    add({box.x, hidden.y, hidden.x - box.x, hidden.h});
    add({hidden.x + hidden.w, hidden.y, box.x + box.w - (hidden.x + hidden.w), hidden.h});
    return parts;
}

// Cameras that draw into textures go first, so the screen's cameras can show what they drew; then by depth.
void SortForDrawing(std::vector<Camera*>& cameras) {
    StableSort(cameras, [](Camera* a, Camera* b) {
        if (bool(a->target) != bool(b->target))
            return bool(a->target);
        return a->depth < b->depth;
    });
}

// What the frame's first clear of every pixel stands in for. The first camera of the screen clears its box: when
// that box is the whole frame, the frame's own clear would be overwritten unseen. When that camera leaves a box to a
// later camera that clears it, and nothing drawn before that one reaches the box, the frame is cleared to the later
// camera's background at once (a clear of the whole picture costs a software driver a fraction of one inside a
// scissor box) and that camera's own clear is left out.
struct FrameClear {
    bool needed = true;
    const Camera* standsFor = nullptr;  // cleared to this camera's background, which then clears nothing itself
};

bool Inside(const PixelBox& a, const PixelBox& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

bool Meet(const PixelBox& a, const PixelBox& b) {
    return std::max(a.x, b.x) < std::min(a.x + a.w, b.x + b.w) && std::max(a.y, b.y) < std::min(a.y + a.h, b.y + b.h);
}

FrameClear PlanFrameClear(const std::vector<Camera*>& cameras, const std::vector<std::vector<PixelBox>>& parts, int w,
                          int h) {
    const PixelBox frame{0, 0, w, h};
    auto clears = [](const Camera& c) { return c.clear == Camera::Clear::SolidColor && !c.postMaterial; };
    auto whole = [&](size_t i) {
        const PixelBox box = ScreenBox(*cameras[i]);
        return parts[i].size() == 1 && parts[i][0].w == box.w && parts[i][0].h == box.h;
    };
    size_t first = 0;
    while (first < cameras.size() && cameras[first]->target)
        ++first;
    if (first == cameras.size() || !clears(*cameras[first]) || !Inside(frame, ScreenBox(*cameras[first])))
        return {};
    if (whole(first))
        return {.needed = false};
    long drawnBefore = 0;  // the area of the first camera's parts
    for (const PixelBox& part : parts[first])
        drawnBefore += long(part.w) * part.h;
    for (size_t c = first + 1; c < cameras.size(); ++c) {
        const Camera& camera = *cameras[c];
        const PixelBox box = ScreenBox(camera);
        if (!clears(camera) || !whole(c) || !Inside(box, frame) || drawnBefore + long(box.w) * box.h != long(w) * h)
            continue;
        bool reached = false;
        for (size_t k = first; k < c && !reached; ++k) {
            if (cameras[k]->target)
                continue;
            // A camera the 3D pass draws for has its whole box as its one part.
            for (const PixelBox& part : parts[k])
                reached = reached || Meet(part, box);
        }
        if (!reached)
            return {.needed = true, .standsFor = &camera};
    }
    return {};
}

}  // namespace

Color Graphics::clearColor = Color::Hex(0x0b0e1f);

void Graphics::Register(Renderer* r) {
    // A level built in one frame enables a great many renderers: only one already listed is looked for.
    if (r->registered)
        Remove(S().renderers, r);
    S().renderers.push_back(r);
    r->registered = true;
}
void Graphics::Unregister(Renderer* r) {
    if (!r->registered)
        return;
    Remove(S().renderers, r);
    r->registered = false;
}
void Graphics::Register(Camera* c) {
    Remove(S().cameras, c);
    S().cameras.push_back(c);
}
void Graphics::Unregister(Camera* c) {
    Remove(S().cameras, c);
    std::erase_if(S().postPictures, [c](const auto& entry) { return entry.first == c; });
}
const std::vector<Camera*>& Graphics::Cameras() {
    return S().cameras;
}
const std::vector<Renderer*>& Graphics::Renderers() {
    return S().renderers;
}
int Graphics::LastDrawCalls() {
    return S().lastDrawCalls;
}

void Graphics::SetDrawing(bool on) {
    S().drawing = on;
}

bool Graphics::Drawing() {
    return S().drawing;
}

uint64_t Graphics::FramesDrawn() {
    return S().framesDrawn;
}

void Graphics::SetAntiAliasing(int samples) {
    gpu::SetFrameSamples(samples);
}

void Graphics::SetWorldPass(WorldPass pass) {
    S().world = std::move(pass);
}

int Graphics::AddOverlay(std::function<void(Painter&)> draw, std::function<bool(int, int)> covers) {
    int id = S().nextOverlay++;
    S().overlays.push_back({id, std::move(draw), std::move(covers)});
    return id;
}

void Graphics::RemoveOverlay(int id) {
    auto& o = S().overlays;
    o.erase(std::remove_if(o.begin(), o.end(), [id](auto& e) { return e.id == id; }), o.end());
}

bool Graphics::LastFrameCovered() {
    return S().lastCovered;
}

void Graphics::UpdateVisibility() {
    auto renderers = S().renderers;
    for (Renderer* r : renderers) {
        if (r->InCanvas() || (r->becameVisible.Count() == 0 && r->becameInvisible.Count() == 0))
            continue;
        // Listeners may switch renderers off or destroy them: only those still registered are looked at.
        if (std::find(S().renderers.begin(), S().renderers.end(), r) == S().renderers.end())
            continue;
        bool seen = false;
        int layer = r->Owner().layer;
        for (Camera* camera : S().cameras)
            if (camera->IsActiveAndEnabled() && layer >= 0 && layer <= 31 && (camera->cullingMask & (1u << layer)) &&
                r->IsVisibleTo(*camera)) {
                seen = true;
                break;
            }
        if (seen == r->visible)
            continue;
        r->visible = seen;
        (seen ? r->becameVisible : r->becameInvisible).Raise();
    }
}

std::vector<Renderer*> Graphics::SortedFor(const Camera& camera) {
    return SortedIf(camera, [](Renderer&) { return true; });
}

void Graphics::DrawFrame() {
    if (!S().drawing || !Display::IsOpen() || !gpu::Ready())
        return;
    // Before the first draw: a glyph page changed after the frame has drawn with it makes the driver finish those
    // draws first.
    Fonts::PlaceMadeAhead(kGlyphsPlacedAFrame);
    int w = Display::Width(), h = Display::Height();
    static Painter painter;
    Painter::ResetDrawCalls();
    float time = float(Time::Now());
    // What an opaque overlay hides entirely is not drawn: the screen's cameras, and the overlays before it.
    std::optional<size_t> cover = CoveringOverlay(w, h);
    std::vector<Camera*> cameras;
    for (Camera* c : S().cameras)
        if (c->IsActiveAndEnabled() && (!cover || c->target))
            cameras.push_back(c);
    bool multisample = false;
    for (Camera* c : cameras)
        multisample = multisample || (!c->target && S().world.draws && S().world.draws(*c));
    unsigned frame = gpu::BindFrameTarget(w, h, multisample);
    if (!frame)
        return;
    SortForDrawing(cameras);
    auto showsWorld = [](Camera& c) { return S().world.shows && S().world.shows(c); };
    std::vector<std::vector<PixelBox>> parts(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i)
        parts[i] = ShownParts(cameras, i, showsWorld);
    const FrameClear plan = PlanFrameClear(cameras, parts, w, h);
    BeginPicture(plan.needed, plan.standsFor);
    for (size_t i = 0; i < cameras.size(); ++i) {
        const bool cleared = cameras[i] == plan.standsFor;
        if (parts[i].size() == 1 && parts[i][0].w == ScreenBox(*cameras[i]).w &&
            parts[i][0].h == ScreenBox(*cameras[i]).h) {
            DrawCamera(*cameras[i], frame, painter, time, 1, nullptr, cleared);
        } else {
            // Each part in view alone, under the same projection: its pixels are those the whole would give.
            for (const PixelBox& part : parts[i])
                DrawCamera(*cameras[i], frame, painter, time, 1, &part);
        }
        if (cameras[i]->flushWhenDrawn && !cameras[i]->target && gpu::SoftwareDriver())
            glFlush();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glViewport(0, 0, w, h);
    DrawOverlays(painter, w, h, time, cover.value_or(0));
    S().lastCovered = cover.has_value();
    S().lastDrawCalls = Painter::DrawCalls();
    S().framesDrawn++;
    gpu::ResolveFrame();
    Display::Present();
}

bool Graphics::DrawCameras(const std::vector<Camera*>& cameras, RenderTexture& target, bool overlays) {
    if (!Display::IsOpen() || !gpu::Ready() || !target.Bind())
        return false;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    static Painter painter;
    float time = float(Time::Now());
    glViewport(0, 0, target.Width(), target.Height());
    BeginPicture();
    std::vector<Camera*> ordered;
    for (Camera* c : cameras)
        if (c && c->Owner().ActiveInHierarchy() && !c->target)
            ordered.push_back(c);
    StableSort(ordered, [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : ordered)
        DrawCamera(*camera, unsigned(bound), painter, time);
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(bound));
    glViewport(0, 0, target.Width(), target.Height());
    if (overlays)
        DrawOverlays(painter, target.Width(), target.Height(), time);
    target.Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

namespace {
bool warmingUp = false;
}  // namespace

bool Graphics::WarmingUp() {
    return warmingUp;
}

void Graphics::WarmUpAlso(const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture) {
    if (!material || !texture)
        return;
    auto& later = S().laterMaterials;
    for (const auto& [m, t] : later)
        if (m.lock() == material && t.lock() == texture)
            return;
    later.emplace_back(material, texture);
}

bool Graphics::WarmUp() {
    if (!Display::IsOpen() || !gpu::Ready())
        return false;
    warmingUp = true;
    // The glyphs of the fonts read in the load, so that the first frames only draw with them.
    Fonts::PlaceMadeAhead();
    struct Done {
        ~Done() { warmingUp = false; }
    } done;
    int w = Display::Width(), h = Display::Height();
    // An eighth of the screen each way: every draw of the frame is made, at next to no cost in pixels.
    const float scale = 0.125f;
    int tw = std::max(1, int(float(w) * scale)), th = std::max(1, int(float(h) * scale));
    std::vector<Camera*> cameras;
    for (Camera* c : S().cameras)
        if (c->IsActiveAndEnabled())
            cameras.push_back(c);
    bool multisample = false;
    for (Camera* c : cameras)
        multisample = multisample || (!c->target && S().world.draws && S().world.draws(*c));
    // The same kind of picture as the frame, so that the driver's programs built for it are the frame's.
    int samples = multisample ? gpu::FrameSamples() : 0;
    static std::shared_ptr<RenderTexture> target;
    if (!target || target->Width() != tw || target->Height() != th || target->Samples() != samples)
        target = RenderTexture::Create(tw, th, samples);
    if (!target->Bind())
        return false;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    static Painter painter;
    int calls = Painter::DrawCalls();
    float time = float(Time::Now());
    glViewport(0, 0, tw, th);
    BeginPicture();
    // A clear inside a scissor box that leaves part of the picture out is drawn with the driver's own code, built
    // on its first use: a camera whose box comes to be smaller than the screen only later (a play column laid out
    // once play begins) would build it in that frame.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    {
        gpu::DriverScope driverCalls;
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    SortForDrawing(cameras);
    // A camera with a picture of its own draws it as the frame would, so that picture is ready too.
    for (Camera* camera : cameras)
        DrawCamera(*camera, unsigned(bound), painter, time, scale);
    glBindFramebuffer(GL_FRAMEBUFFER, unsigned(bound));
    glViewport(0, 0, tw, th);
    DrawOverlays(painter, w, h, time);
    // Then each kind of batch, so that a screen shown later (the play screen's counters over its panels) finds its
    // programs made.
    painter.Begin(glm::mat4(1), time);
    painter.DrawEachDefaultVariant();
    auto& later = S().laterMaterials;
    std::erase_if(later, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
    for (const auto& [material, texture] : later)
        painter.DrawSpeck(texture.lock().get(), material.lock().get());
    painter.End();
    target->Resolve();
    // The driver builds its programs when a draw is made; waiting here keeps that work inside the warm-up.
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // What the frame counts is the frame's own.
    Painter::ResetDrawCalls();
    Painter::AddDrawCalls(calls);
    return true;
}

}  // namespace tivra
