#pragma once
// Everything the Klondike player sees around the rules: the table, the board, the HUD with clock, score and
// prize meter, the start screen, the pause and end-early screens, the how-to-play pages, the end screen, score
// fly-outs and fireworks. The scene's builders make the objects and wire them here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "games/common/scene/card_screen_parts.h"
#include "games/klondike/ui/klondike_ui.h"
#include "games/klondike/ui/settings_targets.h"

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
class SpriteButton;
}  // namespace Tivra3PrimeCommon

namespace TivProto {
class VideoPreloadManager;
}

namespace Tivra3PrimeKlondike {

class StartDeck;

class BoardView;
class GameProtoWorld;
class InputHandler;
class StartScreen;

class KlondikeScreens : public TivProto::ProtoComp, public Screens, public Tivra3PrimeCommon::CardScreenParts {
public:
    // The start screen's spots, laid out anew for a landscape screen: the deck and the card-style button beside
    // the logo, the rules and settings buttons either side of PLAY.
    struct StartSpots {
        tivra::Ref<tivra::SceneObject> deck, play, row, howToPlay, settings, cards;
    };
    // What the scene builds for these screens, handed over a part at a time; its layout and the tests read them
    // back.
    struct TableParts {
        tivra::Ref<tivra::Camera> camera;
        tivra::Ref<Tivra3PrimeCommon::CameraFit> cameraFit;
        tivra::Ref<tivra::SceneObject> table;
        tivra::Ref<tivra::SceneObject> boardRoot;
        tivra::Ref<InputHandler> input;
        tivra::Ref<tivra::SceneObject> startCards;  // the start screen's fan of aces
        tivra::Ref<Tivra3PrimeCommon::SpriteButton> fanButton;
    };
    struct HudParts {
        tivra::Ref<tivra::SceneObject> hud, hudTop, emblem;
        tivra::Ref<tivra::Button> undoButton, pauseButton;
    };
    struct StartParts {
        tivra::Ref<tivra::SceneObject> startScreen;
        StartSpots spots;
        tivra::Ref<tivra::Button> playButton, howToPlayButton, settingsButton, cardSelectButton;
        tivra::Ref<StartScreen> start;
        tivra::Ref<StartDeck> startDeck;
        tivra::Ref<tivra::Image> logo;
    };
    struct PauseParts {
        tivra::Ref<Tivra3PrimeCommon::ConfirmPopup> confirm;
        // Where each of the settings' choice rows is offered.
        std::vector<DisplayableTarget> settingsTargets;
    };
    void AttachTable(const TableParts& parts);
    void AttachHud(const HudParts& parts);
    void AttachStart(const StartParts& parts);
    void AttachPause(const PauseParts& parts);
    void AttachCanvas(tivra::Ref<tivra::Canvas> screenCanvas) { canvas = screenCanvas; }
    void AttachVideoPreloader(tivra::Ref<TivProto::VideoPreloadManager> preloader) { videoPreloader = preloader; }
    void AttachBoard(tivra::Ref<BoardView> view) { board = view; }
    TableParts Table() const;
    HudParts Hud() const;
    StartParts StartScreenParts() const;
    tivra::Ref<BoardView> Board() const { return board; }
    tivra::Ref<tivra::Canvas> ScreenCanvas() const { return canvas; }
    tivra::Ref<TivProto::VideoPreloadManager> VideoPreloader() const { return videoPreloader; }
    bool LandscapeShape() const { return landscapeShape; }
    static constexpr int kCardsChoice = 0;
    static constexpr int kLayoutChoice = 1;
    // The card back of a colour index: 1 blue, 2 and 6 gold, 3 pink, 4 teal, anything else red.
    static std::string BackFor(int colorIndex);

    // The scene builds the board when the game exists, and the help pages of the entry's rules, with these.
    std::function<void(KlondikeScreens&)> buildBoard;
    // Places the screens' parts for a portrait (false) or landscape screen.
    std::function<void(KlondikeScreens&, bool)> layOut;
    std::function<void(KlondikeScreens&, UI::GameRules)> buildHowToPlay;
    void RulesKnown(int rules) override;

    void Init() override;

    // Screens
    void CloseAllPopups() override;
    void PlayStartAnimation() override;
    void HideWaitPopup() override;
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
    void CardDrawn(int card, bool towardsLeft) override;
    void DeckDespawn() override;
    void BoardDespawn() override;
    void GameOverShown() override;
    void SetEndValues(const GameScore& score) override;
    bool IsMenuOpen() const override;
    void PauseOnFocusLoss() override;
    void GameCreated() override;
    void SkipStartScreenAnimation() override;

    // Landscape screens put the HUD beside the board rather than above it.
    void SetLandscape(bool landscape);
    void FitPanels();
    // In landscape the table's view fits the room right of the heads-up panel: the board as large as that room's
    // width allows, but no closer than keeps its columns room below, its top row at the view's top.
    void FitLandscapeTable();
    // On a landscape screen squarer than a phone's, the deck and the card-style button beside the logo come in
    // as far as they must to stay whole on it. On a portrait screen lower than a phone's (9:16, 3:4), where PLAY
    // stands nearer the middle, the logo and the deck rise by as much to keep the deck clear of PLAY.
    void FitStartSides();
    // On a portrait screen taller than a phone's, the start screen's fan of aces comes down to stand over the logo;
    // on a lower one it rises with the logo.
    void PlaceStartFan();
    // How far, in canvas points, the start screen's logo and deck stand above their built places.
    float StartLift() const;
    void OpenPause();
    void SkipIntro();
    void EndGameNow();
    void UndoPressed();
    void OpenHowToPlayFromStart();
    void SubmitPressed();
    void BeginGame();
    void PlayOrChooseCards();

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    tivra::Ref<Tivra3PrimeCommon::CameraFit> cameraFit;
    tivra::Ref<tivra::SceneObject> boardRoot;
    tivra::Ref<BoardView> board;
    tivra::Ref<InputHandler> input;
    tivra::Ref<tivra::SceneObject> startCards;
    tivra::Ref<Tivra3PrimeCommon::SpriteButton> fanButton;
    tivra::Ref<tivra::SceneObject> table;
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::SceneObject> hudTop;
    tivra::Ref<tivra::SceneObject> emblem;
    tivra::Ref<tivra::Button> undoButton;
    tivra::Ref<tivra::Button> pauseButton;
    tivra::Ref<tivra::SceneObject> startScreen;
    StartSpots startSpots;
    bool landscapeShape = false;
    bool endPointsShown = false;  // the score has been sent to the final points
    tivra::Ref<tivra::Button> playButton;
    tivra::Ref<tivra::Button> howToPlayButton;
    tivra::Ref<tivra::Button> settingsButton;
    tivra::Ref<tivra::Button> cardSelectButton;
    tivra::Ref<StartScreen> start;
    tivra::Ref<StartDeck> startDeck;
    tivra::Ref<tivra::Image> logo;
    tivra::Ref<TivProto::VideoPreloadManager> videoPreloader;
    std::vector<DisplayableTarget> settingsTargets;
    bool isMobileApp = true;
    tivra::Ref<Tivra3PrimeCommon::ConfirmPopup> confirm;

    // Init's wiring, screen by screen.
    void WireStartScreen();
    void WireHudButtons();
    void WireSettings();
    void WireQuestions();
    void WireLayout();
    void OnClickCall(const tivra::Ref<tivra::Button>& button, void (KlondikeScreens::*method)());
    GameProtoWorld& GameWorld();
    UI& Root();
    void Click();
    void PlayKey(const char* key);
    void StartPressed();
    void SlideHud(bool in);
    void AnimateHud(float dt);
    void SetCardStyle(int style);
    void StoreCardStyle(int style);
    void FocusStartScreen(bool focused);
    tivra::Vec2 AnchorOnCanvas(const FlyoutAnchor& at) const;
    tivra::Vec2 ScoreOnCanvas() const;

    GameScore endScore;
    bool introPending = false;
    struct HudBase {
        tivra::Ref<tivra::SceneObject> object;
        tivra::Vec2 position{0, 0};
        float away = 0;  // points off its place at the start of the slide in
    };
    std::vector<HudBase> hudBases;
    float hudSlide = -1;
    bool hudSlideIn = true;
    float fanSpread = -1;                // the fan's flourish, 0 to 1 while it plays
    std::optional<tivra::Vec3> fanHome;  // where the scene put the fan
    // Where the scene put the logo and, in portrait, the deck (their heights from the screen's middle).
    std::optional<float> logoHomeY, deckHomeY;
    // How far the lowest ace's lower corner reaches under the fan's middle, in world units, and how far above the
    // logo's top the fan's lowest corner may stand, in canvas points (a 9:19.5 phone shows about 75).
    static constexpr float kFanDepth = 1.2f;
    // The landscape board in world units: seven columns 0.75 apart and a card wide; the view's least half height,
    // which leaves a long column room under the top row, and its top, 0.15 above the top row.
    static constexpr float kBoardWidth = 6 * 0.75f + 0.62f;
    static constexpr float kLandscapeLeast = 2.3f;
    static constexpr float kLandscapeTop = 3.0f;
    static constexpr float kFanMostAboveLogo = 90;
};

}  // namespace Tivra3PrimeKlondike
