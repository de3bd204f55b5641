#include "games/common/hud/flyout_score_display.h"

namespace Tivra3PrimeCommon {

FlyoutScoreDisplay::FlyoutScoreDisplay() {
    // A count-up takes half a second and runs evenly.
    countSpeed = 2;
    evenCount = true;
}

}  // namespace Tivra3PrimeCommon
