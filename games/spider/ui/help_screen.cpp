/*
 * Passes opening, closing and the open state on to the pager, which holds the real state. Without
 * a pager the panel reads as closed and Open returns false.
 */
#include "games/spider/ui/help_screen.h"
#include "games/common/world/while_alive.h"

#include "engine/ui/button.h"
#include "games/common/ui/how_to_play_pager.h"

namespace Tivra3PrimeSpider {

void HelpScreen::Init() {
    for (const auto& button : closeButtons) {
        if (tivra::Button* b = button.TryGet()) {
            b->onClick.Add(this, Tivra3PrimeCommon::WhileAlive(this, [](HelpScreen& h) { h.OnClickClose(); }));
        }
    }
}

bool HelpScreen::Open() {
    Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    return p && p->Open();
}

void HelpScreen::OnClickClose() {
    // The sound comes before the pager lookup, so a close press is heard even without a pager.
    if (playSound) {
        playSound("SoundSettingsMenuClose");
    }
    if (Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet()) {
        p->CloseQuietly();
    }
}

bool HelpScreen::IsOpen() const {
    const Tivra3PrimeCommon::HowToPlayPager* p = pager.TryGet();
    return p && p->IsOpen();
}

}  // namespace Tivra3PrimeSpider
