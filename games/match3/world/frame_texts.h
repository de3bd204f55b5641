#pragma once

#include <vector>

#include "engine/core/object.h"

namespace tivra {
class Image;
class Label;
class SceneObject;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class ScoreDisplay;
}

namespace Tivra3PrimeMatch3 {

// The board frame's half of the heads-up display, made by the scene with the rest of it: the clock and the score of
// the tall screen's column (its top panel), and on a wide screen, where the column stands beside the board, the
// clock at the column's foot and the information bar that shows the score. The frame chooses which the heads-up
// display writes to.
struct FrameTexts {
    tivra::Ref<tivra::SceneObject> infoBarObject, infoBarObjectLandscape, noInfoBarObject;
    tivra::Ref<tivra::SceneObject> timerTopObject, timerBottomObject;
    tivra::Ref<tivra::Label> timerTop, timerBottom;
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> scoreDisplay, scoreDisplayLandscape;
    // The level's and the multiplier's labels, and their variants for the layouts beside the board (none where the
    // column's own serve there too).
    tivra::Ref<tivra::Label> roundNumberText, roundNumberTextLegacyLandscape;
    tivra::Ref<tivra::Label> txtScoreMultiplier, txtScoreMultiplierLandscape;
    // Shown in place of the party-time counter through the endless party time at the end of the last level.
    std::vector<tivra::Ref<tivra::SceneObject>> infiniteHpertimeObjects;
    // The level bar's fill and the gold-panel counter's panel, which the heads-up display keeps.
    tivra::Ref<tivra::Image> progressBarFill;
    tivra::Ref<tivra::SceneObject> blocksLeftParent;
};

}  // namespace Tivra3PrimeMatch3
