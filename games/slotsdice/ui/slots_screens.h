#pragma once
// Every screen of the slots-and-dice game on one canvas: the menu, the rules pages, the settings, the cabinet with
// its reels, the scorecard, the power-up tray and the heads-up bar, the countdown, the pause panel, the end banner
// and the scores. It reads the run state each frame and sends the player's presses to the states.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/ui.h"
#include "games/common/appkit/audio_manager.h"
#include "games/slotsdice/ui/timer_warning.h"
#include "games/slotsdice/ui/ui_container.h"
#include "games/slotsdice/world/view.h"

namespace tivra {
class CanvasGroup;
class RectTransform;
class Image;
class Slider;
class Button;
class Label;
class RoundedBox;
class Toggle;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class LoadingIcon;
class GameTimerDisplay;
class PayoutDisplay;
class ScoreDisplay;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeAppKit {
class LoadingSpinner;
class RotationLerp;
}  // namespace Tivra3PrimeAppKit

namespace Tivra3PrimeSlotsDice {

class SystemManager;
class LightStrip;
class GlowController;
class DialogAnimator;
class DialogTutorial;
class DialogTutorialSettings;
class EffectPositioner;
using Tivra3PrimeAppKit::LoadingSpinner;
using Tivra3PrimeAppKit::RotationLerp;
class MainMenuHero;
class TopBarUI;
class TooltipUI;
class TemporaryTransformParentUI;
class GettingReadyUI;
class UIEffectBase;
class UICombinationEffect;
class HowToPlayUI;
class HowToPlayPopupManager;
class UIEffectsManager;
class YatzyIngameScoresUIContainer;
class YatzyIngameScoresUI;
class AnimMoveA2B;

class UIParticles;
class SlotMachineUI;
class PowerupTrayUI;
class PowerupButtonUI;
class RollDisplayUI;
class ScoreLockUI;
class PrefabLayoutUI;
class CustomAspectRatioFitter;
class TimerUI;
class RoundsUI;
class ScoreUI;
class BonusScoreBarUI;
class SlotMachineSlotUI;
struct BonusBar;
struct CabinetParts;
struct ReelFrame;

// The one settings panel, built twice: the menu's settings and the pause panel of a running game.
// One of the pause panel's two times: shown on its plate when it is the one that matters, else a message in its place.
struct TimerView {
    tivra::Ref<tivra::CanvasGroup> _canvasGroup;
    tivra::Ref<tivra::RoundedBox> _backgroundImage;
    tivra::Ref<tivra::Label> _valueTMP;
    tivra::Ref<tivra::SceneObject> _messageText;

    void SetText(const std::string& value);
    // The plate in sight, tinted `colour`, the message hidden.
    void SetAsDefault(tivra::Color colour);
    void SetAsNotImportant();
};

// The one settings panel, serving twice: the main menu's settings ("Apply", "Close") and the pause panel of a
// running game ("Continue", "Quit", with the game's and the pause's times). Every change applies at once and is
// saved; closing saves again.
struct SettingsMenuController {
    tivra::Ref<SystemManager> root;
    bool m_isIngame = false;
    tivra::Ref<tivra::SceneObject> m_root;
    // The panel itself, over the backdrop: it steps aside while the rules' pages show from it.
    tivra::Ref<tivra::SceneObject> card;
    // The panel's name ("PAUSED" or "SETTINGS") and, in play only, the pause's header and message under it.
    tivra::Ref<tivra::Label> m_SettingsTitle, m_Header, m_Body, m_vibrationInfo, m_Version;
    TimerView _gameTimer, _pauseTimer;
    // The game time's plate while it runs on under the panel (no pause time left).
    tivra::Color _gameTimerHighlightColor = tivra::Color::Hex(0xff8a8a);
    // The last sample sounds of the sliders: a drag plays one at a time.
    Tivra3PrimeAppKit::AudioHandle m_sfxVolChangeSFX, m_musicVolChangeSFX;
    tivra::Ref<tivra::Slider> m_SFXSlider, m_BGMSlider;
    // On: muted for the two mutes, vibrating for the vibration.
    tivra::Ref<tivra::Toggle> m_MuteSFXToggle, m_MuteBGMToggle, m_vibrationToggle;
    tivra::Ref<tivra::Button> m_resumeButton, m_exitButton, m_howToPlayButton;

    // Each control's change: applied to the sound or the vibration at once, and saved.
    void MuteSFXButtonPressed(bool mute);
    void MuteMusicButtonPressed(bool mute);
    void AdjustedSFXSlider();
    void AdjustedBGMSlider();
    void ToggleVibrationsPressed(bool on);
    // The controls into the audio manager (a muted level kept as 0), then the stored settings.
    void SaveSettingsPreferences();
    // The header, the message and the vibration line: none leaves a text as it is, an empty one hides it.
    void SetStrings(const std::optional<std::string>& headerTxt, const std::optional<std::string>& body1Text,
                    const std::optional<std::string>& body2Text);
    // The game's and the pause's times to the second (halves to the even one); the one that counts is highlighted,
    // the other shows its message.
    void UpdateTimers(float gameTime, float pauseTime);
};

// The pause screen's one layout: the settings panel in its pause form.
class YatzyIngamePauseUIContainer : public UIContainer {
public:
    SettingsMenuController* m_settingsMenuController = nullptr;
};

// The pause screen's layouts.
class YatzyIngamePauseUI : public UIContainerGroup<YatzyIngamePauseUIContainer> {};

// The main menu's one layout: where the hero artwork stands, the play, settings and how-to-play buttons, the menu's
// settings panel and the logo.
class YatzyMainMenuUIContainer : public UIContainer {
public:
    tivra::Ref<tivra::SceneObject> m_heroRoot;
    tivra::Ref<tivra::Button> _startBtn, m_settingsBtn, m_howToPlayButtonBtn;
    SettingsMenuController* m_settingsMenuUI = nullptr;
    tivra::Ref<tivra::SceneObject> m_logoUI;
};

// The main menu's layouts.
class YatzyMainMenuUI : public UIContainerGroup<YatzyMainMenuUIContainer> {};

// The playing screen's one layout: the machine and its reels, the spin, no-spins and pause buttons, the heads-up
// displays (the clock, the hands counter, the score, the upper section's bar, the top bar), the spins' dice, the
// scorecard's halves, the loop's word, the cabinet's glow, the front layer over it and the power-up explanations.
class YatzyIngamePlayingUIContainer : public UIContainer {
public:
    // The machine's reels (`m_slotMachineUI` builds and spins them) under the machine's root.
    tivra::Ref<SlotMachineUI> m_slotMachineUI;
    tivra::Ref<tivra::SceneObject> m_slotMachineRoot;
    tivra::Ref<tivra::Button> m_pauseButton, m_rollButton;
    // In the spin button's place once the hand's spins are spent: a press buzzes and asks for a score.
    tivra::Ref<tivra::Button> m_noRollsButon;
    tivra::Ref<TimerUI> m_gameTimerUI;
    tivra::Ref<RoundsUI> m_gameRoundsUI;
    tivra::Ref<RollDisplayUI> m_rollIcons;
    std::vector<tivra::Ref<PrefabLayoutUI>> m_scoreLayouts;
    tivra::Ref<BonusScoreBarUI> m_bonusScoreBarUI;
    tivra::Ref<tivra::Label> m_loopUI;
    tivra::Ref<GlowController> m_glowController;
    // The front layer over the cabinet: what a waiting power-up works on stands over its shade.
    tivra::Ref<TemporaryTransformParentUI> m_exclusiveUI;
    tivra::Ref<ScoreUI> m_scoreUI;
    tivra::Ref<TooltipUI> m_tooltipUI;
    tivra::Ref<TopBarUI> m_topBarUI;
};

// The playing screen's layouts.
class YatzyIngamePlayingUI : public UIContainerGroup<YatzyIngamePlayingUIContainer> {};

class SlotsScreens : public tivra::Component, public SlotsView {
public:
    tivra::Ref<SystemManager> root;
    // The playing screen's layouts, on the cabinet's screen; its widgets are those of the layout in use.
    tivra::Ref<YatzyIngamePlayingUI> m_ingamePlayingUI;
    YatzyIngamePlayingUIContainer& PlayingUI() const;
    void SetPlayingOrientation(UIOrientation orientation) override;
    // The menu's layouts, on the menu's screen; its widgets are those of the layout in use.
    tivra::Ref<YatzyMainMenuUI> m_mainMenuUI;
    YatzyMainMenuUIContainer* MenuUI() const;
    void SetMenuOrientation(UIOrientation orientation) override;
    tivra::Ref<MainMenuHero> m_heroArt;
    void ShowHeroArt(const std::vector<std::string>& names) override;
    void HideHeroArt() override;
    void HeroArtExit() override;
    tivra::Ref<tivra::SceneObject> menu, game, gettingReady, handOver, pause, placeholder, rules, settings;
    tivra::Ref<tivra::Label> countdown, placeholderText, handsText, rollsText, tooltip;
    // The how-to-play pages, and what chooses their set.
    tivra::Ref<HowToPlayUI> m_howToPlayUI;
    tivra::Ref<HowToPlayPopupManager> howToPlayManager;
    std::vector<tivra::Ref<tivra::SceneObject>> menuButtons;
    tivra::Ref<tivra::Button> cancelButton;
    void ScoreSelectPressed();
    tivra::Ref<tivra::RoundedBox> barFill, barGlow;
    tivra::Ref<UIParticles> barStars, barBurst;
    tivra::Ref<LightStrip> lights;
    TimerWarningUI timerWarnings;
    tivra::Ref<UIEffectsManager> effects;
    tivra::Ref<tivra::SceneObject> sheetRoot;
    // Lifts the reels (a wild or a tip) or the card (the eraser) with the tray; neither drops them all.
    void LiftForPowerup(bool reels, bool card);
    void UpdateMaxRounds(int allowedHands, bool startGame) override;
    void UpdateCurrentRound(int playedHands, bool startGame) override;
    void SetBarDefaults() override;
    void InitializeTray(int maxPowerups) override;
    void ForceDeactivateTray() override;
    void UpdatePowerupUsability() override;
    void ClearScoreUI() override;
    void PauseBarAnimation(bool paused) override;
    void HandLocked(bool extraHand) override;
    // Reel i of the machine, or none past the end.
    SlotMachineSlotUI* Reel(int index) const;
    std::array<tivra::Ref<tivra::RoundedBox>, 6> dividers;
    // The scorecard's two halves, each building its boxes as the game loads, and the boxes by category (none for a
    // pair box in a game without pairs, or before the first game loads).
    // The menu's light, kept at its drawn shape over the whole screen.
    tivra::Ref<CustomAspectRatioFitter> menuLightFitter;
    std::array<tivra::Ref<ScoreLockUI>, 15> cells;
    void InitializeScoreLayouts(bool usePairs) override;
    void ScoreRowsBuilt();
    void ScoreLocksCleared() override;
    // The power-up tray with its cancel button, and the dice that count the hand's spins.
    tivra::Ref<PowerupTrayUI> m_powerupTray;
    PowerupButtonUI* TrayButton(int slot) const;
    static constexpr float kTrayNameDelay = 0.7f, kTrayNameTime = 0.4f, kTrayNameTravel = 200;
    static constexpr tivra::Color kTrayInactiveIcon{0.6f, 0.6f, 0.7f, 0.55f};
    // The extra-hand bar: its fill, and the runs it still has to make (from, to), a quarter second each.
    tivra::Ref<tivra::SceneObject> handsBar, handsRoot;
    tivra::Ref<tivra::Label> handsScoreText;
    std::vector<tivra::Ref<tivra::RoundedBox>> rollIcons;
    // The machine's rim while a tip or a wild waits: pulsing, then fading from where the pulse stood.
    tivra::Ref<tivra::RoundedBox> glowBorder;
    tivra::Ref<tivra::CanvasGroup> m_parentLayersGroup;
    tivra::Ref<Tivra3PrimeCommon::GameTimerDisplay> timer;
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> score;
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> payoutDisplay;
    // The scores screen's layouts; its widgets are those of the layout in use.
    tivra::Ref<YatzyIngameScoresUI> m_ingameScoresUI;
    YatzyIngameScoresUIContainer* ScoresUI() const;
    // The pile of coins at the foot of the end banner and, behind the score card, where it comes to rest.
    tivra::Ref<tivra::SceneObject> coinMound, coinMoundHome, coinMoundParent;
    tivra::Ref<AnimMoveA2B> coinMoundAnimator;
    // The end of play's effect while it shows.
    tivra::Ref<UIEffectBase> endEffect;
    tivra::Ref<GettingReadyUI> gettingReadyUi;
    SettingsMenuController m_settingsMenuUI, pauseSettings;

    // Builds everything on the canvas, hidden, and wires it to the root.
    static SlotsScreens* Build(tivra::Ui canvas, SystemManager& root);

    // SlotsView.
    void ShowMenu(bool shown) override;
    void ShowMenuButtons(bool shown) override;
    void ShowGame(bool shown) override;
    void ShowGettingReady(bool shown, int count) override;
    void SpinReels() override;
    void SpinReel(int slot) override;
    void TipReel(int slot, bool up) override;
    void ClearReels() override;
    void ClearReelInput() override;
    void IdleSpinReels() override;
    bool ReelsAnimating() const override;
    void Refresh() override;
    void ShowHandOver(bool shown) override;
    void ShowPause(bool shown) override;
    tivra::Button* PauseExitButton() override;
    // The pause screen's settings panel: its layout's, or the one built beside it.
    SettingsMenuController& PausePanel();
    tivra::CanvasGroup* ParentLayersGroup() override { return m_parentLayersGroup.TryGet(); }
    // The two times of the pause panel, rounded to whole seconds (halves to even); with no pause time left the
    // game's time is the one highlighted.
    void UpdateTimers(float gameTime, float pauseTime);
    void HideRules() override;
    void ShowEndPlaceholder(EndGameType type) override;
    bool EndEffectComplete() const override;
    void SetScoresOrientation(UIOrientation orientation) override;
    // The pause screen's layouts, on the pause's own screen; the panel is that of the layout in use.
    tivra::Ref<YatzyIngamePauseUI> m_ingamePauseUI;
    void SetPauseOrientation(UIOrientation orientation) override;
    void ShowScores(const ScoresDisplay& display, bool tutorial) override;
    void RefreshScores(const ScoresDisplay& display) override;
    void HandOverCoinMound() override;
    void HideCoinMound() override;
    void ScoreChanged(int value) override;
    void HandProgress(int current, int next, int tiersAdvanced, int threshold) override;
    // The extra-hand bar's fill as shown, 0 to 1.
    float HandsFill() const;
    void BonusShown(BonusScoreType type, int value) override;
    void PowerupCollected(PowerupType type, int slot, int reel) override;
    void Exclaim(const std::string& text) override;
    void ClearEffects() override;
    bool AnyEffectActive() const override;
    void ExtraHandShown(int seconds) override;
    void ShowTooltipPanel(bool shown) override;
    void ShowLoading(bool shown) override;
    // The spinner's layer and the spinner on it.
    tivra::Ref<tivra::SceneObject> loadingLayer;
    tivra::Ref<LoadingSpinner> loading;
    std::vector<tivra::Ref<RotationLerp>> countdownDiceTurns;
    void SetLightPattern(PatternEffectType type) override;
    void ResetLightPatternToDefault() override;
    void SetTimerDisplayNormal() override { timerWarnings.SetNormalState(); }
    void TutorialInitialise() override;
    void TutorialText(const std::string& text, bool darkness) override;
    void TutorialHide() override;
    void TutorialFocus(bool focus) override;
    bool TutorialShowing() const override;
    void TutorialTap(bool shown) override;
    void TutorialHighlight(const std::vector<std::string>& targets) override;
    void TutorialMarkers(const std::vector<std::pair<std::string, std::string>>& markers) override;
    struct TutorialMarker {
        std::string name;
        bool pulse = false;
        tivra::Ref<tivra::SceneObject> object;
        tivra::Ref<EffectPositioner> positioner;
        std::string target;  // empty while hidden
    };
    std::vector<TutorialMarker> markers;
    tivra::Ref<tivra::SceneObject> tutorial, liftedLayers, cabinet;
    // When the tutorial's overlay last came on, unscaled (below 0 while it is off): its markers' pulse.
    double tutorialShownAt = -1;
    tivra::Ref<DialogAnimator> dialogAnimator;
    tivra::Ref<DialogTutorial> dialog;
    void TutorialAnimation(const std::string& state, int layer) override;
    void TutorialAnimationSpeed(float speed) override;
    void TipForwarding(int reel, bool down, bool on) override;
    tivra::Ref<tivra::RoundedBox> darkness, barBox, topBox;
    tivra::Ref<tivra::Label> tutorialText;
    tivra::Ref<tivra::Button> tutorialContinue, tutorialMenuButton;
    tivra::Ref<tivra::SceneObject> tutorialMenu;
    tivra::Ref<tivra::Label> tutorialVersion;
    tivra::Ref<DialogTutorialSettings> tutorialSettings;
    std::vector<std::string> highlights;
    std::vector<std::pair<tivra::Ref<tivra::RoundedBox>, tivra::BoxLook>> savedLooks;

    void InitHowToPlay(int gameRules) override;
    void ShowHowToPlay(bool ingame, bool startOnClose) override;
    // The menu that started by itself showed the rules: their close starts the game as their PLAY does.
    bool closeStartsGame = false;
    // The menu's three buttons (shown and taking presses, or neither) and its logo; the rules hide both, the
    // settings only the buttons.
    void EnableMainMenuUI(bool status) override;
    bool MenuButtonInteractable(MenuButton which) const override;
    void EnableLogo(bool status) override;
    void ShowHeroRoot(bool shown) override;
    void OpenMenuSettings() override;
    void UpdatePowerupUI() override { RefreshTray(); }
    // The menu's settings closed while the menu is the current state.
    void MenuSettingsClosed();
    static void BuildRulesPictures(tivra::Ui page, std::vector<tivra::Ref<tivra::SceneObject>>& pictures);

protected:
    void OnUpdate() override;

private:
    std::vector<tivra::Ref<tivra::SceneObject>> liftedForPowerup;
    void RefreshCells();
    // The spin button, the spins-left dice and line, and the panel's word on a hand whose reels are all held.
    void UpdateRollUI();
    // What a bonus banner's marked moments do: the points to the five-of-a-kind box's value, the logo to its caption,
    // both back to where they started, and the clock's pulse for a time bonus.
    void RegisterBonusEvents(UICombinationEffect& banner, BonusScoreType type);
    void RefreshTray();
    void PressReel(int slot);
    void PressCell(int type);
    void PressTray(int slot);
    void ApplyHighlights();
    void PlaceMarkers();
    // While the tutorial talks, only the widgets it lifts out take presses.
    bool Allowed(const std::string& name) const;
    std::vector<tivra::RoundedBox*> BoxesOf(const std::string& name);
    // Where a marker pointed at that name stands: the widget's rectangle.
    tivra::RectTransform* TargetRect(const std::string& name);
    // The celebration layers over the tutorial's shade, or back in the cabinet.
    void LiftEffects(bool lifted);
    void ApplySettings(SettingsMenuController& panel);
    static void BuildSettings(tivra::Ui canvas, SlotsScreens* screens, SettingsMenuController& panel, bool inGame);
    static void WireSettings(SlotsScreens* screens, SettingsMenuController& panel);
    // The builders of Build, one screen or part a file in ui/screens/, called in the order the canvas stacks them.
    static void BuildBackdrop(tivra::Ui canvas);
    static void BuildMenu(tivra::Ui canvas, SlotsScreens* screens);
    static CabinetParts BuildCabinet(tivra::Ui canvas, SlotsScreens* screens);
    static void BuildTopBar(const CabinetParts& parts, SlotsScreens* screens, SystemManager& root);
    static ReelFrame BuildMachine(const CabinetParts& parts, SlotsScreens* screens);
    static void BuildReels(const ReelFrame& reelFrame, SlotsScreens* screens);
    static tivra::Ref<SlotMachineSlotUI> BuildReel(tivra::Ui window, SlotsScreens* screens, int index);
    static void BuildUpperBar(const CabinetParts& parts, SlotsScreens* screens);
    static void BuildTray(const CabinetParts& parts, SlotsScreens* screens);
    static void BuildTooltipPanel(const CabinetParts& parts, SlotsScreens* screens);
    static void BuildScorecard(const CabinetParts& parts, SlotsScreens* screens);
    static tivra::SceneObject* BuildScoreRow(tivra::Ui sheet, int t, SlotsScreens* screens, PrefabLayoutUI* layout);
    static void BuildEffectLayers(tivra::Ui canvas, const CabinetParts& parts, const ReelFrame& reelFrame,
                                  SlotsScreens* screens, SystemManager& root);
    static void BuildGettingReady(const CabinetParts& parts, SlotsScreens* screens);
    static void BuildEndBanner(const CabinetParts& parts, SlotsScreens* screens);
    static void BuildTutorial(const CabinetParts& parts, SlotsScreens* screens);
    static void BuildTutorialMarkers(tivra::Ui tut, SlotsScreens* screens);
    static void BuildTutorialMenu(tivra::Ui tut, tivra::Ui bubbleColumn, SlotsScreens* screens);
    static void BuildRules(tivra::Ui canvas, SlotsScreens* screens);
    static void BuildLoading(tivra::Ui canvas, SlotsScreens* screens);
    static void BuildScores(tivra::Ui canvas, SlotsScreens* screens);

    // The bonus banner showing now.
    tivra::Ref<UIEffectBase> m_currentBonus;
    std::array<int, 7> liftedFrom{};
};

}  // namespace Tivra3PrimeSlotsDice
