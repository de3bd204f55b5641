#pragma once
// The board on screen: the round's tiles laid out by column and row, taps and drags turned into tile inputs, the
// path shown by highlighted tiles and a line through them, used tiles marked, and the tiles' entrance and exit.

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_line.h"
#include "games/lettergrid/rules/records.h"
#include "games/lettergrid/world/lexitile_world.h"
#include "games/lettergrid/world/sprite_data.h"
#include "games/lettergrid/world/touch_input.h"

namespace Tivra3PrimeLexitileJumblex {

class Tile : public tivra::Component {
public:
    tivra::Ref<tivra::Label> _text, _points;
    tivra::Ref<tivra::Image> _type, _image;
    tivra::Ref<tivra::SceneObject> _selection, _used, _usedOverlay;
    tivra::Ref<tivra::Inspectable> piece;
    // The world's, given by the field that makes the tile.
    const SpriteData* sprites = nullptr;
    tivra::Vec2 _basePosition{0, 0};
    TilePtr _dto;
    tivra::Vec3 _hidedPosition{0, 0, 0};
    float _hidedRotation = 0;
    int _row = 0;
    tivra::Color _white{0.988f, 0.988f, 0.988f, 1};
    tivra::Color _black{0.109f, 0.07f, 0.03f, 1};

    int Id() const { return _dto ? _dto->Id : -1; }
    const TilePtr& Dto() const { return _dto; }
    void Init(const TilePtr& dto, float sizeTile);
    void Resize(float sizeTile);
    void MoveDelta(int row);
    void SetRow(int row) { _row = row; }
    void ShowAnim(float time);
    void HideAnim(float time);
    void SetType(TileTypes type);
    void MarkUsed();
    void CorrectAnim();
    void ShowSelection();
    void Unselect();
    bool Selected() const { return selected; }
    // The piece's name: its letter, and its bonus when it has one ("E Triple Word").
    static std::string PieceName(const TileDto& dto);

protected:
    void OnCreate() override;

private:
    tivra::Routine ThrowLine(float time, tivra::Vec2 point, float rotation);
    tivra::Routine TakeDown(float time, tivra::Vec2 point, float rotation);
    void Turn(float degrees);
    bool selected = false;
    tivra::TweenHandle bounce;  // a bounce under way, which a new one replaces
};

class Field : public LexitileProtoComp,
              public tivra::PointerDownHandler,
              public tivra::PointerUpHandler,
              public tivra::DragHandler,
              public tivra::PointerEnterHandler,
              public tivra::PointerExitHandler {
public:
    std::function<void(const TilePtr&, TypeInput)> OnSelectTile;
    std::function<void()> OnCompleteInputWord;
    // The field's own rectangle is where touches land; the tiles sit in a square in its middle.
    tivra::Ref<tivra::SceneObject> _tileContent;
    std::function<Tile*(tivra::SceneObject* parent)> _tileTemplate;
    tivra::Ref<tivra::UiLine> _lineRenderer;
    tivra::Ref<tivra::SceneObject> _background;
    tivra::Ref<TouchInput> touchInput;
    float _tileSize = 0;
    float _lastValidTileSize = 0;
    bool _needsRelayout = false;
    std::vector<std::vector<tivra::Ref<Tile>>> _tiles;
    tivra::Ref<Tile> _lastTouched;
    bool _isDragInput = false;
    bool _isPotencialSecondClick = false;
    bool _isSelected = false;
    int _size = 0;
    bool _onDownStatus = false;
    float radiusTouchMultiply = 1;
    // How far the path's line keeps off each tile's middle, in tiles: clear of its letter, short of its edge.
    static constexpr float kLineClearance = 0.3f;
    // The largest side the board may take, in interface units.
    float maxSide = 520;
    // Room left around the tiles inside the field, where a touch just off the grid still lands.
    float margin = 12;

    using LexitileProtoComp::Init;
    void Init(const Tiles& tiles, int size, int seed, bool isStartOnBasePosiitons);
    void SetSizeField();
    void RecalculateLayout();
    tivra::Routine ShowLetters();
    tivra::Routine HideLetters();
    void MarkUseTileWithId(int id);
    void ShowSelectedTiles(const Tiles& seledctedDtos);
    void DrawLine(const Tiles& selectedDtos);
    Tile* GetTileById(int id) const;
    void ClearCorrectSelection(const Tiles& seledctedDtos);
    void ClearSelection();
    void ClearInput();
    void CompleteInput();
    void Clear();
    bool HasTiles() const { return !_tiles.empty(); }
    // The touch point in the tile square's units, (0, 0) at its lower-left corner.
    tivra::Vec2 GetPointTouchOnField(const tivra::PointerEvent& eventData) const;
    std::optional<std::pair<int, int>> GetTileCoordinate(tivra::Vec2 point) const;
    bool IsTouchOnCircle(tivra::Vec2 point, std::pair<int, int> tile) const;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnPointerEnter(tivra::PointerEvent& event) override { _isSelected = true; }
    void OnPointerExit(tivra::PointerEvent& event) override { _isSelected = false; }
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

protected:
    void OnLateUpdate() override;
    void OnUpdate() override;

private:
    bool TouchEnabled() const;
    float MeasureSide() const;
    tivra::Vec2 TilePosition(int c, int r) const;
    void Report(const char* action, const tivra::PointerEvent& event, int id);
    Tile* TileAt(const tivra::PointerEvent& event) const;
};

}  // namespace Tivra3PrimeLexitileJumblex
