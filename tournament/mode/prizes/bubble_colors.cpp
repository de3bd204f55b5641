/*
 * Builds the shared colour table on its first use: a pale entry for fillers, then seven prize
 * tiers from the smallest amount up, whose falling weights make a richer tier a rarer runner-up.
 */
#include "tournament/mode/prizes/bubble_colors.h"

#include "engine/ui/ui.h"
#include "tournament/mode/prizes/gildburst_bubble.h"

namespace TivSuperTournament {

const BubbleColorConfigSO& BubbleColorConfigSO::Default() {
    // Initialised once, even if threads race for the first call; the reference stays good until
    // the program ends.
    static const BubbleColorConfigSO config = [] {
        BubbleColorConfigSO c;
        c.fillerBubbleColor = {tivra::Color(0.75f, 0.85f, 1, 0.9f), tivra::Color(0.45f, 0.55f, 0.95f, 0.55f), 0};
        const struct {
            unsigned a, b;
            float weight;
        } tiers[] = {{0x7ff0e0, 0x1f9e8f, 1.0f}, {0x8fe07a, 0x3c9a35, 1.0f}, {0x8ec8ff, 0x2f6fd6, 0.9f},
                     {0xc6a4ff, 0x6b3fd1, 0.8f}, {0xff9fd6, 0xc2367f, 0.6f}, {0xffb36b, 0xd5601c, 0.45f},
                     {0xffe27a, 0xe0a010, 0.3f}};
        for (const auto& t : tiers) {
            c.prizeRankColors.push_back({tivra::Color::Hex(t.a), tivra::Color::Hex(t.b), t.weight});
        }
        c.GameBubbleOverlayPrefab = [](const tivra::Ui& parent) { return Gildburst_HUD_Bubble::Build(parent, 100); };
        return c;
    }();
    return config;
}

}  // namespace TivSuperTournament
