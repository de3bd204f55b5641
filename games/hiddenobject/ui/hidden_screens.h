#pragma once
// The hidden-object game's screens: the start screen with its dive, the rules and the pro tips, the heads-up
// display of each mode (clock, score, treasures, the goal strip with its found marks, the round's track and dots,
// the mode button with the round's score bubble, the running power-ups), callouts, flyouts, the pause and
// settings window, the outro's net of found objects and the summary. They present the world's flow.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "engine/ui/ui.h"
#include "games/common/ui/settings_screen.h"
#include "games/hiddenobject/ui/gameplay_controller.h"
#include "games/hiddenobject/ui/hint_bubble.h"
#include "games/hiddenobject/ui/menu_controllers.h"
#include "games/hiddenobject/ui/score_feedback.h"
#include "games/hiddenobject/ui/settings_windows.h"
#include "games/hiddenobject/world/groups.h"
#include "games/hiddenobject/world/presentation.h"

namespace tivra {
class Button;
class Material;
class CanvasGroup;
class Image;
class Label;
class Slider;
class Toggle;
class Camera;
}  // namespace tivra

namespace Tivra3PrimeCommon {
class EndScreen;
class HelpPageVideo;
class HowToPlayPager;
class SkipOverlay;
class SoundPlayer;
class PayoutDisplay;
class PrizeMeter;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeHiddenObject {

class HiddenWorld;
class InputHandler;
// The full-screen catcher of the tap that skips the outro and the summary's count, with its hint.
using UISkipOverlay = Tivra3PrimeCommon::SkipOverlay;
class UIPowerupsDisplay;
class UIGameplayPanel;

// The game's clock as the settings screen reads it: it stands still while the window is open during a game, as
// long as the start record's pause allowance lasts, and pauses are not counted.
struct UIMainMenuPanelDM {
    std::function<void()> OnStartClicked, OnHowToPlayClicked, OnProTipsClicked;
};

class HiddenSettingsClock : public Tivra3PrimeCommon::SettingsClock {
public:
    tivra::Ref<HiddenWorld> world;
    bool IsPaused() const override;
    float GameTimeLeft() const override;
    float PauseTimeLeft() const override;
    int PausesLeft() const override;
    void Pause() override;
    void Resume() override;
};

struct GoalIcon {
    tivra::Ref<tivra::SceneObject> root;
    tivra::Ref<tivra::Image> picture;
    tivra::Ref<tivra::Image> frame;
    std::vector<tivra::Ref<tivra::Image>> marks;
    GoalPtr goal;
    tivra::Ref<tivra::CanvasGroup> group, outlineGroup;  // the icon's alpha, and its frame's
    tivra::Ref<class UIGoal> ui;                         // what shows its finds
};

class HiddenScreens : public tivra::Component, public Presentation {
public:
    tivra::Ref<HiddenWorld> world;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;
    tivra::Ref<tivra::SceneObject> column;  // the play column's rectangle on the canvas
    tivra::Ref<InputHandler> input;
    // The mouse player's zoom buttons and camera sliders.
    tivra::Ref<class WebInputHandler> cameraControls;
    tivra::Ref<tivra::Camera> gameCamera;
    tivra::Ref<class HudLayout> layout;

    // The start screen.
    tivra::Ref<tivra::SceneObject> startScreen;
    tivra::Ref<tivra::Button> playButton, howToPlayButton, proTipsButton, settingsButton;
    tivra::Ref<tivra::Label> modeName;
    tivra::Ref<tivra::SceneObject> dive, loading;
    // What the dive's end does, kept from its start.
    std::function<void()> onDiveFinished;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay, proTips;

    // The heads-up display.
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::Label> timeText, scoreText, specialText;
    tivra::Ref<tivra::Button> pauseButton;
    tivra::Ref<tivra::Button> modeButton;
    tivra::Ref<tivra::Label> modeCaption;
    tivra::Ref<tivra::SceneObject> strip;
    // The goal strip's roots: the icons, their slots in the strip, their slots as a set is presented.
    tivra::Ref<tivra::SceneObject> goalsRoot, goalsRoundRoot, goalsPresentRoot;
    tivra::Ref<tivra::SceneObject> cardArea;  // the path's cards, clipped to the strip
    tivra::Ref<tivra::SceneObject> track;
    tivra::Ref<class UINarwhalDisplay> narwhalDisplay;
    tivra::Ref<tivra::Image> narwhal;
    tivra::Ref<tivra::Label> bonusText;
    tivra::Ref<class UIRoundIndicator> roundIndicator;
    tivra::Ref<tivra::SceneObject> minimapRoot;
    tivra::Ref<tivra::SceneObject> bubble;
    tivra::Ref<tivra::Label> bubbleText;
    tivra::Ref<tivra::SceneObject> powerUpBar;
    // The running power-ups' bars and screen effects.
    tivra::Ref<UIPowerupsDisplay> powerupsDisplay;
    tivra::Ref<tivra::SceneObject> flyoutLayer;
    // The hints' bubbles, and the one that shows or showed last with its pieces.
    UIHintFactory hintFactory;
    tivra::Ref<UIHint> shownHint;
    tivra::Ref<tivra::SceneObject> hintBubble;
    tivra::Ref<tivra::Label> hintText;
    tivra::Ref<tivra::Button> hintClose;
    tivra::Ref<tivra::SceneObject> hintArrow;
    tivra::Ref<class UIHintPauseOverlay> hintPause;
    tivra::Ref<class UINotifications> notifications;
    // Where the running power-ups' screen effects stand.
    tivra::Ref<tivra::SceneObject> powerUpEffects;
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    tivra::Ref<Tivra3PrimeCommon::PayoutDisplay> payoutDisplay;

    // What the start screen's buttons do, made afresh each time it shows.
    UIMainMenuPanelDM menuModel;
    // The start screen's windows: the rules, the pro tips and the settings, one at a time.
    UIMainMenuController mainMenuController;
    UIHowToPlayController howToPlayController;
    UIProTipsController proTipsController;

    // The pause window during a game, the settings window from the start screen.
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    // Both open `settings`, each with its own model of this game's audio and vibration values.
    UIPauseController pauseController;
    UISettingsController settingsController;
    // The start screen's settings button, and what closes its window.
    void ShowSettingsWindow();
    void HideSettingsWindow();

    // The end.
    tivra::Ref<tivra::SceneObject> outro;
    tivra::Ref<class UIOutroPanel> outroPanel;
    // The outro panel's side netting, taken down as it opens, and its portholes, put up.
    std::vector<tivra::Ref<tivra::SceneObject>> webSidePanels, portholes;
    tivra::Ref<tivra::SceneObject> summarySea;
    tivra::Ref<UISkipOverlay> skipOverlay;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;

    std::function<void(HiddenScreens&, const std::string& mode)> buildPages;
    std::vector<tivra::Ref<Tivra3PrimeCommon::HelpPageVideo>> helpPages, tipPages;

    void Wire();
    void PlaySound(const std::string& key, float delay = 0);
    // A looping sound on a voice of its own; empty when the sound is off or the bundle lacks it.
    LoopingSound PlayLoop(const std::string& key);

    // Presentation
    void ShowMainMenu() override;
    void DisableInteractions() override;
    // The start screen's three buttons: each calls its action of the current model, when it has one.
    void StartClicked();
    void HowToPlayClicked();
    void ProTipsClicked();
    void HideMainMenu() override;
    void ShowTutorialWindow(std::function<void()> onPlay) override;
    void ShowProTipsWindow(std::function<void()> onPlay) override;
    void ShowDiveAnimation(std::function<void()> onFinish) override;
    // The dive's end: its bubbles keep going as the loading cover comes, and the flow goes on.
    void Anim_OnDiveFinished();
    void ShowLoading() override;
    void HideLoading() override;
    void ShowGameplay(const std::string& mode, UIGameplayPanelDM data) override;
    void HideGameplay() override;
    // The display of play as its controller engages and disengages it: its model, its labels at their defaults,
    // its listeners to the clock's penalties and the score.
    void SetupGameplayPanel(UIGameplayPanelDM data);
    void HideGameplayPanel();
    // The display of the current mode: made on the display's root the first time it is asked for.
    UIGameplayPanel* SpawnView();
    tivra::Ref<UIGameplayPanel> gameplayPanel;
    UIGameplayController gameplayController;
    UIGameplayPanelDM gameplayModel;
    void SetModeButtonInteractable(bool on) override;
    void Flyout(glm::vec2 columnPoint, FlyoutTarget target, const std::string& text,
                std::function<void()> onArrive) override;
    void BubbleShowDelayed() override;
    void BubbleAdd(int points) override;
    void BubblePop(const std::vector<int>& scores, std::function<void()> onEach) override;
    std::optional<glm::vec2> BubbleRootPoint() const override;
    std::optional<glm::vec2> TimeBonusRootPoint() const override;
    void NarwhalMoveToBubble(int timeBonus, std::function<void()> onFinish) override;
    // The narwhal's place on its track, 0 at the round's start and 1 at its end, and its ripple's speed.
    float TrackValue() const;
    float NarwhalWaveSpeed() const;
    // The bubbles the narwhal leaves as it hurries and as it passes its warning points.
    int NarwhalBubblesShowing() const;
    // The bubbles rising off the goals' icons after finds.
    int GoalIconBubblesShowing() const;
    void ShowCallout(const std::string& text, bool quick) override;
    void ShowMessage(const std::string& text, bool quick) override;
    void ShowPowerUpCallout(const std::string& text, const std::string& sprite) override;
    void DisplayPerfectGameNotification() override;
    bool PauseOpen() const override;
    bool PrizeMeterAnimating() const override;
    void ShowHint(const HintBubble& bubble) override;
    void CloseHint() override;
    void TryCloseHint() override;
    bool HintOpen() const;
    // Puts the hint's bubble by its target (a column point), or in the middle of the sea.
    void MoveTooltipWithTarget(std::optional<glm::vec2> target);
    float HintScale() const;
    // Where the callouts that show stand, and the goals being presented, in the hint bubble's frame.
    std::vector<tivra::RectF> CalloutBoxes() const;
    void FitEndScreen();
    void FitPager(Tivra3PrimeCommon::HowToPlayPager* pager);
    // On a wide screen the summary's card stands in two columns, its score rows beside its totals, so that its text
    // keeps a readable size; on a tall one the rows stand in one column as the end screen builds them.
    void LayOutSummaryCard(bool wide);
    void PlaceWideSummary();
    static constexpr float kCardFade = 56;  // points over which a path card fades at the strip's ends
    static constexpr float kSummaryWidth = 470, kSummaryHeight = 880;
    static constexpr float kSummaryColumn = 422, kSummaryGap = 28, kSummaryWideHeight = 500;
    void ShowHintPause() override;
    void HideHintPause() override;
    void ClosePause() override;
    void ShowOutro(const GoalList& goals, const std::vector<std::pair<std::string, int>>& treasures) override;
    void SkipOutro() override;
    void CoverWithSkipOverlay(std::function<void()> onTap) override;
    void HideSkipOverlay() override;
    void ShowSummary(const UISummaryPanelDM& data) override;
    void EnableSummaryButtons() override;
    void PlayMusic(const std::string& key) override;
    void StopMusic() override;

    // The goal strip's icons, in the goals' order.
    const std::vector<GoalIcon>& GoalIcons() const { return icons; }
    // A sound or music key's asset name.
    static std::string AssetName(const std::string& key);
    // "m:ss" with every minute digit.
    static std::string TimeText(double remaining);
    // Where the mode button was pressed or let go, in the play column's units for the input log: the finger's point,
    // or the button's middle when it is not known.
    glm::vec2 ModeButtonPoint(const tivra::Vec2* screen) const;
    // Where a column point stands on the column's rectangle, in its units from its lower left.
    static tivra::Vec2 ColumnToCanvas(glm::vec2 p, glm::vec2 column);
    // The display's pieces that points aim at: the score's label, the clock's (where a mistake's seconds go) and
    // the round's bubble.
    tivra::SceneObject* ScoreRoot() const;
    tivra::SceneObject* TimeRoot() const;
    tivra::SceneObject* BubbleRoot() const;
    // Where a flyout lands, in the flyouts' layer; `inSafeArea` false: where it would with the whole screen safe,
    // which times its flight alike on every phone.
    tivra::Vec2 TargetOf(FlyoutTarget target, bool inSafeArea = true) const;
    // That point as a column point, where a flyout from it starts.
    std::optional<glm::vec2> ColumnPointOf(FlyoutTarget target) const;
    // The points' flyouts and the round's bubble on the mode button.
    ScoreFlyoutFactory flyoutFactory;
    ScoreBubble scoreBubble;

protected:
    void OnUpdate() override;

private:
    // The displays of the modes present their goal sets with the strip's icons.
    friend class UIGameplayPanel;
    friend class UINarwhalHud;
    friend class UIMeanderHud;
    friend class UIMeanderTwoHud;
    HiddenWorld* World() const { return world.TryGet(); }
    void OpenPause();
    void SetMenuInteractable(bool on);
    // The shared settings screen, wired to this game's clock, volumes and vibration.
    void WireSettings();
    // A goal icon of `size` points under a parent: every goal at once shows a mark for each find a goal asks, the
    // others a mark for each find made. The displays make theirs with it.
    UIGoal* MakeGoalIcon(tivra::SceneObject& parent, float size, bool everyGoal);
    // Every goal at once stands in the strip in three rows of seven.
    static constexpr int kAllGoalsColumns = 7;
    static constexpr float kAllGoalsSize = 48;
    // A round's goals stand in one row of six.
    static constexpr int kRoundColumns = 6;
    static constexpr float kRoundSize = 62;
    // Each icon shows its goal's finds.
    void UpdateGoals();
    // A new set's entrance, which the displays run: in seconds of real time, before the first icon, each icon's fade
    // in, and the drop into the strip.
    float startDelay = 0.3f, goalFadeTime = 0.3f, dropDuration = 0.45f;
    void RefreshCards();
    // The path's cards show the finds of their goals.
    void UpdateCardIndicators();
    // The middle of a piece of the display, as a point of the flyouts' layer from its lower left.
    tivra::Vec2 InFlyoutLayer(tivra::SceneObject* piece) const;

    std::string currentMode;
    struct PagerFollow {
        int shown = -1;
        bool open = false;
    };
    void FollowPager(Tivra3PrimeCommon::HowToPlayPager* pager,
                     std::vector<tivra::Ref<Tivra3PrimeCommon::HelpPageVideo>>& pages, PagerFollow& f);
    PagerFollow helpFollow, tipFollow;
    // A bubble's OK button: a click, and the bubble's close when it shows the button.
    void WireHintBubble(UIHint* h);
    // The mode button's middle in the bubble's frame, wherever the display stands.
    std::optional<tivra::Vec2> ModeButtonPoint() const;
    void UpdateHint(HiddenWorld& w, float dt);
    std::vector<GoalIcon> icons;
    // Where the round's goals stood while they were presented, kept clear of while they drop into the strip.
    mutable std::optional<tivra::RectF> presentedBox;
    int endLandscape = -1;
    std::vector<tivra::Ref<tivra::SceneObject>> summaryParts;
    tivra::Ref<tivra::SceneObject> summarySides;
    std::vector<GoalIcon> cardIcons;
    bool wired = false;
    int lastRound = -1;
    std::string musicPlaying;
    GoalList shownGoals;
    HiddenSettingsClock settingsClock;
};

}  // namespace Tivra3PrimeHiddenObject
