/*
 * Gives a graphic its rectangle and paints it, taking the vertices through any active modifiers on
 * its object. Without modifiers PaintRect draws straight to the painter; with them its output is
 * captured, changed as one list, and then drawn piece by piece.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/rect_transform.h"

namespace tivra {

RectTransform* Graphic::Transform() const {
    return Owner().GetComponent<RectTransform>();
}

RectF Graphic::Rect() const {
    if (auto* rt = Transform(); rt && InCanvas())
        return rt->Rect();
    // A world size of 2 by 1 with the pivot at its middle gives a rectangle from (-1, -0.5), 2
    // wide and 1 high.
    return {-worldPivot.x * worldSize.x, -worldPivot.y * worldSize.y, worldSize.x, worldSize.y};
}

void Graphic::OnDisable() {
    Renderer::OnDisable();
    InterfaceSystem::Invalidate();
}

void Graphic::Paint(Painter& painter, const PaintContext& context) {
    // Most graphics have none: looked for once, without gathering, before all of them are.
    std::vector<VertexModifier*> modifiers;
    if (Owner().GetComponent<VertexModifier>())
        for (VertexModifier* m : Owner().GetComponents<VertexModifier>())
            if (m->IsActiveAndEnabled())
                modifiers.push_back(m);
    if (modifiers.empty()) {
        PaintRect(painter, context.matrix, Rect(), context.alpha);
        return;
    }
    painter.BeginCapture();
    PaintRect(painter, context.matrix, Rect(), context.alpha);
    std::vector<Painter::Piece> pieces = painter.EndCapture();
    std::vector<Vertex> all;
    for (const Painter::Piece& piece : pieces)
        all.insert(all.end(), piece.vertices.begin(), piece.vertices.end());
    for (VertexModifier* m : modifiers)
        m->ModifyVertices(all);
    // A modifier changes vertices, not their number: one that changed it is passed over.
    const bool kept = [&] {
        size_t total = 0;
        for (const Painter::Piece& piece : pieces)
            total += piece.vertices.size();
        return total == all.size();
    }();
    size_t at = 0;
    for (Painter::Piece& piece : pieces) {
        // Pieces take their vertices back from the joined list in order: after a first piece of 4,
        // the second reads from index 4. If the total changed, these offsets and the pieces'
        // indices would no longer fit, so the captured vertices are drawn as they were.
        if (kept)
            std::copy(all.begin() + long(at), all.begin() + long(at + piece.vertices.size()), piece.vertices.begin());
        at += piece.vertices.size();
        painter.Draw(piece.vertices.data(), int(piece.vertices.size()), piece.indices.data(), int(piece.indices.size()),
                     piece.texture, piece.material);
    }
}

bool Graphic::InCanvas() const {
    return Transform() && Owner().GetComponentInParent<Canvas>() != nullptr;
}

}  // namespace tivra
