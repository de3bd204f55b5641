// During play: undo, ending early, pausing, the board's events and the HUD's messages.

#include "games/spider/ui/spider_screens.h"

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "framework/pools/pools_manager.h"
#include "games/common/scene/card_screen_steps.h"
#include "games/common/ui/confirm_popup.h"
#include "games/common/ui/fly_out_ui_image.h"
#include "games/common/ui/how_to_play_pager.h"
#include "games/common/ui/screen_stack.h"
#include "games/common/ui/settings_screen.h"
#include "games/spider/cards/board_view.h"
#include "games/spider/ui/help_screen.h"
#include "games/spider/world/game_proto_world.h"

namespace Tivra3PrimeSpider {

// Turns button presses and game events into calls on the current game, the board view, the
// settings screen and the banner, skipping a target that is absent. The message label is shared:
// TimerMessage sets its text, colours and scale and stores messageSize and messageLeft,
// DisplayFlyoutMsg goes through it and then restyles the result, and ClearMessage hides the label.
// IsMenuOpen also keeps the quick help from opening over a menu.
void SpiderScreens::UndoPressed() {
    PlayKey("SoundGeneralButtonSound");
    if (GameLogic* game = GameWorld().currentGame.get()) {
        game->Undo(PointerInfo{});
    }
}

void SpiderScreens::EndGameNow() {
    if (Tivra3PrimeCommon::SettingsScreen* s = settings.TryGet()) {
        s->CloseQuietly();
    }
    GameWorld().EndEarly();
}

bool SpiderScreens::IsMenuOpen() const {
    return Tivra3PrimeCommon::IsMenuOpen(settings, confirm);
}

void SpiderScreens::PauseOnFocusLoss() {
    // OpenSettings serves as the pause, so an open tip is closed too once the settings screen does
    // open.
    Tivra3PrimeCommon::PauseOnFocusLoss(confirm, [this] { OpenSettings(); });
}

void SpiderScreens::CardRejected(int card) {
    if (BoardView* b = board.TryGet()) {
        b->FailShake(card);
    }
}

void SpiderScreens::KillCardLoss(int card) {
    if (BoardView* b = board.TryGet()) {
        b->FlingLoss(card);
    }
}

void SpiderScreens::TimerMessage(const std::string& text, float seconds, bool negative, float size) {
    if (tivra::Label* m = message.TryGet()) {
        m->SetText(text);
        const tivra::Color colour = negative ? tivra::Color::Hex(0xff6b7d) : tivra::Color::Hex(0xfff1a6);
        m->effects.gradientTop = colour;
        m->effects.gradientBottom = tivra::Color::Hex(0xffa726);
        m->Owner().SetActive(true);
        // The label is scaled to 0.6 of size while messageSize keeps size itself: a size of 0.8
        // gives a scale of 0.48.
        m->Owner().SetLocalScale(0.6f * size);
        messageSize = size;
        messageLeft = seconds;
    }
}

void SpiderScreens::DisplayFlyoutMsg(float intensity) {
    struct Word {
        float above;
        const char* text;
        float size;
        uint32_t colour;
    };
    // Sorted from the highest threshold down, because the loop below stops at the first one
    // passed; in another order a strong play could get a weaker word. An intensity of 0.6 fails
    // 0.76 and passes 0.51, so it reads INCREDIBLE!. The test is strict: exactly 0.01 still reads
    // GOOD!.
    static constexpr Word kWords[] = {{0.76f, "AMAZING!", 0.8f, 0xff5900},
                                      {0.51f, "INCREDIBLE!", 0.7f, 0xcc00ff},
                                      {0.26f, "AWESOME!", 0.8f, 0x6600ff},
                                      {0.01f, "GREAT!", 1, 0xffe600}};
    Word word{0, "GOOD!", 0.9f, 0x00ff59};
    for (const Word& w : kWords) {
        if (intensity > w.above) {
            word = w;
            break;
        }
    }
    if (tivra::Label* m = message.TryGet()) {
        // Must come before the lines below: TimerMessage writes its own gradient and messageSize,
        // and would overwrite the word's.
        TimerMessage(word.text, 1.2f, false);
        // The word's colour from top to a deeper shade of it at the foot.
        const tivra::Color colour = tivra::Color::Hex(word.colour);
        m->effects.gradientTop = colour;
        m->effects.gradientBottom = tivra::Color(colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, 1);
        messageSize = word.size;
        m->Owner().SetLocalScale(0.6f * messageSize);
    }
    if (Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet()) {
        // The banner gets the raw intensity, not the chosen word, and is called even when the
        // label is gone.
        banner->DisplayFlyoutMsg(intensity);
    }
}

void SpiderScreens::DisplayTimerStart() {
    if (Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet()) {
        banner->DisplayTimerStart();
    }
}

void SpiderScreens::DisplayGameOver() {
    if (Tivra3PrimeCommon::FlyOutUIImage* banner = flyOutMessage.TryGet()) {
        banner->DisplayGameOver();
    }
}

// The quick help, during a game; the pause screen and the rules' pager take precedence.
void SpiderScreens::OpenHelp() {
    HelpScreen* h = help.TryGet();
    GameLogic* game = GameWorld().currentGame.get();
    // These tests come before the sound, so a refused press stays silent.
    if (!h || h->IsOpen() || IsMenuOpen() || !game || game->gameEnded) {
        return;
    }
    PlayKey("SoundSettingsMenuOpen");
    h->Open();
}

void SpiderScreens::ClearMessage() {
    // Reset even without a label, so no time is left over from an earlier message.
    messageLeft = 0;
    if (tivra::Label* m = message.TryGet()) {
        m->Owner().SetActive(false);
    }
}

}  // namespace Tivra3PrimeSpider
