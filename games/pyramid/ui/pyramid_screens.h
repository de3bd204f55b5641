#pragma once
// Everything the pyramid player sees around the rules: the HUD with clock, score, prize meter and buttons, the
// clock's message line and warnings, praise, score fly-outs, match bursts, hint tooltips, the start screen, the
// how-to-play pages, the settings and end-early popups, the wait popup, fireworks and the end screen with its
// tally. The scene's builders make the objects and wire them here.

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "framework/pools/pools_manager.h"
#include "games/common/scene/card_screen_parts.h"
#include "games/common/services/tutorial_seen.h"
#include "games/common/ui/tool_tip.h"
#include "games/common/world/launch_steps.h"
#include "games/pyramid/world/presentation.h"
#include "sdk/api/services.h"

namespace tivra {
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Image;
class Label;
class Slider;
class SpriteRenderer;
class Toggle;
}  // namespace tivra
namespace Tivra3PrimeCommon {
class ConfirmPopup;
class FlyOutUIImage;
class HintFXManager;
class MaterialBasicScroll;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeStonerise {

class BoardView;
class GameProtoWorld;
class GlyphMatManager;
class HowToPlayPage;
class InputHandler;
class StartIntro;

class PyramidScreens : public TivProto::ProtoComp,
                       public Presentation,
                       public Tivra3PrimeAPI::ITivra3GameLifecycle,
                       public Tivra3PrimeCommon::CardScreenParts {
public:
    // Where the clock's message line and the praise banner stand in the heads-up column on a tall screen: the line
    // between the pile's row and the buttons (until the board is laid out), the banner over the table below the
    // pyramid.
    static constexpr tivra::Vec2 kMessageSpot{0, -300};
    // Its box, narrow enough that the largest message keeps it on a phone's width.
    static constexpr float kMessageWidth = 440;
    static constexpr float kMessageHeight = 150;
    // Points won rise from their stones at this text size and rise, times `FlyoutTextScale`.
    static constexpr float kFlyoutTextSize = 40;
    static constexpr float kFlyoutRise = 50;
    static constexpr tivra::Vec2 kBannerSpot{0, -412};

    // The world side.
    tivra::Ref<tivra::SceneObject> boardRoot;
    tivra::Ref<BoardView> board;
    tivra::Ref<InputHandler> input;
    tivra::Ref<tivra::SceneObject> background;
    tivra::Ref<Tivra3PrimeCommon::MaterialBasicScroll> backgroundScroll;
    tivra::Ref<tivra::SceneObject> effects;
    tivra::Ref<GlyphMatManager> glyphs;
    // The interface.
    tivra::Ref<tivra::Canvas> canvas;
    tivra::Ref<tivra::SceneObject> hud;
    tivra::Ref<tivra::Label> clock;
    tivra::Ref<tivra::Canvas> timerCanvas;
    tivra::Ref<tivra::Label> message;
    tivra::Ref<Tivra3PrimeCommon::FlyOutUIImage> flyOutMessage;
    tivra::Ref<tivra::SceneObject> scoreTarget;
    tivra::Ref<tivra::SceneObject> motto;
    tivra::Ref<tivra::Button> undoButton;
    tivra::Ref<tivra::Button> settingsButton;
    tivra::Ref<tivra::Button> endGameButton;
    tivra::Ref<tivra::SceneObject> startScreen;
    tivra::Ref<StartIntro> intro;
    tivra::Ref<tivra::Button> skipButton;
    tivra::Ref<tivra::Button> playButton;
    tivra::Ref<tivra::Button> howToPlayButton;
    tivra::Ref<tivra::Button> startSettingsButton;
    std::vector<tivra::Ref<HowToPlayPage>> helpPages;  // one a page of the pager
    tivra::Ref<Tivra3PrimeCommon::ConfirmPopup> quitConfirm;
    tivra::Ref<tivra::SceneObject> waitPopup;
    tivra::Ref<tivra::Label> waitLabel;
    tivra::Ref<tivra::SceneObject> waitSpinner;
    tivra::Ref<Tivra3PrimeCommon::HintFXManager> hintFX;
    // What the tooltips point at: the clock, the end-game button, and two spots of the table above the hold
    // cell and the stock, placed as each tip opens.
    tivra::Ref<tivra::SceneObject> clockHintAnchor;
    tivra::Ref<tivra::SceneObject> endGameHintAnchor;
    tivra::Ref<tivra::SceneObject> cellHintAnchor;
    tivra::Ref<tivra::SceneObject> deckHintAnchor;
    tivra::Ref<tivra::SceneObject> fireworksLayer;
    tivra::Ref<tivra::SceneObject> skipHint;

    void Init() override;

    // The start screen, or a direct start when the entry skips it.
    void OnLoadScreenHide() override;
    void StartGame();
    void OnStartRecordReady(const tivra::Value& startRecord);

    // Presentation
    void GameCreated() override;
    void StartSequenceDone() override;
    void ScoreFlyout(int points, tivra::Vec3 at, float delay, bool toHud) override;
    void UndoFlyout(int points) override;
    void TimeBonusFlyout(int points) override;
    void MatchEffect(int artIndex, bool king, tivra::Vec3 at, float delay) override;
    void MatchPraise(float intensity) override;
    void StoneFailed(int stone) override;
    void StoneDeath(int stone, float delay) override;
    void Message(std::string_view text, float sizeFactor) override;
    void ClockStarted() override;
    bool OpenTip(Tip tip) override;
    bool TipOpen(Tip tip) const override;
    void CloseTip(Tip tip) override;
    void CloseAllTips() override;
    void ExtendTip(Tip tip, float seconds) override;
    bool MenuOpen() const override;
    void ResultsQueued(const GameScore& score) override;
    void EndSequenceStarted(const GameScore& score) override;
    void BackgroundGameEnd() override;
    void ShowFinalScore(int total) override;
    void ClearHud(bool won) override;
    void Fireworks(int count) override;
    void CleanupFlyouts() override;
    void ShowEndScreen() override;

    // Buttons.
    void OnClickStart();
    void OnClickPlayGame();
    void OnClickHowToPlay();
    void OnClickSettings();
    void OnClickQuit();
    void EndGameFromQuit();
    void EndGameFromSettings();
    void OnClickUndo();
    // The start screen's entrance: the skip control runs it through; it goes when the entrance ends.
    void TapSpeedUpStartAnimation();
    void ClearSkipButton();
    // Keeps the clock in sight above an open popup; only while the HUD is up.
    void MakeTimerVisible(bool on);
    // Whether the player has opened the rules before.
    static constexpr Tivra3PrimeCommon::TutorialSeen kTutorialSeen{{"openedInstructions"}};
    static bool TutorialSeen() { return kTutorialSeen.Get(0); }
    static void SetTutorialSeen() { kTutorialSeen.Set(0); }
    // The start screen for the canvas's shape: the portrait column as built, or on a screen wider than tall the
    // stones and the logo on the left and the buttons on the right, drawn larger to fill the room.
    void PlaceStartScreen();
    // On an upright screen squarer than a phone (9:16, 3:4) the canvas keeps a phone's height, so its points stand
    // smaller than the family's canvas (fitting the mean of the width's and the height's ratios) draws them: the
    // growth that brings a screen back to the family's size there; 1 on a phone's shape, a narrower or a wide one.
    float FamilyGrowth() const;
    void PlaceHints();
    void PlaceMessages(bool wide, float scale, tivra::Vec2 room);

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    float startScale = 1;    // the start screen's own scale: 1 on a phone's shape
    bool startWide = false;  // the start screen's halves stand side by side
    // Points that show when their stone lands.
    struct PendingFlyout {
        int points = 0;
        tivra::Vec3 at{0, 0, 0};
        float wait = 0;
        bool toHud = true;
    };
    struct Effect {
        tivra::Ref<tivra::SceneObject> object;
        float wait = 0;
        float age = 0;
        float life = 0.5f;
        tivra::Vec2 velocity{0, 0};
        float grow = 1;
        bool ui = false;
    };

    GameProtoWorld& GameWorld() const;
    void Play(std::string_view key);
    void On(tivra::Ref<tivra::Button> button, void (PyramidScreens::*method)());
    tivra::Vec2 CanvasAt(tivra::Vec3 world) const;
    tivra::Vec2 CanvasOf(tivra::Ref<tivra::SceneObject> object) const;
    // The clock shows its time once more.
    void UpdateTimer();
    void DisplayMessageLong(const std::string& text, float sizeFactor);
    void DisplayMessageQuick(const std::string& text);
    tivra::SceneObject* TipTarget(Tip tip);
    void UpdateFlyouts(float dt);
    // How much larger points won are drawn than their options say: 1 on a tall screen; on a wide one, where the
    // canvas is a phone's 1170 points high, as much as makes them as large on the screen as on a phone held upright.
    float FlyoutTextScale() const;
    void UpdateEffects(float dt);
    void UpdateFireworks();
    void Burst(tivra::Vec2 at, tivra::Color color, int sparks, float scale);
    void SpawnEffect(const std::string& picture, tivra::Vec3 at, tivra::Color color, float delay, float life,
                     float scale, float grow, tivra::Vec2 velocity, int order);
    void ApplyVolumes();

    Tivra3PrimeCommon::StartRequest startRequest;
    bool timerRaised = false;
    bool endWide = false;     // the end screen's card beside its title and SUBMIT, on a wide screen
    bool endColumns = false;  // and there in two columns
    int shownHelpPage = -1;
    bool helpOpen = false;
    float messageLeft = 0;
    float messageSize = 1;
    std::map<Tip, TivProto::PoolRef<Tivra3PrimeCommon::UIToolTip>> tips;
    std::vector<PendingFlyout> pendingFlyouts;
    std::vector<Effect> effectList;
    int pendingFireworks = 0;
    double nextFirework = 0;
    float fireworkSpeed = 1;
    bool finalKnown = false;
    int finalTotal = 0;
    GameScore endScore;
    float hudSlide = 0;
};

}  // namespace Tivra3PrimeStonerise
