// The cabinet's frame: the game's layer, its presses that no control takes, and the machine over the
// scorecard (or beside it in a wide window).

#include <functional>
#include <optional>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_box.h"
#include "games/common/appkit/notch_handler.h"
#include "games/common/ui/fit_height.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/wide_layout.h"
#include "games/slotsdice/world/states.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

namespace {

// The cabinet's back: a press that no control takes lands here and is logged as such.
class InvalidPressArea : public tivra::Component, public tivra::PointerClickHandler {
public:
    std::function<void(Vec2 at)> onPress;
    void OnPointerClick(tivra::PointerEvent& event) override {
        if (onPress) {
            onPress(event.position);
        }
    }
};

}  // namespace

CabinetParts SlotsScreens::BuildCabinet(Ui canvas, SlotsScreens* screens) {
    Ui game = canvas.Child("Game");
    game.Fill();
    {
        // Presses that no control takes: on the cabinet's panels, or on the clear back behind everything of it.
        Ui back = game.Child("InvalidPress");
        back.Fill();
        back.Rect().sizeDelta = {6000, 6000};
        back.Box({.top = Color::Clear(), .bottom = Color::Clear(), .radius = 0});
        game.Add<InvalidPressArea>()->onPress = [screens](Vec2 at) {
            SystemManager* r = screens->root.TryGet();
            IngamePlayingState* playing = r ? r->PlayingState() : nullptr;
            if (playing) {
                r->SetPointer(TouchAt(at));
                playing->InvalidPress();
                r->SetPointer(std::nullopt);
            }
        };
    }
    // The cabinet keeps clear of a notch, rounded corners and system bars: its anchors narrow to the safe area.
    game.Add<Tivra3PrimeAppKit::NotchHandler>();
    screens->game = Ref(game.Object());
    // The cabinet's screen holds its one layout and the group that shows it.
    auto* playingLayout = game.Object()->AddComponent<YatzyIngamePlayingUIContainer>();
    screens->m_ingamePlayingUI = Ref(game.Object()->AddComponent<YatzyIngamePlayingUI>());
    screens->m_ingamePlayingUI->m_containers = {Ref(playingLayout)};
    // The group over the game's layers: the pause makes it transparent and deaf, so a paused board can't be studied.
    screens->m_parentLayersGroup = Ref(game.Object()->AddComponent<tivra::CanvasGroup>());
    Ui cabinetColumn = game.Child("Column");
    cabinetColumn.At({0.5f, 0.5f}, {0, 0}, {540, kColumnHeight});
    // The machine (the heads-up bar, the reels, the tray and the spin button) over the scorecard, or beside it in a
    // wide window.
    auto cabinetLayout = cabinetColumn.Add<WideLayout>();
    cabinetLayout->portraitSize = {540, kColumnHeight};
    // Side by side, the machine's power-up panel (which hangs a little below its tray) keeps clear of the window's
    // foot.
    cabinetLayout->landscapeSize = {1080, 600};
    cabinetColumn.Add<Tivra3PrimeCommon::FitHeight>()->fitWidth = true;
    Ui g = cabinetColumn.Child("MachinePart");
    g.At({0.5f, 1}, {0, 0}, {540, kMachineHeight});
    Ui sheet = cabinetColumn.Child("SheetPart");
    sheet.At({0.5f, 1}, {0, -kMachineHeight}, {540, kColumnHeight - kMachineHeight});
    screens->sheetRoot = Ref(sheet.Object());
    cabinetLayout->parts = {
        {Ref(&g.Rect()), {{0.5f, 1}, {0, 0}}, {{0, 0.5f}, {0, 0}}},
        {Ref(&sheet.Rect()), {{0.5f, 1}, {0, -kMachineHeight}}, {{1, 0.5f}, {10, -20}}},
    };
    return {.game = game, .column = cabinetColumn, .machine = g, .sheet = sheet, .layout = cabinetLayout};
}

}  // namespace Tivra3PrimeSlotsDice
