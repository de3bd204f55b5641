#pragma once
// Everything the Spider player sees around the rules: the background with its pattern, the board and its
// spiders, the HUD with clock, score, prize meter and the spider on the panel, the start screen, the card-style
// screen, the settings and pause screen, the end-early question, the how-to-play pages, the tips, the score
// fly-outs, fireworks and the end screen. The scene's builders make the objects and wire them here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/core/proto_comp.h"
#include "games/common/layout/camera_fit.h"
#include "games/common/scene/card_screen_parts.h"
#include "games/common/ui/screen_stack.h"
#include "games/spider/rules/global_config.h"
#include "games/spider/ui/spider_ui.h"

namespace tivra {
class Animator;
class Button;
class Camera;
class Canvas;
class Image;
class Label;
class SpriteRenderer;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class ConfirmPopup;
class FlyOutUIImage;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeSpider {

class BGPattern;
class BoardView;
class GameProtoWorld;
class HelpScreen;
class HeroSpider;
class LogoAnimPlayer;
class InputHandler;

// Where a tip's arrow sits on its bubble, and so which way it points.
enum class ArrowDirection { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// The scale for a screen's aspect from control points (aspect, scale) in rising aspect: 1 at or below the first
// point's aspect, straight from one point's scale to the next's between them, the last point's from it on.
float AspectScale(const std::vector<tivra::Vec2>& points, float aspect);

// A part that the interface's scale table resizes, taking `scaleThrottle` of the table's change.
struct AspectRatioDrivenScalingAdjustment {
    tivra::Ref<tivra::SceneObject> trans;
    float scaleThrottle = 1;
};

class SpiderScreens : public TivProto::ProtoComp, public Screens, public Tivra3PrimeCommon::CardScreenParts {
public:
    // The world side.
    tivra::Ref<Tivra3PrimeCommon::CameraFit> cameraFit;
    tivra::Ref<tivra::SceneObject> boardRoot;
    tivra::Ref<BoardView> board;
    tivra::Ref<InputHandler> input;
    tivra::Ref<tivra::SpriteRenderer> background;
    tivra::Ref<BGPattern> pattern;
    std::vector<tivra::Ref<tivra::SpriteRenderer>> stillPatterns;  // the patterns' pictures without full effects
    std::vector<tivra::Ref<tivra::SceneObject>> driftPatterns;     // their drifting tiles, scaled alike
    tivra::Ref<tivra::SpriteRenderer> pilePanel;
    std::vector<tivra::Ref<HeroSpider>> boardSpiders;
    tivra::Ref<HeroSpider> hudSpider;
    // The interface.
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::Animator> hudAnim;  // "ShowButtons" brings the panel and the buttons in
    tivra::Ref<tivra::SceneObject> hudTop;
    tivra::Ref<tivra::SceneObject> drawPanel;
    tivra::Ref<tivra::SceneObject> spiderRow;
    tivra::Ref<tivra::SceneObject> emblem;
    tivra::Ref<tivra::Label> emblemText;
    tivra::Ref<tivra::Label> message;
    tivra::Ref<tivra::Button> undoButton;
    tivra::Ref<tivra::Button> pauseButton;
    tivra::Ref<tivra::Button> helpButton;
    tivra::Ref<HelpScreen> help;
    tivra::Ref<Tivra3PrimeCommon::FlyOutUIImage> flyOutMessage;
    tivra::Ref<tivra::SceneObject> startScreen;
    tivra::Ref<tivra::Image> logo;
    tivra::Ref<tivra::Label> modeLabel;
    tivra::Ref<tivra::Button> playButton;
    tivra::Ref<tivra::Button> howToPlayButton;
    tivra::Ref<tivra::Button> settingsButton;
    tivra::Ref<tivra::Button> cardStyleButton;
    tivra::Ref<tivra::SceneObject> startSpider;
    tivra::Ref<LogoAnimPlayer> logoAnim;  // drops the start screen's spider in and lets it fall when play starts
    // The start screen's intro: the table comes up out of the dark ("Show", "MenuEnd" as play starts, "GameEnd"
    // behind the end of a game) and the logo pops in ("Show", "Hide"); the skip button stands while it plays.
    tivra::Ref<tivra::Animator> bgAnimator;
    tivra::Ref<tivra::Animator> logoAnimator;
    tivra::Ref<tivra::Button> skipButton;
    // The start screen's parts, placed by the screen's shape: the web, the logo, the mode line, PLAY and the row
    // under it.
    tivra::Ref<tivra::SceneObject> startWebSpot;
    tivra::Ref<tivra::SceneObject> startLogoSpot;
    tivra::Ref<tivra::SceneObject> startModeSpot;
    tivra::Ref<tivra::SceneObject> startPlaySpot;
    tivra::Ref<tivra::SceneObject> startMoreRow;
    tivra::Ref<tivra::SceneObject> cardScreen;
    // The start and card-style screens open and close on a stack that animates them.
    tivra::Ref<Tivra3PrimeCommon::ScreenStack> screenStack;
    tivra::Ref<Tivra3PrimeCommon::UIScreen> startUiScreen;
    tivra::Ref<Tivra3PrimeCommon::UIScreen> cardUiScreen;
    tivra::Ref<tivra::Label> cardScreenTitle;
    std::vector<tivra::Ref<tivra::Button>> cardStyleChoices;
    std::vector<tivra::Ref<tivra::Button>> layoutChoices;
    tivra::Ref<tivra::SceneObject> layoutRow;
    tivra::Ref<tivra::Button> cardScreenClose;
    tivra::Ref<tivra::Button> cardScreenScrim;
    tivra::Ref<tivra::SceneObject> tip;
    tivra::Ref<tivra::Label> tipText;
    // The bubble's pointer: drawn pointing down, turned to point at what the tip is about.
    tivra::Ref<tivra::SceneObject> tipArrow;
    tivra::Ref<Tivra3PrimeCommon::ConfirmPopup> confirm;
    tivra::Ref<tivra::SceneObject> playAgainParent;
    tivra::Ref<tivra::Button> playAgainButton;
    tivra::Ref<tivra::Label> playAgainMessage;
    // Scale by the screen's aspect, applied as it changes: the interface's table with each part's share of it, the
    // call-outs' table (the message line and the banner), and the HUD's own table for its panel and buttons.
    std::vector<tivra::Vec2> AspectScaleRanges;
    std::vector<AspectRatioDrivenScalingAdjustment> AspectScaleTransforms;
    std::vector<tivra::Vec2> CalloutAspectScaleRanges;
    std::vector<tivra::Ref<tivra::SceneObject>> CalloutAspectScaleTransforms;
    std::vector<tivra::Vec2> hudAspectScaleRanges;
    std::vector<tivra::Ref<tivra::SceneObject>> hudAspectScaleTransforms;

    // The scene builds the board when the game exists, and the pages for the mode, with these.
    std::function<void(SpiderScreens&)> buildBoard;
    std::function<void(SpiderScreens&, int gameMode, bool bonusColumn)> buildPages;

    void Init() override;

    // Screens
    void CloseAllPopups() override;
    void ModeKnown(int gameMode) override;
    void ShowStartScreen() override;
    void ActivateHud() override;
    bool OpenHowToPlay(std::function<void()> onClose) override;
    void DeactivateHud() override;
    void ClearHud() override;
    void ClearMessage() override;
    void DisplayGameOver() override;
    void CleanupFlyouts() override;
    void Fireworks(int count) override;
    void AddToShownScore(int points) override;
    void SetShownScore(int points) override;
    bool PayoutAnimating() const override;
    void SetEndValues(const GameScore& score) override;
    void ShowEndScreen() override;

    // Presentation
    void GameCreated() override;
    void ScoreFlyout(int points, int card) override;
    void CardRejected(int card) override;
    void TimerMessage(const std::string& text, float seconds, bool negative, float size = 1) override;
    void DisplayFlyoutMsg(float intensity) override;
    void DisplayTimerStart() override;
    void OpenTip(Tip tip) override;
    void CloseTip(Tip tip) override;
    bool IsTipOpen(Tip tip) const override;
    void BoardSpiderDrop(int index, int suit) override;
    void BoardSpiderCelebrate(int index) override;
    void BoardSpiderFall(int index) override;
    int BoardSpiderCount() const override { return int(boardSpiders.size()); }
    // Spreads the board's spiders along their row within the layout's bounds, each a little off its place, at
    // heights of their own; then they take their turns to drop in their order of display.
    void PlaceBoardSpiders(const LayoutConfig& layout);
    void HudSpiderDrop(int suit) override;
    void HudSpiderSuit(int suit) override;
    void HudSpiderJumpAndCelebrate() override;
    void HudSpiderFall() override;
    void KillCardLoss(int card) override;
    bool IsMenuOpen() const override;
    void PauseOnFocusLoss() override;

    void ApplyAspectScalePop(float aspect);
    void CalloutApplyAspectScalePop(float aspect);
    void HudApplyAspectScalePop(float aspect);

    void PlayStartAnimation();
    void SkipStartScreenAnimation();
    void ClearSkipButton();
    void AnimEvent_StartAnimComplete() { ClearSkipButton(); }
    void BackgroundGameEnd() override;
    void HideWaitPopup() override;

    void StartPressed();
    void BeginGame();
    void OpenHowToPlayFromStart();
    void OpenSettings();
    void OpenHelp();
    void OpenCardScreen(bool automatic);
    void CloseCardScreen();
    void ChooseCardStyle(int style);
    void ChooseLayout(bool landscape);
    void UndoPressed();
    void EndGameNow();
    void SubmitPressed();
    void PlayAgainPressed();
    // The join record offers a quick re-entry: "FRS" is the text "1", with the price in "flavor_fee".
    void OfferPlayAgain(const tivra::Value& joinRecord);

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    GameProtoWorld& GameWorld();
    UI& Root();
    void PlayKey(const char* key);
    void ApplyColourScheme();
    void SetLandscape(bool landscape);
    // The foot of the HUD's clock on the screen, in pixels from its lower left, while the portrait HUD shows it.
    std::optional<float> ClockFoot();
    // Portrait stacks the start screen's web, title and buttons; landscape puts the web at the left, the rest at the
    // right, so that all of it shows on a low screen.
    void PlaceStartScreen();
    // The end screen's card at the left of a screen wider than high, the title and buttons at its right; a card
    // taller than the screen shrinks to fit it.
    void PlaceEndScreen();
    void FollowHud();
    void EnableEndButtons(bool enabled);
    void RefreshCardScreen();
    void PlaceTip(tivra::Vec2 target, ArrowDirection arrow);
    void ShowScreen(tivra::Ref<tivra::SceneObject> object, tivra::Ref<Tivra3PrimeCommon::UIScreen> screen, bool shown);
    tivra::Vec2 CardOnCanvas(int card) const;
    tivra::Vec2 ScoreOnCanvas() const;
    tivra::Vec2 WorldOnCanvas(tivra::Vec3 world) const;

    Tip openTip = Tip::None;
    float tipLeft = 0;
    float messageLeft = 0;
    // The message line's full size: 1, or a praise word's own.
    float messageSize = 1;
    bool cardScreenOpen = false;
    bool cardScreenAuto = false;
    int gameMode = 0;
    bool landscape = false;
    Tivra3PrimeCommon::ScreenShape shape = Tivra3PrimeCommon::ScreenShape::Portrait;
    // The screen's new shape, laid out once the deal has ended.
    std::optional<Tivra3PrimeCommon::ScreenShape> shapeAfterDeal;
    void ApplyShape(Tivra3PrimeCommon::ScreenShape newShape);
    float poppedAspect = -1;  // the aspect the scale tables were last applied for
    float placedHeight = -1;  // the canvas's height in points the start screen was last placed for
};

}  // namespace Tivra3PrimeSpider
