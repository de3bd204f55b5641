#pragma once
// On an upright screen squarer than a phone (9:16, 3:4) a canvas that keeps a phone's height draws its points
// smaller than the family's canvas, which fits the mean of the width's and the height's ratios to a phone's. The
// games drawn on such a canvas grow their screens by this much to stand at the family's size.

namespace tivra {
class Canvas;
}

namespace Tivra3PrimeCommon {

// How much larger the family's canvas draws its points than `canvas` does: 1 on a phone's shape, a narrower one, a
// wide one, or without a canvas.
float FamilyGrowth(const tivra::Canvas* canvas);

}  // namespace Tivra3PrimeCommon
