#pragma once
// Everything the Klondike player sees around the rules: the table, the board, the HUD with clock, score and
// prize meter, the start screen, the pause and end-early screens, the how-to-play pages, the end screen, score
// fly-outs and fireworks. The scene's builders make the objects and wire them here.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/klondike/ui/klondike_ui.h"

namespace tivra {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class CameraFit;
class GameTimerDisplay;
class PrizeMeter;
class ScoreDisplay;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeKlondike {

class BoardView;
class GameProtoWorld;
class InputHandler;

class KlondikeScreens : public TivProto::ProtoComp, public Screens {
public:
    // The world side.
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<Tivra3PrimeCommon::CameraFit> cameraFit;
    tivra::Ref<tivra::SceneObject> boardRoot;
    tivra::Ref<BoardView> board;
    tivra::Ref<InputHandler> input;
    tivra::Ref<tivra::SceneObject> startCards;
    // The interface.
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::SceneObject> hudTop;
    tivra::Ref<Tivra3PrimeCommon::GameTimerDisplay> timer;
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> score;
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    tivra::Ref<tivra::SceneObject> emblem;
    tivra::Ref<tivra::Button> undoButton;
    tivra::Ref<tivra::Button> pauseButton;
    tivra::Ref<tivra::SceneObject> startScreen;
    tivra::Ref<tivra::Button> playButton;
    tivra::Ref<tivra::Button> howToPlayButton;
    tivra::Ref<tivra::Button> settingsButton;
    tivra::Ref<tivra::SceneObject> pauseScreen;
    tivra::Ref<tivra::Label> pauseTitle;
    tivra::Ref<tivra::Label> pauseBody;
    tivra::Ref<tivra::Label> pauseClock;
    tivra::Ref<tivra::Button> resumeButton;
    tivra::Ref<tivra::Button> endGameButton;
    std::vector<tivra::Ref<tivra::Button>> settingToggles;
    tivra::Ref<tivra::SceneObject> confirmScreen;
    tivra::Ref<tivra::Button> confirmEndButton;
    tivra::Ref<tivra::Button> keepPlayingButton;
    tivra::Ref<tivra::SceneObject> howToPlay;
    std::vector<tivra::Ref<tivra::SceneObject>> howToPlayPages;
    tivra::Ref<tivra::Button> nextPageButton;
    tivra::Ref<tivra::Button> previousPageButton;
    tivra::Ref<tivra::Button> closeHowToPlayButton;
    tivra::Ref<tivra::Label> pageTitle;
    tivra::Ref<tivra::SceneObject> endScreen;
    tivra::Ref<tivra::Label> endTitle;
    std::vector<tivra::Ref<tivra::Label>> endValues;
    tivra::Ref<tivra::Label> endBonusDetail;
    tivra::Ref<tivra::Label> endFinal;
    tivra::Ref<tivra::Label> endBest;
    tivra::Ref<tivra::SceneObject> endBadge;
    tivra::Ref<tivra::Button> submitButton;
    tivra::Ref<tivra::SceneObject> flyoutLayer;
    tivra::Ref<tivra::SceneObject> effectsLayer;
    tivra::Ref<tivra::SceneObject> table;
    tivra::Ref<tivra::Image> logo;
    // The card back of a colour index: 1 blue, 2 and 6 gold, 3 pink, 4 teal, anything else red.
    static std::string BackFor(int colorIndex);
    tivra::Ref<tivra::SceneObject> undoSpot;
    tivra::Ref<tivra::SceneObject> pauseSpot;

    // The scene builds the board when the game exists, with this.
    std::function<void(KlondikeScreens&)> buildBoard;
    std::function<void(KlondikeScreens&, UI::GameRules)> buildHowToPlay;
    void RulesKnown(int rules) override;
    void WireHowToPlay();

    void Init() override;

    // Screens
    void CloseAllPopups() override;
    void PlayStartAnimation() override;
    void ShowStartScreen() override;
    void ActivateHud() override;
    bool OpenHowToPlay(std::function<void()> onClose) override;
    void DeactivateHud(bool won) override;
    void ShowGameOverMessage() override;
    void Fireworks(int count) override;
    void CleanupFlyouts() override;
    void ShowEndScreen() override;

    // Presentation
    void ScoreFlyout(int points, const FlyoutAnchor& at, bool deckReshuffle) override;
    void CardFailed(int card) override;
    void TimerMessage(const std::string& text, float seconds) override;
    void AddToShownScore(int points) override;
    void KillCardWin(int card, int suit) override;
    void KillCardLoss(int card) override;
    void DeckDespawn() override;
    void BoardDespawn() override;
    void GameOverShown() override;
    void SetEndValues(const GameScore& score) override;
    bool IsMenuOpen() const override;
    void PauseOnFocusLoss() override;
    void GameCreated() override;

    // Landscape screens put the HUD beside the board rather than above it.
    void SetLandscape(bool landscape);
    void OpenPause();
    void ClosePause();
    void OpenConfirmEnd();
    void CloseConfirm();
    void EndGameNow();
    void UndoPressed();
    void ShowPage(int page);
    void NextPage();
    void PreviousPage();
    void OpenHowToPlayFromStart();
    void CloseHowToPlay();
    void SubmitPressed();
    void FlipSetting(int index);
    void BeginGame();

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    struct Flyout {
        tivra::Ref<tivra::SceneObject> object;
        int points = 0;
        float age = 0;
        tivra::Vec2 start{0, 0};
        bool flies = true;
    };
    struct Spark {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Vec2 velocity{0, 0};
        float life = 0;
        float spin = 0;
    };

    GameProtoWorld& GameWorld();
    UI& Root();
    void Click();
    void PlayKey(const char* key);
    void RefreshPauseTexts();
    void RefreshToggles();
    void StartPressed();
    void CloseHowToPlayQuiet();
    tivra::Vec2 AnchorOnCanvas(const FlyoutAnchor& at) const;
    tivra::Vec2 ScoreOnCanvas() const;
    tivra::Routine CountEndRows(GameScore score);

    std::vector<Flyout> flyouts;
    std::vector<Spark> sparks;
    int pendingFireworks = 0;
    float fireworkTimer = 0;
    int page = 0;
    std::function<void()> howToPlayClosed;
    bool pauseOpen = false;
    bool confirmOpen = false;
    bool howToPlayOpen = false;
    GameScore endScore;
    bool endShown = false;
};

}  // namespace Tivra3PrimeKlondike
