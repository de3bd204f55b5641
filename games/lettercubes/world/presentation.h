#pragma once
// What the world asks of the screens and views: the stack's cubes, the word's tray and list, fly-outs, tooltips,
// hints, messages, the backdrop's excitement and the results. Every call does nothing here, so a world without
// screens (the rules' tests, the tools) plays the same.

#include <string>
#include <vector>

#include "games/lettercubes/rules/game_logic.h"

namespace Tivra3PrimeLexitileCubes {

class Presentation {
public:
    virtual ~Presentation() = default;

    // A game exists: the stack's views are made as its cubes are spawned.
    virtual void GameCreated() {}
    virtual void CubeSpawned(int cube) {}
    virtual void RefreshCube(int cube) {}
    virtual void CubeHit(int cube) {}
    virtual void CubeBroken(int cube) {}
    virtual void CubesDropped(const std::vector<CubeStack::Drop>& drops) {}
    virtual void StackDespawn() {}

    virtual void WordChanged() {}
    virtual void HideTray() {}
    virtual void SetMaxTrayTiles(int n) {}
    virtual void UsedWordAdded(const UsedWordEntry& entry) {}
    virtual void ScoreEffect(int score) {}
    virtual void TimeFlyout(double seconds) {}

    virtual void OpenToolTip(const ToolTipTarget& target, const std::string& text, float seconds) {}
    virtual void CleanupToolTips() {}
    virtual void ShowPointyHint() {}
    virtual void HidePointyHint() {}
    virtual void ShowSwipeToRotateHint() {}
    virtual void HideSwipeToRotateHint() {}
    virtual void LightMessage(const std::string& text, float size) {}
    virtual void TimerMessage(const std::string& text, float size) {}
    virtual void GlyphExcitement(bool rising) {}
    virtual void GlyphBurst(float strength) {}

    // The rules' end sequence is over: the interface shows the results.
    virtual void ResultsReady(const GameScore& score, bool won) {}
    // The settings screen stands over the game (the hints' waits stop).
    virtual bool SettingsOpen() const { return false; }
};

}  // namespace Tivra3PrimeLexitileCubes
