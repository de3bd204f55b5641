/*
 * Keeps two effects apart: Populate calls the optional recorder, while OnScreenOpened writes the
 * stored flag, so a null recorder doesn't affect the flag.
 */
#include "games/penguin/ui/how_to_play.h"

#include "games/common/services/stored_settings.h"

namespace Tivra3PrimeGlaciby {

using Tivra3PrimeCommon::StoredSettings;

void HowToPlay::SetHasOpenedHowToPlay(bool opened) {
    StoredSettings::SetInt(kHasOpenedHowToPlay, opened ? 1 : 0);
}

void HowToPlay::Populate() {
    if (recordHowToPlayScreen) {
        recordHowToPlayScreen();
    }
}

void HowToPlay::OnScreenOpened() {
    SetHasOpenedHowToPlay(true);
}

}  // namespace Tivra3PrimeGlaciby
