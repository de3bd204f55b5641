/*
 * Builds a flat list of the visible texts, controls and pieces, and saves a drawn frame as a PNG.
 * InspectScreen lays the interface out first, then walks the cameras by depth and the interface
 * elements after them, so the order of the list follows the order of drawing. Helpers turn local
 * or world boxes into screen rectangles measured from the lower left; these are flipped to the top
 * left only when a node is filled in, because clipping and hit tests need the unflipped form. One
 * list of objects already handled is shared by all the passes over pieces and controls.
 */
#include "engine/ui/inspect.h"

#include <algorithm>

#include "engine/core/stable_sort.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/collider_2d.h"
#include "engine/gfx/display.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/physics_2d.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/screenshot.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/render3d/world_3d.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"

namespace tivra {
namespace {

// For interface graphics this is compared with the product of two alphas: 0.2 * 0.04 = 0.008 is
// skipped, 0.2 * 0.1 = 0.02 is kept.
constexpr float kInvisible = 0.01f;

// A local box through a matrix to screen pixels (lower left), then flipped to the top left.
RectF ToTopLeft(RectF screen) {
    // On a display 1080 pixels high, a box with y 100 and height 50 has its upper edge at 150, so
    // its new y is 1080 - 150 = 930.
    float h = float(Display::Height());
    return {screen.x, h - screen.YMax(), screen.width, screen.height};
}

// Takes all four corners because a turned box needs a larger upright one: a 2 x 2 square turned by
// 45 degrees about its centre comes out about 2.83 wide. Without a camera, the matrix must already
// lead to screen pixels.
RectF Project(RectF local, const Mat4& matrix, const Camera* camera) {
    Vec2 lo(1e30f), hi(-1e30f);
    const Vec2 corners[4] = {
        {local.x, local.y}, {local.XMax(), local.y}, {local.XMax(), local.YMax()}, {local.x, local.YMax()}};
    for (Vec2 c : corners) {
        Vec3 p = Vec3(matrix * Vec4(c, 0, 1));
        Vec2 s = camera ? camera->WorldToScreen(p) : Vec2(p);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return RectF::MinMax(lo, hi);
}

bool OnScreen(RectF screen) {
    RectF display{0, 0, float(Display::Width()), float(Display::Height())};
    return screen.width >= 0 && screen.height >= 0 && screen.Overlaps(display);
}

// InspectableControl is no Component, so the cast goes across from the component's dynamic type.
// Disabled controls are passed over, and their graphics are then treated like ordinary ones.
InspectableControl* ControlOf(const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* c = dynamic_cast<InspectableControl*>(o.ComponentAt(i)); c && o.ComponentAt(i)->IsActiveAndEnabled())
            return c;
    return nullptr;
}

// Whether a touch at the middle of a control's rectangle reaches it, rather than something drawn over it (an overlay
// that takes every touch, a popup). A control that catches no touches itself keeps what its own state says.
bool ReachableAtItsMiddle(const SceneObject& o, RectF screen) {
    // Hit reads the elements of the last layout and counts from the lower left, so the rectangle
    // must come here before ToTopLeft.
    const auto* hit = InterfaceSystem::Hit(Vec2(screen.x + screen.width / 2, screen.y + screen.height / 2));
    if (!hit)
        return true;
    // The graphic hit may be a child of the control, such as its caption, so the control is looked
    // for among the graphic and its ancestors.
    for (const SceneObject* at = &hit->graphic->Owner(); at; at = at->Parent())
        if (at == &o)
            return true;
    return false;
}

// Starts at the parent, since the caller has already dealt with a control on the object itself.
bool InsideControl(const SceneObject& o) {
    for (const SceneObject* at = o.Parent(); at; at = at->Parent())
        if (ControlOf(*at))
            return true;
    return false;
}

// Renderers of other kinds count as fully opaque.
float RendererAlpha(Renderer* r) {
    if (auto* g = dynamic_cast<Graphic*>(r))
        return g->color.a;
    if (auto* s = dynamic_cast<SpriteRenderer*>(r))
        return s->color.a;
    return 1;
}

// A world box to screen pixels (lower left); false when any of it lies behind the camera.
bool ProjectBox(const Bounds& box, const Camera& camera, RectF& screen) {
    Vec2 lo(1e30f), hi(-1e30f);
    const Mat4 viewProjection = camera.ViewProjection();
    // The bits of i pick the corner: i = 5 (binary 101) takes max x, min y and max z.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
        // At w <= 0 the perspective divide gives no usable screen point, so one such corner
        // rejects the whole box.
        if ((viewProjection * Vec4(corner, 1)).w <= 0)
            return false;
        Vec2 s = camera.WorldToScreen(corner);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    screen = RectF::MinMax(lo, hi);
    return true;
}

// A piece without a label gives no node. One that takes no touches, or lies behind an open modal
// panel, is still listed but with an empty control.
void PieceNode(std::vector<InspectNode>& out, const Inspectable& piece, RectF screen) {
    if (piece.label.empty() || !OnScreen(screen))
        return;
    InspectNode n;
    n.path = piece.Owner().Path();
    n.rect = ToTopLeft(screen);
    n.label = piece.label;
    if (piece.takesTouches && !InterfaceSystem::BehindModal(piece.Owner()))
        n.control = piece.control;
    out.push_back(std::move(n));
}

}  // namespace

std::vector<InspectNode> InspectScreen() {
    InterfaceSystem::Layout();
    std::vector<InspectNode> out;
    std::vector<const SceneObject*> done;
    // Marks the object as well as testing it, so its place in a condition matters: tests written
    // before it can reject an object without marking it.
    auto seen = [&](const SceneObject& o) {
        if (std::find(done.begin(), done.end(), &o) != done.end())
            return true;
        done.push_back(&o);
        return false;
    };

    // The world, camera by camera from the lowest.
    std::vector<Camera*> cameras;
    // Cameras with a target are left out; only those without one count as showing on the screen.
    for (Camera* c : Graphics::Cameras())
        if (c->IsActiveAndEnabled() && !c->target)
            cameras.push_back(c);
    StableSort(cameras, [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) {
        // Pieces known only by their colliders lie under everything drawn.
        for (Collider2D* c : Physics2D::All()) {
            // An object that has a Renderer is left to the renderer loop below, which also prefers
            // the collider's box.
            if (!c->IsActiveAndEnabled() || c->Owner().GetComponent<Renderer>())
                continue;
            auto* piece = c->Owner().GetComponent<Inspectable>();
            if (!piece || !piece->IsActiveAndEnabled() || seen(c->Owner()))
                continue;
            RectF b = c->Bounds();
            // The collider's bounds are already in world space, hence the identity matrix.
            PieceNode(out, *piece, Project(b, Mat4(1), camera));
        }
        // Pieces of the 3D world that name themselves, farthest first; the 2D renderers draw over them.
        std::vector<std::pair<float, MeshRenderer*>> meshes;
        const Vec3 eye = Vec3(camera->Owner().LocalToWorld()[3]);
        for (MeshRenderer* mesh : World3D::Renderers()) {
            int layer = mesh->Owner().layer;
            // The range test must come before the shift, which is undefined for a negative count
            // or one above 31.
            if (!mesh->IsActiveAndEnabled() || layer < 0 || layer > 31 || !(camera->cullingMask & (1u << layer)))
                continue;
            auto* piece = mesh->Owner().GetComponent<Inspectable>();
            if (piece && piece->IsActiveAndEnabled())
                meshes.emplace_back(glm::length(mesh->WorldBounds().Center() - eye), mesh);
        }
        StableSort(meshes, [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [distance, mesh] : meshes) {
            RectF screen;
            Bounds box = mesh->WorldBounds();
            // ProjectBox fills in the rectangle only when it returns true, so it has to be the
            // last test before its use.
            if (!box.Empty() && !seen(mesh->Owner()) && ProjectBox(box, *camera, screen))
                PieceNode(out, *mesh->Owner().GetComponent<Inspectable>(), screen);
        }
        for (Renderer* r : Graphics::SortedFor(*camera)) {
            if (RendererAlpha(r) <= kInvisible)
                continue;
            RectF local;
            if (!r->LocalBounds(local))
                continue;
            const Mat4& m = r->Owner().LocalToWorld();
            // Falls through to the piece test, so a label that is also a piece can give two nodes,
            // its text first.
            if (auto* label = dynamic_cast<Label*>(r)) {
                std::string text = label->PlainText();
                RectF screen = Project(label->Layout().bounds, m, camera);
                if (!text.empty() && OnScreen(screen))
                    out.push_back({r->Owner().Path(), ToTopLeft(screen), std::move(text), "", ""});
            }
            auto* piece = r->Owner().GetComponent<Inspectable>();
            if (piece && piece->IsActiveAndEnabled() && !seen(r->Owner())) {
                RectF bounds = local;
                if (auto* c = r->Owner().GetComponent<Collider2D>(); c && c->IsActiveAndEnabled())
                    PieceNode(out, *piece, Project(c->Bounds(), Mat4(1), camera));
                else
                    PieceNode(out, *piece, Project(bounds, m, camera));
            }
        }
    }

    // The interface, back to front.
    for (const auto& e : InterfaceSystem::Elements()) {
        // A control stays in the list even when its graphic is clear, as with an invisible hit
        // area.
        if (e.alpha * e.graphic->color.a <= kInvisible && !ControlOf(e.graphic->Owner()))
            continue;
        SceneObject& o = e.graphic->Owner();
        RectF screen = e.transform->ScreenRect();
        // Each mask trims the box, so a half-scrolled row reports just its visible part, and the
        // middle tested for touches is the middle of that part.
        for (RectTransform* clip : e.clips)
            screen = screen.Intersect(clip->ScreenRect());
        if (screen.width <= 0 || screen.height <= 0 || !OnScreen(screen))
            continue;
        if (auto* control = ControlOf(o)) {
            // An object with several graphics has one element for each; the first that gets this
            // far makes the node.
            if (seen(o))
                continue;
            InspectNode n;
            n.path = o.Path();
            n.rect = ToTopLeft(screen);
            n.label = control->ControlLabel();
            if (control->TakesTouchesNow() && e.interactable && ReachableAtItsMiddle(o, screen))
                n.control = control->ControlKind();
            out.push_back(std::move(n));
            continue;
        }
        if (auto* piece = o.GetComponent<Inspectable>(); piece && piece->IsActiveAndEnabled()) {
            if (!seen(o))
                PieceNode(out, *piece, screen);
            // Skips the label test whether or not a node was made, so here, unlike in the world, a
            // piece's own text is not listed separately.
            continue;
        }
        auto* label = dynamic_cast<Label*>(e.graphic);
        if (!label || InsideControl(o) || e.alpha * label->color.a <= kInvisible)
            continue;
        std::string text = label->PlainText();
        if (text.empty())
            continue;
        // Uses the bounds of the laid-out text rather than the whole rectangle; ScreenMatrix
        // already gives pixels, so no camera is passed.
        RectF textBox = Project(label->Layout().bounds, e.transform->ScreenMatrix(), nullptr);
        for (RectTransform* clip : e.clips)
            textBox = textBox.Intersect(clip->ScreenRect());
        if (textBox.width <= 0 && textBox.height <= 0)
            continue;
        out.push_back({o.Path(), ToTopLeft(textBox), std::move(text), "", ""});
    }
    return out;
}

bool SaveScreenshot(const std::string& path, std::string* error) {
    if (!Display::IsOpen()) {
        if (error)
            *error = "no display is open, so nothing is drawn";
        return false;
    }
    // The canvases are drawn from the element list, which Invalidate may have emptied since the
    // last frame, so layout has to precede drawing.
    InterfaceSystem::Layout();
    Graphics::DrawFrame();
    Bitmap image;
    if (!CaptureFrame(image)) {
        if (error)
            *error = "the frame could not be read";
        return false;
    }
    return WritePng(path, image, error);
}

}  // namespace tivra
