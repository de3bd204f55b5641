#pragma once
// What the flow asks of the screens. Every call has a quiet default, so the game plays with no interface at all.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "games/pool/rules/game_mode.h"
#include "games/pool/rules/score.h"

namespace Tivra3PrimePool {

struct SummaryModel {
    GameResult result;
    int totalScore = 0;
    int livesRemaining = 0;
    int livesPoints = 0;
    int longestStreak = 0;
    int penalties = 0;
    double avgQuickShotTime = 0;
    bool bonusPocketVariant = false;
    bool showLives = true;
    std::optional<int> dailyHighscore, lifetimeHighscore;
    std::vector<PoolSubScore> subScores;
    // What the summary panel shows, in its order; the score record keeps its six sub-scores.
    std::vector<SummaryLine> lines;
};

class Presentation {
public:
    virtual ~Presentation() = default;
    virtual void ShowMainMenu(const std::string& mode) {}
    virtual void ShowWaiting(bool) {}
    virtual void ShowHud(const std::string& mode, int lives) {}
    virtual void HideHud() {}
    virtual void LivesChanged(int lives) {}
    virtual void BallsOnTableChanged() {}
    // A shot-summary line shown at once, and one kept until the balls come to rest.
    virtual void Notify(const GameNotification&) {}
    virtual void AddMessage(const GameNotification&) {}
    // A line shown at once is still on its way.
    virtual bool NotificationShowing() const { return false; }
    virtual void Message(const std::string& text, bool good, bool keep) {}
    virtual void ClearMessage() {}
    // `pocket`: made at a pocket, so it starts a little higher.
    virtual void ScoreFlyout(int total, tivra::Vec3 at, bool pocket) {}
    virtual void LifeFlyout(tivra::Vec3 at, bool pocket) {}
    // A game is being prepared: the flyouts' pools are filled ahead.
    virtual void StartPoolCreation() {}
    virtual void CueControls(bool visible) {}
    // Whether the HUD's pause button takes taps.
    virtual void SettingsButton(bool enabled) {}
    virtual void BallInHand(bool active) {}
    virtual void SkipOverlay(bool visible) {}
    virtual void GroupDecided(PlayerBallType group) {}
    virtual void EndEffect(GameEndReason reason) {}
    virtual void ShowSummary(const SummaryModel&) {}
    // The camera's views, by name ("TopDown", "Intro", "PocketBall", ...); with no interface the table is seen from
    // above.
    virtual void ChangeView(const std::string& view) {}
    virtual bool IsTopView() const { return true; }
    // `then` once the camera is at rest: after half a second, and after the blend under way if there is one.
    virtual void WaitToFinishCameraBlend(std::function<void()> then) { then(); }
    // What the camera watches: the first contact of a shot, the balls at rest, the cue shown.
    virtual void FirstContact() {}
    virtual void BallsStopped() {}
    virtual void CueShown() {}
    virtual void Sound(const std::string& key, float volume = 1) {}
    virtual void Music(const std::string& key) {}
    virtual void Vibrate(int kind) {}
    // A pocket's ring when a ball drops: a foul's red, or a legal drop's colour for the streak it makes.
    virtual tivra::Color PocketLightColour(bool legal, int streak) const {
        return tivra::Color::Hex(legal ? 0x3ff0ff : 0xff3f5e);
    }
};

}  // namespace Tivra3PrimePool
