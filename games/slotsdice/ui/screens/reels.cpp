// The five reels: each one's spinning strip, its face with pips, mark and power-up picture, its tip buttons
// and drag, and the shade between two hands.

#include <optional>
#include <string>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/drag_input.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/powerup_collect_ui.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slot_machine_ui.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/swipe_button.h"
#include "games/slotsdice/ui/ui_particles.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

// Builds the row of reels and wires the touches on them. BuildReels puts a SlotMachineUI on the
// window, gives it one callback that makes a divider and one that makes a reel, and then calls its
// Initialize. The reel callback leads to BuildReel, which stacks the spinning strip, the resting
// face, the held sign, the sparkle and the tip overlay on one button, and records each part on the
// SlotMachineSlotUI it returns. Presses and drags come back through callbacks that hold a Ref to
// that slot. Most parts start hidden or blank.
Ref<SlotMachineSlotUI> SlotsScreens::BuildReel(Ui window, SlotsScreens* screens, int i) {
    const std::string name = "Reel " + std::to_string(i + 1);
    // Reels stand 97 apart around the middle one: i = 0 lands at -194, i = 2 at 0 and i = 4 at
    // 194, so faces 88 wide leave gaps of 9. The empty caption keeps FaceButton from adding a
    // label, since pips and a mark fill the face instead.
    Ref<tivra::Button> button =
        FaceButton(window, name, {0.5f, 0.5f}, {(float(i) - 2) * 97, 0}, {88, 124},
                   {.top = kCream, .bottom = Color::Hex(0xe6d6b5), .radius = 14, .gloss = 0.35f}, "", 20, kInk);
    button->pressedScale = 0.95f;
    auto* reel = button->Owner().AddComponent<SlotMachineSlotUI>();
    reel->m_button = button;
    // FaceButton has already put the RoundedBox on this object, so the lookup finds the face that
    // the button draws.
    reel->m_face = Ref(button->Owner().GetComponent<tivra::RoundedBox>());
    for (PowerupType type : {PowerupType::Extra, PowerupType::Tip, PowerupType::Eraser, PowerupType::Wild}) {
        reel->m_powerupSprites.push_back(
            {.m_type = type, .m_sprite = Tivra3PrimeCommon::ArtLibrary::Ui(PowerupIconArt(type))});
    }
    Ui r(&button->Owner());
    {
        // While it spins the reel is a strip of dice running down its window: the one passing and those above and
        // below it, clipped to the reel.
        Ui strip = r.Child("Strip");
        strip.Fill();
        reel->m_mask = Ref(strip.Object()->AddComponent<tivra::Mask>());
        Ui images = strip.Child("Images");
        images.At({0.5f, 0.5f}, {0, 0}, {84, 120});
        reel->m_diceImagesParent = Ref(images.Object());
        for (size_t t = 0; t < reel->m_diceImages.size(); ++t) {
            ReelTile& tile = reel->m_diceImages[t];
            Ui die = images.Child("Die");
            // Tile 0 stands at 132, tile 1 in the middle at 0, and each later one 132 lower. With
            // tiles 120 tall that leaves 12 between neighbours.
            die.At({0.5f, 0.5f}, {0, (1 - float(t)) * 132}, {84, 120});
            tile.box = die.Box(DieLook(0));
            tile.box->raycastTarget = false;
            for (int p = 0; p < 9; ++p) {
                Ui pip = die.Child("Pip");
                // Both divisions are on integers, so p gives a column and a row counted from the
                // top left: p = 0 lands at (-24, 32), p = 4 at (0, 6) and p = 8 at (24, -20). This
                // is the order of the characters in kPips, so pips must be pushed in the order of
                // p.
                pip.At({0.5f, 0.5f}, {float(p % 3 - 1) * 24, float(1 - p / 3) * 26 + 6}, {17, 17});
                auto dot = pip.Box({.top = kInk, .bottom = Color::Hex(0x3a2a55), .radius = 8.5f});
                dot->raycastTarget = false;
                tile.pips.push_back(dot);
            }
            tile.mark = TextLabel(die.Child("MarkBox").At({0.5f, 0.5f}, {0, 6}, {84, 80}), "Mark", "", 22, kInk,
                                  tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
            // A power-up face passing by shows a power-up's picture.
            Ui icon = die.Child("PowerupIcon");
            icon.At({0.5f, 0.5f}, {0, 4}, {54, 54});
            tile.icon = icon.Picture(nullptr, "IconPicture");
            tile.icon->raycastTarget = false;
            tile.icon->Owner().SetActive(false);
        }
        // A new reel shows its resting face, not the strip.
        strip.Object()->SetActive(false);
    }
    // The resting face repeats the grid of a strip tile, offsets and sizes alike, so its pips fall
    // exactly where those of the middle tile were. Change both grids together, or the pips jump
    // when one face gives way to the other.
    for (int p = 0; p < 9; ++p) {
        Ui pip = r.Child("Pip");
        pip.At({0.5f, 0.5f}, {float(p % 3 - 1) * 24, float(1 - p / 3) * 26 + 6}, {17, 17});
        auto dot = pip.Box({.top = kInk, .bottom = Color::Hex(0x3a2a55), .radius = 8.5f});
        dot->raycastTarget = false;
        reel->m_pips.push_back(dot);
    }
    reel->m_mark = TextLabel(r.Child("MarkBox").At({0.5f, 0.5f}, {0, 6}, {84, 80}), "Mark", "", 22, kInk,
                             tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
    {
        // The power-up's own picture and word, inside the mark.
        Ui markArea(&reel->m_mark->Owner());
        Ui icon = markArea.Child("PowerupIcon");
        icon.At({0.5f, 0.5f}, {0, 10}, {54, 54});
        reel->m_powerupIcon = icon.Picture(nullptr, "IconPicture");
        reel->m_powerupIcon->raycastTarget = false;
        reel->m_powerupIcon->Owner().SetActive(false);
        reel->m_powerupWord = TextLabel(markArea.Child("PowerupWordBox").At({0.5f, 0}, {0, 0}, {84, 22}), "Word", "",
                                        15, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black);
        reel->m_powerupWord->effects.outlineWidth = 2;
        reel->m_powerupWord->effects.outlineColor = Color::Hex(0x3b0f80);
    }
    {
        Ui held = r.Child("HeldBox").At({0.5f, 0}, {0, 14}, {84, 24});
        TextLabel(held, "Held", "HELD", 17, Color::Hex(0xc2410c), tivra::TextAlign::Center, tivra::FontWeight::Black);
        // The slot keeps the box rather than the label, so switching this one object shows or
        // hides the whole sign.
        reel->m_lockUI = Ref(held.Object());
        held.Object()->SetActive(false);
    }
    {
        Ui glints = r.Child("PowerupSparkle");
        glints.At({0.5f, 0.5f}, {0, 0}, {80, 112});
        auto sparkle = glints.Add<UIParticles>();
        // The sparkle covers most of the button, so as mere decoration it stays out of hit tests.
        sparkle->raycastTarget = false;
        sparkle->burst = 3;
        sparkle->rate = 7;
        sparkle->loop = true;
        sparkle->speed = {6, 24};
        sparkle->gravity = {0, 10};
        sparkle->size = {14, 26};
        sparkle->lifetime = {0.5f, 0.9f};
        sparkle->spin = {-90, 90};
        sparkle->palette = {Color::Hex(0xfff1a6), Color::Hex(0xffd54a), Color::Hex(0xffffff)};
        sparkle->sprite = Tivra3PrimeCommon::ArtLibrary::Ui("glint");
        reel->m_powerupSparkle = sparkle;
    }
    // While it spins the reel takes a drag; the tip's buttons pass theirs to it.
    auto drag = r.Add<DragInput>();
    reel->m_dragInput = drag;
    {
        // The tip's overlay: its buttons straddle the die's top and bottom edges, a full touch each, the face
        // still seen between.
        Ui tipIt = r.Child("TipIt");
        tipIt.Fill();
        reel->m_tipItUI = Ref(tipIt.Object());
        // The name counts from 1, and the press handler below builds the same text again for
        // Allowed, so the two must change together.
        reel->m_tipUp = FaceButton(tipIt, "Tip up " + std::to_string(i + 1), {0.5f, 1}, {0, 28}, {64, 56},
                                   Panel(Color::Hex(0x22c55e), Color::Hex(0x15803d), 12), "+", 28, Color::White());
        reel->m_tipDown = FaceButton(tipIt, "Tip down " + std::to_string(i + 1), {0.5f, 0}, {0, -28}, {64, 56},
                                     Panel(Color::Hex(0xef4444), Color::Hex(0xb91c1c), 12), "-", 28, Color::White());
        // A drag that starts on either tip button moves the reel beneath it.
        for (tivra::Button* tip : {reel->m_tipUp.TryGet(), reel->m_tipDown.TryGet()}) {
            auto* forwarder = tip->Owner().AddComponent<SwipeButton>();
            forwarder->targets.push_back(Ref<tivra::Component>(drag.TryGet()));
        }
        // Hiding the overlay also shuts off dragging, because canDrag asks whether this object is
        // active.
        tipIt.Object()->SetActive(false);
    }
    // The callbacks outlive this call, so they capture a Ref they can test, not the bare pointer.
    Ref<SlotMachineSlotUI> slot(reel);
    OnPress(reel->m_tipUp, screens, [screens, slot, i] {
        if (slot && screens->Allowed("Tip up " + std::to_string(i + 1))) {
            slot->TipUp();
        }
    });
    OnPress(reel->m_tipDown, screens, [screens, slot, i] {
        if (slot && screens->Allowed("Tip down " + std::to_string(i + 1))) {
            slot->TipDown();
        }
    });
    OnPress(button, screens, [screens, i] { screens->PressReel(i); });
    // While a tip waits for this reel, a drag up or down tips it too.
    drag->canDrag = [screens, slot, i] {
        // The order matters: the slot is tested before its overlay is read, and the overlay before
        // it is asked anything. The drag is checked under the reel's own name, not a tip button's.
        return slot && slot->m_tipItUI && slot->m_tipItUI->ActiveSelf() &&
               screens->Allowed("Reel " + std::to_string(i + 1));
    };
    Ref<DragInput> dragged = drag;
    // Sets the pointer for the length of one report and clears it afterwards, so that later input
    // doesn't inherit this drag's position. A drag object that is gone reports (0, 0).
    auto withPointer = [screens, dragged](auto&& report) {
        SystemManager* root = screens->root.TryGet();
        if (root) {
            root->SetPointer(TouchAt(dragged ? dragged->Position() : Vec2{0, 0}));
        }
        report();
        if (root) {
            root->SetPointer(std::nullopt);
        }
    };
    drag->m_startCallback = [slot, withPointer](Vec2 offset) {
        // Capturing by reference holds here because withPointer runs the report before it returns.
        withPointer([&] {
            if (slot) {
                slot->DragStartCallback(offset.y);
            }
        });
    };
    // Moves within a drag go straight to the slot without setting the pointer; only the start and
    // the end do that.
    drag->m_dragCallback = [slot](Vec2 offset) {
        if (slot) {
            slot->DragUpdateCallback(offset.y);
        }
    };
    drag->m_endCallback = [slot, withPointer](Vec2 offset) {
        withPointer([&] {
            if (slot) {
                slot->DragEndCallback(offset.y);
            }
        });
    };
    return slot;
}

void SlotsScreens::BuildReels(const ReelFrame& reelFrame, SlotsScreens* screens) {
    Ui window = reelFrame.window;
    auto* machine = window.Object()->AddComponent<SlotMachineUI>();
    machine->root = screens->root;
    machine->m_slotParent = Ref(window.Object());
    // This takes the border as it stands now, so it must already be set on screens.
    machine->m_slotsGlowBorder = screens->glowBorder;
    screens->PlayingUI().m_slotMachineUI = Ref<SlotMachineUI>(machine);
    // Thin gold dividers stand between the reels and at both ends: divider k is left of reel k.
    machine->m_dividerTemplate = [screens, window](int k) {
        Ui divider = Ui(window).Child("Divider " + std::to_string(k));
        // Dividers sit half a step left of their reel: k = 0 at -242.5, with reel 0 at -194, and k
        // = 5 at 242.5 closes the right end.
        divider.At({0.5f, 0.5f}, {(float(k) - 2.5f) * 97, 0}, {4, 118});
        // Stored by index, so k must stay within the size of dividers.
        screens->dividers[size_t(k)] =
            divider.Box({.top = Color::Hex(0xffe7a0), .bottom = Color::Hex(0xb7791f), .radius = 2});
        screens->dividers[size_t(k)]->raycastTarget = false;
    };
    // The machine keeps this callback after BuildReels returns, so window is captured by value.
    machine->m_slotTemplate = [screens, window](int i) { return BuildReel(window, screens, i); };
    // Root, parent, border and both callbacks are set by now; keep any further setup of the
    // machine above this call.
    machine->Initialize();
    {
        // Between two hands the reels rest under a light shade, the hand's points flying over them.
        Ui rest = window.Child("HandOver");
        // The shade joins the window after Initialize, and so comes later among its children than
        // any reel built during that call.
        rest.Fill();
        rest.Box({.top = Color(0.05f, 0.02f, 0.12f, 0.45f), .bottom = Color(0.05f, 0.02f, 0.12f, 0.55f), .radius = 16})
            ->raycastTarget = false;
        screens->handOver = Ref(rest.Object());
        rest.Object()->SetActive(false);
    }
}

}  // namespace Tivra3PrimeSlotsDice
