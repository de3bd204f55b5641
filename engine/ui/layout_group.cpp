/*
 * Measures and places a group's children. PreferredSize works out the size the group wants, while
 * Arrange writes anchors, size and position into each child's RectTransform. Both pass over the
 * same children through Skipped, and for rows and columns both ask PreferredSizeOf for a child's
 * size; that calls PreferredSize on a nested group, so measuring recurses down the tree. Arrange
 * reads the rectangle the group's last Resolve left, so the group has to be resolved before it
 * arranges, and its children after.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace tivra {
namespace {

// One child taking part in Arrange, in sibling order. A child without an enabled LayoutElement has
// no flexible share and may be stretched.
struct Item {
    RectTransform* rt;
    Vec2 size;
    Vec2 flexible;
    bool stretch;
};

bool Skipped(SceneObject& child) {
    if (!child.ActiveSelf())
        return true;
    if (!child.GetComponent<RectTransform>())
        return true;
    auto* e = child.GetComponent<LayoutElement>();
    return e && e->Enabled() && e->ignoreLayout;
}

float AlignOffset(LayoutAlign a, float room) {
    // Children that overflow start at the beginning whatever the alignment, since a negative
    // offset would push them out before it.
    if (room <= 0)
        return 0;
    return a == LayoutAlign::Start ? 0 : a == LayoutAlign::Center ? room * 0.5f : room;
}

}  // namespace

Vec2 PreferredSizeOf(SceneObject& object, float width) {
    // -1 marks an axis that no component has reported. Taking the larger value per axis merges the
    // sources: {80, -1} and {60, 20} give {80, 20}.
    Vec2 size(-1);
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* source = dynamic_cast<LayoutSource*>(object.ComponentAt(i));
        if (!source || !object.ComponentAt(i)->Enabled())
            continue;
        size = glm::max(size, source->PreferredSize(width));
    }
    auto* rt = object.GetComponent<RectTransform>();
    // Before the first Resolve the rectangle still holds its built-in default, so sizeDelta is the
    // better measure until then.
    Vec2 current = rt ? (rt->laidOut ? rt->Size() : rt->sizeDelta) : Vec2(0);
    if (size.x < 0)
        size.x = current.x;
    if (size.y < 0)
        size.y = current.y;
    if (auto* e = object.GetComponent<LayoutElement>(); e && e->Enabled()) {
        if (e->preferredWidth >= 0)
            size.x = e->preferredWidth;
        if (e->preferredHeight >= 0)
            size.y = e->preferredHeight;
        // Minimums come last and win even over an explicit preferred size: preferredWidth 50 with
        // minWidth 80 gives 80.
        size.x = std::max(size.x, e->minWidth);
        size.y = std::max(size.y, e->minHeight);
    }
    return size;
}

Vec2 LayoutGroup::PreferredSize(float width) {
    SceneObject& o = Owner();
    auto* rt = o.GetComponent<RectTransform>();
    Vec2 current = rt ? (rt->laidOut ? rt->Size() : rt->sizeDelta) : Vec2(0);
    // A group that fits its width measures against the width offered to it; any other uses its
    // current one.
    float inner = (fitWidth ? (width > 0 ? width : 0) : current.x) - padding.left - padding.right;
    if (inner < 0)
        inner = 0;
    Vec2 content(0);
    int count = 0;
    if (kind == Kind::Grid) {
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (!Skipped(*o.Child(i)))
                ++count;
        // n columns need n cells but only n - 1 gaps, so one extra gap is added to the room before
        // dividing: 320 wide with cells of 100 and a gap of 10 gives 330 / 110 = 3.
        int cols = columns > 0 ? columns : std::max(1, int((inner + gap) / (cellSize.x + gap)));
        // Rounds up so that a part-filled last row counts: 7 children in 3 columns take 3 rows.
        int rows = (count + cols - 1) / cols;
        content = {cols * cellSize.x + (cols - 1) * gap, rows > 0 ? rows * cellSize.y + (rows - 1) * gap : 0};
    } else {
        bool column = kind == Kind::Column;
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            SceneObject& child = *o.Child(i);
            if (Skipped(child))
                continue;
            // A column tells its children the width they will have, because their height may
            // depend on it; a row passes 0, meaning any width.
            Vec2 s = PreferredSizeOf(child, column ? inner : 0);
            if (column) {
                content.x = std::max(content.x, s.x);
                content.y += s.y;
            } else {
                content.x += s.x;
                content.y = std::max(content.y, s.y);
            }
            ++count;
        }
        if (count > 1)
            (column ? content.y : content.x) += gap * float(count - 1);
    }
    Vec2 wanted = content + Vec2(padding.left + padding.right, padding.top + padding.bottom);
    // -1 on an axis the group does not fit lets PreferredSizeOf use another source or the current
    // size there.
    return {fitWidth ? wanted.x : -1, fitHeight ? wanted.y : -1};
}

void LayoutGroup::Arrange() {
    SceneObject& o = Owner();
    auto* self = o.GetComponent<RectTransform>();
    if (!self)
        return;
    RectF r = self->Rect();
    float innerW = std::max(0.0f, r.width - padding.left - padding.right);
    float innerH = std::max(0.0f, r.height - padding.top - padding.bottom);
    // Children are positioned from the group's top left.
    auto place = [&](RectTransform* c, float x, float yFromTop, Vec2 size) {
        // With both anchors on one point, sizeDelta is the size itself. The position is that of
        // the child's pivot, with y pointing up: a 100 by 40 child with a centred pivot at the
        // very top left, without padding, gets {50, -20}.
        c->anchorMin = c->anchorMax = {0, 1};
        c->sizeDelta = size;
        c->anchoredPosition = {padding.left + x + c->pivot.x * size.x,
                               -(padding.top + yFromTop) - (1 - c->pivot.y) * size.y};
    };
    std::vector<Item> items;
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        SceneObject& child = *o.Child(i);
        if (Skipped(child))
            continue;
        Vec2 flexible(0);
        bool stretch = true;
        if (auto* e = child.GetComponent<LayoutElement>(); e && e->Enabled()) {
            flexible = {e->flexibleWidth, e->flexibleHeight};
            stretch = e->stretch;
        }
        // The RectTransform cannot be null here, since Skipped turns away children without one.
        items.push_back({child.GetComponent<RectTransform>(), {}, flexible, stretch});
    }
    if (kind == Kind::Grid) {
        int cols = columns > 0 ? columns : std::max(1, int((innerW + gap) / (cellSize.x + gap)));
        for (size_t i = 0; i < items.size(); ++i) {
            int col = int(i) % cols, row = int(i) / cols;
            place(items[i].rt, col * (cellSize.x + gap), row * (cellSize.y + gap), cellSize);
        }
        return;
    }
    bool column = kind == Kind::Column;
    float cross = column ? innerW : innerH;
    float total = 0, flexTotal = 0;
    for (auto& it : items) {
        it.size = PreferredSizeOf(it.rt->Owner(), column ? innerW : 0);
        total += column ? it.size.y : it.size.x;
        flexTotal += column ? it.flexible.y : it.flexible.x;
    }
    if (items.size() > 1)
        total += gap * float(items.size() - 1);
    float room = (column ? innerH : innerW) - total;
    // Flexible children use up the spare room themselves, so aligning as well would count it
    // twice.
    float at = flexTotal > 0 ? 0 : AlignOffset(mainAlign, room);
    for (auto& it : items) {
        Vec2 size = it.size;
        // These refer to the local copy of the size, so the changes below reach place() but not
        // the item.
        float& along = column ? size.y : size.x;
        float& across = column ? size.x : size.y;
        // Spare room is split by share: 90 left over with shares 1 and 2 adds 30 and 60. When the
        // children overflow, nothing is shrunk.
        if (flexTotal > 0 && room > 0)
            along += room * (column ? it.flexible.y : it.flexible.x) / flexTotal;
        if (stretchChildren && it.stretch)
            across = cross;
        float off = AlignOffset(crossAlign, cross - across);
        if (column)
            place(it.rt, off, at, size);
        else
            place(it.rt, at, off, size);
        at += along + gap;
    }
}

}  // namespace tivra
