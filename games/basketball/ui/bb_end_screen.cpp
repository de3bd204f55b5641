#include "games/basketball/ui/bb_builders.h"
#include "games/common/ui/end_screen.h"

namespace Tivra3PrimeBasketball {

using tivra::Ui;

void BuildEndScreen(Ui canvas, BBScreens& screens) {
    Tivra3PrimeCommon::EndScreenOptions options;
    options.rows = {"2-Pointers",    "Threes",           "MONEYBALLS",    "POWERBALLS", "STREAKS",     "BANK BONUS",
                    "PERFECT RACKS", "X2 POWERUP BONUS", "POWERUP BONUS", "TIME BONUS", "PERFECT GAME"};
    options.size = {480, 760};
    options.rowHeight = 46;
    options.detailWithCount = true;
    options.music = "MusicResultsScreen";
    auto* end = Tivra3PrimeCommon::EndScreen::Build(canvas, options);
    tivra::Ref<BBScreens> self(&screens);
    end->playSound = [self](const char* key) {
        if (BBScreens* s = self.TryGet()) {
            s->PlaySound(key);
        }
    };
    end->playMusic = [self](const char* key) {
        if (BBScreens* s = self.TryGet()) {
            s->PlayMusic(key);
        }
    };
    screens.endScreen = tivra::Ref<Tivra3PrimeCommon::EndScreen>(end);
}

}  // namespace Tivra3PrimeBasketball
