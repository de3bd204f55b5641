#pragma once
// The HUD's two counting panels: the strikes of the game (one icon a strike the limit allows, checked as misses
// come) and the kick number "of" the game's kicks, coloured by the kicks left. Each listens to the run state's
// own announcements on the event hub and shows itself only once play has begun.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;
class GameDelegates;

// One strike's place on the panel; its icon is the cross of a miss.
class StrikePanelSingle : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> icon;

    void SetIsChecked(bool checked);
};

class StrikePanel : public tivra::Component {
public:
    std::vector<tivra::Ref<StrikePanelSingle>> StrikeIcons;
    tivra::Ref<tivra::RectTransform> Background;
    // The background's length for a game of three strikes, and for any other limit.
    float Background3 = 124, Background5 = 200;
    tivra::Ref<FGWorld> world;

    void Listen(GameDelegates& hub);
    void UpdateVisibility();
    void OnStrikesChanged(int strikes);
    void OnStrikeLimitChanged(int strikeLimit);
};

class KicksRemainingPanel : public tivra::Component {
public:
    tivra::Ref<tivra::Label> kickIndexTxt, kickCountTxt;
    tivra::Color KicksLeftHighColor = tivra::Color::White(), KicksLeftMidColor = tivra::Color::Hex(0xffd54f),
                 KicksLeftLowColor = tivra::Color::Hex(0xff5252);
    int KicksLeftMidThresh = 5, KicksLeftLowThresh = 1;
    tivra::Ref<FGWorld> world;

    void Listen(GameDelegates& hub);
    void UpdateVisibility();
    void OnKickIndexChanged(int kickIndex);
    void OnKickCountChanged(int kickCount);
};

}  // namespace Tivra3PrimeFieldGoalKicker
