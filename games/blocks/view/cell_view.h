#pragma once
// One cell as drawn, on the board or in a piece of the tray: the cell picture tinted with its colour, a state
// that says how it shows (empty, filled, previewed, exploding, falling), and the marks of special tiles.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/gfx/color.h"
#include "engine/scene/tween.h"
#include "engine/ui/image.h"
#include "games/blocks/model/constants.h"
#include "games/blocks/view/shard_particles.h"

namespace Tivra3PrimeTilepath {

class CellView : public tivra::Component {
public:
    enum class States {
        Deactivate = 0,
        Activate = 1,
        Preview = 2,
        PreviewWrong = 3,
        Explosion = 4,
        LinePreview = 5,
        ActivateShortAnim = 6,
        Disappear = 7,
        Init = 8,
    };

    // The face, tinted by the state's colour; an empty cell shows the empty picture untinted.
    tivra::Ref<tivra::Image> _imageSource;
    tivra::SpritePtr filledPicture, emptyPicture;
    // A flash that grows and fades as the cell explodes.
    tivra::Ref<tivra::Image> burst;
    tivra::Ref<tivra::SceneObject> _bonusTile, _timeBonusTile;
    // The marks' own turn from day to night, caught up with the sky whenever the cell becomes a special tile.
    std::vector<tivra::Ref<tivra::Animator>> x2DayNightAnimators;
    // The board's shards, thrown out in the cell's colour as it explodes; none for the tray's cells.
    tivra::Ref<ShardParticles> _particleSystem;

    tivra::Color _deactivateState{1, 1, 1, 1};
    tivra::Color _previewWrongState{1, 0.25f, 0.3f, 0.55f};
    tivra::Color _activeState{1, 1, 1, 1};
    tivra::Color _previewState{0.5f, 0.5f, 0.5f, 1};

    States State = States::Init;
    Tivra3PrimeTilepath::CellType CellType = Tivra3PrimeTilepath::CellType::Base;

    void UpdateState(States state, Tivra3PrimeTilepath::CellType cellType);
    void UpdateState(States state) { UpdateState(state, CellType); }
    // The theme's colour of that index; past the list's end, colour 0.
    void UpdateActiveColor(int colorIndex);
    // The end of the explosion: the cell shows its present state again.
    void UpdateStateAfterAnimationDestroy();

    static tivra::Color ThemeColor(int colorIndex);

protected:
    void OnCreate() override;

private:
    tivra::TweenHandle animation;
    void ApplyState();
    void CatchUpDayNight();
    void SetFace(bool filled, tivra::Color color);
    void Place();
    void Destroy();
    void Line(bool on);
};

}  // namespace Tivra3PrimeTilepath

namespace Tivra3PrimeTilepath {

// A cell of `size` points at `position` (its centre, from the parent's lower left), with its pictures; board
// cells also carry the bonus and time tile marks.
CellView* MakeCellView(tivra::SceneObject& parent, tivra::Vec2 position, float size, bool withTileMarks);

}  // namespace Tivra3PrimeTilepath
