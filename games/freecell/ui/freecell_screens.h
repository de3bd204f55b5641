#pragma once
// Everything the FreeCell player sees around the rules: the glyph background, the board, the HUD with clock,
// score, prize meter and buttons, the light message and the clock's message, tooltips, score fly-outs,
// fireworks, the start screen, the how-to-play pages of each mode, the settings and quit screens and the end
// screen. The scene's builders make the objects and wire them here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/common/scene/card_screen_parts.h"
#include "games/freecell/ui/color_scheme.h"
#include "games/freecell/ui/freecell_ui.h"

namespace tivra {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class CameraFit;
class ConfirmPopup;
class FitHeight;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeSolitaireFreecell {

class BoardView;
class GameProtoWorld;
class GlyphBackground;
class InputHandler;
class MenuIntro;

// A word of praise by how strong a moment was (0 to 1): its text, its size against the message's own and its
// colour.
struct Praise {
    std::string text;
    float size = 1;
    tivra::Color color;
    static Praise For(float intensity);
};

class FreecellScreens : public TivProto::ProtoComp, public Screens, public Tivra3PrimeCommon::CardScreenParts {
public:
    // The world side.
    tivra::Ref<Tivra3PrimeCommon::CameraFit> cameraFit;
    tivra::Ref<tivra::SceneObject> boardRoot;
    tivra::Ref<BoardView> board;
    tivra::Ref<InputHandler> input;
    tivra::Ref<GlyphBackground> background;
    // The interface.
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::SceneObject> hudTop;
    tivra::Ref<tivra::SceneObject> hudBottom;
    tivra::Ref<tivra::SceneObject> hudTime;
    tivra::Ref<tivra::SceneObject> hudScore;
    tivra::Ref<tivra::SceneObject> hudMeter;
    tivra::Ref<tivra::Label> tagline;
    tivra::Ref<tivra::Image> logo;
    // The start screen's picture of the four cells, rimmed in the skin's colour.
    tivra::Ref<tivra::Image> hero;
    tivra::Ref<tivra::Label> clock;
    tivra::Ref<tivra::Label> clockCaption;
    tivra::Ref<tivra::Label> clockMessage;
    tivra::Ref<tivra::Label> lightMessage;
    tivra::Ref<tivra::SceneObject> scoreTarget;
    tivra::Ref<tivra::SceneObject> emblem;
    tivra::Ref<tivra::Button> undoButton;
    tivra::Ref<tivra::Button> shortcutButton;
    tivra::Ref<tivra::Button> hudSettingsButton;
    tivra::Ref<tivra::Button> endButton;
    tivra::Ref<tivra::SceneObject> tooltip;
    tivra::Ref<tivra::Label> tooltipText;
    tivra::Ref<tivra::SceneObject> tooltipArrowDown;
    tivra::Ref<tivra::SceneObject> tooltipArrowUp;
    tivra::Ref<tivra::Button> tooltipClose;
    tivra::Ref<Tivra3PrimeCommon::FitHeight> startColumn;  // the start screen's column, which fits the screen
    tivra::Ref<tivra::SceneObject> startScreen;
    tivra::Ref<tivra::Button> playButton;
    tivra::Ref<tivra::Button> howToPlayButton;
    tivra::Ref<tivra::Button> settingsButton;
    tivra::Ref<tivra::Button> skipButton;
    tivra::Ref<MenuIntro> menuIntro;
    // The HUD's bars slide in when a game begins.
    tivra::Ref<MenuIntro> hudEntrance;
    tivra::Ref<Tivra3PrimeCommon::Fireworks> startFireworks;
    tivra::Ref<Tivra3PrimeCommon::ConfirmPopup> quit;
    // The clock's own layer: it is lifted above a popup that opens over the game.
    tivra::Ref<tivra::SceneObject> timerCanvas;
    std::shared_ptr<ColorConfig> colors = std::make_shared<ColorConfig>();

    // The scene builds the board when the game exists, with this.
    std::function<void(FreecellScreens&)> buildBoard;
    // And the pages of the game mode's help, once the mode is known.
    std::function<void(FreecellScreens&, int mode)> buildHowToPlay;

    void Init() override;

    // Screens
    void ModeKnown(int mode) override;
    void ShowStartScreen() override;
    void HideStartScreen() override;
    bool OpenHowToPlay(std::function<void()> onClose) override;
    void ActivateHud() override;
    void DeactivateHud() override;
    void Fireworks(int count) override;
    void CleanupFlyouts() override;
    void ClearMessage() override;
    void ShowEndScreen(const GameScore& score) override;
    bool DealSkipped() const override;
    // Objects the partner skin does not show.
    std::vector<tivra::Ref<tivra::SceneObject>> ZorwickHideObjects;
    static constexpr const char* kPartnerSkin = "skinZorwickDefault";

    // Presentation
    void GameCreated() override;
    void ScoreFlyout(int points, int card, bool addsToScore) override;
    void UndoToScore(int score, int points) override;
    void CardFailed(int card) override;
    void LightMessage(const std::string& text, float size, bool negative) override;
    void TimerMessage(const std::string& text, float size) override;
    void OpenToolTip(const TooltipAnchor& at, const std::string& text, float duration, bool pointUp) override;
    void CleanupToolTips() override;
    // The tip's close button: the tip shrinks away.
    void CloseToolTipPressed();
    // Open and not closing.
    bool TooltipOpen() const;
    static constexpr float kTooltipCloseTime = 0.15f;
    void Sizzle(float boost) override;
    // The background's own end of the game.
    void BackgroundGameEnd() override;
    void Set8CardMode(bool on) override;
    bool ScoreFlyoutsInProgress() const override;
    void ShowTotal(int total) override;
    bool PayoutAnimating() const override;
    void SlotsLeave() override;
    void ClearHud() override;
    void KillCardWin(int card, int suit) override;
    void KillCardLoss(int card) override;
    void GameOver(const GameScore& score) override;
    bool IsMenuOpen() const override;
    bool SettingsOpen() const override;
    void Praise(float intensity) override;

    // Buttons and switches.
    void PlayPressed();
    void HowToPlayPressed();
    void OpenSettings();
    void OpenQuit();
    void EndGamePressed();
    void SubmitPressed();
    void PlayAgainPressed();
    // The left-handed layout mirrors the HUD's bottom buttons.
    void SetLeftHanded(bool on);
    void SetLandscape(bool landscape);
    // Keeps the clock above an open popup, or lets it drop back into the HUD.
    void MakeTimerVisible(bool on);
    bool TimerLifted() const { return timerLifted; }
    // The background's motion, the start screen's fireworks and the fly-outs' flights follow this switch.
    void SetBackgroundAnimation(bool on);
    // The world height of the play area's lowest point, which the columns may not reach below: a little above the
    // HUD's bottom buttons where they lie under the columns, else a little above the screen's foot. Without a
    // camera or a board, `fallback`.
    float GetSafeBottom(float fallback) const;
    // The same for the columns from `first` to `last` alone.
    float GetSafeBottom(int first, int last, float fallback) const;

protected:
    void OnUpdate() override;
    // The console notes each time the app gains or loses focus ("has focus True" / "has focus False").
    void OnApplicationFocus(bool focused) override;

private:
    GameProtoWorld& GameWorld();
    UI& Root();
    void PlayKey(const char* key);
    void Wire(tivra::Ref<tivra::Button> button, void (FreecellScreens::*method)());
    void WireShared();
    // The clock's count-down number, large on its own line.
    void CountdownMessage(int seconds);
    void UpdateHudButtons();
    tivra::Vec2 CanvasPointOf(tivra::Vec3 world) const;
    tivra::Vec2 ScoreOnCanvas() const;

    float lightLeft = 0;
    float clockMessageLeft = 0;
    float tooltipLeft = 0;
    float tooltipAge = 0;
    // Seconds of the closing shrink still to run; the tip is hidden when it ends.
    float tooltipClosing = 0;
    float startFireworksLeft = 0;
    int mode = 0;
    bool landscape = false;
    bool timerLifted = false;
    bool partnerSkin = false;
};

}  // namespace Tivra3PrimeSolitaireFreecell
