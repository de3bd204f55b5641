/*
 * Runs the letter board: it builds a square grid of tiles, fits it to its rectangle, turns pointer
 * events into tile picks and animates the tiles in and out. Picks leave through OnSelectTile and
 * finished words through OnCompleteInputWord; the selection to display comes back through
 * ShowSelectedTiles, which recolours the tiles and redraws the line. The grid is addressed by
 * column first and then row, counted from the lower left, in the tile list, the layout and the
 * touch look-up alike. Each tile's _basePosition is its resting place, which the line and the
 * animations use, so a tile must be positioned before it is initialised or resized.
 */
#include "games/lettergrid/ui/field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/ui/rect_transform.h"
#include "games/lettergrid/ui/window.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeLexitileJumblex {

using tivra::Ease;
using tivra::Vec2;
using tivra::Vec3;

namespace {

tivra::RectTransform* RectOf(tivra::SceneObject* object) {
    return object ? object->GetComponent<tivra::RectTransform>() : nullptr;
}

const char* BonusName(TileTypes type) {
    switch (type) {
        case TileTypes::DoubleLetter:
            return "Double Letter";
        case TileTypes::DoubleWord:
            return "Double Word";
        case TileTypes::TripleLetter:
            return "Triple Letter";
        case TileTypes::TripleWord:
            return "Triple Word";
        default:
            return "";
    }
}

}  // namespace

// --- Tile

std::string Tile::PieceName(const TileDto& dto) {
    // An A on a double-letter tile becomes "A Double Letter"; a type without a bonus name gives
    // just the letter.
    const std::string bonus = BonusName(dto.Type);
    return bonus.empty() ? dto.Letter.Get() : dto.Letter.Get() + " " + bonus;
}

void Tile::OnCreate() {
    for (tivra::Graphic* g : Owner().GetComponentsInChildren<tivra::Graphic>(true)) {
        // The tile's graphics take no pointer hits of their own. Field receives the events and
        // works out the tile from the position.
        g->raycastTarget = false;
    }
    Unselect();
    if (tivra::SceneObject* used = _used.TryGet()) {
        used->SetActive(false);
    }
    if (tivra::SceneObject* overlay = _usedOverlay.TryGet()) {
        overlay->SetActive(false);
    }
}

// Needs a record and wired _text and _points labels, and the tile must already stand at its grid
// position, which is taken here as _basePosition.
void Tile::Init(const TilePtr& dto, float sizeTile) {
    // A tile made from the template is set up here: its parts were wired after it woke.
    Unselect();
    if (tivra::SceneObject* used = _used.TryGet()) {
        used->SetActive(false);
    }
    if (tivra::SceneObject* overlay = _usedOverlay.TryGet()) {
        overlay->SetActive(false);
    }
    for (tivra::Graphic* g : Owner().GetComponentsInChildren<tivra::Graphic>(true)) {
        g->raycastTarget = false;
    }
    if (auto* rect = RectOf(&Owner())) {
        _basePosition = rect->anchoredPosition;
    }
    Resize(sizeTile);
    _dto = dto;
    _points->SetText(std::to_string(dto->Points.Get()));
    SetType(dto->Type);
    _text->SetText(dto->Letter.Get());
}

// Scales the parts in proportion to the side s. For s = 100 the face is 94, leaving 3 free on each
// side, the points holder is 22 wide at (30, -30) and the bonus mark is 42 wide at (-30, 30). The
// resting place is read again here, so RecalculateLayout moves the tile before calling this.
void Tile::Resize(float s) {
    if (auto* rect = RectOf(&Owner())) {
        rect->sizeDelta = {s, s};
        _basePosition = rect->anchoredPosition;
    }
    if (auto* rect = RectOf(_selection.TryGet())) {
        rect->sizeDelta = {0.8f * s, 0.8f * s};
    }
    // The points sit in a small holder at the tile's lower right; the label fills it.
    if (auto* rect = RectOf(_points ? _points->Owner().Parent() : nullptr)) {
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = {0.22f * s, 0.22f * s};
        rect->anchoredPosition = {0.3f * s, -0.3f * s};
    }
    if (auto* rect = RectOf(_type ? &_type->Owner() : nullptr)) {
        rect->sizeDelta = {0.42f * s, 0.42f * s};
        rect->anchoredPosition = {-0.3f * s, 0.3f * s};
    }
    if (auto* rect = RectOf(_image ? &_image->Owner() : nullptr)) {
        rect->sizeDelta = {0.94f * s, 0.94f * s};
    }
    if (auto* rect = RectOf(_used.TryGet())) {
        rect->sizeDelta = {0.94f * s, 0.94f * s};
    }
    // Goes by the text the label holds at this moment: for s = 100 a single letter is set at 56
    // and a longer text at 42, so that it fits the face.
    _text->style.size = (_text->Text().size() > 1 ? 0.42f : 0.56f) * s;
    _points->style.size = 0.18f * s;
}

// Changes the tile's record along with its looks. The record has to be written first, because the
// label at the end is built from it by PieceName.
void Tile::SetType(TileTypes type) {
    if (_dto) {
        _dto->Type = type;
    }
    if (sprites) {
        if (tivra::Image* face = _image.TryGet()) {
            face->sprite = sprites->Face(type);
        }
        if (tivra::Image* mark = _type.TryGet()) {
            mark->sprite = sprites->Mark(type);
        }
    }
    if (tivra::Image* mark = _type.TryGet()) {
        mark->Owner().SetActive(type != TileTypes::Normal);
    }
    if (tivra::Inspectable* p = piece.TryGet(); p && _dto) {
        p->label = PieceName(*_dto);
    }
}

// Puts the tile out of sight below the board before ShowAnim brings it in. A resting height of 150
// gives -1350 and one of -150 gives -1050, the same heights at which TakeDown ends. The row kept
// here also staggers both animations.
void Tile::MoveDelta(int row) {
    _row = row;
    const Vec3 p = Owner().LocalPosition();
    Owner().SetLocalPosition(Vec3(p.x, -1200 - _basePosition.y, 0));
    _hidedPosition = Owner().LocalPosition();
    _hidedRotation = 0;
}

void Tile::MarkUsed() {
    if (_dto) {
        _dto->IsUsed = true;
    }
    if (tivra::SceneObject* used = _used.TryGet()) {
        used->SetActive(true);
    }
}

void Tile::ShowSelection() {
    selected = true;
    SetLabelColor(*_text, _white);
    SetLabelColor(*_points, _white);
    if (tivra::SceneObject* s = _selection.TryGet()) {
        s->SetActive(true);
    }
}

// Tests its labels because OnCreate calls it before the template's parts are wired. ShowSelection
// makes no such test, so it may be called only on a tile that has been through Init.
void Tile::Unselect() {
    selected = false;
    if (_text) {
        SetLabelColor(*_text, _black);
    }
    if (_points) {
        SetLabelColor(*_points, _black);
    }
    if (tivra::SceneObject* s = _selection.TryGet()) {
        s->SetActive(false);
    }
}

void Tile::CorrectAnim() {
    // A tile of two words in quick turn starts its bounce over: the old one would go on scaling it beside the new.
    bounce.Kill();
    Owner().SetLocalScale(Vec3(0.75f, 0.75f, 1));
    // OutBack runs a little past full size before it settles, which gives the bounce.
    bounce = tivra::ScaleTo(&Owner(), Vec3(1, 1, 1), 0.5f);
    bounce.SetEase(Ease::OutBack);
}

void Tile::Turn(float degrees) {
    Owner().SetLocalRotation(tivra::AngleAxis(degrees, Vec3(0, 0, 1)));
}

void Tile::ShowAnim(float time) {
    Start(ThrowLine(time, _basePosition, 0));
}

void Tile::HideAnim(float time) {
    Start(TakeDown(time, _basePosition, 0));
}

tivra::Routine Tile::ThrowLine(float time, Vec2 point, float rotation) {
    // Higher rows take longer rather than start later: with a time of 1, row 0 takes 1 second and
    // row 3 takes 1.21.
    const float t = time + float(_row) * 0.07f;
    // Gives a random size a random sign: the second number is drawn from 0 to 1 and the half
    // decides the direction.
    auto angle = [](float a, float s) { return s > 0.5f ? a : -a; };
    const float a0 = tivra::UnseededRandom::Range(3.0f, 33.0f);
    const float a = angle(a0, tivra::UnseededRandom::Range(0.0f, 1.0f));
    const float b10 = tivra::UnseededRandom::Range(5.0f, 25.0f);
    const float b1 = angle(b10, tivra::UnseededRandom::Range(0.0f, 1.0f));
    const float b20 = tivra::UnseededRandom::Range(0.0f, 5.0f);
    const float b2 = angle(b20, tivra::UnseededRandom::Range(0.0f, 1.0f));
    auto turnTo = [this](float from, float to, float d, Ease ease) {
        return tivra::TweenFromTo<float>(this, from, to, d, [this](float v) { Turn(v); }).SetEase(ease);
    };
    const Vec3 start = Owner().LocalPosition();
    tivra::MoveLocalTo(&Owner(), Vec3(start.x, 200, 0), 0.6f * t).SetEase(Ease::InOutQuad);
    turnTo(0, a, 0.6f * t, Ease::Linear);
    // The moves and turns run on their own, and these waits only pace the routine. The four parts,
    // 0.6, 0.2, 0.15 and 0.05, add up to t.
    co_await tivra::WaitSeconds(0.6f * t);
    tivra::MoveLocalTo(&Owner(), Vec3(start.x, 0, 0), 0.4f * t).SetEase(Ease::OutBounce);
    turnTo(a, b1, 0.2f, Ease::OutQuad);
    co_await tivra::WaitSeconds(0.2f * t);
    turnTo(b1, b2, 0.15f * t, Ease::Linear);
    co_await tivra::WaitSeconds(0.15f * t);
    turnTo(b2, 0, 0.05f * t, Ease::Linear);
    co_await tivra::WaitSeconds(0.05f * t);
}

// Here the row delays the start and the motion itself takes the same time in every row. The tile
// hops up for the first 0.3 of that time and drops for the other 0.7, while the sideways drift and
// the turn run through both parts.
tivra::Routine Tile::TakeDown(float time, Vec2 point, float rotation) {
    const float t = time, d = float(_row) * 0.07f;
    const float r0 = tivra::UnseededRandom::Range(20.0f, 30.0f);
    const float r = tivra::UnseededRandom::Range(0.0f, 1.0f) > 0.5f ? r0 : -r0;
    const float x = tivra::UnseededRandom::Range(-200.0f, 200.0f);
    if (d > 0) {
        co_await tivra::WaitSeconds(d);
    }
    // One tween drives x and others drive y, so they share this offset; if each set the position
    // from its own value alone, it would wipe out the other's axis. The lambdas hold it by shared
    // pointer, which keeps it alive as long as a tween needs it.
    auto offset = std::make_shared<Vec2>(0, 0);
    tivra::SceneObject* self = &Owner();
    auto apply = [self, offset] { self->SetLocalPosition(Vec3(offset->x, offset->y, 0)); };
    tivra::TweenFromTo<float>(this, 0, r, t, [this](float v) { Turn(v); });
    tivra::TweenFromTo<float>(this, 0, x, t, [offset, apply](float v) {
        offset->x = v;
        apply();
    }).SetEase(Ease::InOutQuad);
    tivra::TweenFromTo<float>(this, 0, 300, 0.3f * t, [offset, apply](float v) {
        offset->y = v;
        apply();
    }).SetEase(Ease::InOutQuad);
    co_await tivra::WaitSeconds(0.3f * t);
    // Starts at 300, where the hop ended, so that the height carries on without a jump.
    tivra::TweenFromTo<float>(this, 300, -1200 - _basePosition.y, 0.7f * t, [offset, apply](float v) {
        offset->y = v;
        apply();
    }).SetEase(Ease::InOutQuad);
    co_await tivra::WaitSeconds(0.7f * t);
}

// --- Field

bool Field::TouchEnabled() const {
    // A touch input set on the field itself comes before the world's. With neither, touches count
    // as disabled.
    const TouchInput* input = touchInput ? touchInput.TryGet() : HasWorld() ? ProtoWorld().GetTouchInput() : nullptr;
    return input && input->TouchIsEnabled();
}

float Field::MeasureSide() const {
    const auto* rect = Owner().GetComponent<tivra::RectTransform>();
    if (!rect) {
        return 0;
    }
    // The board is square, so the smallest of width, height and maxSide decides. A rectangle of
    // 500 by 640 with a maxSide of 600 and a margin of 10 gives 480. The result never drops below
    // zero, even when the margins are larger than the rectangle.
    return std::max(0.0f, std::min({rect->Size().x, rect->Size().y, maxSide}) - 2 * margin);
}

void Field::SetSizeField() {
    const float side = MeasureSide();
    for (tivra::SceneObject* element : {_background.TryGet(), _tileContent.TryGet()}) {
        if (auto* rect = RectOf(element)) {
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->sizeDelta = {side, side};
        }
    }
    _tileSize = _size > 0 ? side / float(_size) : 0;
    // Zero is recorded too, when the rectangle has no size yet. OnLateUpdate compares against this
    // value, so the first real size shows up as a change and starts a layout.
    _lastValidTileSize = _tileSize;
}

// Gives the tile's centre relative to the centre of the board. With 4 tiles of 100, column 0 lies
// at 50 - 200 = -150 and column 3 at 150.
Vec2 Field::TilePosition(int c, int r) const {
    const float w = _tileSize * float(_size);
    return {(float(c) + 0.5f) * _tileSize - w / 2, (float(r) + 0.5f) * _tileSize - w / 2};
}

void Field::Init(const Tiles& tiles, int size, int seed, bool isStartOnBasePosiitons) {
    // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes
    // 4294967295. The generator is shared, so the throw angles of the tiles, which are drawn from
    // it too, are affected by this seed.
    tivra::UnseededRandom::Seed(uint64_t(uint32_t(seed)));
    // SetSizeField divides the side by _size, so the new count has to be in place before it runs.
    _size = size;
    SetSizeField();
    if (_tileSize <= 0) {
        // The tiles are still built at size zero; OnLateUpdate lays them out once the rectangle
        // has a size.
        _needsRelayout = true;
    }
    Clear();
    _size = size;
    _tiles.assign(size_t(size), std::vector<tivra::Ref<Tile>>(size_t(size)));
    for (int c = 0; c < size; ++c) {
        for (int r = 0; r < size; ++r) {
            Tile* tile = _tileTemplate(_tileContent.TryGet());
            tile->sprites = HasWorld() ? &ProtoWorld()._spriteData : nullptr;
            if (auto* rect = RectOf(&tile->Owner())) {
                rect->anchoredPosition = TilePosition(c, r);
            }
            // The list runs column by column and must hold size * size records: with a size of 4,
            // column 2 and row 1 is entry 9. The position is set before this call because Init
            // stores it, and MoveDelta comes after because it reads what was stored.
            tile->Init(tiles.at(size_t(c * size + r)), _tileSize);
            if (!isStartOnBasePosiitons) {
                tile->MoveDelta(r);
            }
            _tiles[size_t(c)][size_t(r)] = tivra::Ref<Tile>(tile);
        }
    }
    if (tivra::UiLine* line = _lineRenderer.TryGet()) {
        // The new tiles were added after the line, so it is moved to the end again to be drawn
        // over them.
        line->Owner().SetAsLastSibling();
        line->points.clear();
        line->width = std::max(8.0f, _tileSize * 0.16f);
        // The line runs from tile to tile and stops short of each letter, which it would otherwise cross out.
        line->clearance = _tileSize * kLineClearance;
    }
    _onDownStatus = false;
}

// Refits the existing tiles without rebuilding them, so their selection and used marks stay. With
// no usable size it stops before it touches the tiles.
void Field::RecalculateLayout() {
    if (_tiles.empty() || _size == 0) {
        return;
    }
    SetSizeField();
    if (_tileSize <= 0) {
        return;
    }
    for (int c = 0; c < _size; ++c) {
        for (int r = 0; r < _size; ++r) {
            if (Tile* tile = _tiles[size_t(c)][size_t(r)].TryGet()) {
                if (auto* rect = RectOf(&tile->Owner())) {
                    rect->anchoredPosition = TilePosition(c, r);
                }
                tile->Resize(_tileSize);
            }
        }
    }
}

void Field::OnApplicationFocus(bool focused) {
    if (focused && !_tiles.empty()) {
        // Only asks for a check. The layout is left to OnLateUpdate, which skips the work if the
        // size turns out to be the same.
        _needsRelayout = true;
    }
}

void Field::OnApplicationPause(bool paused) {
    if (!paused && !_tiles.empty()) {
        _needsRelayout = true;
    }
}

void Field::OnUpdate() {
    const bool touches = TouchEnabled();
    for (auto& column : _tiles) {
        for (auto& ref : column) {
            if (Tile* tile = ref.TryGet(); tile && tile->piece) {
                // Copied on each update, so the pieces follow the touch input being switched on or
                // off without an event.
                tile->piece->takesTouches = touches;
            }
        }
    }
}

void Field::OnLateUpdate() {
    // A board whose size changed (the window turned or was resized) is laid out again once it has a size.
    const float side = MeasureSide();
    // The tolerance of 0.01 per tile keeps rounding noise in the measured side from starting a
    // layout.
    if (!_tiles.empty() && _size > 0 && side > 0 && std::fabs(side / float(_size) - _lastValidTileSize) > 0.01f) {
        _needsRelayout = true;
    }
    if (!_needsRelayout || _tiles.empty()) {
        return;
    }
    // The request stays set while the rectangle has no size, so the layout is put off and not
    // lost.
    if (side <= 0) {
        return;
    }
    if (std::fabs(side / float(_size) - _lastValidTileSize) > 0.01f) {
        RecalculateLayout();
    }
    _needsRelayout = false;
}

// Returns the point measured from the lower left corner of the tile area, the form that
// GetTileCoordinate and IsTouchOnCircle expect. Without a tile area it returns a point far outside
// the grid, which is then matched to no tile.
Vec2 Field::GetPointTouchOnField(const tivra::PointerEvent& eventData) const {
    const auto* rect = RectOf(_tileContent.TryGet());
    if (!rect) {
        return {-1e9f, -1e9f};
    }
    const Vec2 local = rect->ScreenToLocal(eventData.position);
    return local - Vec2(rect->Rect().x, rect->Rect().y);
}

std::optional<std::pair<int, int>> Field::GetTileCoordinate(Vec2 point) const {
    if (_tileSize <= 0) {
        return std::nullopt;
    }
    // Truncated toward zero: a point less than a tile left of or below the grid counts as column or row 0.
    const int column = int(point.x / _tileSize), row = int(point.y / _tileSize);
    if (column < 0 || column >= _size || row < 0 || row >= _size) {
        return std::nullopt;
    }
    return std::pair{column, row};
}

// The circle sits at the tile's centre; with a tile of 100 and a multiplier of 1 its radius is 50,
// so it touches the edges and leaves out the corners. That lets a diagonal drag cut past a corner
// without picking up the neighbouring tile.
bool Field::IsTouchOnCircle(Vec2 point, std::pair<int, int> tile) const {
    const Vec2 centre((float(tile.first) + 0.5f) * _tileSize, (float(tile.second) + 0.5f) * _tileSize);
    return glm::length(point - centre) <= radiusTouchMultiply * _tileSize / 2;
}

Tile* Field::TileAt(const tivra::PointerEvent& event) const {
    const auto at = GetTileCoordinate(GetPointTouchOnField(event));
    return at ? _tiles[size_t(at->first)][size_t(at->second)].TryGet() : nullptr;
}

// Sends the screen position and the tile's id to the SDK. Without an instance or its IRS it does
// nothing, so play does not depend on reporting.
void Field::Report(const char* action, const tivra::PointerEvent& event, int id) {
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    Tivra3PrimeAPI::Tivra3PrimeIRS* irs = sdk ? sdk->GetIRS() : nullptr;
    if (irs) {
        irs->ReportInput(action, tivra::ShortestDouble(double(event.position.x)),
                         tivra::ShortestDouble(double(event.position.y)), "", std::to_string(id));
    }
}

void Field::OnPointerDown(tivra::PointerEvent& event) {
    if (_tiles.empty() || !TouchEnabled()) {
        return;
    }
    _isSelected = true;
    // Set before the tile is looked up, so a press that misses the tiles can still turn into a
    // drag onto them.
    _onDownStatus = true;
    Tile* tile = TileAt(event);
    if (!tile) {
        return;
    }
    // Has to be compared before _lastTouched is overwritten in the next step. A second press on
    // the same tile is what lets OnPointerUp finish a word that was tapped out.
    _isPotencialSecondClick = tile == _lastTouched.TryGet();
    _lastTouched = tivra::Ref<Tile>(tile);
    Report("select tile", event, tile->Id());
    // The touch state is complete before the callback runs, because the listener may answer with
    // ShowSelectedTiles, and an empty selection there resets that state.
    if (OnSelectTile) {
        OnSelectTile(tile->Dto(), TypeInput::Click);
    }
}

void Field::OnDrag(tivra::PointerEvent& event) {
    if (!_isSelected || _tiles.empty() || !TouchEnabled() || !_onDownStatus) {
        return;
    }
    Tile* tile = TileAt(event);
    // Moves within the tile touched last are ignored, so one tile is not reported again and again
    // while the pointer rests on it.
    if (!tile || tile == _lastTouched.TryGet()) {
        return;
    }
    // Set before the circle test: reaching another tile's square is enough for the release to
    // complete the input, even if that tile itself was not picked.
    _isDragInput = true;
    const auto at = GetTileCoordinate(GetPointTouchOnField(event));
    // The coordinate is known to hold a value here, since TileAt found a tile from the same point.
    if (!IsTouchOnCircle(GetPointTouchOnField(event), *at)) {
        return;
    }
    Report("hover tile", event, tile->Id());
    if (OnSelectTile) {
        OnSelectTile(tile->Dto(), TypeInput::Drag);
    }
    _lastTouched = tivra::Ref<Tile>(tile);
}

void Field::OnPointerUp(tivra::PointerEvent& event) {
    // Releasing after a first tap leaves the word open, so a word can be built tap by tap. It ends
    // on the release of a drag or of a second press on the same tile.
    if (_isDragInput || _isPotencialSecondClick) {
        CompleteInput();
    }
}

void Field::CompleteInput() {
    // The state is reset before the callback, so whatever the listener starts from it is not wiped
    // out afterwards.
    _lastTouched = {};
    _isDragInput = false;
    _isPotencialSecondClick = false;
    _onDownStatus = false;
    if (OnCompleteInputWord) {
        OnCompleteInputWord();
    }
}

// Drops the current input without reporting a word, which sets it apart from CompleteInput.
void Field::ClearInput() {
    _lastTouched = {};
    _isDragInput = false;
    _isPotencialSecondClick = false;
    _onDownStatus = false;
}

// Brings the whole board in line with the given list: tiles on it are highlighted and the others
// are set back, so callers pass the full selection and not just the change. An empty list also
// ends the current input.
void Field::ShowSelectedTiles(const Tiles& seledctedDtos) {
    if (!_tiles.empty()) {
        for (auto& column : _tiles) {
            for (auto& ref : column) {
                if (Tile* tile = ref.TryGet()) {
                    // Tiles are matched by id, so the list may hold other record objects than the
                    // ones on the board.
                    const bool on = std::any_of(seledctedDtos.begin(), seledctedDtos.end(),
                                                [tile](const TilePtr& s) { return s->Id == tile->Id(); });
                    if (on) {
                        tile->ShowSelection();
                    } else {
                        tile->Unselect();
                    }
                }
            }
        }
        DrawLine(seledctedDtos);
    }
    if (seledctedDtos.empty()) {
        ClearInput();
    }
}

void Field::DrawLine(const Tiles& selectedDtos) {
    tivra::UiLine* line = _lineRenderer.TryGet();
    if (!line) {
        return;
    }
    line->points.clear();
    for (const TilePtr& dto : selectedDtos) {
        if (Tile* tile = GetTileById(dto->Id)) {
            // The points follow the order of the selection, which gives the path of the word.
            // Resting positions are used, so a tile in motion does not bend the line. An id that
            // is not on the board is left out.
            line->points.push_back(tile->_basePosition);
        }
    }
}

Tile* Field::GetTileById(int id) const {
    for (const auto& column : _tiles) {
        for (const auto& ref : column) {
            if (Tile* tile = ref.TryGet(); tile && tile->Id() == id) {
                return tile;
            }
        }
    }
    return nullptr;
}

void Field::ClearSelection() {
    ClearInput();
    if (tivra::UiLine* line = _lineRenderer.TryGet()) {
        line->points.clear();
    }
    for (auto& column : _tiles) {
        for (auto& ref : column) {
            if (Tile* tile = ref.TryGet()) {
                tile->Unselect();
            }
        }
    }
}

void Field::ClearCorrectSelection(const Tiles& seledctedDtos) {
    for (const TilePtr& dto : seledctedDtos) {
        if (Tile* tile = GetTileById(dto->Id)) {
            // The bounce changes only the scale, which ClearSelection does not touch, so it plays
            // on after the colours and the line are cleared.
            tile->CorrectAnim();
        }
    }
    ClearSelection();
}

void Field::MarkUseTileWithId(int id) {
    if (Tile* tile = GetTileById(id)) {
        tile->MarkUsed();
    }
}

void Field::Clear() {
    for (auto& column : _tiles) {
        for (auto& ref : column) {
            if (Tile* tile = ref.TryGet()) {
                tivra::Destroy(&tile->Owner());
            }
        }
    }
    // An empty list marks the board as unbuilt: the pointer handlers and the layout check for it
    // and do nothing until Init fills it again.
    _tiles.clear();
    if (tivra::UiLine* line = _lineRenderer.TryGet()) {
        line->points.clear();
    }
}

// Expects tiles that Init placed out of sight, as that step also gives each tile its row for the
// stagger.
tivra::Routine Field::ShowLetters() {
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->PlaySound("CubeIntro");
    }
    for (auto& column : _tiles) {
        for (auto& ref : column) {
            if (Tile* tile = ref.TryGet()) {
                tile->ShowAnim(1);
            }
        }
    }
    // Allows one row step more than the slowest tile needs. With a size of 4 the last row takes
    // 1.21 seconds and this waits 1.28.
    co_await tivra::WaitSeconds(float(_size) * 0.07f + 1);
}

tivra::Routine Field::HideLetters() {
    if (HasWorld() && ProtoWorld().GetSoundManager()) {
        ProtoWorld().GetSoundManager()->PlaySound("BetweenRound");
    }
    for (auto& column : _tiles) {
        for (auto& ref : column) {
            if (Tile* tile = ref.TryGet()) {
                tile->HideAnim(1);
            }
        }
    }
    // The same total fits here although the rows now start late instead of moving slower: with a
    // size of 4 the last row waits 0.21 seconds and then moves for 1.
    co_await tivra::WaitSeconds(float(_size) * 0.07f + 1);
}

}  // namespace Tivra3PrimeLexitileJumblex
