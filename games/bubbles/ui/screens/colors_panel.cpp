// The board's colours over it, struck out as they are cleared, and the messages of a shot's cleared colours.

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
            if (UIColorIndicator* shown = FindIndicator(id)) {
                shown->speed = speed;
            }
        };
        ColorMessageHandler.ShowMessage(std::move(data));
    }
}

void BubblesScreens::RunColorMessages(float dt) {
    // Messages that queue up go quicker, and the counter with them.
    counter.Update(dt, ColorMessageHandler.Speed());
    if (tivra::SceneObject* box = counterBox.TryGet()) {
        box->SetActive(counter.Visible());
        if (counter.Visible()) {
            counterLabel->SetText(counter.Markup());
            counterLabel->color.a = 1;
        }
    }
    ColorMessageHandler.Update(dt);
}

void BubblesScreens::StartColorMessage(const ColorMessage& m) {
    const float speed = ColorMessageHandler.message.Speed();
    if (m.counted) {
        if (m.first) {
            counter.Start(m.count > 1 ? "MULTICLEAR" : "CLEAR");
        }
        counter.SetScoreTarget(m.target, m.last, m.rgb);
    }
    // The sound follows how many colours the round has cleared so far.
    BubblePopperWorld* w = World();
    const int cleared = w && w->match ? w->match->GetBoard().ClearedColorsCount() : 1;
    PlaySound(kAudioConfig.SoundsColorCleared[size_t(std::clamp(cleared, 1, 3) - 1)]);
    SetIndicatorCleared(m.id, speed);
    ShowSecondary("COLOR CLEARED", m.name, 0.9f);
    noticeShownBy = &ColorMessageHandler;
    for (const Ref<tivra::RoundedBox>& glow : glowImages) {
        if (tivra::RoundedBox* g = glow.TryGet()) {
            g->look.border = tivra::Color::Hex(m.rgb);
        }
    }
}

void BubblesScreens::GenerateIndicators() {
    DestroyIndicators();
    BubblePopperWorld* w = World();
    tivra::SceneObject* root = indicatorsRoot.TryGet();
    if (!w || !w->match || !root) {
        return;
    }
    const Match& m = *w->match;
    // The puzzle shows the panel's quiet face and no row; its daily forms keep the row.
    const bool puzzle = m.Mode() == EGameMode::Puzzle;
    if (tivra::RoundedBox* b = colorsBackground.TryGet()) {
        b->look.top = puzzle ? tivra::Color(0.05f, 0.12f, 0.24f, 0.5f) : tivra::Color(0.08f, 0.22f, 0.42f, 0.9f);
        b->look.bottom = puzzle ? tivra::Color(0.02f, 0.07f, 0.16f, 0.5f) : tivra::Color(0.03f, 0.12f, 0.28f, 0.9f);
    }
    if (tivra::Label* c = colorsCaption.TryGet()) {
        c->Owner().SetActive(!puzzle);
    }
    if (tivra::Label* n = colorsPuzzleNote.TryGet()) {
        n->Owner().Parent()->SetActive(puzzle);
    }
    root->SetActive(!puzzle);
    const GridConfigSO& config = m.Config();
    for (int id : m.GetBoard().AvailableColors()) {
        tivra::Ui slot = tivra::Ui(root).Child("Color");
        slot.Width(34);
        UIColorIndicator indicator;
        indicator.id = id;
        indicator.object = tivra::Ref(slot.Object());
        tivra::Ui face = slot.Child("Face");
        face.At({0.5f, 0.5f}, {0, 0}, {32, 32});
        indicator.face = face.Picture(Tivra3PrimeCommon::ArtLibrary::Ui(BubbleSprite(config, id)), "Face");
        indicator.face->raycastTarget = false;
        tivra::Ui strike = slot.Child("Strike");
        strike.At({0.5f, 0.5f}, {0, 0}, {40, 5});
        strike.Box({.top = tivra::Color::Hex(0xfff1a6), .bottom = tivra::Color::Hex(0xffa726), .radius = 2.5f})
            ->raycastTarget = false;
        strike.Object()->SetLocalRotation(tivra::AngleAxis(-35, {0, 0, 1}));
        strike.Object()->SetActive(false);
        indicator.strike = tivra::Ref(strike.Object());
        // Its colour's name, for the pipe's readers; "cleared" once struck out.
        if (auto* inspectable = indicator.face->Owner().AddComponent<tivra::Inspectable>()) {
            inspectable->label = IndicatorLabel(config, id, false);
            inspectable->takesTouches = false;
        }
        indicators.push_back(indicator);
    }
}

void BubblesScreens::DestroyIndicators() {
    for (UIColorIndicator& indicator : indicators) {
        if (tivra::SceneObject* o = indicator.object.TryGet()) {
            tivra::Destroy(o);
        }
    }
    indicators.clear();
}

BubblesScreens::UIColorIndicator* BubblesScreens::FindIndicator(int colorId) {
    for (UIColorIndicator& indicator : indicators) {
        if (indicator.id == colorId) {
            return &indicator;
        }
    }
    return nullptr;
}

std::string BubblesScreens::IndicatorLabel(const GridConfigSO& config, int colorId, bool cleared) {
    const std::string name =
        colorId >= 0 && colorId < int(config.BubbleColors.size()) ? config.BubbleColors[size_t(colorId)].Name : "";
    return name + (cleared ? " colour, cleared" : " colour");
}

void BubblesScreens::SetIndicatorCleared(int colorId, float speed) {
    UIColorIndicator* indicator = FindIndicator(colorId);
    if (!indicator || indicator->clearing >= 0) {
        return;
    }
    indicator->clearing = 0;
    indicator->speed = speed;
    BubblePopperWorld* w = World();
    tivra::Image* face = indicator->face.TryGet();
    if (auto* inspectable = face ? face->Owner().GetComponent<tivra::Inspectable>() : nullptr;
        inspectable && w && w->match) {
        inspectable->label = IndicatorLabel(w->match->Config(), colorId, true);
    }
}

// A cleared colour's indicator swells, then shrinks and dims as the strike crosses it.
void BubblesScreens::AnimateIndicators(float dt) {
    for (UIColorIndicator& indicator : indicators) {
        if (indicator.clearing < 0 || indicator.clearing >= 1) {
            continue;
        }
        // At the pace of its message.
        indicator.clearing = std::min(1.0f, indicator.clearing + dt * 2.0f * indicator.speed);
        const float t = indicator.clearing;
        const float scale = t < 0.35f ? 1.0f + 0.3f * (t / 0.35f) : 1.3f - 0.5f * ((t - 0.35f) / 0.65f);
        if (tivra::Image* face = indicator.face.TryGet()) {
            face->Owner().SetLocalScale({scale, scale, 1});
            face->color.a = 1.0f - 0.65f * t;
        }
        if (tivra::SceneObject* strike = indicator.strike.TryGet()) {
            strike->SetActive(t >= 0.35f);
            const float across = std::clamp((t - 0.35f) / 0.4f, 0.0f, 1.0f);
            strike->SetLocalScale({across, 1, 1});
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
