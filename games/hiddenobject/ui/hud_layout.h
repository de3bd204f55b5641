#pragma once
// Where the heads-up display stands. On a tall screen the top bar, the round's track and the goal strip lie over
// the play column; on a wide one they move beside it, the clock and score to its left, the goal strip with the mode
// button to its right, scaled to the side's width, and the column keeps its shape drawn larger than the screen's
// height allows, its top and foot (where a tall screen's display stands) past the screen's edges.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeHiddenObject {

class HudLayout : public tivra::Component {
public:
    // One piece of the display with its place on a tall screen and on a wide one (anchors and pivots are points
    // of the column; a wide place's offset is in column units before the scale).
    struct Place {
        tivra::Ref<tivra::SceneObject> piece;
        tivra::Vec2 anchor{0.5f, 0.5f}, pivot{0.5f, 0.5f}, offset{0, 0};
        tivra::Vec2 wideAnchor{0.5f, 0.5f}, widePivot{0.5f, 0.5f}, wideOffset{0, 0};
        // A wide place also moves across by this share of the half canvas's width (from the column's middle to
        // the canvas's edge): -0.5 is the middle of the left half, 0.5 of the right.
        float wideHalfShare = 0;
    };
    tivra::Ref<tivra::SceneObject> column;
    std::vector<Place> places;
    // Pieces that stay where they are and only grow with the others on a wide screen.
    std::vector<tivra::Ref<tivra::SceneObject>> scaled;
    // Pieces shown only on a tall screen at least `sideShownFrom` pixels wider than the column, beside it (where
    // the game camera draws on past the column).
    std::vector<tivra::Ref<tivra::SceneObject>> tallOnly;
    float sideShownFrom = 8;
    // Pieces that stand beside the column: shown on a wide screen, and on a tall one only where the room beside
    // the column is at least `sideRoomFrom` column units wide, so that they never lie over the play area.
    std::vector<tivra::Ref<tivra::SceneObject>> besideOnly;
    float sideRoomFrom = 56;
    // The widest piece that has to fit beside the column, in column units.
    float sideWidth = 540;
    // The bounds of the scale on a wide screen.
    float minScale = 0.3f, maxScale = 1.8f;
    // The play column's layout draws its column larger on a wide screen (ColumnRect::Zoom), as the camera does.
    bool zoomsColumn = false;

    bool Wide() const { return wide; }
    // The scale of the pieces beside the column, in the column's own units (1 on a tall screen).
    float Scale() const { return scale; }
    // How far the canvas reaches beyond each side of the column, in column units (0 on a tall screen).
    float Side() const { return side; }
    // How much larger than the screen's height allows the column is drawn (1 on a tall screen).
    float Zoom() const { return zoom; }
    // Lays the pieces out for a screen of this many pixels; what the frame does when the screen's shape or its
    // safe area changes. On a tall screen the pieces at the column's top keep below the safe area's top edge (a
    // notch, the status bar) and those at its foot above its bottom edge.
    void Apply(tivra::Vec2 screen);
    // How far the pieces at the column's top and foot were moved in to stay in the safe area, in column units.
    float TopInset() const { return topInset; }
    float BottomInset() const { return bottomInset; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    bool wide = false;
    float scale = 1;
    float side = 0;
    float zoom = 1;
    float topInset = 0, bottomInset = 0;
    tivra::Vec2 applied{-1, -1};
    tivra::RectF appliedSafe;
};

}  // namespace Tivra3PrimeHiddenObject
