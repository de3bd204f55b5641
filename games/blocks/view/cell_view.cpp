/*
 * Draws a cell as a tinted face with a flash and optional special-tile marks, and animates its
 * changes. Requests go through UpdateState, which stores the state and type, switches the marks
 * and, if the cell is active, hands over to ApplyState. That stops the running tween, resets what
 * it may have left behind and sets the face for the new state. One tween handle serves the pop,
 * the explosion and the glow, so a new one replaces the last. MakeCellView builds the objects,
 * wires their references and then asks for the empty state.
 */
#include "games/blocks/view/cell_view.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/blocks/view/day_night.h"
#include "games/blocks/view/gameplay_theme.h"
#include "games/blocks/view/palette.h"
#include "games/common/art/art_library.h"
#include "games/common/world/while_alive.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

namespace {

constexpr float kPlaceSeconds = 0.22f;
constexpr float kDestroySeconds = 0.32f;
constexpr float kPreviewAlpha = 0.36f;
// Enough to skip a stretch of the clip in a moment: Run plays a third of it, so a 120-second clip
// would take 40 / 999, about 0.04 seconds.
constexpr float kTileFastForwardSpeed = 999;

// Moves each channel the fraction t of its way to white and keeps alpha: 0.2 with t 0.5 becomes
// 0.6.
tivra::Color Lighter(tivra::Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

}  // namespace

tivra::Color CellView::ThemeColor(int colorIndex) {
    ThemeManager* manager = ThemeManager::GetThemeManager();
    // Without a theme or its colours the palette answers, and it gets the index as it came. The
    // range check below covers only the theme's list, where a negative index also falls back to
    // colour 0.
    if (!manager || !manager->Theme || manager->Theme->PieceColors.empty()) {
        return Palette::Piece(colorIndex);
    }
    const auto& colors = manager->Theme->PieceColors;
    if (colorIndex < 0 || colorIndex >= int(colors.size())) {
        Tivra3PrimeLegacy::Logger::Error("ColorIndex is out of range");
        colorIndex = 0;
    }
    return colors[size_t(colorIndex)];
}

void CellView::OnCreate() {
    // Init until its maker sets a state.
    UpdateState(State, CellType);
}

// Applies the present state again so that the new colour shows at once on an active cell. In the
// Activate state that also replays the placing pop.
void CellView::UpdateActiveColor(int colorIndex) {
    tivra::Color c = ThemeColor(colorIndex);
    _activeState = c;
    _previewState = {c.r, c.g, c.b, kPreviewAlpha};
    UpdateState(State, CellType);
}

void CellView::UpdateState(States state, Tivra3PrimeTilepath::CellType cellType) {
    State = state;
    // Marks are switched only when the type changes, so they must start out matching Base, both
    // hidden, as MakeCellView leaves them.
    if (cellType != CellType) {
        CellType = cellType;
        if (tivra::SceneObject* bonus = _bonusTile.TryGet()) {
            bonus->SetActive(cellType == CellType::BonusType);
        }
        if (tivra::SceneObject* time = _timeBonusTile.TryGet()) {
            time->SetActive(cellType == CellType::TimeExtensionType);
        }
        // Has to follow the switching of the marks, because CatchUpDayNight passes over animators
        // whose object is inactive.
        if (cellType != CellType::Base) {
            CatchUpDayNight();
        }
    }
    // An inactive cell only remembers its state; its face keeps the old look until UpdateState is
    // called while it is active.
    if (Owner().ActiveInHierarchy() && Enabled()) {
        ApplyState();
    }
}

void CellView::CatchUpDayNight() {
    // A mark's animator stands still while the mark is hidden, so it is set to where the sky has got to; with no
    // sky in its cycle, a short game's marks start a third of the way into the day, as the sky would.
    DayNightBackground* sky = DayNightBackground::Current();
    const float skyTime = sky ? sky->CycleTime() : -1;
    for (auto& ref : x2DayNightAnimators) {
        tivra::Animator* animator = ref.TryGet();
        if (!animator || !animator->Owner().ActiveInHierarchy()) {
            continue;
        }
        if (skyTime >= 0) {
            animator->Play(DayNightClips::kTileState, 0, skyTime);
            // Signs the mark up to be brought back in step with the sky after a pause.
            sky->Follow(*animator, DayNightClips::kTileState, 0);
        } else if (DayNightFastForward::ShortGame()) {
            DayNightFastForward::Run(*animator, 0, kTileFastForwardSpeed);
        }
    }
}

void CellView::UpdateStateAfterAnimationDestroy() {
    UpdateState(State, CellType);
}

void CellView::SetFace(bool filled, tivra::Color color) {
    tivra::Image* face = _imageSource.TryGet();
    if (!face) {
        return;
    }
    face->sprite = filled ? filledPicture : emptyPicture;
    face->color = color;
}

void CellView::ApplyState() {
    // A new state ends the animation of the last one where it stands.
    animation.Kill();
    // A tween cut short may leave the face at an in-between size and the flash visible, so both
    // are put back before the new state is drawn.
    if (tivra::Image* face = _imageSource.TryGet()) {
        face->Owner().SetLocalScale(1.0f);
    }
    if (tivra::Image* b = burst.TryGet()) {
        b->Owner().SetActive(false);
    }
    switch (State) {
        case States::Deactivate:
            // An empty special tile keeps a tint of its kind under its mark.
            if (CellType == Tivra3PrimeTilepath::CellType::BonusType) {
                SetFace(true, tivra::Rgba8(255, 196, 60, 90));
            } else if (CellType == Tivra3PrimeTilepath::CellType::TimeExtensionType) {
                SetFace(true, tivra::Rgba8(70, 220, 150, 90));
            } else {
                SetFace(false, _deactivateState);
            }
            break;
        case States::Activate:
            SetFace(true, _activeState);
            Place();
            break;
        case States::Preview:
            SetFace(true, _previewState);
            break;
        case States::PreviewWrong:
            SetFace(true, _previewWrongState);
            break;
        case States::Explosion:
            SetFace(true, _activeState);
            // Set before the animation starts, because its end applies State again: left at
            // Explosion, the cell would explode over and over. It also means that State already
            // reads Deactivate while the explosion is still running.
            State = States::Deactivate;
            Destroy();
            break;
        case States::LinePreview:
            SetFace(true, _activeState);
            Line(true);
            break;
        // The same face as Activate, but without the pop.
        case States::ActivateShortAnim:
        case States::Init:
            SetFace(true, _activeState);
            break;
        case States::Disappear:
            break;
    }
}

void CellView::Place() {
    tivra::Image* face = _imageSource.TryGet();
    if (!face) {
        return;
    }
    tivra::Ref<tivra::SceneObject> object(&face->Owner());
    // Set here so that the cell is small even before the tween's first step. The size then reaches
    // 0.98 at t 0.5, peaks near 1.03 at t 0.75 and ends at 1, where the sine term is zero.
    face->Owner().SetLocalScale(0.6f);
    animation = tivra::TweenProgress(this, kPlaceSeconds, [object](float t) {
                    if (tivra::SceneObject* o = object.TryGet()) {
                        // Overshoots a little and settles.
                        o->SetLocalScale(0.6f + 0.4f * t + 0.18f * std::sin(t * 3.14159265f));
                    }
                }).SetEase(tivra::Ease::OutQuad);
}

void CellView::Destroy() {
    tivra::Image* face = _imageSource.TryGet();
    // With no face to animate, the end is reached at once. This calls back into ApplyState, which
    // doesn't come here again since State is Deactivate by now.
    if (!face) {
        UpdateStateAfterAnimationDestroy();
        return;
    }
    tivra::Ref<tivra::Image> faceRef(face);
    tivra::Ref<tivra::Image> burstRef = burst;
    if (tivra::Image* burst = burstRef.TryGet()) {
        burst->Owner().SetActive(true);
        burst->color = Lighter(_activeState, 0.5f);
    }
    if (ShardParticles* shards = _particleSystem.TryGet()) {
        if (auto* rect = GetComponent<tivra::RectTransform>()) {
            shards->Emit(rect->anchoredPosition, Lighter(_activeState, 0.2f));
        }
    }
    // The face swells to 1.25 and fades out while the flash grows from 0.8 to 1.9. Applying the
    // state at the end restores the size and colour and hides the flash.
    const tivra::Color start = Lighter(_activeState, 0.6f);
    animation = tivra::TweenProgress(this, kDestroySeconds, [faceRef, burstRef, start](float t) {
                    if (tivra::Image* f = faceRef.TryGet()) {
                        f->Owner().SetLocalScale(1.0f + 0.25f * t);
                        f->color = {start.r, start.g, start.b, 1 - t};
                    }
                    if (tivra::Image* b = burstRef.TryGet()) {
                        b->Owner().SetLocalScale(0.8f + 1.1f * t);
                        b->color.a = 0.9f * (1 - t);
                    }
                }).SetEase(tivra::Ease::OutCubic);
    animation.OnComplete(
        Tivra3PrimeCommon::WhileAlive(this, [](CellView& cell) { cell.UpdateStateAfterAnimationDestroy(); }));
}

void CellView::Line(bool) {
    // A line the dragged piece would complete glows, breathing.
    tivra::Ref<tivra::Image> faceRef = _imageSource;
    const tivra::Color base = _activeState;
    // The lightening starts at 0.25, rises to 0.5 halfway and returns. The sine is zero at both
    // ends, so the loops join without a jump, and the glow goes on until ApplyState kills it.
    animation = tivra::TweenProgress(this, 0.6f, [faceRef, base](float t) {
                    if (tivra::Image* f = faceRef.TryGet()) {
                        f->color = Lighter(base, 0.25f + 0.25f * std::sin(t * 3.14159265f));
                    }
                }).SetLoops(-1);
}

}  // namespace Tivra3PrimeTilepath

namespace Tivra3PrimeTilepath {

namespace {

tivra::Image* AddPicture(tivra::SceneObject& parent, const char* name, tivra::SpritePtr sprite, float size) {
    tivra::SceneObject* object = parent.CreateChild(name);
    object->AddComponent<tivra::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = object->AddComponent<tivra::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

}  // namespace

// Without tile marks their references stay empty, and UpdateState then skips them. The shards
// aren't wired here either, so a cell explodes without them until _particleSystem is set.
CellView* MakeCellView(tivra::SceneObject& parent, tivra::Vec2 position, float size, bool withTileMarks) {
    using Tivra3PrimeCommon::ArtLibrary;
    tivra::SceneObject* object = parent.CreateChild("Cell");
    auto* rect = object->AddComponent<tivra::RectTransform>();
    rect->Place({0, 0}, position, {size, size});
    // About its centre, so that it grows and shrinks in place.
    rect->pivot = {0.5f, 0.5f};
    tivra::SpritePtr filled = ArtLibrary::Ui("cell");
    tivra::SpritePtr empty = ArtLibrary::Ui("cell_empty");
    // The face is the cell's own picture: a hundred board cells drawn and laid out as a hundred objects, not
    // two hundred. The flash and the marks lie over it.
    auto* face = object->AddComponent<tivra::Image>();
    face->sprite = empty;
    face->raycastTarget = false;
    tivra::Image* burst = AddPicture(*object, "Burst", filled, size);
    burst->Owner().SetActive(false);
    tivra::Image* bonus = nullptr;
    tivra::Image* time = nullptr;
    if (withTileMarks) {
        bonus = AddPicture(*object, "Bonus", ArtLibrary::Ui("bonus_tile"), size * 0.78f);
        bonus->Owner().SetActive(false);
        time = AddPicture(*object, "Time", ArtLibrary::Ui("time_tile"), size * 0.78f);
        time->Owner().SetActive(false);
    }
    // Components wake in creation order: the view's references are set before its first state applies.
    auto* view = object->AddComponent<CellView>();
    view->filledPicture = filled;
    view->emptyPicture = empty;
    view->_imageSource = tivra::Ref<tivra::Image>(face);
    view->burst = tivra::Ref<tivra::Image>(burst);
    // The two marks are made together, so testing one covers both.
    if (bonus) {
        view->_bonusTile = tivra::Ref<tivra::SceneObject>(&bonus->Owner());
        view->_timeBonusTile = tivra::Ref<tivra::SceneObject>(&time->Owner());
        // At night the gold mark glows warmer and the green one cooler.
        for (auto [mark, night] :
             {std::pair{bonus, tivra::Color(1, 0.78f, 0.45f, 1)}, std::pair{time, tivra::Color(0.6f, 0.95f, 1, 1)}}) {
            mark->Owner().AddComponent<NightTint>()->nightColor = night;
            auto* animator = mark->Owner().AddComponent<tivra::Animator>();
            animator->controller = DayNightClips::TileController();
            view->x2DayNightAnimators.emplace_back(animator);
        }
    }
    // Base is the type the view already has, so this sets only the state and the face.
    view->UpdateState(CellView::States::Deactivate, CellType::Base);
    return view;
}

}  // namespace Tivra3PrimeTilepath
