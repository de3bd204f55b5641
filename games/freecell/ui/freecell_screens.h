#pragma once
// Everything the FreeCell player sees around the rules: the glyph background, the board, the HUD with clock,
// score, prize meter and buttons, the light message and the clock's message, tooltips, score fly-outs,
// fireworks, the start screen, the how-to-play pages of each mode, the settings and quit screens and the end
// screen. The scene's builders make the objects and wire them here.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/freecell/ui/freecell_ui.h"

namespace tivra {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
class Slider;
class Toggle;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class CameraFit;
class PrizeMeter;
class ScoreDisplay;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeSolitaireFreecell {

class BoardView;
class GameProtoWorld;
class GlyphBackground;
class InputHandler;
class SlidingPopup;

// The clock: m:ss, warnings at set seconds left that turn it yellow and then red, and a countdown at the end.
struct ClockWarnings {
    std::vector<int> TimeWarnings;
    int StartYellowTextIndex = 1;
    int StartRedTextIndex = 2;
    int CountdownStartSeconds = 5;
    int warningNum = 0;
    int timeInt = 99999;
    int pulse = 0;
    bool active = true;
};

// One page of help: what it is called and the objects it shows.
struct HelpPages {
    tivra::Ref<tivra::SceneObject> root;
    std::vector<tivra::Ref<tivra::SceneObject>> pages;
    std::vector<tivra::Ref<tivra::Image>> pips;
    tivra::Ref<tivra::Button> next;
    tivra::Ref<tivra::Button> previous;
    tivra::Ref<tivra::Button> play;
    tivra::Ref<tivra::Button> close;
    tivra::Ref<SlidingPopup> popup;
};

class FreecellScreens : public TivProto::ProtoComp, public Screens {
public:
    // The world side.
    tivra::Ref<tivra::Camera> camera;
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
    tivra::Ref<tivra::Label> clock;
    tivra::Ref<tivra::Label> clockCaption;
    tivra::Ref<tivra::Label> clockMessage;
    tivra::Ref<tivra::Label> lightMessage;
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> score;
    tivra::Ref<tivra::SceneObject> scoreTarget;
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    tivra::Ref<tivra::SceneObject> emblem;
    tivra::Ref<tivra::Button> undoButton;
    tivra::Ref<tivra::Button> shortcutButton;
    tivra::Ref<tivra::Button> hudSettingsButton;
    tivra::Ref<tivra::Button> endButton;
    tivra::Ref<tivra::SceneObject> tooltip;
    tivra::Ref<tivra::Label> tooltipText;
    tivra::Ref<tivra::SceneObject> tooltipArrowDown;
    tivra::Ref<tivra::SceneObject> tooltipArrowUp;
    tivra::Ref<tivra::SceneObject> flyoutLayer;
    tivra::Ref<tivra::SceneObject> effectsLayer;
    tivra::Ref<tivra::SceneObject> startScreen;
    tivra::Ref<tivra::Button> playButton;
    tivra::Ref<tivra::Button> howToPlayButton;
    tivra::Ref<tivra::Button> settingsButton;
    std::vector<HelpPages> helpSets;
    tivra::Ref<tivra::SceneObject> settingsScreen;
    tivra::Ref<SlidingPopup> settingsPopup;
    tivra::Ref<SlidingPopup> quitPopup;
    tivra::Ref<tivra::SceneObject> settingsInGame;
    tivra::Ref<tivra::SceneObject> settingsInMenu;
    tivra::Ref<tivra::Toggle> soundToggle;
    tivra::Ref<tivra::Toggle> musicToggle;
    tivra::Ref<tivra::Slider> soundSlider;
    tivra::Ref<tivra::Slider> musicSlider;
    tivra::Ref<tivra::Toggle> hapticsToggle;
    tivra::Ref<tivra::SceneObject> hapticsOffWarning;
    tivra::Ref<tivra::Toggle> backgroundToggle;
    tivra::Ref<tivra::Toggle> leftHandedToggle;
    tivra::Ref<tivra::SceneObject> leftHandedRow;
    tivra::Ref<tivra::Label> buildLabel;
    tivra::Ref<tivra::Button> settingsResume;
    tivra::Ref<tivra::Button> settingsEndGame;
    tivra::Ref<tivra::Button> settingsClose;
    tivra::Ref<tivra::SceneObject> quitScreen;
    tivra::Ref<tivra::Button> quitResume;
    tivra::Ref<tivra::Button> quitEndGame;
    tivra::Ref<tivra::Label> quitBuildLabel;
    tivra::Ref<tivra::SceneObject> endScreen;
    tivra::Ref<tivra::Label> endTitle;
    std::vector<tivra::Ref<tivra::Label>> endValues;  // game score, time bonus, final, lifetime, daily
    tivra::Ref<tivra::Label> endBonusDetail;
    tivra::Ref<tivra::SceneObject> newHighScore;
    tivra::Ref<tivra::Label> newHighScoreText;
    tivra::Ref<tivra::Button> submitButton;
    tivra::Ref<tivra::Button> playAgainButton;
    tivra::Ref<tivra::SceneObject> waitPopup;
    ClockWarnings warnings;

    // The scene builds the board when the game exists, with this.
    std::function<void(FreecellScreens&)> buildBoard;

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
    void CardFailed(int card) override;
    void LightMessage(const std::string& text, float size, bool negative) override;
    void TimerMessage(const std::string& text, float size) override;
    void OpenToolTip(const TooltipAnchor& at, const std::string& text, float duration, bool pointUp) override;
    void CleanupToolTips() override;
    void Sizzle(float boost) override;
    void Set8CardMode(bool on) override;
    bool ScoreFlyoutsInProgress() const override { return !flyouts.empty(); }
    void ShowTotal(int total) override;
    void SlotsLeave() override;
    void ClearHud() override;
    void KillCardWin(int card, int suit) override;
    void KillCardLoss(int card) override;
    void GameOver(const GameScore& score) override;
    bool IsMenuOpen() const override { return settingsOpen || quitOpen; }
    bool SettingsOpen() const override { return settingsOpen; }

    // Buttons and switches.
    void PlayPressed();
    void HowToPlayPressed();
    void OpenSettings();
    void CloseSettings();
    void OpenQuit();
    void CloseQuit();
    void EndGamePressed();
    void SubmitPressed();
    void NextPage();
    void PreviousPage();
    void CloseHowToPlay(bool play);
    // A swipe over the help pages turns them: leftwards to the next page.
    void Swipe(bool towardsNext);
    // A tap on the end screen finishes its rows at once.
    void SkipEndRows() { endSkipped = true; }
    // The left-handed layout mirrors the HUD's bottom buttons.
    void SetLeftHanded(bool on);
    void SetLandscape(bool landscape);

protected:
    void OnUpdate() override;

private:
    struct Flyout {
        tivra::Ref<tivra::SceneObject> object;
        int points = 0;
        float age = 0;
        tivra::Vec2 start{0, 0};
        bool flies = true;
        bool addsToScore = true;
    };
    struct Spark {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Vec2 velocity{0, 0};
        float life = 0;
        float total = 1;
    };

    GameProtoWorld& GameWorld();
    UI& Root();
    void PlayKey(const char* key);
    void Wire(tivra::Ref<tivra::Button> button, void (FreecellScreens::*method)());
    void UpdateClock();
    void PlayNextWarning(bool showText);
    void PlayCountDown();
    void UpdateHudButtons();
    void UpdateFlyouts(float dt);
    void UpdateFireworks(float dt);
    void ShowPage(int index);
    void RefreshSettings();
    tivra::Vec2 CanvasPointOf(tivra::Vec3 world) const;
    tivra::Vec2 ScoreOnCanvas() const;
    tivra::Routine EndPresentation(GameScore score);
    void FinishEndRows();

    std::vector<Flyout> flyouts;
    std::vector<Spark> sparks;
    int pendingFireworks = 0;
    float fireworkTimer = 0;
    float lightLeft = 0;
    float clockMessageLeft = 0;
    float tooltipLeft = 0;
    int mode = 0;
    int helpPage = 0;
    bool helpOpen = false;
    std::function<void()> helpClosed;
    bool settingsOpen = false;
    bool quitOpen = false;
    bool landscape = false;
    bool endSkippable = false;
    bool endSkipped = false;
    GameScore endScore;
    tivra::RoutineHandle endRows;
};

}  // namespace Tivra3PrimeSolitaireFreecell
