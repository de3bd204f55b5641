// The messages: the powerups' queue, the notice in the middle of the board, the colour bonus and the game over.

#include "games/bubbles/ui/bubbles_screens.h"

#include "engine/core/format.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/image.h"
#include "engine/ui/rounded_box.h"
#include "engine/ui/ui.h"
#include "games/bubbles/world/sound_table.h"
#include "games/common/art/art_library.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeBubblePopper {

using tivra::Ref;

// Puts messages over the board in two places: the notice, written by ShowSecondary, and the
// primary message, each with its own time left. Powerup messages take turns in a queue:
// ChainPowerupMessage either holds one back or passes it to EnqueuePowerupMessage, and
// TriggerDelayedMessageAction lets the held ones go. The bonus messages skip the queue and write
// to the notice directly, then let their card fill it in.
std::string BubblesScreens::TimeWarningText(const std::string& message, float* seconds) {
    // A single character counts as a countdown digit: "5" stays bare for 0.8 seconds, while "30"
    // gets the small second line and 1.6 seconds.
    const bool quick = message.size() <= 1;
    if (seconds) {
        // A countdown's digits come a second apart: each is gone before the next.
        *seconds = quick ? 0.8f : 1.6f;
    }
    return quick ? message : message + "\n<size=30%>seconds</size>";
}

void BubblesScreens::EnqueuePowerupMessage(const PowerupMessage& m) {
    UIMessageData data;
    data.TextMessage = m.text;
    // The message is copied into the handlers, as the queue may run them after the caller's own is
    // gone.
    data.OnShow = [this, m] { ShowPowerupMessage(m); };
    // Its points reach the score as it goes.
    if (m.points) {
        data.OnFinish = [this, points = m.points] { AddPoints(points); };
    }
    PowerupMessageHandler.ShowMessage(std::move(data));
}

void BubblesScreens::ChainPowerupMessage(const PowerupMessage& m) {
    const BoardView* v = board.TryGet();
    // A message also waits when others already do, even with no powerup in flight, so that it
    // cannot overtake them.
    if ((v && v->PowerupsInFlight()) || !delayedMessageAction.empty()) {
        delayedMessageAction.push_back(m);
    } else {
        EnqueuePowerupMessage(m);
    }
}

void BubblesScreens::TriggerDelayedMessageAction() {
    // The list is emptied before the walk, so a message held back meanwhile starts a new list and
    // does not disturb this one.
    std::vector<PowerupMessage> waiting = std::exchange(delayedMessageAction, {});
    for (const PowerupMessage& m : waiting) {
        EnqueuePowerupMessage(m);
    }
}

void BubblesScreens::ShowPowerupMessage(const PowerupMessage& m) {
    // Kept up until its time has run at the queue's speed.
    ShowSecondary(m.text, "", kPowerupMessageSeconds * 4);
    // Has to follow ShowSecondary, which clears the owner; set earlier, the mark would be lost.
    noticeShownBy = &PowerupMessageHandler;
    // A collected powerup has its own feedback, so the popup sound is left out for it even if the
    // message asks for sound.
    if (m.collected) {
        if (BubblePopperWorld* w = World()) {
            w->feedback.OnPowerupAquired();
        }
    } else if (m.sound) {
        PlaySound(kAudioConfig.SoundPopupMessage);
    }
    if (m.popsInventory) {
        PopInventory();
    }
}

// Powerup messages and bonuses share this one notice. A new call replaces title, text and time at
// once, and first puts back the glow, the icons and the owner the previous use may have changed.
void BubblesScreens::ShowSecondary(const std::string& title, const std::string& text, float seconds) {
    tivra::SceneObject* n = notice.TryGet();
    if (!n) {
        return;
    }
    noticeShownBy = nullptr;
    // A notice that comes as the last one fades takes its place whole.
    noticeFadeOut = 0;
    for (const Ref<tivra::RoundedBox>& glow : glowImages) {
        if (tivra::RoundedBox* g = glow.TryGet()) {
            g->look.border = noticeGlow;
        }
    }
    noticeTitle->SetText(title);
    noticeText->SetText(text);
    // An empty second line is switched off, not just blanked.
    noticeText->Owner().SetActive(!text.empty());
    if (tivra::SceneObject* icons = noticeIcons.TryGet()) {
        icons->SetActive(false);
    }
    n->SetActive(true);
    noticeLeft = seconds;
}

void BubblesScreens::ShowColorBonus(int points, const std::vector<int>& colors) {
    ShowColorBonusMessage({.TextMessage = "COLOR CLEAR BONUS", .ClearedColors = colors, .Points = points});
}

void BubblesScreens::ShowDailyPoints(int points) {
    ShowColorBonusMessage({.TextMessage = "BOARD CLEARED", .Points = points});
}

void BubblesScreens::ShowTimeBonus(int points, float seconds) {
    ShowTimeBonusMessage({.TextMessage = "TIME BONUS", .SecondsRemaining = seconds, .Points = points});
}

void BubblesScreens::ShowColorBonusMessage(const ColorBonusData& data) {
    // The notice's frame and time; the card writes what it shows.
    ShowSecondary(data.TextMessage, "", 1.6f);
    // The card writes after ShowSecondary, whose resets would otherwise come on top of it.
    if (UIColorBonusMessage* card = ColorBonusMessage.TryGet()) {
        card->Show(data);
    }
}

void BubblesScreens::ShowTimeBonusMessage(const TimeBonusData& data) {
    ShowSecondary(data.TextMessage, "", 1.6f);
    if (UITimeBonusMessage* card = TimeBonusMessage.TryGet()) {
        card->Show(data);
    }
}

void BubblesScreens::ShowPrimary(const std::string& text, float seconds) {
    if (tivra::SceneObject* g = primaryMessage.TryGet()) {
        primaryMessageText->SetText(text);
        g->SetActive(true);
        primaryMessageLeft = seconds;
    }
}

void BubblesScreens::ShowGameOver(const std::string& message) {
    ShowPrimary(message, 2.2f);
}

void BubblesScreens::HandleRemainigPowerupsOnGameEnd(int points) {
    ChainPowerupMessage(
        {.text = tivra::Format("+{0}PTS", points), .collected = true, .points = points, .popsInventory = true});
}

void BubblesScreens::HandleOverflowMessages(int overflowCount, int points, const std::string& messagePrefix) {
    // Also keeps the division below from a count of zero.
    if (overflowCount < 1) {
        return;
    }
    // Each takes its share; the remainder of the share is dropped.
    const int per = points / overflowCount;
    // With 100 points over 3 powerups each message shows and adds 33, 99 in all. With 2 points
    // over 3 the share is 0: the prefix stands alone and no points are added.
    const std::string text = per > 0 ? messagePrefix + tivra::Format(" +{0}PTS", per) : messagePrefix;
    for (int i = 0; i < overflowCount; ++i) {
        ChainPowerupMessage({.text = text, .collected = true, .points = per});
    }
}

}  // namespace Tivra3PrimeBubblePopper
