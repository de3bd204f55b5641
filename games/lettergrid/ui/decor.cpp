/*
 * Runs the decoration and layout helpers around the word board: falling letter tiles, a camera and
 * backdrop fitted to the display, panels fitted to the safe area, sounds and the licence line. The
 * falling tiles keep themselves going, as the end of one fall puts the tile back at the top and
 * starts the next. The layout components poll current sizes rather than wait for an event, so they
 * cope with parents that have no size yet. GameLayout ties three of them together: it reads the
 * insets ClearOfInsets applied on its own object and sets the limit that ColumnWidth enforces.
 */
#include "games/lettergrid/ui/decor.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/proto_world.h"
#include "framework/sound/sound_manager.h"

namespace Tivra3PrimeLexitileJumblex {

using tivra::UnseededRandom;
using tivra::Vec3;

void FalledTile::SetRandomLetter() {
    if (tivra::Label* label = _label.TryGet()) {
        label->SetText(std::string(1, _letters[size_t(UnseededRandom::Range(0, int(_letters.size())))]));
    }
}

// Fills the layers with tiles at random places first, then starts each tile's first fall from
// wherever it landed, so the screen looks already in motion when it opens.
void Fall::OnStart() {
    const auto* rect = Owner().GetComponent<tivra::RectTransform>();
    // Before its first layout the area has no size of its own yet: the canvas's design size stands in.
    width = rect && rect->Size().x > 200 ? rect->Size().x : 540;
    height = rect && rect->Size().y > 200 ? rect->Size().y : 1170;
    const int w = tivra::Display::Width(), h = tivra::Display::Height();
    // The ratio is height over width, so a square or landscape display gets no tiles unless
    // _isShowingAlways is set. Testing the width first keeps the division away from zero.
    if (!_isShowingAlways && (w <= 0 || float(h) / float(w) <= 1)) {
        return;
    }
    for (int layer = 0; layer < int(_layers.size()); ++layer) {
        for (int i = 0; i < _countTileOnLayer; ++i) {
            InitTile(layer);
        }
    }
    for (size_t i = 0; i < _tiles.size(); ++i) {
        if (tivra::CanvasGroup* tile = _tiles[i].TryGet()) {
            // The second argument is the share of the height still to fall. With a height of 1170,
            // a tile at y = 0 gives (0 + 585) / 1170 = 0.5 and takes half the time of a full fall.
            FallFrom(tile, (tile->Owner().LocalPosition().y + height / 2) / height, tilts[i]);
        }
    }
}

void Fall::InitTile(int layerId) {
    tivra::SceneObject* layer = _layers[size_t(layerId)].TryGet();
    if (!layer || !_tileTemplate) {
        return;
    }
    tivra::CanvasGroup* tile = _tileTemplate(layer);
    // With the default step, layers 0, 1 and 2 get scales 0.2, 0.4 and 0.6. The scale also sets
    // the speed, since FallFrom divides the fall time by it.
    const float scale = _scaleStep * float(layerId + 1);
    tile->Owner().SetLocalScale(Vec3(scale, scale, 1));
    tile->Owner().SetLocalPosition(
        Vec3(UnseededRandom::Range(-width / 2, width / 2), UnseededRandom::Range(-height / 2, height / 2), 0));
    tile->alpha = _baseAlpha;
    const float tilt = UnseededRandom::Range(-28.0f, 28.0f);
    tile->Owner().SetLocalRotation(tivra::AngleAxis(tilt, Vec3(0, 0, 1)));
    // _tiles and tilts are read by the same index in OnStart, so the two must grow together.
    _tiles.push_back(tivra::Ref<tivra::CanvasGroup>(tile));
    tilts.push_back(tilt);
}

// Starts one fall as parallel tweens for turn, fade and height, all timed from t. A full fall with
// _fallTime 7 lasts 35 seconds at scale 0.2 and about 11.7 at 0.6, so small tiles seem further
// away.
void Fall::FallFrom(tivra::CanvasGroup* tile, float share, float startAngle) {
    tivra::SceneObject* object = &tile->Owner();
    const float scale = std::max(0.01f, object->LocalScale().x);
    const float t = std::max(0.0f, share) * _fallTime / scale;
    const float s = UnseededRandom::Chance(0.5f) ? 1.0f : -1.0f;
    // A tile at or below the bottom edge has nothing left to fall. Restart calls back with share
    // 1, which gives a positive t as long as _fallTime is positive, so the mutual call ends there.
    if (t <= 0) {
        Restart(tile);
        return;
    }
    tivra::Ref<tivra::CanvasGroup> ref(tile);
    // A full fall ends at two whole turns either way, the same orientation as the angle 0 that
    // Restart passes, so the tile doesn't jump between falls.
    tivra::TweenFromTo<float>(this, startAngle, share * s * 720, t, [ref](float a) {
        if (ref) {
            ref->Owner().SetLocalRotation(tivra::AngleAxis(a, Vec3(0, 0, 1)));
        }
    });
    // The fade takes the last fifth of the fall: for t = 35 it starts at 28 seconds and lasts 7,
    // reaching zero as the tile arrives at the bottom.
    tivra::DelayedCall(this, 0.8f * t, [this, ref, t] {
        if (ref) {
            tivra::TweenFromTo<float>(this, ref->alpha, 0, 0.2f * t, [ref](float a) {
                if (ref) {
                    ref->alpha = a;
                }
            });
        }
    });
    const Vec3 from = object->LocalPosition();
    // The height tween carries the cycle, as its completion is what restarts the tile. The
    // callbacks hold a Ref and test it because the tile may be gone by the time they run.
    tivra::TweenFromTo<float>(this, from.y, -height / 2, t, [ref, from](float y) {
        if (ref) {
            ref->Owner().SetLocalPosition(Vec3(from.x, y, 0));
        }
    }).OnComplete([this, ref] {
        if (ref) {
            Restart(ref.TryGet());
        }
    });
}

void Fall::Restart(tivra::CanvasGroup* tile) {
    tile->Owner().SetLocalPosition(Vec3(UnseededRandom::Range(-width / 2, width / 2), height / 2, 0));
    // The previous fall faded the tile to zero, so without this it would stay invisible from its
    // second fall on.
    tile->alpha = _baseAlpha;
    FallFrom(tile, 1, 0);
}

void CamResize::OnStart() {
    cam = tivra::Ref<tivra::Camera>(Owner().GetComponent<tivra::Camera>());
    if (!cam) {
        return;
    }
    // The designed size and position are kept before the first adjustment. SetSize multiplies
    // these and not the current values, so repeated adjustments don't build up.
    size = cam->orthographicSize;
    startPos = Owner().Position();
    AdjustCam();
}

void CamResize::OnUpdate() {
    if (cam && cam->Aspect() != prevAspect) {
        AdjustCam();
    }
}

void CamResize::AdjustCam() {
    tivra::Camera* camera = cam.TryGet();
    if (!camera) {
        return;
    }
    const float current = camera->Aspect();
    // With aspect 0.62 on a display of 0.5 the factor is 1.24, and a size of 4 becomes 4.96. A
    // display as wide as the design or wider gets 1, and the same goes for an aspect of zero,
    // which must not be divided by.
    SetSize(current > 0 && aspect > current ? aspect / current : 1);
    prevAspect = current;
}

void CamResize::SetSize(float mult) {
    tivra::Camera* camera = cam.TryGet();
    if (!camera) {
        return;
    }
    if (camera->projection == tivra::Camera::Projection::Orthographic) {
        camera->orthographicSize = size * mult;
    } else {
        // The whole start position is scaled, so the camera moves along the line from the world
        // origin through it.
        Owner().SetPosition(startPos * mult);
    }
}

void FillView::OnLateUpdate() {
    auto* renderer = Owner().GetComponent<tivra::SpriteRenderer>();
    const tivra::Camera* camera = view.TryGet();
    if (!renderer || !renderer->sprite || !camera) {
        return;
    }
    const tivra::Vec2 picture = renderer->sprite->Size();
    if (picture.x <= 0 || picture.y <= 0) {
        return;
    }
    // orthographicSize is half the visible height. For size 4 and aspect 0.5 the view is 4 by 8
    // units, so a 2 by 2 picture is scaled by 2 and 4; its proportions are not kept.
    const float height = 2 * camera->orthographicSize, width = height * camera->Aspect();
    const tivra::Vec3 at = camera->Owner().Position();
    // Only x and y follow the camera; the object keeps its own z and so its depth.
    Owner().SetPosition({at.x, at.y, Owner().Position().z});
    Owner().SetLocalScale({width / picture.x, height / picture.y, 1});
}

tivra::Vec2 SafeAreaResizer::FittedSize(tivra::Vec2 referenceSize, float matchWidthOrHeight, tivra::Vec2 safeArea) {
    // Only a match of exactly 1 selects height. For a reference of 540 by 1170 and a safe area of
    // 1080 by 2200, a match of 0 gives the factor 0.5 and a panel of 540 by 1100; a match of 1
    // gives about 574 by 1170.
    const bool matchHeight = matchWidthOrHeight == 1;
    const float reference = matchHeight ? referenceSize.y : referenceSize.x;
    const float actual = matchHeight ? safeArea.y : safeArea.x;
    if (actual <= 0) {
        return {0, 0};
    }
    const float factor = reference / actual;
    return {factor * safeArea.x, factor * safeArea.y};
}

void SafeAreaResizer::OnCreate() {
    _rectTransform = tivra::Ref<tivra::RectTransform>(Owner().GetComponent<tivra::RectTransform>());
    // Takes the nearest canvas, starting with this object itself. The search runs once, so the
    // object must already stand under its canvas when it is created.
    for (tivra::SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<tivra::Canvas>()) {
            _canvasScaler = tivra::Ref<tivra::Canvas>(canvas);
            break;
        }
    }
}

// Before the frame's layout, so that the panel is placed at its new size at once.
void SafeAreaResizer::OnLateUpdate() {
    tivra::RectTransform* rect = _rectTransform.TryGet();
    const tivra::Canvas* canvas = _canvasScaler.TryGet();
    if (!rect || !canvas) {
        return;
    }
    const tivra::RectF safe = tivra::Display::SafeArea();
    rect->anchorMin = rect->anchorMax = _center;
    rect->sizeDelta = FittedSize(canvas->referenceResolution, canvas->matchWidthOrHeight, {safe.width, safe.height});
}

ClearOfInsets::Edges ClearOfInsets::Insets(const tivra::Canvas& canvas, float panelWidth) {
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    const float scale = canvas.ScaleFactor();
    // Without a usable display size or scale the result is zero on all four sides, which leaves
    // the panel filling its parent.
    if (w <= 0 || h <= 0 || scale <= 0) {
        return {};
    }
    const tivra::RectF safe = tivra::Display::SafeArea();
    // A centred panel narrower than the canvas starts this far in from either side.
    const float margin = std::max(0.0f, (w / scale - panelWidth) / 2);
    // At scale 2 on a display 1080 wide, a panel of 500 has a margin of (540 - 500) / 2 = 20. A
    // left inset of 80 pixels is 40 units, of which 20 reach the panel. The vertical insets have
    // no such margin taken off.
    return {std::max(0.0f, safe.x / scale - margin), std::max(0.0f, safe.y / scale),
            std::max(0.0f, (w - safe.XMax()) / scale - margin), std::max(0.0f, (h - safe.YMax()) / scale)};
}

// Before the frame's layout, as the safe-area panel.
void ClearOfInsets::OnLateUpdate() {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const auto* parent = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    const tivra::Canvas* canvas = nullptr;
    for (tivra::SceneObject* o = &Owner(); o && !canvas; o = o->Parent()) {
        canvas = o->GetComponent<tivra::Canvas>();
    }
    if (!rect || !parent || !canvas) {
        return;
    }
    // Measures the parent and not this panel, whose own width is the outcome of the insets and
    // would feed back into them. GameLayout reads the stored result.
    applied = Insets(*canvas, parent->Size().x);
    rect->Stretch(applied.left, applied.bottom, applied.right, applied.top);
}

void DimensionChangeObserver::OnCreate() {
    _rectTransform = tivra::Ref<tivra::RectTransform>(Owner().GetComponent<tivra::RectTransform>());
    if (const tivra::RectTransform* rect = _rectTransform.TryGet()) {
        _lastSize = rect->Size();
    }
}

void DimensionChangeObserver::ShowLog() {
    const tivra::RectTransform* rect = _rectTransform.TryGet();
    if (!rect) {
        return;
    }
    const tivra::Vec2 size = rect->Size();
    const tivra::Vec2 d = size - _lastSize;
    // The limit is on the squared distance, so it stands for a length of 0.00001. _lastSize moves
    // only when a change is logged, so tiny steps add up until they pass the limit.
    if (d.x * d.x + d.y * d.y < 1e-10f) {
        return;
    }
    auto text = [](tivra::Vec2 v) {
        return "(" + tivra::FormatNumber(v.x, "0.00") + ", " + tivra::FormatNumber(v.y, "0.00") + ")";
    };
    tivra::Log::Info(tivra::Format("Size changed from {0} to {1} on frame {2}", text(_lastSize), text(size),
                                   tivra::Time::FrameCount()));
    _lastSize = size;
}

void ColumnWidth::OnLateUpdate() {
    auto* rect = Owner().GetComponent<tivra::RectTransform>();
    const auto* parent = Owner().Parent() ? Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    // A parent that has no width yet is skipped, which keeps the column from collapsing to zero
    // before the first layout.
    if (rect && parent && parent->Size().x > 0) {
        rect->sizeDelta.x = std::min(maxWidth, parent->Size().x);
    }
}

void SfxClick::OnEnable() {
    // AnyPress is shared by all buttons, so the handler is registered under this object. OnDisable
    // removes it by the same key; otherwise the lambda would go on using this component after it
    // was switched off.
    tivra::Button::AnyPress().Add(this, [this](tivra::Button*) {
        if (LexitileProtoWorld* world = _world.TryGet(); world && world->GetSoundManager()) {
            world->GetSoundManager()->PlaySound(_clickId);
        }
    });
}

void SfxClick::OnDisable() {
    tivra::Button::AnyPress().RemoveAll(this);
}

void PlaySoundWhenShown::OnEnable() {
    if (playWhenShown) {
        PlayAttachedSound();
    }
}

void PlaySoundWhenShown::PlayAttachedSound() {
    TivProto::ProtoWorld* world = GetProtoWorld();
    if (TivProto::SoundManager* sounds = world ? world->soundManager.TryGet() : nullptr) {
        sounds->PlaySound2d(soundToPlay, 0, std::nullopt, std::nullopt);
    }
}

void GameLayout::OnLateUpdate() {
    const auto* screen = column ? column->Owner().Parent()->GetComponent<tivra::RectTransform>() : nullptr;
    if (!screen || screen->Size().y <= 0) {
        return;
    }
    tivra::Vec2 size = screen->Size();
    // Decided before the insets are taken off, so a tall notch can't turn a portrait screen into a
    // wide one.
    const bool wide = size.x > size.y;
    // What the screen's insets leave of its height.
    if (const auto* clear = Owner().GetComponent<ClearOfInsets>()) {
        size.y -= clear->applied.top + clear->applied.bottom;
    }
    // In portrait the found words take what the square board leaves under it on a short screen, down to room for
    // a few rows, so that the board stays as wide as it can.
    const float side = std::min(kColumnWidth, size.x) - 28;
    // 324 is the 304 above the board plus the 20 that Arrange leaves under it, beyond the words'
    // height, so these numbers must change together. At 540 by 1000 the side is 512 and the words
    // get 164; at a height of 960 they would get 124 and are held at 150, and at 1170 they stop at
    // 206.
    const float words = wide ? kWordsHeight : std::clamp(size.y - 324 - side, 150.0f, kWordsHeight);
    // Arrange runs only when something it depends on has changed, or on the first pass with a
    // sized screen.
    if (!arranged || wide != landscape || words != wordsHeight) {
        wordsHeight = words;
        Arrange(wide);
    }
}

void GameLayout::Arrange(bool wide) {
    arranged = true;
    landscape = wide;
    if (ColumnWidth* c = column.TryGet()) {
        // The huge limit lets ColumnWidth settle on the parent's full width on a wide screen.
        c->maxWidth = wide ? 100000.0f : kColumnWidth;
    }
    auto rect = [](tivra::Ref<tivra::SceneObject>& r) { return r ? r->GetComponent<tivra::RectTransform>() : nullptr; };
    const float l = leftWidth;
    if (auto* r = rect(hud)) {
        // In portrait the anchors span the width, so a sizeDelta of -20 means 10 free on either
        // side. On a wide screen they meet at the left edge and sizeDelta is the width itself:
        // with leftWidth 470 the panel is 450 wide and covers 10 to 460. The meter and the word
        // line follow the same pattern.
        r->anchorMin = {0, 1};
        r->anchorMax = {wide ? 0.0f : 1.0f, 1};
        r->pivot = {wide ? 0.0f : 0.5f, 1};
        r->sizeDelta = {wide ? l - 20 : -20, 176};
        r->anchoredPosition = {wide ? 10.0f : 0.0f, -10};
    }
    if (auto* r = rect(meter)) {
        r->anchorMin = {0, 1};
        r->anchorMax = {wide ? 0.0f : 1.0f, 1};
        r->pivot = {wide ? 0.0f : 0.5f, 0.5f};
        r->sizeDelta = {wide ? l - 60 : -60, 34};
        r->anchoredPosition = {wide ? 30.0f : 0.0f, -206};
    }
    if (auto* r = rect(wordLine)) {
        r->anchorMin = {0, 1};
        r->anchorMax = {wide ? 0.0f : 1.0f, 1};
        r->pivot = {wide ? 0.0f : 0.5f, 0.5f};
        r->sizeDelta = {wide ? l - 40 : -40, 62};
        r->anchoredPosition = {wide ? 20.0f : 0.0f, -262};
    }
    if (auto* r = rect(words)) {
        if (wide) {
            r->anchorMin = {0, 0};
            r->anchorMax = {0, 1};
            r->pivot = {0, 0};
            // The height spans the parent less 312: 12 below and 300 above, which clears the word
            // line ending at 293.
            r->sizeDelta = {l - 20, -(300 + 12)};
            r->anchoredPosition = {10, 12};
        } else {
            r->anchorMin = {0, 0};
            r->anchorMax = {1, 0};
            r->pivot = {0.5f, 0};
            r->sizeDelta = {-20, wordsHeight};
            r->anchoredPosition = {0, 12};
        }
    }
    if (auto* r = rect(board)) {
        r->pivot = {0.5f, 0.5f};
        if (wide) {
            r->Stretch(l, 10, 10, 10);
        } else {
            // The words end at wordsHeight + 12, so the bottom inset leaves a gap of 8 between
            // them and the board.
            r->Stretch(14, wordsHeight + 20, 14, 304);
        }
    }
}

void Copyright::Refresh() {
    tivra::Label* label = copyrightText.TryGet();
    if (!label || !HasWorld()) {
        return;
    }
    const int d = ProtoWorld().DataConfig().DictionaryIndex.Get();
    // The sign is tested before the cast, since a negative index would turn into a huge one. An
    // index without an entry gives an empty line, while the fixed text of the format still shows.
    const std::string line = d >= 0 && size_t(d) < dictionaryLegalese.size() ? dictionaryLegalese[size_t(d)] : "";
    label->SetText(tivra::Format(format, line));
}

}  // namespace Tivra3PrimeLexitileJumblex
