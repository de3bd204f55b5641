#pragma once
// One goal's icon in the strip: its picture in a frame, with a mark for each find it asks. Each find lights a mark,
// makes the icon bump and gives off a few bubbles; once every find is made the frame turns green and the picture
// dims.

#include <functional>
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
    // The alphas of the whole icon and of its frame.
    tivra::Ref<tivra::CanvasGroup> goalCanvasGroup, outlineCanvasGroup;
    // The picture, and the panel behind it that settles to a band at the icon's foot as it drops into the strip.
    tivra::Ref<tivra::Image> goalImage, background;
    // The frame, whose colour tells a goal still to find from one found.
    tivra::Ref<tivra::Image> Outline;
    // The glow inside the frame while the goal is still to find.
    tivra::Ref<tivra::Image> fill;
    // What holds the marks, hidden while a new set is presented.
    tivra::Ref<tivra::SceneObject> indicatorsRoot;
    std::vector<tivra::Ref<tivra::Image>> indicators;  // the marks
    // The picture a mark is made from.
    std::string indicatorTemplate = "ui_mark";
    tivra::Color defaultColor = tivra::Color::White(), completedColor = tivra::Color::Hex(0x7dffb0);
    int ID = -1;

    // A fresh goal: its picture at its scale, its alpha and its id.
    void Initialize(const std::string& sprite, float scale, float initialAlpha, int id);
    // A fresh icon shows no mark.
    virtual void OnInitialize();
    // Shows this many finds: a mark for each, the frame green once found; a find it did not show yet bumps the
    // icon with bubbles.
    virtual void UpdateIndicators(int completedCount);
    // A new set's entrance: the marks stand hidden while the icon is presented large over the sea, and show once
    // it has dropped into the strip.
    void GoalPresentStart(float duration);
    void GoalPresentEnd(float duration);
    bool Presenting() const { return presenting; }
    // Fades a group from one alpha to another while the background's upper anchor moves between two points, over
    // this many seconds of real time from this frame on; then runs what follows, if anything.
    void CanvasGroupFade(tivra::Ref<tivra::CanvasGroup> group, float alphaFrom, float alphaTo,
                         tivra::Vec2 backgroundFrom, tivra::Vec2 backgroundTo, float time,
                         std::function<void()> then = {});
    bool Fading() const { return fade.time >= 0; }
    void OnUpdate() override;
    // The bump and the bubbles of a find.
    void Bubbles();
    int BubblesShowing() const;

protected:
    // A mark, made from the template under the marks' root.
    tivra::Image* AddIndicator();
    void SetComplete(bool complete);
    void SetFill(bool on);

private:
    struct Fade {
        tivra::Ref<tivra::CanvasGroup> group;
        float alphaFrom = 0, alphaTo = 0;
        tivra::Vec2 backgroundFrom, backgroundTo;
        float time = -1, elapsed = 0;  // time < 0: none running
        std::function<void()> then;
    };
    void ApplyFade(float t);
    Fade fade;
    bool presenting = false;
    // The finds shown last: an icon without marks (a path card) bumps once a find as well.
    int shownCount = 0;
};

// An icon of every goal at once: a mark for each of the finds a goal asks, each shown empty until it is earned.
class UIGoalMeanderTwo : public UIGoal {
public:
    // The finds each goal asks ("GCT").
    int goalCollectTimes = 1;
    // The picture of a mark not yet earned.
    std::string inactiveSprite = "ui_mark_empty";
    int previousCompletedCount = 0;

    void OnInitialize() override;
    void UpdateIndicators(int completedCount) override;
};

}  // namespace Tivra3PrimeHiddenObject
