#pragma once
// The HUD's panels: the strikes of the game (one icon a strike the limit allows, checked as misses come), the kick
// number "of" the game's kicks, coloured by the kicks left, and the wind's speed and way with the streak line.
// Each listens to the event hub and shows itself only once play has begun.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Label;
class RectTransform;
class RoundedBox;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class FGWorld;
class GameDelegates;
class LayoutGroupRefresh;

// One strike's place on the panel; its icon is the cross of a miss.
class StrikePanelSingle : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> icon;

    void SetIsChecked(bool checked);
};

class StrikePanel : public tivra::Component {
public:
    std::vector<tivra::Ref<StrikePanelSingle>> StrikeIcons;
    // Lays the icons shown out in a row again when the limit changes.
    tivra::Ref<LayoutGroupRefresh> layoutRefresh;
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

// The kick's wind in miles an hour, an arrow along it (the field's forward axis up), the panel coloured by the
// speed; under it the streak.
class WindPanel : public tivra::Component {
public:
    tivra::Ref<tivra::Label> WindTxt, StreakTxt;
    tivra::Ref<tivra::RectTransform> WindArrows;
    tivra::Ref<tivra::RoundedBox> Background;
    tivra::Color LowWindSpeedBg = tivra::Color::Hex(0x2e7d32), MidWindSpeedBg = tivra::Color::Hex(0xef6c00),
                 HighWindSpeedBg = tivra::Color::Hex(0xc62828);
    float MidWindSpeedThreshMph = 10, HighWindSpeedThreshMph = 20;
    tivra::Ref<FGWorld> world;

    void Listen(GameDelegates& hub);
    void UpdateVisibility();
    void OnWindChanged(tivra::Vec3 wind);
    void OnCurrentStreakChanged(int streak);
};

}  // namespace Tivra3PrimeFieldGoalKicker
