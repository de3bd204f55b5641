#pragma once
// The play area on a screen wider than tall: the heads-up display and the buttons in a column on the left, the
// board as large as the height allows in the middle, and the tray standing upright on its right. On a tall screen
// everything keeps the portrait column's places. Placed on the play area; it follows each theme pass and each turn
// of the screen.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeTilepath {

class PlayAreaLayout : public tivra::Component {
public:
    // The board's scale in the wide layout and on a squarer upright screen, 1 on a phone's.
    float BoardScale() const { return boardScale; }

protected:
    void OnLateUpdate() override;

private:
    struct Kept {
        tivra::Ref<tivra::RectTransform> rect;
        tivra::Vec2 anchorMin, anchorMax, pivot, position, size;
    };
    std::vector<Kept> kept;
    tivra::Ref<tivra::SceneObject> gameplay, hud;
    tivra::Vec2 arrangedFor{0, 0};
    bool wide = false;
    float boardScale = 1;
    float hudScale = 1;

    void Keep(tivra::SceneObject* object);
    void Restore();
    void Arrange(tivra::Vec2 area);
    void GrowUpright(tivra::Vec2 area, float family);
};

// On an upright screen squarer than a phone (9:16, 3:4) the canvas keeps a phone's height: how much larger the
// family's canvas (fitting the mean of the width's and the height's ratios to a phone's) draws its points than the
// canvas `on` stands in does; 1 on a phone's shape, a narrower one or a wide one.
float FamilyGrowth(tivra::SceneObject& on);

// The start screen's column on a wide screen, where its points are small: each listed part grows by `growth`
// about the screen's middle (its place from the middle grows with it), and goes back on a tall one. A part with a
// wide place of its own stands there instead (from the middle, before growing), and then the growth is held to
// what `wideRoom` (the width and height the parts span at their wide places) lets fit on the screen.
class GrowOnWideScreens : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::SceneObject>> parts;
    std::vector<tivra::Vec2> widePlaces;  // empty, or one for each part
    tivra::Vec2 wideRoom{0, 0};
    float growth = 1.45f;
    // Set, on an upright screen squarer than a phone (9:16, 3:4), where the canvas keeps a phone's height and its
    // points stand smaller than the family's canvas draws them, the parts grow back to the family's size, as far as
    // the width and height they span (these) fit on the screen.
    tivra::Vec2 uprightRoom{0, 0};

protected:
    void OnLateUpdate() override;

private:
    std::vector<tivra::Vec2> places;
    float shown = -1;      // the growth applied: -1 not yet
    int shownPlaced = -1;  // whether the parts stand at their wide places
};

// A panel built as one column (a layout group), set out as two on a screen wider than tall: the `left` children
// beside the `right` ones, each side in its order and the lower one centred, so that a low window shrinks it far
// less. On a tall screen the column lays it out again.
class TwoColumnsOnWideScreens : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::SceneObject>> left, right;
    float columnWidth = 414;
    float tallWidth = 470;  // the panel's width as a column
    float gap = 10;         // between the lines of a side
    float between = 40;     // between the two sides
    float padding = 28;

protected:
    void OnLateUpdate() override;

private:
    float Side(const std::vector<tivra::Ref<tivra::SceneObject>>& side, float x, float top, bool place);
};

}  // namespace Tivra3PrimeTilepath
