// The messages of a shot's cleared colours, each striking its colour out of the row over the board.

#include "games/bubbles/ui/bubbles_screens.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/inspect.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

void BubblesScreens::HandleColorsCleared(const std::vector<int>& colors, int points) {
    BubblePopperWorld* w = World();
    if (colors.empty() || !w || !w->match) {
        return;
    }
    const GridConfigSO& config = w->match->Config();
    for (size_t i = 0; i < colors.size(); ++i) {
        ColorMessage m;
        const int c = colors[i];
        m.id = c;
        m.name = c >= 0 && c < int(config.BubbleColors.size()) ? config.BubbleColors[size_t(c)].Name : "";
        m.target = w->settings->ColorClearBonusFor(int(i) + 1);
        m.counted = points >= 1;
        m.first = i == 0;
        m.last = i + 1 == colors.size();
        m.count = int(colors.size());
        m.rgb = config.ColorOf(c);
        UIMessageData data;
        data.TextMessage = m.name;
        data.Color = m.rgb;
        data.OnShow = [this, m] { StartColorMessage(m); };
        // The strike-out on screen keeps pace with its message.
        data.OnSpeedChanged = [this, id = m.id](float speed) {
            if (UIColorIndicator* shown = colorsPanel ? colorsPanel->FindIndicator(id) : nullptr) {
                shown->SetAnimationSpeed(speed);
            }
        };
        ColorMessageHandler.ShowMessage(std::move(data));
    }
}

void BubblesScreens::RunColorMessages(float dt) {
    // Messages that queue up go quicker, and the counter with them.
    multiclearMessage.Update(dt, ColorMessageHandler.Speed());
    if (tivra::SceneObject* box = counterBox.TryGet()) {
        box->SetActive(multiclearMessage.Visible());
        if (multiclearMessage.Visible()) {
            counterLabel->SetText(multiclearMessage.Markup());
            counterLabel->color.a = 1;
        }
    }
    ColorMessageHandler.Update(dt);
}

void BubblesScreens::StartColorMessage(const ColorMessage& m) {
    const float speed = ColorMessageHandler.message.Speed();
    if (m.counted) {
        if (m.first) {
            multiclearMessage.Start(m.count > 1 ? "MULTICLEAR" : "CLEAR");
        }
        multiclearMessage.SetScoreTarget(m.target, m.last, m.rgb);
    }
    // The sound follows how many colours the round has cleared so far.
    BubblePopperWorld* w = World();
    const int cleared = w && w->match ? w->match->GetBoard().ClearedColorsCount() : 1;
    PlaySound(kAudioConfig.SoundsColorCleared[size_t(std::clamp(cleared, 1, 3) - 1)]);
    // A colour without an indicator still gets its message and sound.
    if (UIColorIndicator* indicator = colorsPanel ? colorsPanel->FindIndicator(m.id) : nullptr) {
        indicator->SetCleared(speed);
    }
    ShowSecondary("COLOR CLEARED", m.name, 0.9f);
    noticeShownBy = &ColorMessageHandler;
    for (const Ref<tivra::RoundedBox>& glow : glowImages) {
        if (tivra::RoundedBox* g = glow.TryGet()) {
            g->look.border = tivra::Color::Hex(m.rgb);
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
