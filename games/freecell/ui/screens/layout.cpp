// Layout: left-handed play and the portrait and landscape HUD.

#include "games/freecell/ui/freecell_screens.h"

#include <algorithm>

#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/pools/pools_manager.h"
#include "games/common/ui/end_screen.h"
#include "games/common/ui/fit_height.h"
#include "games/freecell/cards/board_view.h"
#include "games/freecell/ui/menu_intro.h"
#include "games/freecell/ui/screens/screen_helpers.h"
#include "games/freecell/world/game_proto_world.h"

namespace Tivra3PrimeSolitaireFreecell {

using tivra::Ref;
using tivra::Vec2;

void FreecellScreens::SetLeftHanded(bool on) {
    // The bar's buttons in their order for the right hand; the left hand sees them mirrored.
    Ref<tivra::Button> order[] = {undoButton, shortcutButton, hudSettingsButton, endButton};
    for (int i = 0; i < 4; ++i) {
        tivra::Button* b = order[i].TryGet();
        if (!b) {
            continue;
        }
        auto* rect = b->Owner().Parent()->GetComponent<tivra::RectTransform>();
        const int slot = on ? 3 - i : i;
        if (landscape) {
            // In one row at the foot of the screen, under the cells.
            rect->Place({float(slot) / 3, 0.5f}, {0, 0}, {104, 88});
        } else {
            static const float kAnchors[] = {0, 0.5f, 0.5f, 1};
            static const float kOffsets[] = {0, -66, 66, 0};
            rect->Place({kAnchors[slot], 0.5f}, {kOffsets[slot], 0}, {118, 84});
        }
    }
}

float FreecellScreens::GetSafeBottom(float fallback) const {
    return GetSafeBottom(0, 7, fallback);
}

float FreecellScreens::GetSafeBottom(int first, int last, float fallback) const {
    const tivra::Camera* cam = camera.TryGet();
    const tivra::Canvas* c = canvas.TryGet();
    const BoardView* b = board.TryGet();
    if (!cam || !c || !b) {
        return fallback;
    }
    // Points of room kept between the last card and what lies below it.
    constexpr float kMargin = 12;
    const float margin = kMargin * c->ScaleFactor();
    const tivra::Vec3 half(b->cardSize.x * 0.5f, 0, 0);
    const float left = cam->WorldToScreen(b->SlotPosition(Place::Column(first)) - half).x;
    const float right = cam->WorldToScreen(b->SlotPosition(Place::Column(last)) + half).x;
    float line = margin;
    if (const tivra::SceneObject* bar = hudBottom.TryGet()) {
        // Screen rectangles run up from the foot of the screen.
        const tivra::RectF r = bar->GetComponent<tivra::RectTransform>()->ScreenRect();
        if (r.x < right && r.XMax() > left) {
            line = std::max(line, r.y + r.height + margin);
        }
    }
    return cam->ScreenToWorld(Vec2((left + right) * 0.5f, line)).y;
}

void FreecellScreens::SetLandscape(bool wide) {
    // A running entrance would put the bars back where they were before the turn.
    if (MenuIntro* e = hudEntrance.TryGet()) {
        e->Skip();
    }
    landscape = wide;
    GameProtoWorld& world = GameWorld();
    world.SetLandscape(wide);
    if (BoardView* b = board.TryGet()) {
        b->Relayout();
    }
    // Landscape puts the HUD beside the board: time over score on the left, the buttons in a row at the right.
    auto place = [](const Ref<tivra::SceneObject>& object, auto&& how) {
        if (tivra::SceneObject* o = object.TryGet()) {
            how(*o->GetComponent<tivra::RectTransform>());
        }
    };
    place(hudTop, [wide](tivra::RectTransform& r) {
        wide ? r.Place({0, 1}, {12, -12}, {224, 320}) : r.Place({0.5f, 1}, {0, -12}, {516, 150});
    });
    place(hudTime, [wide](tivra::RectTransform& r) {
        r.Stretch(wide ? 18 : 22, wide ? 210 : 52, wide ? 18 : 0, 10);
        r.anchorMax = {wide ? 1.0f : 0.5f, 1};
    });
    place(hudScore, [wide](tivra::RectTransform& r) {
        r.Stretch(wide ? 18 : 0, wide ? 110 : 52, wide ? 18 : 22, wide ? 110 : 10);
        r.anchorMin = {wide ? 0.0f : 0.5f, 0};
    });
    place(hudMeter,
          [wide](tivra::RectTransform& r) { r.Stretch(wide ? 18 : 22, 12, wide ? 18 : 22, wide ? 230 : 104); });
    place(emblem, [wide](tivra::RectTransform& r) { r.Stretch(wide ? 14 : 22, 8, wide ? 14 : 22, wide ? 220 : 106); });
    // In landscape the buttons stand in a row at the foot of the screen's right side, low enough to leave the cells
    // above them the height of the board.
    place(hudBottom, [wide](tivra::RectTransform& r) {
        wide ? r.Place({1, 0}, {-12, 10}, {440, 88}) : r.Place({0.5f, 0}, {0, 12}, {516, 92});
    });
    // The start screen: in landscape the logo and its line stand on the left and the buttons on the right.
    if (MenuIntro* m = menuIntro.TryGet(); m && m->Running()) {
        m->Skip();
    }
    // One column in portrait; a wide screen stands the art on the left and the buttons on the right, and the
    // column shrinks whole to fit either way.
    if (tivra::SceneObject* start = startScreen.TryGet()) {
        auto place = [start](const char* path, Vec2 anchor, Vec2 offset, Vec2 size, float scale = 1) {
            if (tivra::SceneObject* o = start->Find(path)) {
                o->GetComponent<tivra::RectTransform>()->Place(anchor, offset, size);
                if (path != std::string_view("Column")) {
                    o->SetLocalScale(scale);
                }
            }
        };
        const Vec2 centre{0.5f, 0.5f};
        if (wide) {
            place("Column", centre, {0, 0}, {1000, 500});
            place("Column/Art", centre, {-250, 0}, {500, 600}, 0.82f);
            place("Column/Buttons", centre, {250, 0}, {500, 230});
            place("RaysSpot", centre, {-250, 40}, {1500, 1500});
        } else {
            place("Column", centre, {0, 0}, {500, 880});
            place("Column/Art", {0.5f, 1}, {0, 0}, {500, 600});
            place("Column/Buttons", {0.5f, 0}, {0, 0}, {500, 230});
            place("RaysSpot", centre, {0, 200}, {1500, 1500});
        }
        if (Tivra3PrimeCommon::FitHeight* fit = startColumn.TryGet()) {
            fit->shortest = wide ? 0 : 880;
            fit->tallest = wide ? 0 : 960;
        }
    }
    // The end screen stands its score card beside its title and buttons.
    if (Tivra3PrimeCommon::EndScreen* e = endScreen.TryGet()) {
        e->SetLandscape(wide);
        // A card taller than the screen shrinks to fit it, whole.
        tivra::Canvas* c = canvas.TryGet();
        tivra::SceneObject* card = e->Owner().Find("Card");
        const float tall = e->options.size.y;
        if (c && card && c->ScaleFactor() > 0 && tall > 0) {
            const float room = float(tivra::Display::Height()) / c->ScaleFactor() - 24;
            card->SetLocalScale(std::min(1.0f, room / tall));
        }
    }
    SetLeftHanded(PlayerSettings::LeftHandedEnabled(wide));
}

}  // namespace Tivra3PrimeSolitaireFreecell
