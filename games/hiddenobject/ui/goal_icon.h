#pragma once
// One goal's icon in the strip: its picture in a frame, with a mark for each find it asks. Each find lights a mark,
// makes the icon bump and gives off a few bubbles; once every find is made the frame turns green and the picture
// dims.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class CanvasGroup;
class Image;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class UIGoal : public tivra::Component {
public:
    tivra::Ref<tivra::CanvasGroup> goalCanvasGroup;
    tivra::Ref<tivra::Image> goalImage, background;
    std::vector<tivra::Ref<tivra::Image>> indicators;  // the marks, one a find asked
    tivra::Color defaultColor = tivra::Color::White(), completedColor = tivra::Color::Hex(0x7dffb0);
    int ID = -1;
    int previousCompletedCount = 0;

    // A fresh goal: its picture, its alpha and its id; no find shown.
    void Initialize(const std::string& sprite, float initialAlpha, int id);
    // Shows this many finds; more than it showed last bump the icon with bubbles.
    void UpdateIndicators(int completedCount);
    // A new set's entrance: the marks stand hidden while the icon is presented large over the sea, and show once
    // it has dropped into the strip.
    void GoalPresentStart();
    void GoalPresentEnd();
    bool Presenting() const { return presenting; }
    // The bump and the bubbles of a find.
    void Bubbles();
    int BubblesShowing() const;

private:
    bool presenting = false;
};

}  // namespace Tivra3PrimeHiddenObject
