#pragma once
// The match-3 screens: the start screen with its logo and buttons, the two rules pagers, the settings screen,
// the heads-up display (clock, score, level, multiplier, blocks, party time, the powerup meter and the hint,
// powerup and settings buttons), the board's message banners, score pop-ups, tooltips and the powerup reminder,
// the first-game tour, the background, the start and end sequences and the end screen. The world reaches them
// through its `Presentation`.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/color.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "games/match3/world/game_proto_world.h"

namespace tivra {
class Button;
class Canvas;
class Camera;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class SpriteRenderer;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class EndScreen;
class HelpPageVideo;
class HintFXManager;
class HowToPlayPager;
class LoadingIcon;
class PrizeMeter;
class ScoreDisplay;
class SettingsScreen;
class CameraFit;
enum class ScreenShape;
}  // namespace Tivra3PrimeCommon

namespace TivProto {
class PoolsManager;
class VideoPreloadManager;
}  // namespace TivProto

namespace Tivra3PrimeMatch3 {

class DioramaController;
class GapMaskGlowsUI;
class HudBurst;
class HelpScreen;
class HowToPlay;
class GameTour;
class HUD;
class InMenuTimer;
class SettingsScreen;
class Timer;
class ShapeDisplayUI;
class HudColorSystem;
class SkillBar;
class ToolTipArrow;
class Hint;
class SequenceManager;
class LayoutBasedRectTransfer;

// A banner that pops in, holds and fades: the board's messages, the countdown, the heads-up display's line.
// A message over the board or the heads-up display: it pops in past its size, settles and fades after its hold,
// long (1.8 s), mid-quick (1.35 s) or quick (0.9 s), its type sized from the size it was made with.
struct UIBasicMessage {
    static constexpr float kLongHold = 1.8f, kMidQuickHold = 1.35f, kQuickHold = 0.9f;
    tivra::Ref<tivra::Label> messageLabel;
    float MssgStartSize = -1;
    float age = -1, hold = 0;
    void DisplayMessageLong(const std::string& text, float sizeMult, bool isGold);
    void DisplayMessageQuick(const std::string& text, float sizeMult, bool isGold);
    void DisplayMessageMidQuick(const std::string& text, float sizeMult, bool isGold);
    // The same for a hold of its own (the countdown's).
    void Display(const std::string& text, float sizeMult, bool isGold, float seconds);
    void ClearMessage() { age = -1; }
    // Reads the start size from the label the first time it is needed.
    void SetStartSize();
    void Step(float dt);
};

class Match3Screens : public tivra::Component, public Presentation {
public:
    tivra::Ref<GameProtoWorld> world;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::Canvas> canvas;
    // The camera fitter: the screen's orientation, and the layout switchers that follow it.
    tivra::Ref<Tivra3PrimeCommon::CameraFit> camResize;
    std::vector<tivra::Ref<LayoutBasedRectTransfer>> rectTransferObjects;
    int ScreenOrientationSetting() const;
    // What the layout switchers follow: 2 with the column beside the board, 0 with the board inside the column.
    int RectTransferMode() const;
    void AddToRectTransfer(LayoutBasedRectTransfer* item);
    void RemoveRectTransfer(LayoutBasedRectTransfer* item);
    void RunModeChange(Tivra3PrimeCommon::ScreenShape shape);
    // The board's messages, over the board in either orientation; shown with the heads-up display.
    tivra::Ref<tivra::SceneObject> boardMessages;
    // The sky behind the board.
    tivra::Ref<DioramaController> diorama;
    // Start screen.
    tivra::Ref<tivra::SceneObject> startScreen;
    tivra::Ref<tivra::Image> logo;
    std::vector<tivra::Ref<tivra::Image>> startGems;
    tivra::Ref<tivra::SceneObject> topPanel, strip, multiplierPanel;
    tivra::Ref<tivra::Label> powersCaption;
    // The drawing layers of the top panel's clock and of the wide screen's clock plate, raised over the pause
    // screen, which leaves the clock running.
    tivra::Ref<tivra::Canvas> clockLayer, clockLayerLandscape;
    // The glows that fly from matched gems to the powerup meter and from cleared gold panels to their counter.
    tivra::Ref<GapMaskGlowsUI> gapMaskGlows;
    // The colours in play, one shape each: blacked out while a colour is out of play.
    tivra::Ref<ShapeDisplayUI> shapeDisplay;
    void UpdateValidShapes() override;
    // Party time began, ended or became endless: told through the board's frame, which refreshes the shapes.
    void PartyTimeState();
    tivra::Ref<tivra::Button> playButton, howToPlayButton, howToWinButton, startSettingsButton;
    tivra::Ref<tivra::SceneObject> howToWinBadge;
    // A button under the whole start screen: the first tap anywhere brings the start screen's music in.
    tivra::Ref<tivra::Button> _anywhereButton;
    void OnClickAnywhere();
    // The heads-up display shown or hidden as a whole.
    void ActivateHUD();
    void DeactivateHUD();
    // The start screen's places: one column on a tall screen; on a landscape one the gems and the logo at the left
    // and the buttons at the right, each a little larger.
    struct StartSpots {
        tivra::Ref<tivra::SceneObject> gems, logo, play, howToPlay, settings, howToWin;
    } startSpots;
    void LayOutStart(bool landscape);
    // The top panel holds what it shows: with the clock and the score in the column beside the board and no prize
    // to show, only the level, on a plate of its size.
    void FitTopPanel();
    // Beside the board the column's panels (the level, the strip's multiplier, the score's bar and the clock's
    // plate) stand one width and evenly spaced down the column above its buttons; on a tall screen as built.
    void FitColumnPanels();
    // The board frame's rim beyond its cells, in world units.
    static constexpr float kBoardFrameRim = 0.18f;
    // A window wider than high shows the rules, the end screen and the start screen larger, so that their text
    // stays readable.
    void FitReadableLayers();
    // Heads-up display.
    tivra::Ref<tivra::SceneObject> hudRoot;
    // Its bars, meters and colour groups.
    tivra::Ref<HUD> hud;
    tivra::Ref<tivra::Label> clock, level, multiplier, multiplierFraction, partyCounter;
    // The clock in use and its warnings, and the settings screen's copy of it.
    tivra::Ref<Timer> timer;
    tivra::Ref<InMenuTimer> inMenuTimer;
    tivra::Ref<tivra::SceneObject> levelContainer, blocksContainer, partyContainer, powerUpMeterContainer;
    tivra::Ref<tivra::Image> partyFill;
    tivra::Ref<tivra::Button> hintButton, settingsButton;
    // The sparks of a level reached, about the level, and of a multiplier that rose or fell, about the multiplier.
    tivra::Ref<HudBurst> fxLevelUp, fxMultiplierUp, fxMultiplierDown;
    // Plays `fx` from its start and stops `cancelFX`, either of which may be null.
    static void PlayFX(HudBurst* fx, HudBurst* cancelFX);
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> score;
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    UIBasicMessage OnBoardMessage, OnBoardMessageCountdown, uiMessage, scoreMessageCallout;
    // Tooltips, opened from their pool at their anchors; the reminder.
    tivra::Ref<TivProto::PoolsManager> pools;
    tivra::Ref<TivProto::VideoPreloadManager> videoPreloader;
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> hintFX;
    tivra::Ref<tivra::SceneObject> reminder, pointer;
    tivra::Ref<tivra::Label> reminderText;
    // The reminder's text box grows in over a quarter of a second as it shows, and shrinks a little as it fades.
    void DisplayTextBox(const std::string& text);
    void ClearTextBox();
    tivra::Ref<tivra::SpriteRenderer> hintArrow, tooltipArrow;
    // The legacy rules' hint marker; the other rules point the hint's swap with `hintArrow`.
    tivra::Ref<Hint> hint;
    // The start and end sequences of the run.
    tivra::Ref<SequenceManager> sequences;
    ToolTipArrow* HintArrow() const;
    // Whether the hint marker or the hint's arrow shows.
    bool IsHintShown() const;
    // The tooltips' and the tour's swap arrow.
    ToolTipArrow* TooltipArrow() const;
    // The first-game tour.
    tivra::Ref<GameTour> gameTour;
    // Screens.
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay, howToWin;
    // The rules screens on them, which choose and turn their pages.
    tivra::Ref<HowToPlay> howToPlayScreen, howToWinScreen;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    // The game's side of it: the pause texts and clocks, the pauses it hears.
    tivra::Ref<SettingsScreen> settingsScreen;
    Tivra3PrimeLegacy::IPauseListener* SettingsPauseListener() override;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loading;
    // The plain help screen, over everything while it shows.
    tivra::Ref<HelpScreen> helpScreen;

    // Presentation.
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;
    void OnRunStarted() override;
    void OnGameOver(Tivra3PrimeLegacy::GameEndType reason) override;
    void ShowWaitPopup(bool on, bool startGame) override;
    void BoardMessage(const std::string& text, float size, bool gold, bool quick) override;
    void CountdownMessage(const std::string& text) override;
    void HudMessage(const std::string& text, float size) override;
    void CalloutMessage(const std::string& text) override;
    // The time bonus flies from the clock into the score display, which counts up to it as it lands.
    void TimeBonusPopup(int points) override;
    Tivra3PrimeCommon::InterfaceRef<FlyoutScoreDisplay> HudScoreDisplay() const override;
    void ScoreChanged(int score) override;
    void UseLevelTexts(const tivra::Ref<tivra::Label>& levelInUse,
                       const tivra::Ref<tivra::Label>& multiplierInUse) override;
    void UseBoardTexts(const tivra::Ref<tivra::Label>& clockInUse,
                       const tivra::Ref<Tivra3PrimeCommon::ScoreDisplay>& scoreInUse) override;
    void CycleBackground() override;
    void ShowTooltip(TooltipType type, const std::string& gemId, SuggestedSwapDirection direction) override;
    void HideTooltips() override;
    void EarlyClear() override;
    // The end of the game's clearing of the heads-up display: its tips, an open settings screen, the party-time
    // flash and the clock's warning go, and the display clears away.
    void ClearHud();
    // The clock reads the run's whole time as the start sequence shows it.
    void InitTimer();
    void ShowReminder(PowerUpType type) override;
    void HideReminder() override;
    bool IsFirstUserInputDone() const override { return true; }
    bool IsPartyTime() const override { return isPartyTime; }

    // Taps on the start screen, the rules and the settings are dropped while the application is not in front, and
    // for a moment as a screen opens, so that a quick second tap does not land on the screen it opened. A window
    // left open ends at its deadline.
    void OpenInputBlockWindow(float maxDuration);
    void CloseInputBlockWindow();
    bool ShouldAcceptInput();
    bool ShouldDiscardInput() { return !ShouldAcceptInput(); }
    static constexpr float kScreenOpenBlockSeconds = 0.25f;
    void OnApplicationFocus(bool focused) override { hasFocus = focused; }
    // Start screen.
    void OnClickStart();
    void OnClickHowToPlay();
    // The start screen's music, unless a game has started or it already plays: the start screen's buttons and the
    // rules' Next and close bring it back after it was stopped.
    void PlayStartScreenMusic();
    void OnClickHowToWin();
    void OnClickSettings();
    void PlayGame();
    bool HasOpenedHowToPlay() const;
    void SetHasOpenedHowToPlay();
    std::string GetGameModeSuffix() const;
    // The tap on the board: skips the start or hurries the end.
    void OnBoardClick();
    // Heads-up display.
    void OnClickHint();
    void OnClickPowerUp();
    void OnClickHudSettings();
    tivra::Vec2 WorldToCanvas(tivra::Vec3 world) const;
    // The background of a level (from 0), or the wrapping mode's picture at the board's depth.
    void GoToBackground(int level, bool enterPartyTime = false, bool exitPartyTime = false);
    void GoToWrappingDepth(int depth, bool finalPartyTime, bool wrapNow);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The sequences show and clear the screens as the run starts and ends.
    friend class SequenceManager;

    bool listening = false;
    bool hasFocus = true;
    int inputBlockCounter = 0;
    double inputBlockDeadline = 0;
    bool musicStarted = false;
    // The board's intro is over, so the hint button takes presses while the game is in play.
    bool hintReady = false;
    bool isPartyTime = false;
    bool endlessPartyTime = false;
    bool tooltipAdded = false;
    bool isTooltipShown = false;
    int hudScore = 0;
    int lastKnownMultiplier = -1;
    int countdownShown = 0;  // the number the countdown last showed
    float timeLeftForShowingHint = 0, timeLeftForHintTooltip = 0;
    float secondsLeftForWarning = 0;
    float hintShownFor = -1;  // the shown hint's breathing, from the moment it showed
    double lastExtraTimeFlyoutTime = -100;
    float powerUpTarget = 0;

    void Listen();
    // The rules screens choose their pages as the assets come; their clips are prepared ahead, how to play's in
    // page order, then how to win's (those with a file).
    void InitializeHowToPlay();
    void PreloadVideosFromPages(const HowToPlay& screen);

    void WireScreens();
    // The how-to-win button waits hidden until a game has been finished; its badge shows until the screen opens.
    void RefreshHTWButton();
    void SetLevelText(int level);
    void MirrorClock();
    void UpdateMutliplierText();
    void HideHint();
    void StepHint(float dt);
    void EndScreenNow();
    void ShowScoreNow();
    // The board takes input and the game's music starts (once).
    void StartPlay();
    void SetEndScreenValues(Tivra3PrimeLegacy::GameEndType reason);
    // The heads-up display's buttons (the hint, the powerup meter and the pause) stand hidden from the run's start
    // until the start sequence shows them: each then pops in, one after the other.
    std::vector<tivra::SceneObject*> ButtonSpots() const;
    void HideButtons();
    void ShowButtons();
    tivra::Routine ButtonsIn();
    tivra::RoutineHandle buttonsRoutine;
    tivra::RoutineHandle textRoutine;
    tivra::Routine TextBoxIn();
    tivra::Routine TextBoxOut();
    // The heads-up display's "Clear": it fades away over the end sequence's last quarter of a second.
    tivra::Routine HudClear();
    tivra::RoutineHandle hudClearRoutine;
    // A second after the end screen opens, its own sound, before the score lines count.
    tivra::Routine ResultsSound();
    // Model events.
    void OnTimeUpdate(const TimeUpdateEvent& e);
    void OnSwap(const GemSwapEvent& e);
    void OnComboSwap(const ComboSwapEvent& e);
    void OnBoardIntro(const BoardIntroEvent& e);
    void OnBoardIntroCompleted(const BoardIntroCompletedEvent& e);
    void OnLevelComplete(const LevelCompleteEvent& e);
    void OnPowerUpStateChange(const PowerUpStateChangeEvent& e);
    void OnPowerUpTime(const PowerUpTimeUpdateEvent& e);
    void OnBlocksChanged(const BlockCreationEvent& e);
    void OnBlockDestroyed(const BlockDestructionEvent& e);
    void ShowBlocksLeft();
    // The HUD's animation follows party time: the bar keeps the party's colours through it.
    void SetAnimBools(bool partyTime, bool endGamePartyTime);
    void OnBlocksThresholdCleared(const BlocksThresholdClearedEvent& e);
    void OnBoardSizeChange(const BoardSizeChangeEvent& e);
    void OnShowTooltipEvent(const ShowTooltipEvent& e);
    void OnHideTooltipEvent(const HideTooltipEvent& e);
    void OnGemUpgrade(const GemUpgradeEvent& e);
    void OnHypercubeStart(const HypercubeStartEvent& e);
    float startAge = 0;
    // Seconds the powerup button has stood ready, unscaled: its breathing's phase.
    float powerUpReadyFor = 0;
    std::optional<bool> topPanelLevelOnly, topPanelBeside;
    // The multiplier's size on a tall screen, kept while the column stands beside the board.
    struct PortraitColumn {
        tivra::Vec2 multiplierSize;
    };
    std::optional<PortraitColumn> portraitColumn;
    // On a tall screen the strip stands midway between the top panel and the board's frame, clear of both.
    void PlaceStripOverBoard(tivra::RectTransform& stripRect, const tivra::RectTransform& column,
                             const tivra::RectTransform& top) const;
    // A label made larger to stay readable: the size its screen gave it, and the one it was given here.
    struct RaisedText {
        tivra::Ref<tivra::Label> label;
        float original = 0, given = 0;
    };
    std::vector<RaisedText> raisedTexts;
    void OnEndOfGame(const Tivra3PrimeLegacy::EndOfGameEvent& e);
};

}  // namespace Tivra3PrimeMatch3
