#pragma once
// The heads-up display's round counter with one marker a turn for each side, staggered in throwing order, and the
// score that counts up to each new shown value over half a second with its ticking sound.

#include <functional>
#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "games/cornhole/world/game_state.h"

namespace tivra {
class Label;
class Graphic;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;

class TurnMarker : public tivra::Component {
public:
    tivra::Ref<tivra::Graphic> baseImage;
    tivra::Ref<tivra::SceneObject> HighlightObject;
    tivra::Color unusedColor, usedColor;
    bool isUsed = false;
    void SetIsUsed(bool used);
    void EnableTurnHighlight();

protected:
    void OnUpdate() override;

private:
    // Seconds into its "Change" pop, negative when still.
    float change = -1;
};

class RoundTurnDisplay : public tivra::Component {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::Label> RoundTxt;
    tivra::Ref<tivra::SceneObject> PlayerMarkerParent, OpponentMarkerParent;
    // Builds one marker (or a spacer, for a null side) under a row.
    std::function<TurnMarker*(tivra::SceneObject* row, const EOwner* side)> makeMarker;
    std::vector<tivra::Ref<TurnMarker>> PlayerMarkers, OpponentMarkers;

    void Listen();
    void Rebuild();
    void OnTurnIndexChanged(int turn);

private:
    void OnState(EState s);
    void MarkUsedThrough(int turn);
    TurnMarker* MarkerOfTurn(int turn);
};

class ScoreDisplay : public tivra::Component {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::SceneObject> FlyoutTarget;
    tivra::Ref<tivra::Label> ScoreTxt;
    int displayScore = 0, currentScore = 0, prevScore = 0;
    float timer = 1;
    float countupInterval = 0.05f;
    double nextSoundTime = 0;
    // Seconds between ticks by the points still to count, and the ticks' jitter.
    tivra::AnimationCurve ScoreCountupPointsToInterval;
    float ScoreCountupRand = 0.02f;
    // Whether the settings stand over the game: the count waits.
    std::function<bool()> paused;

    void Listen();
    void Reset(int n);

protected:
    void OnUpdate() override;

private:
    void OnScore(int s);
    void OnState(EState s);
};

}  // namespace Tivra3PrimeCornhole
