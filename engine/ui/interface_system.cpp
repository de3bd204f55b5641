#include "engine/ui/interface_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/stable_sort.h"
#include "engine/gfx/bundle_sprites.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/modal.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace tivra {
namespace {

struct State {
    std::vector<Canvas*> canvases;
    std::vector<InterfaceSystem::Element> elements;
    std::vector<int> sortings;  // the drawing order of each element's canvas, while laying out
    std::vector<int> stages;
    int overlay = 0;
    size_t drawFrom = 0;  // the element that hides all before it, for the frame being drawn
    int focusToken = 0;
    int resetToken = 0;
};
State& S() {
    static State s;
    return s;
}

struct Context {
    float alpha = 1;
    bool blocks = true;
    bool interactable = true;
    std::vector<RectTransform*> clips;
    int sorting = 0;
    Modal* modal = nullptr;
};

bool AnchorsSpan(const RectTransform& rt, int axis) {
    return rt.anchorMin[axis] != rt.anchorMax[axis];
}

void Visit(SceneObject& o, RectF parentRect, const Mat4& parentMatrix, Context ctx, Canvas* canvas) {
    if (!o.ActiveInHierarchy())
        return;
    RectF rect = parentRect;
    Mat4 matrix = parentMatrix;
    auto* rt = o.GetComponent<RectTransform>();
    // An object without a rectangle is only passed through; its few fading or modal parts are looked up.
    RectTransform::Parts loose;
    if (!rt) {
        loose.canvasGroup = o.GetComponent<CanvasGroup>();
        loose.modal = o.GetComponent<Modal>();
        loose.canvas = o.GetComponent<Canvas>();
    }
    const RectTransform::Parts& parts = rt ? rt->ObjectParts() : loose;
    if (rt) {
        if (auto* safe = parts.safeArea; safe && safe->IsActiveAndEnabled())
            safe->Apply(*canvas);
        auto* group = parts.layoutGroup;
        if (group && !group->IsActiveAndEnabled())
            group = nullptr;
        if (group && (group->fitWidth || group->fitHeight)) {
            float width = AnchorsSpan(*rt, 0) ? parentRect.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x
                                              : rt->sizeDelta.x;
            Vec2 wanted = group->PreferredSize(width);
            if (group->fitWidth && !AnchorsSpan(*rt, 0))
                rt->sizeDelta.x = wanted.x;
            if (group->fitHeight && !AnchorsSpan(*rt, 1))
                rt->sizeDelta.y = wanted.y;
        }
        rt->Resolve(parentRect, parentMatrix);
        rect = rt->Rect();
        matrix = rt->ScreenMatrix();
        if (group)
            group->Arrange();
    }
    if (auto* g = parts.canvasGroup; g && g->IsActiveAndEnabled()) {
        ctx.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        ctx.blocks = ctx.blocks && g->blocksRaycasts;
        ctx.interactable = ctx.interactable && g->interactable;
    }
    if (auto* m = parts.modal; m && m->IsActiveAndEnabled())
        ctx.modal = m;
    if (auto* c = parts.canvas; c && c != canvas && c->overrideSorting && c->IsActiveAndEnabled())
        ctx.sorting = c->sortingOrder;
    if (rt) {
        for (Graphic* g : parts.graphics) {
            if (!g->IsActiveAndEnabled())
                continue;
            InterfaceSystem::Element e;
            e.graphic = g;
            e.transform = rt;
            e.alpha = ctx.alpha;
            e.blocksRaycasts = ctx.blocks;
            e.interactable = ctx.interactable;
            e.clips = ctx.clips;
            e.modal = ctx.modal;
            e.order = int(S().elements.size());
            S().sortings.push_back(ctx.sorting);
            S().elements.push_back(std::move(e));
        }
        if (auto* mask = parts.mask; mask && mask->IsActiveAndEnabled())
            ctx.clips.push_back(rt);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Visit(*o.Child(i), rect, matrix, ctx, canvas);
}

Graphic* MaskGraphic(RectTransform* rt) {
    return rt->Owner().GetComponent<Graphic>();
}

void MaskShape(Painter& p, RectTransform* rt) {
    // A clear graphic (a scroll view's hit area) would write no stencil: its rectangle is the mask.
    if (Graphic* g = MaskGraphic(rt); g && g->IsActiveAndEnabled() && g->color.a > 0) {
        g->PaintRect(p, rt->ScreenMatrix(), rt->Rect(), 1);
        return;
    }
    Vertex v[4];
    paint::Quad(v, rt->ScreenMatrix(), rt->Rect(), {0, 0, 1, 1}, Color::White());
    p.DrawQuad(v, nullptr);
}

// Whether the element paints the whole of a w x h screen opaquely.
bool Hides(const InterfaceSystem::Element& e, float w, float h) {
    if (e.alpha < 1 || !e.clips.empty() || !e.graphic->Opaque())
        return false;
    if (auto* mask = e.transform->ObjectParts().mask; mask && !mask->showGraphic)
        return false;
    const Mat4& m = e.transform->ScreenMatrix();
    // Turned or skewed, its corners leave some of the screen bare.
    if (m[0][1] != 0 || m[1][0] != 0 || m[0][0] <= 0 || m[1][1] <= 0)
        return false;
    RectF r = e.graphic->Rect();
    Vec4 low = m * Vec4(r.x, r.y, 0, 1), high = m * Vec4(r.XMax(), r.YMax(), 0, 1);
    return low.x <= 0 && low.y <= 0 && high.x >= w && high.y >= h;
}

// The last element that hides the screen: drawing starts there.
bool CoverScreen(int w, int h) {
    const auto& list = S().elements;
    S().drawFrom = 0;
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].graphic->IsActiveAndEnabled() && Hides(list[i], float(w), float(h))) {
            S().drawFrom = i;
            return true;
        }
    return false;
}

void DrawCanvases(Painter& painter) {
    std::vector<RectTransform*> open;
    const auto& elements = S().elements;
    // Only for the frame it was found in; a picture of the cameras alone draws every element.
    size_t first = std::min(S().drawFrom, elements.size());
    S().drawFrom = 0;
    for (size_t i = first; i < elements.size(); ++i) {
        const auto& e = elements[i];
        // Close the masks this element is not under, open the ones it is.
        size_t keep = 0;
        while (keep < open.size() && keep < e.clips.size() && open[keep] == e.clips[keep])
            ++keep;
        while (open.size() > keep) {
            RectTransform* rt = open.back();
            painter.PopMask([rt](Painter& p) { MaskShape(p, rt); });
            open.pop_back();
        }
        for (size_t k = keep; k < e.clips.size(); ++k) {
            RectTransform* rt = e.clips[k];
            painter.PushMask([rt](Painter& p) { MaskShape(p, rt); });
            open.push_back(rt);
        }
        if (e.alpha <= 0)
            continue;
        if (auto* mask = e.transform->ObjectParts().mask; mask && !mask->showGraphic)
            continue;
        PaintContext context;
        context.matrix = e.transform->ScreenMatrix();
        context.alpha = e.alpha;
        e.graphic->Paint(painter, context);
    }
    while (!open.empty()) {
        RectTransform* rt = open.back();
        painter.PopMask([rt](Painter& p) { MaskShape(p, rt); });
        open.pop_back();
    }
}

}  // namespace

void InterfaceSystem::Register(Canvas* c) {
    auto& l = S().canvases;
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
    l.push_back(c);
}

void InterfaceSystem::Unregister(Canvas* c) {
    auto& l = S().canvases;
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
    // Nothing may keep pointing at the canvas's graphics until the next layout.
    S().elements.clear();
}

void InterfaceSystem::Invalidate() {
    S().elements.clear();
}

std::vector<Canvas*> InterfaceSystem::Canvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : S().canvases) {
        if (!c->IsActiveAndEnabled())
            continue;
        // A canvas inside another is part of it.
        SceneObject* parent = c->Owner().Parent();
        if (parent && parent->GetComponentInParent<Canvas>())
            continue;
        roots.push_back(c);
    }
    StableSort(roots, [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void InterfaceSystem::Layout() {
    S().elements.clear();
    S().sortings.clear();
    for (Canvas* canvas : Canvases()) {
        float scale = canvas->ScaleFactor();
        Vec2 size = canvas->Size();
        Mat4 matrix = glm::scale(Mat4(1), Vec3(scale, scale, 1));
        RectF rect{0, 0, size.x, size.y};
        if (auto* rt = canvas->Owner().GetComponent<RectTransform>()) {
            // The canvas's own rectangle is the screen's, whatever it was given.
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->pivot = {0, 0};
            rt->anchoredPosition = {0, 0};
            rt->sizeDelta = {0, 0};
        }
        Context context;
        context.sorting = canvas->sortingOrder;
        Visit(canvas->Owner(), rect, matrix, context, canvas);
    }
    // Inner canvases that draw at their own order move among the others, keeping their own order within.
    auto& elements = S().elements;
    auto& sortings = S().sortings;
    if (!std::is_sorted(sortings.begin(), sortings.end())) {
        std::vector<std::pair<int, InterfaceSystem::Element>> keyed;
        keyed.reserve(elements.size());
        for (size_t i = 0; i < elements.size(); ++i)
            keyed.emplace_back(sortings[i], std::move(elements[i]));
        StableSort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
        elements.clear();
        for (auto& [sorting, e] : keyed) {
            e.order = int(elements.size());
            elements.push_back(std::move(e));
        }
    }
    sortings.clear();
}

const std::vector<InterfaceSystem::Element>& InterfaceSystem::Elements() {
    return S().elements;
}

const InterfaceSystem::Element* InterfaceSystem::Hit(Vec2 screen) {
    const auto& list = S().elements;
    for (size_t i = list.size(); i-- > 0;) {
        const Element& e = list[i];
        if (!e.graphic->raycastTarget || !e.blocksRaycasts || !e.graphic->IsActiveAndEnabled())
            continue;
        if (!e.transform->ContainsScreenPoint(screen))
            continue;
        bool clipped = false;
        for (RectTransform* clip : e.clips)
            clipped = clipped || !clip->ContainsScreenPoint(screen);
        if (clipped)
            continue;
        return &e;
    }
    return nullptr;
}

bool InterfaceSystem::AnyModal() {
    for (const auto& e : S().elements)
        if (e.modal && e.modal->IsActiveAndEnabled())
            return true;
    return false;
}

bool InterfaceSystem::BehindModal(const SceneObject& object) {
    // The element's place in the order, and the modal panel it is in.
    int order = -1;
    Modal* own = nullptr;
    for (const auto& e : S().elements) {
        bool inside = false;
        for (const SceneObject* at = &e.graphic->Owner(); at && !inside; at = at->Parent())
            inside = at == &object;
        if (inside) {
            order = e.order;
            own = e.modal;
            break;
        }
    }
    for (const SceneObject* at = &object; at && !own; at = at->Parent())
        if (auto* m = at->GetComponent<Modal>(); m && m->IsActiveAndEnabled())
            own = m;
    for (const auto& e : S().elements) {
        if (!e.modal || e.modal == own || !e.modal->IsActiveAndEnabled())
            continue;
        // A modal panel drawn after the object covers it; world objects (order -1) lie under every one.
        if (e.order > order)
            return true;
    }
    return false;
}

void InterfaceSystem::Install() {
    if (!S().stages.empty())
        return;
    Engine& engine = Engine::Get();
    S().stages.push_back(engine.AddStage(FrameStage::Input, [] { EventSystem::Process(Input::BeginFrame()); }));
    S().stages.push_back(engine.AddStage(FrameStage::Layout, [] { InterfaceSystem::Layout(); }));
    S().stages.push_back(engine.AddStage(FrameStage::Layout, [] { Graphics::UpdateVisibility(); }));
    S().stages.push_back(engine.AddStage(FrameStage::Draw, [] { Graphics::DrawFrame(); }));
    S().overlay = Graphics::AddOverlay(DrawCanvases, CoverScreen);
    // A finger held while the app loses focus is let go, so that nothing stays pressed on return.
    S().focusToken = engine.focusChanged.Add([](bool focused) {
        if (!focused) {
            EventSystem::CancelAll();
            Input::Reset();
        }
    });
    // Textures of one launch's bundles, and the values its games gave every material, are not kept for the next.
    S().resetToken = engine.subsystemsReset.Add([] {
        BundleSprites::Clear();
        Material::ClearGlobals();
    });
}

void InterfaceSystem::Uninstall() {
    for (int id : S().stages)
        Engine::Get().RemoveStage(id);
    S().stages.clear();
    Engine::Get().focusChanged.Remove(S().focusToken);
    Engine::Get().subsystemsReset.Remove(S().resetToken);
    if (S().overlay)
        Graphics::RemoveOverlay(S().overlay);
    S().overlay = 0;
}

}  // namespace tivra
