#pragma once
// Everything the letter-cubes player sees around the rules: the start screen, the heads-up display with its clock,
// score, prize meter, word list, tray of tiles, word score and buttons, the hints, tooltips and messages, score and
// time fly-outs, the settings and how-to-play screens, the wait popup, the end sequence with its fireworks and the
// results with the game's words. The scene's builders make the objects and wire them here.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/sprite.h"
#include "engine/scene/routine.h"
#include "framework/pools/pools_manager.h"
#include "games/common/services/tutorial_seen.h"
#include "games/common/ui/tool_tip.h"
#include "games/common/world/launch_steps.h"
#include "games/lettercubes/world/game_proto_comp.h"
#include "games/lettercubes/world/presentation.h"
#include "sdk/api/services.h"

namespace tivra {
class Button;
class Camera;
class Canvas;
class Image;
class Label;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class EndScreen;
class Fireworks;
class HintFXManager;
class HowToPlayPager;
class LoadingIcon;
class PrizeMeter;
class ScoreDisplay;
class ScoreFlyouts;
class SettingsScreen;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeLexitileCubes {

class CamResize;
class FireWorksManager;
class GameProtoWorld;
class GlyphMatManager;
class EffectExcitementManager;
class InputHandler;
class LicenceLine;
class StackView;
class SwipeHint;
class Timer;

class LetterCubesScreens : public GameProtoComp, public Presentation, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    enum class GameRules { Default = 0, Turbo = 1, Daily = 2 };
    // Whether the player has seen each rules variant's how-to-play.
    static constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen{
        {"openedInstructions_Default", "openedInstructions_Turbo", "openedInstructions_Daily"}};

    // The world side.
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<CamResize> camResize;
    tivra::Ref<StackView> stack;
    tivra::Ref<InputHandler> input;
    tivra::Ref<GlyphMatManager> glyphs;
    tivra::Ref<EffectExcitementManager> particles;
    // The interface.
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::SceneObject> hudTop;
    tivra::Ref<tivra::SceneObject> hudBottom;
    tivra::Ref<Timer> gameClock;
    // The clock's own drawing layer, raised above the settings while they are open.
    tivra::Ref<tivra::Canvas> timerCanvas;
    tivra::Ref<Tivra3PrimeCommon::ScoreDisplay> score;
    tivra::Ref<Tivra3PrimeCommon::PrizeMeter> prizeMeter;
    tivra::Ref<tivra::SceneObject> emblem;
    tivra::Ref<LicenceLine> licenceLine;
    tivra::Ref<tivra::Label> basicMessageLight;
    tivra::Ref<tivra::Label> timerMessage;
    tivra::Ref<tivra::SceneObject> cubeCenter;
    tivra::Ref<tivra::SceneObject> wordScroller;
    tivra::Ref<tivra::SceneObject> wordContainerRoot;
    tivra::Ref<tivra::SceneObject> tray;
    std::vector<tivra::Ref<tivra::SceneObject>> wordTrayTiles;
    tivra::Ref<tivra::SceneObject> tileParent;
    tivra::Ref<tivra::Label> wordScoreText;
    tivra::Ref<tivra::SceneObject> doubleWordMark;
    tivra::Ref<tivra::SceneObject> tripleWordMark;
    tivra::Ref<tivra::Button> buttonSubmit;
    tivra::Ref<tivra::Button> buttonUndo;
    tivra::Ref<tivra::Button> buttonClear;
    tivra::Ref<tivra::Button> buttonSettings;
    // The settings button's icon: the gear before play, the menu during it, when the button opens the settings with
    // the end-game button.
    tivra::Ref<tivra::Image> img_settingsButton;
    tivra::SpritePtr gearArt, menuArt;
    void ShowSettingsIcon(bool inPlay);
    tivra::Ref<tivra::SceneObject> pointyHint;
    tivra::Ref<SwipeHint> swipeHint;
    tivra::Ref<tivra::SceneObject> startScreen;
    // The start screen's title tiles and logo, which come in one after another.
    std::vector<tivra::Ref<tivra::SceneObject>> introParts;
    tivra::Ref<tivra::Button> playButton;
    tivra::Ref<tivra::Button> howToPlayButton;
    tivra::Ref<tivra::Button> startSettingsButton;
    tivra::Ref<Tivra3PrimeCommon::HowToPlayPager> howToPlay;
    tivra::Ref<Tivra3PrimeCommon::SettingsScreen> settings;
    tivra::Ref<Tivra3PrimeCommon::LoadingIcon> loading;
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> hintFX;
    tivra::Ref<tivra::SceneObject> tipAnchor;
    tivra::Ref<Tivra3PrimeCommon::ScoreFlyouts> flyouts;
    tivra::Ref<Tivra3PrimeCommon::ScoreFlyouts> timeFlyouts;
    tivra::Ref<FireWorksManager> fireworks;
    tivra::Ref<Tivra3PrimeCommon::EndScreen> endScreen;
    tivra::Ref<tivra::SceneObject> resultsWordsContent;

    // The parts that stand elsewhere on a screen wider than high, and the function that places them (the scene's).
    struct Spots {
        tivra::Ref<tivra::SceneObject> logo, title, motto, play, more, licence, swipe;
    } spots;
    std::function<void(LetterCubesScreens&, bool landscape)> layOut;
    bool landscape = false;

    // The pages of the entry's rules (built by the scene once the configuration is known).
    std::function<void(LetterCubesScreens&, GameRules, const DataLockerConfig&)> buildHowToPlay;
    // A tile of the tray and an entry of a word list, made by the scene.
    std::function<tivra::SceneObject*(tivra::SceneObject* parent, LexitileCubeType kind, char letter)> buildTile;
    std::function<tivra::SceneObject*(tivra::SceneObject* parent, const UsedWordEntry& entry)> buildUsedWord;

    void Init() override;

    // Life cycle.
    void OnAssetsReady() override;
    void OnLoadScreenHide() override;
    // The start screen's buttons, and the pages' PLAY.
    void OnClickStart();
    void OnClickHowToPlay();
    // The rules' pages over the start screen; with `thenPlay` (a first-time player's PLAY) closing them starts the
    // game, so that one PLAY is enough.
    void OpenHowToPlay(bool thenPlay);
    bool playWhenPagesClose = false;
    // The rules' pages on the road that skips the start screen: `onClose` runs as they close, however they close.
    // False when there are no pages to show.
    bool OpenMenuIngame(std::function<void()> onClose);
    void OnClickSettings();
    // The settings' end-game button: the game ends as aborted, and the player is remembered as having quit.
    void OnClickEndGame();
    void PlayGameInternal();
    void StartGame();
    void OnStartRecordReady(const tivra::Value& startRecord);
    // The HUD's buttons.
    void OnClickSubmit();
    void OnClickUndo();
    void OnClickClear();
    void ToggleTray();
    void SubmitPressed();
    bool EndSequenceStarted() const { return endSequenceStarted; }
    GameRules Rules() const { return rules; }
    static bool TutorialSeen(GameRules rules) { return kTutorialSeen.Get(int(rules)); }

    // Presentation
    void GameCreated() override;
    void CubeSpawned(int cube) override;
    void RefreshCube(int cube) override;
    void CubeHit(int cube) override;
    void CubeBroken(int cube) override;
    void CubesDropped(const std::vector<CubeStack::Drop>& drops) override;
    void StackDespawn() override;
    void WordChanged() override;
    void HideTray() override;
    void SetMaxTrayTiles(int n) override;
    void UsedWordAdded(const UsedWordEntry& entry) override;
    void ScoreEffect(int points) override;
    void TimeFlyout(double seconds) override;
    void OpenToolTip(const ToolTipTarget& target, const std::string& text, float seconds) override;
    void CleanupToolTips() override;
    void ShowPointyHint() override { SetPointyHint(true); }
    void HidePointyHint() override { SetPointyHint(false); }
    void ShowSwipeToRotateHint() override { SetSwipeToRotateHint(true); }
    void HideSwipeToRotateHint() override { SetSwipeToRotateHint(false); }
    void SetPointyHint(bool on);
    void SetSwipeToRotateHint(bool on);
    void LightMessage(const std::string& text, float size) override;
    void TimerMessage(const std::string& text, float size) override;
    void GlyphExcitement(bool rising) override;
    void GlyphBurst(float strength) override;
    // The backdrop's excitement steps up with a flare (a word scored).
    void BoostBGExcitement(float boost);
    void ResultsReady(const GameScore& score, bool won) override;
    bool SettingsOpen() const override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    GameProtoWorld& GameWorld() const;
    GameProtoWorld& WorldOfScreens() { return GameWorld(); }
    LetterCubesScreens& Self() { return *this; }
    void PlayKey(const char* key) { Play(key); }
    void Play(const char* key);
    void On(const tivra::Ref<tivra::Button>& button, void (LetterCubesScreens::*method)());
    void WireSettings();
    void MakeTimerVisible(bool on);
    void StartIntro();
    void ActivateHud();
    void ShowWaitPopup(bool on, bool startGame);
    void FitStack();
    // In landscape: the stack's centre in the room between the heads-up column and the words played, and a view
    // wide enough that it fits there.
    void FitBetweenColumns(tivra::Camera& cam, tivra::Vec2& centre, float distance) const;
    tivra::Vec2 CanvasAt(tivra::Vec3 world) const;
    tivra::Vec2 ScoreOnCanvas() const;
    tivra::Routine StartGameSequence();
    tivra::Routine SkipSpawnSequence();
    tivra::Routine EndGameSequence(GameScore score);
    void StartEndGameSequence(const GameScore& score);
    void SpeedUpEndGameSequence();
    void ShowEndScreen();
    void SetEndValues(const GameScore& score);
    void OnPointerDown();
    // The start screen's title tiles and logo stand in place at once.
    void SkipStartAnimation();
    void ClearMessages();
    void SetupResultsWorldContainer();
    void OfferPlayAgain();
    void ShowTray();
    tivra::Routine ScrollWordsToEnd();

    GameRules rules = GameRules::Default;
    Tivra3PrimeCommon::StartRequest startRequest;
    Tivra3PrimeCommon::EndHandOver endHandOver;
    tivra::RoutineHandle startSequence;
    tivra::RoutineHandle endSequence;
    bool loadScreenHidden = false;
    bool startSequenceRunning = false;
    bool endSequenceStarted = false;
    bool allowedToSkipEnd = false;
    bool hudActive = false;
    bool trayOpen = false;
    int maxTiles = 8;
    GameScore endScore;
    float lightLeft = 0, timerMessageLeft = 0;
    float introTime = -1;
    std::vector<tivra::Ref<tivra::SceneObject>> tiles;
};

}  // namespace Tivra3PrimeLexitileCubes
