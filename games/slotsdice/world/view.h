#pragma once
// What the world asks of the interface. The scene's screens implement it; a world without screens (the rules'
// and flow's tests) uses the base, which shows nothing and never waits.

#include <string>
#include <vector>

#include "games/slotsdice/rules/types.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeSlotsDice {

// The cabinet's light effects, by the names its patterns are authored under.
enum class PatternEffectType {
    None = 0,
    Default,
    Yatzy,
    Powerup,
    Roll,
    ThreeDice,
    FourDice,
    UpperBonus,
    EndOfRollA,
    EndOfRollB,
    EndOfRollC,
    IdleA,
    IdleB,
    IdleC,
    IdleD
};
const char* Name(PatternEffectType type);

class SlotsView {
public:
    virtual ~SlotsView() = default;
    virtual void ShowMenu(bool shown) {}
    // The menu's hero artwork, one of these asset names picked at random; its leaving as play starts.
    virtual void ShowHeroArt(const std::vector<std::string>& names) {}
    virtual void HideHeroArt() {}
    virtual void HeroArtExit() {}
    virtual void ShowGame(bool shown) {}
    // The getting-ready countdown: the count left, or hidden.
    virtual void ShowGettingReady(bool shown, int count) {}
    // The free reels start spinning toward their faces.
    virtual void SpinReels() {}
    virtual void SpinReel(int slot) {}
    virtual bool ReelsAnimating() const { return false; }
    // Everything on the board reads the run state again.
    virtual void Refresh() {}
    virtual void ShowHandOver(bool shown) {}
    virtual void ShowPause(bool shown) {}
    // The how-to-play pages close (the pause ends with them open).
    virtual void HideRules() {}
    virtual void ShowEndPlaceholder(EndGameType type) {}
    // Whether the end of play's effect has run its course (none: at once).
    virtual bool EndEffectComplete() const { return true; }
    virtual void ShowScores(const std::vector<Tivra3PrimeAPI::Tivra3Prime::SubScore>& rows, int score, bool tutorial) {}
    // The coin mound under the end banner moves into the score screen, with its sound; leaving the scores hides it.
    virtual void HandOverCoinMound() {}
    virtual void HideCoinMound() {}
    virtual void ScoreChanged(int score) {}
    // A hand was locked: it earned another hand or it didn't.
    virtual void HandLocked(bool extraHand) {}
    virtual void BonusShown(BonusScoreType type, int value) {}
    virtual void PowerupCollected(PowerupType type, int slot) {}
    virtual void Exclaim(const std::string& text) {}
    // The extra hand's callout, with the seconds it added to the clock (none below one).
    virtual void ExtraHandShown(int seconds) {}
    // Every effect showing goes, and the cabinet's glow with it (a new game, leaving the game).
    virtual void ClearEffects() {}
    // The panel that explains the power-up in use.
    virtual void ShowTooltipPanel(bool shown) {}
    // The spinner while the start record is on its way.
    virtual void ShowLoading(bool shown) {}
    virtual void PlaySound(const std::string& name) {}
    virtual void SetLightPattern(PatternEffectType type) {}
    // The tutorial's dialog: its text (empty hides the bubble), the continue button, and the widgets it lifts out
    // by their labels ("Reel 2", "FIVES", "Spin", "Power-up 1", "Timer", "Upper bar", "Upper sheet", "Lower sheet").
    virtual void TutorialText(const std::string& text, bool darkness) {}
    virtual void TutorialHide() {}
    // While the tutorial's dialog shows, the pause fades it out and lets touches through it; leaving the pause brings
    // it back.
    virtual void TutorialFocus(bool focus) {}
    virtual bool TutorialShowing() const { return false; }
    virtual void TutorialTap(bool shown) {}
    virtual void TutorialHighlight(const std::vector<std::string>& targets) {}
    // Its markers, each pointed at a widget as above or at "Gap N", the divider left of reel N: "Straight arrow 1"
    // to "Straight arrow 3", "Curved arrow 1" and "Curved arrow 2" (arrows that point down at it) and "Pulse 1",
    // "Pulse 2" (rings that swell round it). Those not named hide.
    virtual void TutorialMarkers(const std::vector<std::pair<std::string, std::string>>& markers) {}
    // The dialog's animation: a panel placement on layer 0 ("Large_CenterDisplay", "Small_Lock5DisplayHide" ...),
    // a stage of marker effects on layer 1 ("Stage18Effects" ..., "Empty"); a marker shows only while both its
    // stage names it and the script points it. Also "FIVES score" (a cell's points), "SIXES badge" (its
    // multiplier) and "Effects" (the celebrations, lifted over the shade) as targets.
    virtual void TutorialAnimation(const std::string& state, int layer) {}
    virtual void TutorialAnimationSpeed(float speed) {}
};

}  // namespace Tivra3PrimeSlotsDice
