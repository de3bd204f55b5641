// The five reels: each one's spinning strip, its face with pips, mark and power-up picture, its tip buttons
// and drag, and the shade between two hands.

#include <optional>
#include <string>

#include "engine/core/format.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/common/art/art_library.h"
#include "games/common/ui/labels.h"
#include "games/slotsdice/ui/input_event_forwarder.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/reel_drag.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/ui/ui_particles.h"
#include "games/slotsdice/world/system_manager.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

void SlotsScreens::BuildReels(const ReelFrame& reelFrame, SlotsScreens* screens) {
    Ui window = reelFrame.window;
    for (int i = 0; i < 5; ++i) {
        ReelView& reel = screens->reels[size_t(i)];
        const std::string name = "Reel " + std::to_string(i + 1);
        reel.button =
            FaceButton(window, name, {0.5f, 0.5f}, {(float(i) - 2) * 97, 0}, {88, 124},
                       {.top = kCream, .bottom = Color::Hex(0xe6d6b5), .radius = 14, .gloss = 0.35f}, "", 20, kInk);
        reel.button->pressedScale = 0.95f;
        reel.face = Ref(reel.button->Owner().GetComponent<tivra::RoundedBox>());
        Ui r(&reel.button->Owner());
        {
            Ui strip = r.Child("Strip");
            strip.Fill();
            strip.Object()->AddComponent<tivra::Mask>();
            for (ReelTile& tile : reel.tiles) {
                Ui die = strip.Child("Die");
                die.At({0.5f, 0.5f}, {0, 0}, {84, 120});
                tile.box = die.Box(DieLook(0));
                tile.box->raycastTarget = false;
                for (int p = 0; p < 9; ++p) {
                    Ui pip = die.Child("Pip");
                    pip.At({0.5f, 0.5f}, {float(p % 3 - 1) * 24, float(1 - p / 3) * 26 + 6}, {17, 17});
                    auto dot = pip.Box({.top = kInk, .bottom = Color::Hex(0x3a2a55), .radius = 8.5f});
                    dot->raycastTarget = false;
                    tile.pips.push_back(dot);
                }
                tile.mark = TextLabel(die.Child("MarkBox").At({0.5f, 0.5f}, {0, 6}, {84, 80}), "Mark", "", 22, kInk,
                                      tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
            }
            reel.strip = Ref(strip.Object());
            strip.Object()->SetActive(false);
        }
        for (int p = 0; p < 9; ++p) {
            Ui pip = r.Child("Pip");
            pip.At({0.5f, 0.5f}, {float(p % 3 - 1) * 24, float(1 - p / 3) * 26 + 6}, {17, 17});
            auto dot = pip.Box({.top = kInk, .bottom = Color::Hex(0x3a2a55), .radius = 8.5f});
            dot->raycastTarget = false;
            reel.pips.push_back(dot);
        }
        reel.mark = TextLabel(r.Child("MarkBox").At({0.5f, 0.5f}, {0, 6}, {84, 80}), "Mark", "", 22, kInk,
                              tivra::TextAlign::Center, tivra::FontWeight::Black, "League Spartan");
        {
            // The power-up's own picture and word, inside the mark so that they ride the spin with it.
            Ui markArea(&reel.mark->Owner());
            Ui icon = markArea.Child("PowerupIcon");
            icon.At({0.5f, 0.5f}, {0, 10}, {54, 54});
            reel.powerupIcon = icon.Picture(nullptr, "IconPicture");
            reel.powerupIcon->raycastTarget = false;
            reel.powerupIcon->Owner().SetActive(false);
            reel.powerupWord = TextLabel(markArea.Child("PowerupWordBox").At({0.5f, 0}, {0, 0}, {84, 22}), "Word", "",
                                         15, Color::White(), tivra::TextAlign::Center, tivra::FontWeight::Black);
            reel.powerupWord->effects.outlineWidth = 2;
            reel.powerupWord->effects.outlineColor = Color::Hex(0x3b0f80);
        }
        reel.held = TextLabel(r.Child("HeldBox").At({0.5f, 0}, {0, 14}, {84, 24}), "Held", "HELD", 17,
                              Color::Hex(0xc2410c), tivra::TextAlign::Center, tivra::FontWeight::Black);
        {
            Ui glints = r.Child("PowerupSparkle");
            glints.At({0.5f, 0.5f}, {0, 0}, {80, 112});
            auto sparkle = glints.Add<UIParticles>();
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
            reel.sparkle = sparkle;
        }
        // The tip's buttons straddle the die's top and bottom edges: a full touch each, the face still seen between.
        reel.tipUp = FaceButton(r, "Tip up " + std::to_string(i + 1), {0.5f, 1}, {0, 28}, {64, 56},
                                Panel(Color::Hex(0x22c55e), Color::Hex(0x15803d), 12), "+", 28, Color::White());
        reel.tipDown = FaceButton(r, "Tip down " + std::to_string(i + 1), {0.5f, 0}, {0, -28}, {64, 56},
                                  Panel(Color::Hex(0xef4444), Color::Hex(0xb91c1c), 12), "-", 28, Color::White());
        // A drag that starts on either tip button moves the reel beneath it.
        for (tivra::Button* tip : {reel.tipUp.TryGet(), reel.tipDown.TryGet()}) {
            if (tip) {
                tip->Owner().AddComponent<InputEventForwarder>();
            }
        }
        OnPress(reel.tipUp, screens, [screens, i] {
            if (auto* r = screens->root.TryGet();
                r && r->rules && screens->Allowed("Tip up " + std::to_string(i + 1))) {
                r->rules->TipSlot(i, true);
            }
        });
        OnPress(reel.tipDown, screens, [screens, i] {
            if (auto* r = screens->root.TryGet();
                r && r->rules && screens->Allowed("Tip down " + std::to_string(i + 1))) {
                r->rules->TipSlot(i, false);
            }
        });
        OnPress(reel.button, screens, [screens, i] { screens->PressReel(i); });
        // While a tip waits for this reel, a drag up or down tips it too.
        auto drag = r.Add<ReelDrag>();
        drag->canDrag = [screens, i] {
            SystemManager* root = screens->root.TryGet();
            return root && root->rules && root->ValueStore()->GetInt("tip_active", 0) == 1 &&
                   root->rules->IsTippable(i) && screens->Allowed("Reel " + std::to_string(i + 1));
        };
        Ref<ReelDrag> dragged = drag;
        drag->onStart = [screens, dragged](float y) {
            if (SystemManager* root = screens->root.TryGet()) {
                root->SetPointer(TouchAt(dragged.TryGet() ? dragged->Position() : Vec2{0, 0}));
                root->ReportInput("Drag_Start", "", tivra::Format("y pos: {0}", y));
                root->SetPointer(std::nullopt);
            }
        };
        drag->onRelease = [screens, dragged](float y) {
            if (SystemManager* root = screens->root.TryGet()) {
                root->SetPointer(TouchAt(dragged.TryGet() ? dragged->Position() : Vec2{0, 0}));
                root->ReportInput("Drag_End", "", tivra::Format("y pos: {0}", y));
                root->SetPointer(std::nullopt);
            }
        };
        drag->onMove = [screens, i](float offset) { screens->OffsetReel(i, offset); };
        drag->onEnd = [screens, i](int direction) {
            SystemManager* root = screens->root.TryGet();
            if (root && root->rules && direction != 0) {
                root->rules->TipSlot(i, direction > 0);
            }
        };
    }

    {
        // Between two hands the reels rest under a light shade, the hand's points flying over them.
        Ui rest = window.Child("HandOver");
        rest.Fill();
        rest.Box({.top = Color(0.05f, 0.02f, 0.12f, 0.45f), .bottom = Color(0.05f, 0.02f, 0.12f, 0.55f), .radius = 16})
            ->raycastTarget = false;
        screens->handOver = Ref(rest.Object());
        rest.Object()->SetActive(false);
    }
}

}  // namespace Tivra3PrimeSlotsDice
