#pragma once
// What the screens' builders share: the cabinet's measures, the panels' and dice's looks, a faced button, and a
// press that the input log places where the finger left it.

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/common/services/input_telemetry.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

class WideLayout;

// The cabinet's layers and parts, handed from one builder to the next.
struct CabinetParts {
    tivra::Ui game;
    // The column that holds the machine and the scorecard, and lays them out by the window's shape.
    tivra::Ui column;
    tivra::Ui machine;
    tivra::Ui sheet;
    tivra::Ref<WideLayout> layout;
};

// The reels' gold frame on the machine, and the dark window in it that holds the reels.
struct ReelFrame {
    tivra::Ui frame;
    tivra::Ui window;
};

namespace ScreenParts {

// Every builder opens with `using namespace ScreenParts;`, which brings these too.
using tivra::Color;
using tivra::Ref;
using tivra::Ui;
using tivra::Vec2;
using Tivra3PrimeCommon::TextLabel;

// The machine's share of the portrait column; the scorecard takes the rest.
inline constexpr float kMachineHeight = 572;
// The cabinet's column: the machine over a card whose lower boxes are full touches too.
inline constexpr float kColumnHeight = 1010;
// How far below its resting place the coin mound stands at the end banner.
inline constexpr float kCoinMoundRise = 150;
// The most spins a hand can show as dice under the spin button (the configuration's spins a hand, up to 8).
inline constexpr int kMaxRollIcons = 8;
inline const tivra::Color kDim = tivra::Color::Hex(0xb9a7e0);

inline tivra::BoxLook Panel(tivra::Color top, tivra::Color bottom, float radius = 18) {
    return Plate(top, bottom, radius, 2, tivra::Color(1, 1, 1, 0.16f), 0.12f);
}

// Pips of a face on the 3 x 3 grid, row by row from the top left.
inline constexpr const char* kPips[6] = {"000010000", "001000100", "001010100", "101000101", "101010101", "101101101"};

// A die's face by what it shows: cream, a wild's gold, a power-up's violet.
inline tivra::BoxLook DieLook(int face) {
    tivra::BoxLook look{.top = kCream, .bottom = tivra::Color::Hex(0xe6d6b5), .radius = 14, .gloss = 0.35f};
    if (face == 6) {
        look.top = tivra::Color::Hex(0xfde68a);
        look.bottom = kGoldDeep;
    } else if (face == 7) {
        look.top = tivra::Color::Hex(0xc4b5fd);
        look.bottom = tivra::Color::Hex(0x7c3aed);
    }
    return look;
}

inline tivra::Ref<tivra::Button> FaceButton(tivra::Ui parent, const std::string& name, tivra::Vec2 anchor,
                                            tivra::Vec2 offset, tivra::Vec2 size, const tivra::BoxLook& look,
                                            const std::string& caption, float textSize, tivra::Color textColor) {
    tivra::Ui b = parent.Child(name);
    b.At(anchor, offset, size);
    auto* box = b.Object()->AddComponent<tivra::RoundedBox>();
    box->look = look;
    auto* button = b.Object()->AddComponent<tivra::Button>();
    button->label = name;
    if (!caption.empty()) {
        auto label = Tivra3PrimeCommon::TextLabel(b, "Label", caption, textSize, textColor, tivra::TextAlign::Center);
        label->style.autoSize = true;
        label->style.minSize = 15;
    }
    return tivra::Ref<tivra::Button>(button);
}

inline Tivra3PrimeCommon::TouchPoint TouchAt(tivra::Vec2 at) {
    return {at.x, at.y};
}

// A button whose click the input log places where the finger left it.
template <class Handler>
void OnPress(const tivra::Ref<tivra::Button>& button, SlotsScreens* screens, Handler handler) {
    button->onClick.Add(screens, [screens, button, handler] {
        if (SystemManager* root = screens->root.TryGet(); root && button) {
            root->SetPointer(TouchAt(button->ClickPosition()));
        }
        handler();
        if (SystemManager* root = screens->root.TryGet()) {
            root->SetPointer(std::nullopt);
        }
    });
}

}  // namespace ScreenParts

}  // namespace Tivra3PrimeSlotsDice
