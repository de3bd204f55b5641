#pragma once
// What the game flow asks of its interface: banners and callouts, the turn scoring panel, the throw controls'
// places on the screen, and the end screen. The scene wires the interface in; until then nothing is shown.

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "games/cornhole/rules/cornhole_types.h"
#include "games/cornhole/rules/scoring.h"
#include "games/cornhole/rules/tutorial_tuning.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeCornhole {

// The callout kinds of the game's banners, in the order of the callout tunings.
enum class ECalloutType {
    BeginRound = 0,
    StandardScoringEvent = 1,
    ExtraScoringEvent = 2,
    NegativeScoringEvent = 3,
    PerfectThrow = 4,
    GoodThrow = 5,
    OkayThrow = 6,
    BadThrow = 7,
    BadThrowB = 8,
    OpponentThrow = 9,
    PlayerTurn = 10,
    OpponentTurn = 11,
    ComboScoringPanelEvent = 12,
    ComboScoringPanelEvent_Negative = 13,
    LastPlayerTurnInRound = 14,
    ThrowType = 15,
    EndGamePending = 16,
    _NUM = 17,
    _INVALID = 18,
};

// The pull controls in screen pixels (from the lower left): the pull's zero and full heights, the twist's left and
// right ends, the gate's height and its release ellipse.
struct PullGeometry {
    float minY = 0, maxY = -1;
    float leftX = -1, rightX = 1;
    float gateY = 0;
    tivra::Vec2 ellipseCentre{0}, ellipseR1{1, 0}, ellipseR2{0, 1};
};

class Presentation {
public:
    virtual ~Presentation() = default;
    // An immediate callout returns a handle that KillCallout takes; queued ones wait their turn.
    virtual int TriggerCalloutImmediate(ECalloutType type, const std::string& text, float scalar) = 0;
    virtual void TriggerCallout(ECalloutType type, const std::string& text) = 0;
    virtual void KillCallout(int handle) = 0;
    virtual void ComboPanelEnter(const TurnScoreBlob& blob, int roundScoreBefore, int totalBefore) = 0;
    virtual bool ComboPanelOpen() const = 0;
    virtual PullGeometry Pull() const = 0;
    virtual void ShowEndScreen(EEndgameType type) = 0;
    virtual bool SettingsOpen() const = 0;
    // The tutorial's tooltips: one opened over a target (0 when none could be), closed, given its second look,
    // and all of them cleared; onClose runs once as it closes. Its finger pointers at the pull: the press on the
    // handle, the pull down and the flick up.
    virtual int OpenTutorialTip(const std::string& text, tivra::SceneObject* target, EToolTipOrientation orientation,
                                tivra::Vec2 offset, bool clickToContinue, float seconds,
                                std::function<void()> onClose) = 0;
    virtual void CloseTutorialTip(int handle, bool kill) = 0;
    virtual void SetTutorialTipBSide(int handle, bool bSide) = 0;
    virtual void CleanupTutorialTips() = 0;
    virtual void ShowFingerPointers(bool a, bool b, bool c) = 0;
};

class NoPresentation : public Presentation {
public:
    int TriggerCalloutImmediate(ECalloutType, const std::string&, float) override { return 0; }
    void TriggerCallout(ECalloutType, const std::string&) override {}
    void KillCallout(int) override {}
    void ComboPanelEnter(const TurnScoreBlob&, int, int) override {}
    bool ComboPanelOpen() const override { return false; }
    PullGeometry Pull() const override { return {}; }
    void ShowEndScreen(EEndgameType) override {}
    bool SettingsOpen() const override { return false; }
    int OpenTutorialTip(const std::string&, tivra::SceneObject*, EToolTipOrientation, tivra::Vec2, bool, float,
                        std::function<void()>) override {
        return 0;
    }
    void CloseTutorialTip(int, bool) override {}
    void SetTutorialTipBSide(int, bool) override {}
    void CleanupTutorialTips() override {}
    void ShowFingerPointers(bool, bool, bool) override {}
};

}  // namespace Tivra3PrimeCornhole
