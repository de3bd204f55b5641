#include "games/common/layout/family_growth.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/display.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeCommon {

float FamilyGrowth(const tivra::Canvas* canvas) {
    const float w = float(tivra::Display::Width()), h = float(tivra::Display::Height());
    // A narrower screen than a phone's fits its width, as the family's canvas nearly does: it keeps its size.
    if (!canvas || w <= 0 || h <= 0 || w > h || canvas->ScaleFactor() <= 0 ||
        w * canvas->referenceResolution.y <= h * canvas->referenceResolution.x) {
        return 1;
    }
    const float family = std::sqrt(w * h / (canvas->referenceResolution.x * canvas->referenceResolution.y));
    return std::max(1.0f, family / canvas->ScaleFactor());
}

}  // namespace Tivra3PrimeCommon
