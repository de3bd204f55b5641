// The machine's frame: its glows, the bulbs round its rim, the waiting rim and the reels' window with its
// dividers.

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "games/slotsdice/ui/glow_controller.h"
#include "games/slotsdice/ui/light_strip.h"
#include "games/slotsdice/ui/palette.h"
#include "games/slotsdice/ui/screens/parts.h"
#include "games/slotsdice/ui/slots_screens.h"
#include "games/slotsdice/world/states.h"

namespace Tivra3PrimeSlotsDice {

using namespace ScreenParts;

// Adds the glows to the machine part first and the frame after them, so the frame covers all but
// their edges. The bulbs, the waiting rim and the window are the frame's children and move with
// it. The frame and the window are returned for the reels to be built in.
ReelFrame SlotsScreens::BuildMachine(const CabinetParts& parts, SlotsScreens* screens) {
    Ui g = parts.machine;
    // The cabinet's glows sit behind its frame, out of sight until an effect switches one on.
    auto* glows = g.Object()->AddComponent<GlowController>();
    screens->PlayingUI().m_glowController = Ref<GlowController>(glows);
    {
        const std::pair<GlowType, Color> looks[] = {{GlowType::Scoring, Color::Hex(0xffd54a)},
                                                    {GlowType::UpperComplete, Color::Hex(0x5ef2c2)},
                                                    {GlowType::TimeOut, Color::Hex(0xff4d5e)}};
        for (const auto& [type, colour] : looks) {
            Ui halo = g.Child(std::string("Glow") + std::to_string(int(type)));
            // Larger than the frame by 8 units on the left and right and by 4 above and below, so
            // only this margin and the blurred shadow show round it.
            halo.At({0.5f, 1}, {0, -222}, {532, 172});
            auto box = halo.Box({.top = colour.WithAlpha(0.22f),
                                 .bottom = colour.WithAlpha(0.1f),
                                 .radius = 30,
                                 .borderWidth = 4,
                                 .border = colour.WithAlpha(0.8f),
                                 .shadow = true,
                                 .shadowOffset = {0, 0},
                                 .shadowBlur = 26,
                                 .shadowColor = colour});
            box->raycastTarget = false;
            // Hidden by its tint and not by switching the object off, so raising this one alpha
            // fades in the fill, border and shadow at their own strengths.
            box->color.a = 0;
            glows->m_glowComponents.push_back({.m_glowImage = Ref<tivra::Graphic>(box.TryGet()), .m_glowType = type});
        }
    }
    // The reels in their frame.
    Ui frame = g.Child("Machine");
    frame.At({0.5f, 1}, {0, -226}, {516, 164});
    screens->PlayingUI().m_slotMachineRoot = Ref(frame.Object());
    frame.Box({.top = kGold,
               .bottom = kGoldDeep,
               .radius = 24,
               .shadow = true,
               .lip = 6,
               .lipColor = Color::Hex(0x9a5b00),
               .gloss = 0.2f});
    // The bulbs run round the cabinet's rim.
    Ui lamps = frame.Child("Lights");
    lamps.Fill();
    screens->lights = tivra::Instantiate([&] {
        auto* strip = lamps.Object()->AddComponent<LightStrip>();
        // The path is 2 x 506 + 2 x 154 = 1320 units long, so 44 bulbs come to one every 30 units.
        strip->m_lightCount = 44;
        strip->m_lightStripPrefab.size = {9, 9};
        // The first corner is repeated at the end to close the loop. The path runs 5 units inside
        // the frame's edge, so it must follow a change to the frame's size.
        strip->m_waypoints = {{-253, 77}, {253, 77}, {253, -77}, {-253, -77}, {-253, 77}};
        strip->AuthorPatterns();
        return Ref<LightStrip>(strip);
    });
    // The rim that pulses round the machine while a tip or a wild waits for its reel.
    {
        Ui rim = frame.Child("GlowBorder");
        rim.Fill(-7);
        auto box = rim.Box({.top = Color::Clear(),
                            .bottom = Color::Clear(),
                            .radius = 30,
                            .borderWidth = 6,
                            .border = Color::Hex(0xfff4c2)});
        box->raycastTarget = false;
        // The rim is both transparent and inactive at the start, so showing it takes switching it
        // on as well as raising its alpha.
        box->color = Color(1, 1, 1, 0);
        screens->glowBorder = box;
        rim.Object()->SetActive(false);
    }
    Ui window = frame.Child("Window");
    // Lifted by 3 to allow for the frame's lip of 6: this leaves 10 units of gold at the sides and
    // top and 16 at the foot.
    window.At({0.5f, 0.5f}, {0, 3}, {496, 138});
    window.Box({.top = Color::Hex(0x160826), .bottom = Color::Hex(0x2b1149), .radius = 16});
    return {.frame = frame, .window = window};
}

}  // namespace Tivra3PrimeSlotsDice
