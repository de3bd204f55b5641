#pragma once
// What the world asks of the interface. The scene's screens implement it; a world without screens (the rules'
// and flow's tests) uses the base, which shows nothing and never waits.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

#include "games/slotsdice/rules/types.h"
#include "sdk/api/tivra3prime.h"

namespace tivra {
class Button;
class CanvasGroup;
}  // namespace tivra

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

// What the scores screen shows, as the scores state counts it up: the lines' values (upper sheet, lower sheet,
// completion, power-up, time and five-of-a-kind bonus, final score), a coin a line earned, the check marks of the
// filled categories, and the two best scores with their crowns.
// The orientation a screen is laid out for; the game has the tall one only.
enum class UIOrientation { Portrait = 0, Landscape = 1 };

struct ScoresDisplay {
    static constexpr int kLines = 7;
    std::array<std::string, kLines> values{"0", "0", "0", "0", "0", "0", "0"};
    std::array<bool, 8> coins{};
    std::array<bool, 6> upperChecks{};
    // The lower sheet's check marks in use: nine with the pair boxes, else seven.
    std::vector<bool> lowerChecks = std::vector<bool>(7, false);
    bool usePairs = false;
    std::string description;
    bool bestsShown = true;
    std::string bestToday = "0", bestAllTime = "0";
    tivra::Color bestTodayColor = tivra::Color::White(), bestAllTimeColor = tivra::Color::White();
    bool todayCrown = false, allTimeCrown = false;
    bool finalPulse = false;
    // The paid play-again offer ("$1.50"), for hosts that allow one.
    bool playAgainShown = false;
    std::string playAgainMessage;
    bool buttonsInteractable = true;
};

class SlotsView {
public:
    virtual ~SlotsView() = default;
    virtual void ShowMenu(bool shown) {}
    // The menu's play, how-to-play and settings buttons.
    virtual void ShowMenuButtons(bool shown) {}
    // The three buttons shown and taking presses, or neither; whether one takes presses now.
    enum class MenuButton { Start, HowToPlay, Settings };
    virtual void EnableMainMenuUI(bool status) {}
    virtual bool MenuButtonInteractable(MenuButton button) const { return true; }
    virtual void EnableLogo(bool status) {}
    // Where the hero artwork stands.
    virtual void ShowHeroRoot(bool shown) {}
    // The settings panel in the menu's form: no header or message, the vibration line as the third text.
    virtual void OpenMenuSettings() {}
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
    // A tipped reel spins onto its new face: backwards for a tip up, at the tip's own speed.
    virtual void TipReel(int slot, bool up) {}
    // A new hand: the reels let their holds and working strips go. The lock sub-state's end: drags in hand stop.
    virtual void ClearReels() {}
    virtual void ClearReelInput() {}
    // Every reel turns on its own, with the spin's loops, while the countdown runs; the first roll lands them.
    virtual void IdleSpinReels() {}
    virtual bool ReelsAnimating() const { return false; }
    // Everything on the board reads the run state again.
    virtual void Refresh() {}
    virtual void ShowHandOver(bool shown) {}
    virtual void ShowPause(bool shown) {}
    // The pause panel's quit button (it takes presses again each time the panel opens).
    virtual tivra::Button* PauseExitButton() { return nullptr; }
    // The group over the game's screen layers: its opacity, and whether they take touches (the pause hides them).
    virtual tivra::CanvasGroup* ParentLayersGroup() { return nullptr; }
    // The how-to-play pages of the rules variant the join record names, chosen once the assets are ready.
    virtual void InitHowToPlay(int gameRules) {}
    // The how-to-play pages: in the menu's form (their last page offers PLAY) or the game's (with the time left);
    // `startOnClose` makes their close start the game too (the menu that starts by itself). Their first showing marks
    // the rules as seen.
    virtual void ShowHowToPlay(bool ingame, bool startOnClose) {}
    // The how-to-play pages close (the pause ends with them open).
    virtual void HideRules() {}
    virtual void ShowEndPlaceholder(EndGameType type) {}
    // Whether the end of play's effect has run its course (none: at once).
    virtual bool EndEffectComplete() const { return true; }
    // The scores screen appears, and draws what the count has reached (once a frame while it shows).
    // The scores screen's layout for the orientation, set as the screen is entered.
    virtual void SetScoresOrientation(UIOrientation orientation) {}
    // The main menu's layout for the orientation, set as the menu is entered.
    virtual void SetMenuOrientation(UIOrientation orientation) {}
    // The playing screen's layout for the orientation, set as play is entered.
    virtual void SetPlayingOrientation(UIOrientation orientation) {}
    // The pause screen's layout for the orientation, set as the pause begins.
    virtual void SetPauseOrientation(UIOrientation orientation) {}
    virtual void ShowScores(const ScoresDisplay& display, bool tutorial) {}
    virtual void RefreshScores(const ScoresDisplay& display) {}
    // The coin mound under the end banner moves into the score screen, with its sound; leaving the scores hides it.
    virtual void HandOverCoinMound() {}
    virtual void HideCoinMound() {}
    virtual void ScoreChanged(int score) {}
    // The bar toward the next extra hand: `current` points of `next`, a step of `threshold`, with the steps just
    // passed (each fills the bar once before it settles).
    virtual void HandProgress(int current, int next, int tiersAdvanced, int threshold) {}
    // The hands counter: the hands allowed (at the start, or more of them), and the hands played so far (at the
    // start, or at each hand's end, where it shows the number it had until the top bar's animation moves it on).
    virtual void UpdateMaxRounds(int allowedHands, bool startGame) {}
    virtual void UpdateCurrentRound(int playedHands, bool startGame) {}
    // The upper section's bar empty, with its threshold and reward (play's first entry).
    virtual void SetBarDefaults() {}
    // The power-up tray shows the slots the game has; a power-up still waiting is cancelled at the end of play.
    // Builds the scorecard's boxes (once), the pair boxes only when pairs are counted.
    virtual void InitializeScoreLayouts(bool usePairs) {}
    // The boxes redraw open once the locks are cleared.
    virtual void ScoreLocksCleared() {}
    virtual void InitializeTray(int maxPowerups) {}
    virtual void ForceDeactivateTray() {}
    // The tray's slots take presses as their power-ups can now be used (a hand's lock sub-state begins).
    virtual void UpdatePowerupUsability() {}
    // Every power-up tray redraws what it holds.
    virtual void UpdatePowerupUI() {}
    // The open boxes of the scorecard clear their points until the dice are scored again.
    virtual void ClearScoreUI() {}
    // Leaving play holds the bar's stars where they stood; coming back runs them on from there.
    virtual void PauseBarAnimation(bool paused) {}
    // A hand was locked: it earned another hand or it didn't.
    virtual void HandLocked(bool extraHand) {}
    virtual void BonusShown(BonusScoreType type, int value) {}
    // Its token flies from the reel (none: the cabinet's middle) to the tray slot.
    virtual void PowerupCollected(PowerupType type, int slot, int reel) {}
    virtual void Exclaim(const std::string& text) {}
    // The extra hand's callout, with the seconds it added to the clock (none below one).
    virtual void ExtraHandShown(int seconds) {}
    // Every effect showing goes, and the cabinet's glow with it (a new game, leaving the game).
    virtual void ClearEffects() {}
    // Whether a banner, callout or pick-up effect is still playing.
    virtual bool AnyEffectActive() const { return false; }
    // The panel that explains the power-up in use.
    virtual void ShowTooltipPanel(bool shown) {}
    // The spinner while the start record is on its way.
    virtual void ShowLoading(bool shown) {}
    virtual void PlaySound(const std::string& name) {}
    virtual void SetLightPattern(PatternEffectType type) {}
    // The marquee's effect becomes the default one, the pattern running now playing on to its end first.
    virtual void ResetLightPatternToDefault() {}
    // The clock's display leaves its warning colours.
    virtual void SetTimerDisplayNormal() {}
    // The tutorial's first step: the shade over the game before anything is said.
    virtual void TutorialInitialise() {}
    // The tutorial's dialog: its text (the bubble shows with it), the continue button, and the widgets it lifts out
    // over its shade by their labels ("Reel 2", "FIVES", "Spin", "Power-up 1", "Timer", "Upper bar", "Upper sheet",
    // "Lower sheet").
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
    // Switches the forwarder of a reel's tip button (its minus when `down`) on or off: off, a drag that starts on
    // the button no longer moves the reel.
    virtual void TipForwarding(int reel, bool down, bool on) {}
};

}  // namespace Tivra3PrimeSlotsDice
